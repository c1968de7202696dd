// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Working window as a learner meets it: opened from a result's menu or by key, it
// follows the next calculation and the focus; the tooltip's formulas never wrap; a gas
// whose values do not fit is marked inside its field.

#include "support/driver.h"
#include "ui/accessibility.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>

using namespace tamrel::testing;

namespace {

const QString kTank = "TankSize#0;PSI=2000;GASFLOW=2;!HOURCALC";
const QString kAlveolar = "PB=760;FIO22=21;PACO2=40;!PAO2CALC";

QTextEdit* page()
{
    QWidget* form = window("WorkingForm");
    return form ? form->findChild<QTextEdit*>("WorkingPage") : nullptr;
}

QString pageText()
{
    QTextEdit* shown = page();
    return shown ? shown->toPlainText() : QString();
}

// Opens the result's menu as the Menu key would, and picks the action of that name in it;
// gives the texts the menu offered, in order.
QStringList pickFromMenu(QLineEdit* result, const QString& action)
{
    QStringList offered;
    withResultMenu(result, [&offered, &action](QMenu& menu) {
        offered = offeredBy(menu);
        QAction* picked = menu.findChild<QAction*>(action);
        menu.close();
        if (picked)
            picked->trigger();
    });
    return offered;
}

// The tooltip label the toolkit shows for the field, laid out at its own width.
QLabel* shownToolTip(QLineEdit* result)
{
    QToolTip::showText(result->mapToGlobal(QPoint(0, result->height())), result->toolTip(), result);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible())
            return qobject_cast<QLabel*>(top);
    return nullptr;
}

} // namespace

class WorkingFormTest : public QObject {
    Q_OBJECT
private slots:
    void init() { startProgram(); }
    void cleanup() { endProgram(); }

    void opensFromTheMenuAsItsFirstEntry();
    void opensByKey_data();
    void opensByKey();
    void followsTheNextCalculation();
    void followsTheFocus();
    void pageReadsAsAPage();
    void changesNothingOfTheDesignedWindow();
    void toolTipFormulasNeverWrap_data();
    void toolTipFormulasNeverWrap();
    void toolTipKeepsTheFieldsBlanksAndStays();
    void editableResultMenuKeepsCopyWorkingAfterCopy();
    void markOnAGasThatDoesNotFit_data();
    void markOnAGasThatDoesNotFit();
    void markOpensTheWorkingWindow();
};

void WorkingFormTest::opensFromTheMenuAsItsFirstEntry()
{
    QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
    play(gas, kTank);
    const QStringList offered = pickFromMenu(field(gas, "HOURS"), "show-working");
    QCOMPARE(offered.value(0), "Show &Working");
    QVERIFY(offered.indexOf("Copy &Working") > 0);
    QVERIFY(isShown("WorkingForm"));
    QCOMPARE(window("WorkingForm")->windowTitle(), "Working");
    QVERIFY(pageText().startsWith("Hours: 4.7 hours\n"));
    QVERIFY(pageText().contains("= 0.28 × 2000 ÷ (2 × 60)\n"));
}

void WorkingFormTest::opensByKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("F2") << int(Qt::Key_F2) << int(Qt::NoModifier);
    QTest::newRow("Shift+F10, then Show Working") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

void WorkingFormTest::opensByKey()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
    play(gas, kAlveolar);
    QLineEdit* result = field(gas, "PAO2");
    result->setFocus();
    QTimer::singleShot(0, [] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            QAction* first = menu->actions().value(0);
            menu->close();
            if (first && first->objectName() == "show-working")
                first->trigger();
        }
    });
    QTest::keyClick(result, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(isShown("WorkingForm"));
    QVERIFY2(pageText().startsWith("PAO2: 101.8 mmHg\n"), qPrintable(pageText()));
}

