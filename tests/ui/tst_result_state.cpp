// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A result's state as a learner meets it: its description, its tooltip, the Working page
// already open on it, Copy Working and its stale mark tell the same working, warning and
// earlier lines, after a press, a failed press, a press stopped part-way, a change of what
// it was worked from and a change back, and after the user types over it.

#include "support/driver.h"
#include "ui/working_form.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

using namespace tamrel::testing;

namespace {

const QString kTank = "TankSize#0;PSI=2000;GASFLOW=2;!HOURCALC";
const QString kBothWorked = "PB=760;FIO22=0.21;PACO2=40;!PAO2CALC;PO2=90;!AAGRADCLICK";
const QString kLung = "VT=500;PIP=30;Peep=5;Pause=25;Flow=60;Factor=3;!Command1";

// One text with every run of blanks and line breaks as one blank: the tooltip and the page
// break a long line where Copy Working does not.
QString flat(const QString& text)
{
    return text.simplified();
}

QString plainOfHtml(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// What Copy Working puts on the clipboard, picked from the result's menu; empty where the
// menu offers it disabled.
QString copiedWorking(QLineEdit* result)
{
    QGuiApplication::clipboard()->clear();
    bool enabled = false;
    withResultMenu(result, [&enabled](QMenu& menu) {
        QAction* copy = menu.findChild<QAction*>("copy-working");
        enabled = copy && copy->isEnabled();
        menu.close();
        if (enabled)
            copy->trigger();
    });
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    return enabled && copied ? copied->text() : QString();
}

QString pageText()
{
    QWidget* form = window("WorkingForm");
    auto* page = form ? form->findChild<QTextEdit*>("WorkingPage") : nullptr;
    return page ? page->toPlainText() : QString();
}

} // namespace

class ResultStateTest : public QObject {
    Q_OBJECT
private slots:
    void init() { startProgram(); }
    void cleanup() { endProgram(); }
    void everyViewTellsTheSameState_data();
    void everyViewTellsTheSameState();
    void typedOverLeavesNoWorkingAnywhere();
    void resultMenuOrder();
    void warningStopsShortOfTheOldTag_data();
    void warningStopsShortOfTheOldTag();
    void warningFollowsItsFieldsFont();
};

void ResultStateTest::everyViewTellsTheSameState_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("earlier"); // how its earlier lines begin; empty for none
    QTest::addColumn<bool>("warned");
    QTest::newRow("after a press") << "GasPhysicsSelect"
                                   << "GasForm" << kTank << "HOURS" << QString() << false;
    QTest::newRow("after a failed press")
        << "GasPhysicsSelect"
        << "GasForm" << kTank + ";GASFLOW=0;!HOURCALC"
        << "HOURS"
        << "From an earlier calculation: the last press of “Hours” stopped at a divisor of 0"
        << false;
    // The gradient is on the page when its PAO2's entry changes, with no press between.
    QTest::newRow("after what an earlier result read changed")
        << "GasPhysicsSelect"
        << "GasForm" << kBothWorked + ";FIO22=0.40"
        << "AAGRAD"
        << "A-a Gradient was worked for FiO2 0.21; the FiO2 field now holds 0.40" << false;
    // Pressed while the PAO2 it reads is old, the gradient says so; once PAO2 is pressed
    // again, or its entry changes back, it says what it was worked for instead, and no
    // longer asks for PAO2 to be pressed.
    const QString readOld = "PB=760;FIO22=0.21;PACO2=40;!PAO2CALC;FIO22=0.40;PO2=90;!AAGRADCLICK";
    QTest::newRow("worked from an old result")
        << "GasPhysicsSelect"
        << "GasForm" << readOld << "AAGRAD"
        << "PAO2 was worked for FiO2 0.21; the FiO2 field now holds 0.40: press PAO2= again"
        << false;
    QTest::newRow("worked from an old result, pressed again since")
        << "GasPhysicsSelect"
        << "GasForm" << readOld + ";!PAO2CALC"
        << "AAGRAD"
        << "A-a Gradient was worked for PAO2 101.8; the PAO2 field now holds 239.2: press A-a "
           "Gradient= again"
        << false;
    QTest::newRow("worked from an old result, its entry changed back")
        << "GasPhysicsSelect"
        << "GasForm" << readOld + ";FIO22=0.21"
        << "AAGRAD"
        << "A-a Gradient was worked for FiO2 0.40; the FiO2 field now holds 0.21: press A-a "
           "Gradient= again"
        << false;
    QTest::newRow("after it changed back") << "GasPhysicsSelect"
                                           << "GasForm" << kBothWorked + ";FIO22=0.40;FIO22=0.21"
                                           << "AAGRAD" << QString() << false;
    QTest::newRow("written by a press that stopped after it")
        << "AirwaySelect"
        << "AirwayForm" << kLung + ";PIP=5;!Command1"
        << "CST" << QString() << false;
    QTest::newRow("not reached by a press that stopped")
        << "AirwaySelect"
        << "AirwayForm" << kLung + ";PIP=5;!Command1"
        << "RAW"
        << "From an earlier calculation: the last press of “CALC, lung mechanics” stopped at a "
           "divisor of 0 after it wrote Static Compliance"
        << false;
    QTest::newRow("with a warning") << "BloodGasesSelect"
                                    << "ABGForm"
                                    << "PaO2Interp=95;PCO2=80;HCO3=30;PH=7.44;!InterpCalc"
                                    << "ABGInterp" << QString() << true;
}

