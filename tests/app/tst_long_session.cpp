// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Plays a user for a long session on the real windows, from a fixed seed, and checks after
// every step what must always hold. Replay a failure with TAMREL_SESSION_SEED=seed.
#include "calc/number_rules.h"
#include "support/driver.h"
#include "ui/working_form.h"

#include <QAction>
#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <malloc.h>
#include <random>

using namespace tamrel::testing;

namespace {

struct Calculator {
    QString window;
    QString select;
    QStringList entries;
    QStringList buttons;
};

const QList<Calculator> kCalculators = {
    {"GasForm",
     "GasPhysicsSelect",
     {"PSI", "GASFLOW", "O2FLOW", "O2FLOW2", "AIRFLOW", "PB", "FIO22", "PACO2", "PO2"},
     {"HOURCALC", "TFLOWCALC", "FIO2CALC", "PAO2CALC", "AAGRADCLICK", "Command3"}},
    {"AirwayForm",
     "AirwaySelect",
     {"VT", "PIP", "Peep", "Pause", "Flow", "Factor", "CURPCO2", "CURVE", "DESPCO2"},
     {"Command1", "Command2", "Command3"}},
    {"ABGForm",
     "BloodGasesSelect",
     {"HB", "SAO2", "PaO2", "PaO2Interp", "PCO2", "HCO3", "PH", "PvO2", "SvO2", "AlvPO2"},
     {"CAO2Calc", "AVO2Calc", "ShuntCalc", "InterpCalc", "ABGNotesCalc", "Command3"}},
};

// The entry each calculation may rewrite as a fraction.
const QHash<QString, QString> kNormalised = {
    {"PAO2CALC", "FIO22"}, {"CAO2Calc", "SAO2"}, {"AVO2Calc", "SvO2"}, {"ShuntCalc", "SvO2"}};

// The fields each calculation requires; with one of them blank, a press changes nothing.
const QHash<QString, QStringList> kRequired = {
    {"HOURCALC", {"TankSize", "PSI", "GASFLOW"}},
    {"TFLOWCALC", {"VENTI", "O2FLOW"}},
    {"FIO2CALC", {"O2FLOW2", "AIRFLOW"}},
    {"PAO2CALC", {"PB", "FIO22", "PACO2"}},
    {"AAGRADCLICK", {"PAO2", "PO2"}},
    {"Command1", {"VT", "PIP", "Peep", "Pause", "Flow", "Factor"}},
    {"Command2", {"CURPCO2", "CURVE", "DESPCO2"}},
    {"CAO2Calc", {"HB", "SAO2", "PaO2"}},
    {"AVO2Calc", {"CAO2", "SvO2", "PvO2"}},
    {"ShuntCalc", {"CAO2", "PvO2", "SvO2", "AlvPO2"}},
    {"InterpCalc", {"PaO2Interp", "PCO2", "HCO3", "PH"}},
};

bool anyRequiredBlank(QWidget* calculator, const QString& button)
{
    for (const QString& name : kRequired.value(button)) {
        if (auto* choice = calculator->findChild<QComboBox*>(name)) {
            if (choice->currentIndex() < 0)
                return true;
        } else if (text(calculator, name).isEmpty()) {
            return true;
        }
    }
    return false;
}

// Every field text of the window, to tell whether a press changed anything.
QStringList fieldTexts(QWidget* window)
{
    QStringList texts;
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        texts << edit->objectName() + "=" + edit->text();
    return texts;
}

// The result fields of each calculator, whose workings must match what they show.
const QHash<QString, QStringList> kResults = {
    {"GasForm", {"HOURS", "TOTALFLOW", "FIO2", "PAO2", "AAGRAD"}},
    {"AirwayForm", {"CST", "CDY", "RAW", "GAW", "NEWVE"}},
    {"ABGForm", {"CAO2", "AVO2", "Shunt"}},
};

// A result whose working does not end by stating the number the field shows, or a shown result
// without a working; the interpretation's working must name what it shows.
QString workingMismatch()
{
    // A number standing alone, not the 2 of "mL O2 per dL".
    static const QRegularExpression number("(?<![\\w.])[-+]?[0-9]+(\\.[0-9]*)?(E[-+][0-9]+)?");
    for (auto each = kResults.begin(); each != kResults.end(); ++each) {
        QWidget* shown = window(each.key());
        if (!shown)
            continue;
        for (const QString& result : each.value()) {
            const QString now = text(shown, result);
            if (now.isEmpty())
                continue;
            // The last line that states the result: "= 4.66666666666667 hours", "Rounded to
            // 1 decimal: 4.7 hours", "Too large to round ...", or, where the learner's
            // arithmetic gives another number, "The field shows 0.799999999999997, ...".
            QString stated;
            for (const QString& line : steps(shown, result).split('\n'))
                if (line.startsWith("= ") || line.startsWith("Rounded to ") ||
                    line.startsWith("Too large "))
                    stated = line;
                else if (line.startsWith("The field shows "))
                    stated = line.section(", where", 0, 0);
            QString last;
            for (const QRegularExpressionMatch& match : number.globalMatch(stated))
                last = match.captured();
            if (last != now)
                return QString("%1 shows %2 but its working ends in \"%3\"").arg(result, now, last);
        }
    }
    if (QWidget* abg = window("ABGForm")) {
        const QString now = text(abg, "ABGInterp");
        const QString steps = tamrel::testing::steps(abg, "ABGInterp");
        if (now.isEmpty() ? !(steps.isEmpty() || steps.startsWith("Cleared"))
                          : !(steps + "\n").contains("\nShown: " + now + "\n"))
            return "the interpretation's working does not name \"" + now + "\"";
    }
    return {};
}

const QStringList kWindowNames = {"TamrelMainForm", "GasForm",        "AirwayForm",
                                  "ABGForm",        "DocumentForm",   "ABGNotesForm",
                                  "AboutForm",      "InputErrorForm", "WorkingForm"};

// The Working window, where open, shows the result it follows as that result shows now.
QString workingWindowMismatch()
{
    auto* form = static_cast<tamrel::WorkingForm*>(window("WorkingForm"));
    if (!form || !form->isVisible() || !form->shownResult())
        return {};
    const auto* result = qobject_cast<const QLineEdit*>(form->shownResult());
    const QString page = form->findChild<QTextEdit*>("WorkingPage")->toPlainText();
    // Headed "name: value unit", the name a part of the field's.
    const QString heading = page.section('\n', 0, 0);
    const QString name = heading.section(": ", 0, 0);
    if (name.isEmpty() || !result->accessibleName().contains(name) ||
        !heading.startsWith(name + ": " + result->text()))
        return "the Working window shows \"" + page.section('\n', 0, 0) + "\" for " +
               result->objectName() + " showing \"" + result->text() + "\"";
    return {};
}

class Session {
public:
    explicit Session(quint64 seed)
        : random_(seed)
    {
    }

