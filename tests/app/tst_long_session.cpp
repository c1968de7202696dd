// Plays a user for a long session on the real windows, from a fixed seed, and checks after
// every step what must always hold. Replay a failure with TAMREL_SESSION_SEED=seed.
#include "calc/number_rules.h"
#include "support/driver.h"

#include <QAction>
#include <QApplication>
#include <QTest>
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

const QStringList kWindowNames = {"TamrelMainForm", "GasForm",      "AirwayForm", "ABGForm",
                                  "DocumentForm",   "ABGNotesForm", "AboutForm",  "InputErrorForm"};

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

    std::mt19937_64 random_;
    QString lastStep_;
    bool pressedCalculation_ = false;
    bool errorWasShown_ = false;
    QHash<QString, QWidget*> known_;                  // the window instance last seen by name
    QHash<QString, QHash<QString, QString>> entries_; // what each entry must show
    QString changeFault_;
};

QString Session::randomText(int limit)
{
    static const QString symbols = "0123456789012345678901234567890123456789+-..eE  xL,";
    const int length = below(limit + 1);
    QString text;
    for (int i = 0; i < length; ++i)
        text += symbols[below(symbols.size())];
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

void Session::step()
{
    errorWasShown_ = isShown("InputErrorForm");
    pressedCalculation_ = false;
    QWidget* gas = window("GasForm");
    const QString pao2 = gas ? text(gas, "PAO2") : QString();
    QString pressed;
    const QList<const Calculator*> shown = shownCalculators();
    const int choice = below(100);

    if (choice < 40 && !shown.isEmpty()) {
        const Calculator* calculator = pick(shown);
        const QString entry = pick(calculator->entries);
        QWidget* target = window(calculator->window);
        const QString typed = randomText(field(target, entry)->maxLength());
        lastStep_ = QString("type \"%1\" into %2.%3").arg(typed, calculator->window, entry);
        type(target, entry, typed);
        const QString now = text(target, entry);
        if (now != typed.left(field(target, entry)->maxLength()))
            changeFault_ = lastStep_ + " shows \"" + now + "\"";
        entries_[calculator->window][entry] = now;
    } else if (choice < 75 && !shown.isEmpty()) {
        const Calculator* calculator = pick(shown);
        pressed = pick(calculator->buttons);
        lastStep_ = "click " + calculator->window + "." + pressed;
        pressedCalculation_ = pressed != "Command3" && pressed != "ABGNotesCalc";
        click(window(calculator->window), pressed);
    } else if (choice < 80 && isShown("GasForm")) {
        const QString list = below(2) ? "TankSize" : "VENTI";
        const int position = below(tamrel::testing::list(window("GasForm"), list)->count());
        lastStep_ = QString("choose item %1 of %2").arg(position).arg(list);
        choose(window("GasForm"), list, position);
    } else if (choice < 90) {
        QWidget* main = window("TamrelMainForm");
        const int which = below(6);
        if (which < 3) {
            lastStep_ = "open " + kCalculators[which].window;
            click(main, kCalculators[which].select);
        } else {
            const QString item =
                pick(QList<QString>{"DocSelect", "mnuHelpDocumentation", "mnuHelpAbout"});
            lastStep_ = "choose " + item;
            if (item == "DocSelect")
                click(main, item);
            else
                main->findChild<QAction*>(item)->trigger();
        }
    } else {
        QList<QString> others;
        for (const QString& name : kWindowNames.mid(1))
            if (isShown(name))
                others << name;
        if (others.isEmpty()) {
            lastStep_ = "nothing to close";
        } else {
            const QString name = pick(others);
            lastStep_ = "close " + name + " from its title bar";
            window(name)->close();
        }
    }
    settle();
    noteCreatedWindows(pao2);
    if (changeFault_.isEmpty())
        changeFault_ = entryChange(pressed);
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
    for (const QString& name : kWindowNames) {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += widget->objectName() == name;
        if (count > 1)
            return QString("%1 instances of %2").arg(count).arg(name);
    }
    if (!isShown("TamrelMainForm"))
        return "the main window is gone";
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QLineEdit* edit : top->findChildren<QLineEdit*>())
            if (edit->text().size() > edit->maxLength())
                return edit->objectName() + " holds more than its limit";
    if (!errorWasShown_ && isShown("InputErrorForm") && !pressedCalculation_)
        return "the Input Error window opened without a calculation";
    return {};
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
    const quint64 seed = qEnvironmentVariableIsSet("TAMREL_SESSION_SEED")
                             ? qEnvironmentVariable("TAMREL_SESSION_SEED").toULongLong()
                             : 20261220;
    const int steps = 4000;
    qInfo("seed %llu, %d steps", seed, steps);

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