void ResultStateTest::everyViewTellsTheSameState()
{
    QFETCH(QString, select);
    QFETCH(QString, name);
    QFETCH(QString, script);
    QFETCH(QString, result);
    QFETCH(QString, earlier);
    QFETCH(bool, warned);
    QWidget* shown = open(select, name);
    QLineEdit* field = tamrel::testing::field(shown, result);
    // The page is open on the result before it is computed, and follows each press.
    tamrel::openWorking(*field);
    play(shown, script);
    if (QWidget* error = window("InputErrorForm"))
        error->close();

    const tamrel::ResultWorking state = tamrel::workingParts(*field);
    QVERIFY(!state.isEmpty());
    QVERIFY2(state.earlier.startsWith(earlier) && state.earlier.isEmpty() == earlier.isEmpty(),
             qPrintable(state.earlier));
    QCOMPARE(state.warning.isEmpty(), !warned);
    auto* page = qobject_cast<tamrel::WorkingForm*>(window("WorkingForm"));
    QVERIFY(page);
    // Where the last press wrote another result, the page is opened on this one.
    if (page->shownResult() != field)
        tamrel::openWorking(*field);
    const QString onPage = pageText();
    const QString toolTip = plainOfHtml(field->toolTip());
    const QString description = field->accessibleDescription();
    const QString copied = copiedWorking(field);

    // The heading and the value: what the field shows, with its unit.
    const QString heading = onPage.section('\n', 0, 0);
    QVERIFY2(heading.endsWith(": " + tamrel::shownWithUnit(*field)), qPrintable(heading));
    QCOMPARE(copied.section('\n', 0, 0), heading);
    QVERIFY2(description.endsWith(tamrel::shownWithUnit(*field) + ". F2: the working"),
             qPrintable(description));
    // The earlier lines come first in each, and nowhere once they are gone.
    for (const QString& line : state.earlier.split('\n', Qt::SkipEmptyParts)) {
        QVERIFY2(flat(toolTip).startsWith(flat(state.earlier)), qPrintable(toolTip));
        QVERIFY2(flat(onPage).contains(flat(line)), qPrintable(onPage));
        QVERIFY2(flat(copied).contains(flat(line)), qPrintable(copied));
        QVERIFY2(description.contains(line), qPrintable(description));
    }
    for (const QString& view : {onPage, toolTip, description, copied}) {
        QCOMPARE(view.contains("From an earlier calculation"),
                 state.earlier.contains("From an earlier calculation"));
        QCOMPARE(view.contains(" was worked for "), state.earlier.contains(" was worked for "));
    }
    auto* mark = field->findChild<QWidget*>("stale-mark");
    QCOMPARE(mark ? mark->accessibleName() : QString(), state.earlier);
    // The warning: heard in the description, read on the page and in the copy.
    if (warned) {
        QVERIFY2(description.contains(state.warning), qPrintable(description));
        QVERIFY2(flat(onPage).contains(flat(state.warning)), qPrintable(onPage));
        QVERIFY2(copied.contains(state.warning), qPrintable(copied));
    }
    // Every line of the working, in each view that shows it.
    for (const tamrel::WorkingLineText& line : state.lines) {
        const tamrel::LinePlace place = tamrel::placeOf(line.kind);
        QVERIFY2(flat(onPage).contains(flat(line.text)), qPrintable(line.text));
        QVERIFY2(copied.contains(line.text), qPrintable(line.text));
        if (place == tamrel::LinePlace::Steps || place == tamrel::LinePlace::Check ||
            place == tamrel::LinePlace::Notes)
            QVERIFY2(flat(toolTip).contains(flat(line.text)), qPrintable(line.text));
    }
}

// What the user types over a result is their own: no view keeps the working, the page
// says why, and the description is the designed one again.
void ResultStateTest::typedOverLeavesNoWorkingAnywhere()
{
    QWidget* gas = open("GasPhysicsSelect", "GasForm");
    QLineEdit* gradient = field(gas, "AAGRAD");
    const QString designed = gradient->accessibleDescription();
    tamrel::openWorking(*gradient);
    play(gas, kBothWorked + ";FIO22=0.40");
    QVERIFY(gradient->findChild<QWidget*>("stale-mark"));
    type(gas, "AAGRAD", "12");
    QCOMPARE(tamrel::workingOf(*gradient), "");
    QCOMPARE(gradient->toolTip(), "");
    QCOMPARE(gradient->accessibleDescription(), designed);
    QVERIFY(!gradient->findChild<QWidget*>("stale-mark"));
    QCOMPARE(copiedWorking(gradient), "");
    QVERIFY2(pageText().contains("No working: its text was typed over."), qPrintable(pageText()));
    // A change of what it was once worked from marks nothing now.
    type(gas, "FIO22", "0.21");
    type(gas, "FIO22", "0.50");
    QVERIFY(!gradient->findChild<QWidget*>("stale-mark"));
    QCOMPARE(gradient->accessibleDescription(), designed);
}