void WorkingFormTest::followsTheNextCalculation()
{
    QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
    play(gas, kTank);
    pickFromMenu(field(gas, "HOURS"), "show-working");
    // Another result computed: the page turns to it.
    play(gas, kAlveolar);
    QVERIFY2(pageText().startsWith("PAO2: 101.8 mmHg\n"), qPrintable(pageText()));
    // The shown result computed anew: the page shows its new numbers.
    play(gas, "PB=700;!PAO2CALC");
    QVERIFY2(pageText().contains("= (700 − 47) × 0.21"), qPrintable(pageText()));
    // A press that stops part-way says that the shown working is from before.
    play(gas, "PB=x;!PAO2CALC");
    window("InputErrorForm")->close();
    QVERIFY2(pageText().contains("From an earlier calculation: the last press of “PAO2” "
                                 "stopped at an entry that is not a number"),
             qPrintable(pageText()));
    // Typing over the gradient leaves it without a working, and the page says so.
    play(gas, "PO2=90;!AAGRADCLICK");
    QVERIFY(pageText().startsWith("A-a Gradient: "));
    type(gas, "AAGRAD", "12");
    QVERIFY2(pageText().contains("No working"), qPrintable(pageText()));
}

void WorkingFormTest::followsTheFocus()
{
    QWidget* abg = openActive("BloodGasesSelect", "ABGForm");
    play(abg, "HB=15;SAO2=97;PaO2=95;!CAO2Calc;SvO2=75;PvO2=40;!AVO2Calc");
    pickFromMenu(field(abg, "CAO2"), "show-working");
    QVERIFY(pageText().startsWith("CaO2: 19.8 mL O2 per dL\n"));
    abg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(abg));
    field(abg, "AVO2")->setFocus();
    QVERIFY2(pageText().startsWith("C(a-v)O2: 4.6 mL O2 per dL\n"), qPrintable(pageText()));
    // An entry taking the focus leaves the page as it is.
    field(abg, "HB")->setFocus();
    QVERIFY(pageText().startsWith("C(a-v)O2: "));
}

void WorkingFormTest::pageReadsAsAPage()
{
    QWidget* abg = openActive("BloodGasesSelect", "ABGForm");
    play(abg, "HB=15;SAO2=97;PaO2=95;!CAO2Calc;SvO2=75;PvO2=40;AlvPO2=100;!ShuntCalc");
    pickFromMenu(field(abg, "Shunt"), "show-working");
    QWidget* form = window("WorkingForm");
    QTextEdit* shown = page();
    // A window of its own that the user sizes, whose text can be selected and read aloud.
    QCOMPARE(form->windowType(), Qt::Window);
    QVERIFY(!form->isModal());
    QVERIFY(form->minimumSize() != form->maximumSize());
    QVERIFY(shown->isReadOnly());
    QVERIFY(shown->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    QCOMPARE(shown->accessibleName(), "Working of %Shunt");
    QCOMPARE(shown->font().family(), QApplication::font().family());
    // The steps one a line, in order, then the notes under their own heading.
    const QStringList lines = pageText().split('\n');
    const qsizetype formula = lines.indexOf("%Shunt = 100 × (CcO2 − CaO2) ÷ (CcO2 − CvO2)");
    const qsizetype notes = lines.indexOf("Notes");
    QVERIFY2(formula > 0 && notes > formula, qPrintable(pageText()));
    QCOMPARE(lines.value(formula + 1), "End-capillary saturation 0.98, for an alveolar PO2 of 100");
    QVERIFY(lines.mid(notes).join('\n').contains("1.34 mL O2 per g of haemoglobin"));
    // A formula wider than the page scrolls sideways instead of breaking.
    form->resize(160, 300);
    QApplication::processEvents();
    const QTextBlock block = shown->document()->findBlock(
        shown->document()->find("= 100 × (19.998 − 19.8) ÷ (19.998 − 15.195)").position());
    QCOMPARE(block.layout()->lineCount(), 1);
    QVERIFY(shown->horizontalScrollBar()->maximum() > 0);
}

void WorkingFormTest::changesNothingOfTheDesignedWindow()
{
    QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
    play(gas, kTank);
    QHash<QString, QRect> before;
    const auto controls = [gas] {
        return gas->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    };
    for (QWidget* control : controls())
        before[control->objectName()] = control->geometry();
    const QRect place = gas->geometry();
    pickFromMenu(field(gas, "HOURS"), "show-working");
    QCOMPARE(gas->geometry(), place);
    for (QWidget* control : controls())
        if (control->objectName() != "FocusRing")
            QCOMPARE(control->geometry(), before[control->objectName()]);
    QCOMPARE(text(gas, "HOURS"), "4.7");
}

void WorkingFormTest::toolTipFormulasNeverWrap_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("result");
    QTest::newRow("tank") << "GasPhysicsSelect"
                          << "GasForm" << kTank << "HOURS";
    QTest::newRow("alveolar PO2") << "GasPhysicsSelect"
                                  << "GasForm" << kAlveolar << "PAO2";
    QTest::newRow("compliance") << "AirwaySelect"
                                << "AirwayForm"
                                << "VT=450;PIP=28;Peep=8;Pause=22;Flow=50;Factor=3;!Command1"
                                << "CST";
    QTest::newRow("shunt") << "BloodGasesSelect"
                           << "ABGForm"
                           << "HB=15;SAO2=97;PaO2=95;!CAO2Calc;SvO2=75;PvO2=40;AlvPO2=100;"
                              "!ShuntCalc"
                           << "Shunt";
    QTest::newRow("interpretation") << "BloodGasesSelect"
                                    << "ABGForm"
                                    << "PaO2Interp=95;PCO2=80;HCO3=30;PH=7.44;!InterpCalc"
                                    << "ABGInterp";
}