    void step();
    QString lastStep() const { return lastStep_; }
    QString violation() const;

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <typename T> const T& pick(const QList<T>& from) { return from[below(from.size())]; }
    QString randomText(int limit);
    QList<const Calculator*> shownCalculators() const;
    void noteCreatedWindows(const QString& pao2BeforeStep);
    QString entryChange(const QString& pressed) const;
    void typeInto(const Calculator& calculator, const QString& entry);
    void press(const Calculator& calculator, const QString& button);
    void openWindow();
    void closeWindow();

    std::mt19937_64 random_;
    QString lastStep_;
    QString pressed_; // the button of this step, if any
    bool errorWasShown_ = false;
    QHash<QString, QWidget*> known_;                  // the window instance last seen by name
    QHash<QString, QHash<QString, QString>> entries_; // what each entry must show
    QString changeFault_;
};

// Mostly numbers, some of them odd (signs, points, exponents, blanks), some letters, and
// now and then nothing at all.
QString Session::randomText(int limit)
{
    const int kind = below(10);
    if (kind == 0)
        return {};
    static const QString digits = "0123456789";
    static const QString symbols = "0123456789+-..eE  xL,";
    const QString& alphabet = kind < 7 ? digits : symbols;
    QString text;
    const int length = 1 + below(limit);
    for (int i = 0; i < length; ++i)
        text += alphabet[below(alphabet.size())];
    if (kind < 7 && length > 2 && below(3) == 0)
        text[below(length)] = '.';
    return text;
}

QList<const Calculator*> Session::shownCalculators() const
{
    QList<const Calculator*> shown;
    for (const Calculator& calculator : kCalculators)
        if (isShown(calculator.window))
            shown << &calculator;
    return shown;
}

void Session::noteCreatedWindows(const QString& pao2BeforeStep)
{
    for (const Calculator& calculator : kCalculators) {
        QWidget* now = window(calculator.window);
        if (now && now != known_.value(calculator.window)) {
            QHash<QString, QString>& model = entries_[calculator.window];
            for (const QString& entry : calculator.entries)
                model[entry] = "";
            if (calculator.window == "ABGForm") // takes over the alveolar PO2 as shown
                model["AlvPO2"] = pao2BeforeStep.left(4);
        }
        known_[calculator.window] = now;
    }
}

// Which entry changed other than by typing or the rewrite of a percentage.
QString Session::entryChange(const QString& pressed) const
{
    for (const Calculator& calculator : kCalculators) {
        QWidget* shown = window(calculator.window);
        if (!shown)
            continue;
        for (const QString& entry : calculator.entries) {
            const QString before = entries_[calculator.window].value(entry);
            const QString now = text(shown, entry);
            if (now == before)
                continue;
            if (kNormalised.value(pressed) == entry) {
                try {
                    const double value = tamrel::ParseStrict(before.toStdString());
                    const QString rewritten =
                        QString::fromStdString(tamrel::NumberText(value / 100)).left(4);
                    if (value > 1 && now == rewritten)
                        continue;
                } catch (const tamrel::CalcFailure&) {
                }
            }
            return QString("%1.%2 changed from \"%3\" to \"%4\"")
                .arg(calculator.window, entry, before, now);
        }
    }
    return {};
}

void Session::typeInto(const Calculator& calculator, const QString& entry)
{
    QWidget* target = window(calculator.window);
    const QString typed = randomText(field(target, entry)->maxLength());
    lastStep_ += QString(" type \"%1\" into %2.%3;").arg(typed, calculator.window, entry);
    type(target, entry, typed);
    const QString now = text(target, entry);
    if (now != typed.left(field(target, entry)->maxLength()) && changeFault_.isEmpty())
        changeFault_ = lastStep_ + " shows \"" + now + "\"";
    entries_[calculator.window][entry] = now;
}

void Session::press(const Calculator& calculator, const QString& button)
{
    lastStep_ += " click " + calculator.window + "." + button + ";";
    pressed_ = button;
    QWidget* target = window(calculator.window);
    const bool blank = anyRequiredBlank(target, button);
    const QStringList before = fieldTexts(target);
    click(target, button);
    if (blank && kRequired.contains(button) &&
        (fieldTexts(target) != before || (!errorWasShown_ && isShown("InputErrorForm"))))
        changeFault_ = lastStep_ + " with a required field blank changed something";
}

void Session::openWindow()
{
    QWidget* main = window("TamrelMainForm");
    const int which = below(7);
    if (which == 6) {
        // F2 or Show Working on a result of a shown calculator.
        const QList<const Calculator*> shown = shownCalculators();
        if (shown.isEmpty())
            return;
        const Calculator& calculator = *pick(shown);
        const QString result = pick(kResults.value(calculator.window));
        lastStep_ += " show the working of " + calculator.window + "." + result + ";";
        tamrel::openWorking(*field(window(calculator.window), result));
    } else if (which < 3) {
        lastStep_ += " open " + kCalculators[which].window + ";";
        click(main, kCalculators[which].select);
    } else if (which == 3) {
        lastStep_ += " click DocSelect;";
        click(main, "DocSelect");
    } else {
        const QString item = which == 4 ? "mnuHelpDocumentation" : "mnuHelpAbout";
        lastStep_ += " choose " + item + ";";
        main->findChild<QAction*>(item)->trigger();
    }
}

void Session::closeWindow()
{
    QList<QString> others;
    for (const QString& name : kWindowNames.mid(1))
        if (isShown(name))
            others << name;
    if (others.isEmpty())
        return;
    const QString name = pick(others);
    lastStep_ += " close " + name + " from its title bar;";
    window(name)->close();
}

void Session::step()
{
    lastStep_.clear();
    pressed_.clear();
    errorWasShown_ = isShown("InputErrorForm");
    QWidget* gas = window("GasForm");
    const QString pao2 = gas ? text(gas, "PAO2") : QString();
    const QList<const Calculator*> shown = shownCalculators();
    const int choice = below(100);

    if (shown.isEmpty() || choice >= 90) {
        openWindow();
    } else if (choice < 20) {
        // A user filling in a calculation's entries, one after the other, then pressing it.
        const Calculator& calculator = *pick(shown);
        const QString button = pick(calculator.buttons);
        for (const QString& entry : kRequired.value(button))
            if (calculator.entries.contains(entry))
                typeInto(calculator, entry);
        press(calculator, button);
    } else if (choice < 45) {
        const Calculator& calculator = *pick(shown);
        typeInto(calculator, pick(calculator.entries));
    } else if (choice < 75) {
        const Calculator& calculator = *pick(shown);
        press(calculator, pick(calculator.buttons));
    } else if (choice < 80 && isShown("GasForm")) {
        const QString list = below(2) ? "TankSize" : "VENTI";
        const int position = below(tamrel::testing::list(window("GasForm"), list)->count());
        lastStep_ += QString(" choose item %1 of %2;").arg(position).arg(list);
        choose(window("GasForm"), list, position);
    } else if (choice < 85) {
        closeWindow();
    } else {
        openWindow();
    }
    settle();
    noteCreatedWindows(pao2);
    if (changeFault_.isEmpty())
        changeFault_ = entryChange(pressed_);
    // What the rules may rewrite becomes what the entries must show.
    for (const Calculator& calculator : kCalculators)
        if (QWidget* now = window(calculator.window))
            for (const QString& entry : calculator.entries)
                entries_[calculator.window][entry] = text(now, entry);
}

QString Session::violation() const
{
    if (!changeFault_.isEmpty())
        return changeFault_;
    for (const QString& name : kWindowNames)
        if (const int count = instances(name); count > 1)
            return QString("%1 instances of %2").arg(count).arg(name);
    if (!isShown("TamrelMainForm"))
        return "the main window is gone";
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QLineEdit* edit : top->findChildren<QLineEdit*>())
            if (edit->text().size() > edit->maxLength())
                return edit->objectName() + " holds more than its limit";
    if (!errorWasShown_ && isShown("InputErrorForm") && !kRequired.contains(pressed_))
        return "the Input Error window opened without a calculation";
    if (const QString mismatch = workingWindowMismatch(); !mismatch.isEmpty())
        return mismatch;
    return workingMismatch();
}