// The result's own items first, then the toolkit's, with Copy Working right after its Copy.
void ResultStateTest::resultMenuOrder()
{
    QWidget* gas = open("GasPhysicsSelect", "GasForm");
    play(gas, kBothWorked);
    QStringList items;
    withResultMenu(field(gas, "AAGRAD"), [&items](QMenu& menu) {
        for (const QAction* action : menu.actions())
            items << (action->isSeparator() ? QString("-") : action->text());
        menu.close();
    });
    const qsizetype copy = items.indexOf(QRegularExpression("^&Copy\\b.*"));
    QVERIFY2(copy > 0, qPrintable(items.join(" | ")));
    QCOMPARE(items.value(copy + 1), "Copy Wor&king");
    QVERIFY2(items.value(0) == "Show &Working" && items.value(1) == "Pract&ise…",
             qPrintable(items.join(" | ")));
    QVERIFY2(items.last().startsWith("Select All"), qPrintable(items.join(" | ")));
}

void ResultStateTest::warningStopsShortOfTheOldTag_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("changed"); // an entry it was worked from, changed and back
    QTest::addColumn<QString>("back");
    QTest::newRow("a long text") << "PaO2Interp=95;PCO2=80;HCO3=30;PH=7.44;!InterpCalc"
                                 << "ABGInterp"
                                 << "PH=7.45"
                                 << "PH=7.44";
    QTest::newRow("a text that fills its field") << "HB=99;SAO2=0.98;PaO2=40;!CAO2Calc"
                                                 << "CAO2"
                                                 << "HB=98"
                                                 << "HB=99";
}

// A warned result worked from an entry that has changed since shows both marks: the warning
// stops short of the "old" tag, both inside the field; with the entry back, the warning
// stands where it stood before.
void ResultStateTest::warningStopsShortOfTheOldTag()
{
    QFETCH(QString, script);
    QFETCH(QString, result);
    QFETCH(QString, changed);
    QFETCH(QString, back);
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    play(abg, script);
    QLineEdit* shown = field(abg, result);
    auto* warning = shown->findChild<QWidget*>("warning-mark");
    QVERIFY(warning && warning->isVisible());
    const QRect alone = warning->geometry();
    play(abg, changed);
    auto* old = shown->findChild<QWidget*>("stale-mark");
    QVERIFY(old && old->isVisible());
    QCOMPARE(shown->findChild<QWidget*>("warning-mark"), warning);
    QVERIFY(warning->isVisible());
    const QString where = QString("warning %1,%2 %3x%4, old tag %5,%6 %7x%8 in a field %9 wide")
                              .arg(warning->x())
                              .arg(warning->y())
                              .arg(warning->width())
                              .arg(warning->height())
                              .arg(old->x())
                              .arg(old->y())
                              .arg(old->width())
                              .arg(old->height())
                              .arg(shown->width());
    QVERIFY2(!warning->geometry().intersects(old->geometry()), qPrintable(where));
    QVERIFY2(shown->contentsRect().contains(warning->geometry()), qPrintable(where));
    QVERIFY2(shown->contentsRect().contains(old->geometry()), qPrintable(where));
    play(abg, back);
    QVERIFY(!shown->findChild<QWidget*>("stale-mark"));
    QCOMPARE(warning->geometry(), alone);
}

// The warning stands after the field's text in whatever font the field takes after it was
// shown, and back where it stood once the font returns.
void ResultStateTest::warningFollowsItsFieldsFont()
{
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    play(abg, "PaO2Interp=95;PCO2=80;HCO3=30;PH=7.44;!InterpCalc");
    QLineEdit* shown = field(abg, "ABGInterp");
    auto* warning = shown->findChild<QWidget*>("warning-mark");
    QVERIFY(warning && warning->isVisible());
    const QRect alone = warning->geometry();
    const QFont designed = shown->font();
    QFont larger = designed;
    larger.setPointSizeF(designed.pointSizeF() * 1.5);
    shown->setFont(larger);
    QVERIFY2(warning->x() > alone.x(),
             qPrintable(QString("at %1, was %2").arg(warning->x()).arg(alone.x())));
    shown->setFont(designed);
    QCOMPARE(warning->geometry(), alone);
}

QTEST_MAIN(ResultStateTest)
#include "tst_result_state.moc"