void WorkingFormTest::toolTipFormulasNeverWrap()
{
    QFETCH(QString, select);
    QFETCH(QString, name);
    QFETCH(QString, script);
    QFETCH(QString, result);
    QWidget* shown = open(select, name);
    play(shown, script);
    QLabel* tip = shownToolTip(field(shown, result));
    QVERIFY(tip);
    // The tooltip's own text, laid out at the width the tooltip has on screen.
    QTextDocument laidOut;
    laidOut.setDefaultFont(tip->font());
    laidOut.setDocumentMargin(0);
    laidOut.setHtml(tip->text());
    laidOut.setTextWidth(tip->contentsRect().width() - 2 * tip->margin());
    int formulas = 0;
    laidOut.documentLayout()->documentSize(); // lays the blocks out
    for (QTextBlock block = laidOut.begin(); block.isValid(); block = block.next()) {
        if (!block.text().contains(QChar(0x00d7)) && !block.text().contains(QChar(0x00f7)))
            continue;
        ++formulas;
        QVERIFY2(block.layout()->lineCount() == 1, qPrintable(block.text()));
        QVERIFY2(block.layout()->lineAt(0).naturalTextWidth() <= laidOut.textWidth() + 1,
                 qPrintable(block.text()));
    }
    QVERIFY(formulas > 0);
    QVERIFY(laidOut.toPlainText().endsWith(tamrel::workingHint()));
    QToolTip::hideText();
}

void WorkingFormTest::toolTipKeepsTheFieldsBlanksAndStays()
{
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    play(abg, "PaO2Interp=70;PCO2=40;HCO3=24;PH=7.40;!InterpCalc");
    QLineEdit* result = field(abg, "ABGInterp");
    QCOMPARE(text(abg, "ABGInterp"), " Mild Hypoxemia");
    QTextDocument tip;
    tip.setHtml(result->toolTip());
    QVERIFY2(tip.toPlainText().contains("\nShown:  Mild Hypoxemia\n"),
             qPrintable(tip.toPlainText()));
    QVERIFY(result->toolTipDuration() >= 60 * 1000);
    // The notes are set apart from the steps by a space before the first of them alone.
    QTextBlock block = tip.begin();
    while (block.isValid() && !block.text().startsWith("Bands:"))
        block = block.next();
    QVERIFY(block.isValid());
    QVERIFY(block.blockFormat().topMargin() > 0);
    QCOMPARE(block.previous().blockFormat().topMargin(), 0.0);
    QCOMPARE(block.next().blockFormat().topMargin(), 0.0);
}