// Closes every window but the main one, as the close boxes would.
void closeAllButMain()
{
    for (const QString& name : kWindowNames.mid(1))
        if (QWidget* open = window(name))
            open->close();
    settle();
}

std::size_t heapInUse()
{
    return mallinfo2().uordblks;
}

} // namespace

class LongSessionTest : public QObject {
    Q_OBJECT
private slots:
    void randomSessionKeepsEveryRule();
};

void LongSessionTest::randomSessionKeepsEveryRule()
{
    const quint64 seed = seedFrom("TAMREL_SESSION_SEED");
    const int steps = 6000;

    startProgram();
    const qsizetype widgetsAtStart = QApplication::allWidgets().size();
    Session session(seed);
    [[maybe_unused]] std::size_t heapAfterWarmUp = 0;
    for (int i = 1; i <= steps; ++i) {
        session.step();
        const QString broken = session.violation();
        QVERIFY2(broken.isEmpty(),
                 qPrintable(QString("step %1 (%2): %3").arg(i).arg(session.lastStep(), broken)));
        if (i == steps / 4) {
            closeAllButMain();
            heapAfterWarmUp = heapInUse();
        }
    }
    closeAllButMain();
    QCOMPARE(QApplication::allWidgets().size(), widgetsAtStart);
#if !defined(__SANITIZE_ADDRESS__)
    // After the warm-up, caches are filled: the heap must not keep growing.
    QVERIFY2(
        heapInUse() < heapAfterWarmUp + 1024 * 1024,
        qPrintable(QString("heap grew from %1 to %2 bytes").arg(heapAfterWarmUp).arg(heapInUse())));
#endif
    click(window("TamrelMainForm"), "ExitSelect");
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

QTEST_MAIN(LongSessionTest)
#include "tst_long_session.moc"