// The gradient field may be typed into, so its menu has the toolkit's editing actions too:
// Copy Working still comes right after Copy.
void WorkingFormTest::editableResultMenuKeepsCopyWorkingAfterCopy()
{
    QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
    play(gas, kAlveolar + ";PO2=90;!AAGRADCLICK");
    const QStringList offered = pickFromMenu(field(gas, "AAGRAD"), QString());
    QVERIFY2(offered.contains("&Paste"), qPrintable(offered.join(", ")));
    QCOMPARE(offered.value(offered.indexOf("&Copy") + 1), "Copy &Working");
}

void WorkingFormTest::markOnAGasThatDoesNotFit_data()
{
    QTest::addColumn<QString>("entries");
    QTest::addColumn<bool>("marked");
    QTest::newRow("cannot be real") << "PaO2Interp=95;PCO2=80;HCO3=30;PH=7.44" << true;
    QTest::newRow("fits") << "PaO2Interp=95;PCO2=40;HCO3=24;PH=7.40" << false;
    QTest::newRow("a printed gap of 0.04 fits")
        << "PaO2Interp=95;PCO2=40;HCO3=26.4;PH=7.40" << false;
    // Without a bicarbonate there is no check to fail.
    QTest::newRow("no check, no mark") << "PaO2Interp=95;PCO2=30;HCO3=0;PH=7.30" << false;
    // The table finds no class, and the check shows why: these give a pH of 7.53.
    QTest::newRow("no classification, checked too")
        << "PaO2Interp=95;PCO2=30;HCO3=24;PH=7.30" << true;
}

void WorkingFormTest::markOnAGasThatDoesNotFit()
{
    QFETCH(QString, entries);
    QFETCH(bool, marked);
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    // Each case follows a gas that does not fit: the mark goes when the next one fits.
    play(abg, "PaO2Interp=95;PCO2=80;HCO3=30;PH=7.44;!InterpCalc");
    QLineEdit* result = field(abg, "ABGInterp");
    const QRect place = result->geometry();
    play(abg, entries + ";!InterpCalc");
    auto* mark = result->findChild<QAction*>("warning-mark");
    QCOMPARE(bool(mark), marked);
    QCOMPARE(result->accessibleDescription().startsWith("Warning: these values do not fit"),
             marked);
    QCOMPARE(result->geometry(), place);
    if (marked) {
        QVERIFY(result->actions().contains(mark));
        QVERIFY(!mark->icon().isNull());
        QVERIFY(mark->toolTip().contains("do not fit each other"));
        QVERIFY(mark->toolTip().contains("working"));
        QVERIFY(text(abg, "ABGInterp") == "Compensated Metabolic Alkalosis with No Hypoxemia" ||
                text(abg, "ABGInterp") == "ABG Error!");
    }
}

void WorkingFormTest::markOpensTheWorkingWindow()
{
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    play(abg, "PaO2Interp=95;PCO2=80;HCO3=30;PH=7.44;!InterpCalc");
    field(abg, "ABGInterp")->findChild<QAction*>("warning-mark")->trigger();
    QVERIFY(isShown("WorkingForm"));
    QVERIFY2(pageText().contains("Warning: these values do not fit each other"),
             qPrintable(pageText()));
    QVERIFY(pageText().contains("Check: these values do not fit each other. By "
                                "Henderson-Hasselbalch, PaCO2 80 and HCO3 30 give a pH of 7.20"));
}

QTEST_MAIN(WorkingFormTest)
#include "tst_working_form.moc"
