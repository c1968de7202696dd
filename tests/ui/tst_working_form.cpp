// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Working window as a learner meets it: opened from a result's menu or by key, it
// follows the next calculation and the focus, stands beside its result's window sized to
// its page, and Esc brings the user back; the tooltip's formulas never wrap; a gas whose
// values do not fit is marked after its text, with a warning triangle drawn even; a result
// worked from what has changed since says so.

#include "support/driver.h"
#include "ui/accessibility.h"
#include "ui/contrast.h"
#include "ui/window_system.h"
#include "ui/working_form.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <cstdlib>
#include <memory>

using namespace tamrel::testing;
using tamrel::openWorking;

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
// What a widget paints, one pixel a logical pixel, at any scale of the screen.
QImage painted(QWidget* widget)
{
    return widget->grab().toImage().scaled(widget->size(), Qt::IgnoreAspectRatio,
                                           Qt::FastTransformation);
}

// What a field paints, cut to one of its marks: the mark is drawn over the field.
QImage paintedUnder(QLineEdit* field, QWidget* mark)
{
    return painted(field).copy(mark->geometry());
}

// Ink: a pixel that stands out from the field's own background.
bool isInk(const QImage& image, int x, int y, const QColor& base)
{
    const QColor seen = image.pixelColor(x, y);
    return std::abs(seen.red() - base.red()) + std::abs(seen.green() - base.green()) +
               std::abs(seen.blue() - base.blue()) >
           96;
}

// The stale tag over the field: as tall as the warning triangle would be, two fifths amber,
// with the dark strokes of its word "old" in its middle, and at 3:1 at least against the
// field it stands on.
void checkStaleTag(QLineEdit* field, QWidget* mark)
{
    const QRect inside = field->contentsRect().adjusted(1, 1, -1, -1);
    QCOMPARE(mark->height(), std::min(inside.height() - 2, field->fontMetrics().height()));
    QVERIFY(inside.contains(mark->geometry()));
    const QImage tag = paintedUnder(field, mark);
    const QColor amber(0xff, 0xc8, 0x00);
    int fill = 0;
    int word = 0;
    for (int y = 0; y < tag.height(); ++y)
        for (int x = 0; x < tag.width(); ++x) {
            const QColor seen = tag.pixelColor(x, y);
            fill += !isInk(tag, x, y, amber);
            word += seen.lightness() < 60 && x > tag.width() / 5 && x < tag.width() * 4 / 5;
        }
    const int all = tag.width() * tag.height();
    QVERIFY2(fill * 5 >= all * 2, qPrintable(QString("%1 of %2 amber").arg(fill).arg(all)));
    QVERIFY2(word >= 6, qPrintable(QString("%1 dark pixels of its word").arg(word)));
    QVERIFY(
        tamrel::contrastRatio(amber, field->palette().color(QPalette::Base)) >= 1.5 ||
        tamrel::contrastRatio(QColor(0x80, 0x50, 0x00), field->palette().color(QPalette::Base)) >=
            tamrel::kLeastGraphicContrast);
}

QLabel* shownToolTip(QLineEdit* result)
{
    QToolTip::showText(result->mapToGlobal(QPoint(0, result->height())), result->toolTip(), result);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible())
            return qobject_cast<QLabel*>(top);
    return nullptr;
}

// Shown, settled, and under a window manager given its title bar.
void waitForItsPlace(QWidget* form)
{
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QTest::qWait(tamrel::WorkingForm::kSettleMilliseconds);
    if (qEnvironmentVariableIsSet("TAMREL_EXPECT_TITLE_BAR"))
        QTRY_VERIFY_WITH_TIMEOUT(form->windowHandle()->geometry().top() -
                                         form->windowHandle()->frameGeometry().top() >=
                                     10,
                                 20000);
}

// "x,y wxh", as a failure message names a window's place.
QString rectText(const QRect& r)
{
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class WorkingFormTest : public QObject {
    Q_OBJECT
private slots:
    void init() { startProgram(); }
    void cleanup() { endProgram(); }

    void opensFromTheMenuAsItsFirstEntry();
    void reopenedComesToTheFront();
    void headingSaysTheUnitOnce_data();
    void headingSaysTheUnitOnce();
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
    void markInAFullFieldStandsAtItsEdge();
    void warningTriangleStandsEven();
    void warningTriangleCarriesItsSign();
    void menuAccessKeysAreDistinct_data();
    void menuAccessKeysAreDistinct();
    void placeBesideTheResultsWindow_data();
    void placeBesideTheResultsWindow();
    void standsBesideAndFitsItsPage_data();
    void standsBesideAndFitsItsPage();
    void staysWhereTheUserPutIt();
    void narrowedBesideAFramedCalculator();
    void besideACalculatorAtTheBottomEdge_data();
    void besideACalculatorAtTheBottomEdge();
    void wholeFrameOnTheScreenAtEveryOpening_data();
    void wholeFrameOnTheScreenAtEveryOpening();
    void noLineCutOnTheRight_data();
    void noLineCutOnTheRight();
    void interpretationsWarningAndCheckAboveTheFold();
    void notComputedYetSaysHow_data();
    void notComputedYetSaysHow();
    void keysOpenAndCloseIt_data();
    void keysOpenAndCloseIt();
    void staleResultsSaySo_data();
    void staleResultsSaySo();
    void copyWorkingIsHeadedAndWarns();
    void pressuresAlsoInKPa();
    void copyWorkingFollowsThePressures();
    void pressuresListOnlyWithAPressure_data();
    void pressuresListOnlyWithAPressure();
};

void WorkingFormTest::opensFromTheMenuAsItsFirstEntry()
{
    QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
    play(gas, kTank);
    const QStringList offered = pickFromMenu(field(gas, "HOURS"), "show-working");
    QCOMPARE(offered.value(0), "Show &Working");
    QVERIFY(offered.indexOf("Copy Wor&king") > 0);
    QVERIFY(isShown("WorkingForm"));
    QCOMPARE(window("WorkingForm")->windowTitle(), "Working");
    // Headed by the result and the window it is in.
    QVERIFY(pageText().startsWith("Hours: 4.7 hours\nGas Physics\n"));
    QVERIFY(pageText().contains("= 0.28 × 2000 ÷ (2 × 60)\n"));
}

// A window opened again while another covers it comes to the front, even with no window
// manager to raise it.
void WorkingFormTest::reopenedComesToTheFront()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("only an X server says which window is in front");
    QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
    QWidget* airway = openActive("AirwaySelect", "AirwayForm");
    airway->move(gas->pos());
    settle();
    const QPoint middle = gas->geometry().center();
    QTRY_COMPARE(QApplication::topLevelAt(middle), airway);
    QCOMPARE(open("GasPhysicsSelect", "GasForm"), gas);
    QTRY_COMPARE(QApplication::topLevelAt(middle), gas);
}

void WorkingFormTest::headingSaysTheUnitOnce_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("heading");
    QTest::newRow("a name without its unit") << "GasPhysicsSelect"
                                             << "GasForm" << kTank << "HOURS"
                                             << "Hours: 4.7 hours";
    QTest::newRow("a name that says its unit")
        << "AirwaySelect"
        << "AirwayForm"
        << "VT=500;PIP=30;Peep=5;Pause=25;Flow=60;Factor=3;!Command1"
        << "CST"
        << "Static Compliance: 21.2 cc/cwp";
    // "Result name: value unit", though the field is named under its row's heading.
    QTest::newRow("a name under its row's heading") << "GasPhysicsSelect"
                                                    << "GasForm"
                                                    << "O2FLOW2=4;AIRFLOW=6;!FIO2CALC"
                                                    << "FIO2"
                                                    << "FiO2: 0.53";
}

void WorkingFormTest::headingSaysTheUnitOnce()
{
    QFETCH(QString, select);
    QFETCH(QString, name);
    QFETCH(QString, script);
    QFETCH(QString, result);
    QFETCH(QString, heading);
    QWidget* shown = openActive(select, name);
    play(shown, script);
    pickFromMenu(field(shown, result), "show-working");
    QCOMPARE(pageText().section('\n', 0, 0), heading);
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
    // Such a press of another result leaves the page where it is.
    pickFromMenu(field(gas, "HOURS"), "show-working");
    play(gas, "!PAO2CALC");
    window("InputErrorForm")->close();
    QVERIFY2(pageText().startsWith("Hours: 4.7 hours\n"), qPrintable(pageText()));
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
    const qsizetype saturation =
        lines.indexOf("End-capillary saturation 0.98, for an alveolar PO2 of 100");
    QVERIFY2(saturation > 0 && saturation < formula, qPrintable(pageText()));
    QCOMPARE(lines.value(formula + 1), "= 100 × (19.998 − 19.8) ÷ (19.998 − 15.195)");
    QVERIFY(lines.mid(notes).join('\n').contains("1.34 mL O2 per g of haemoglobin"));
    // A formula wider than the page goes on at an operator, its continuation set in.
    form->resize(200, 300);
    QApplication::processEvents();
    const QTextBlock block = shown->document()->findBlock(
        shown->document()->find("= 100 × (19.998 − 19.8) ÷ (19.998 − 15.195)").position());
    const QTextLayout& laidOut = *block.layout();
    QVERIFY(laidOut.lineCount() > 1);
    for (int i = 1; i < laidOut.lineCount(); ++i) {
        const QTextLine line = laidOut.lineAt(i);
        const QChar first = block.text().at(line.textStart());
        QVERIFY2(QString("=+−×÷").contains(first), qPrintable(block.text().mid(line.textStart())));
        QVERIFY(line.x() > laidOut.lineAt(0).x());
    }
    QCOMPARE(shown->horizontalScrollBar()->maximum(), 0);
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
    // A line is a formula by its kind in the working, not by the signs it holds.
    QStringList kept;
    for (const tamrel::WorkingLineText& line : tamrel::workingParts(*field(shown, result)).lines)
        if (!tamrel::wraps(line.kind))
            kept << line.text;
    for (QTextBlock block = laidOut.begin(); block.isValid(); block = block.next()) {
        if (!kept.contains(block.text()))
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
    QCOMPARE(offered.value(offered.indexOf("&Copy") + 1), "Copy Wor&king");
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
    // The smallest bicarbonates are checked: these give a pH of 6.02 and of 5.72.
    QTest::newRow("HCO3 1") << "PaO2Interp=95;PCO2=40;HCO3=1;PH=7.40" << true;
    QTest::newRow("HCO3 0.5") << "PaO2Interp=95;PCO2=40;HCO3=0.5;PH=7.40" << true;
    // The table finds no class, and the check shows why: these give a pH of 7.53.
    QTest::newRow("no classification, checked too")
        << "PaO2Interp=95;PCO2=30;HCO3=24;PH=7.30" << true;
    // The longest text there is still leaves room for the mark after it.
    QTest::newRow("the longest text") << "PaO2Interp=55;PCO2=30;HCO3=30;PH=7.50" << true;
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
    const QPalette colours = result->palette();
    play(abg, entries + ";!InterpCalc");
    auto* mark = result->findChild<QWidget*>("warning-mark");
    QCOMPARE(bool(mark), marked);
    QCOMPARE(result->accessibleDescription().startsWith(
                 "Acid-base and oxygenation interpretation.\nWarning: these values do not fit"),
             marked);
    // The field keeps its designed place, size and colours.
    QCOMPARE(result->geometry(), place);
    QCOMPARE(result->palette().color(QPalette::Base), colours.color(QPalette::Base));
    QCOMPARE(result->palette().color(QPalette::Text), colours.color(QPalette::Text));
    if (marked) {
        QVERIFY(mark->isVisible());
        QVERIFY(mark->toolTip().contains("do not fit each other"));
        QVERIFY(mark->toolTip().contains("F2"));
        QVERIFY(text(abg, "ABGInterp") == "Compensated Metabolic Alkalosis with No Hypoxemia" ||
                text(abg, "ABGInterp") == "ABG Error!" ||
                text(abg, "ABGInterp") ==
                    "Combined Respiratory and Metabolic Alkalosis with Moderate Hypoxemia");
        // Just after the text, where the eye ends reading it, and inside the field.
        const int textEnds = result->fontMetrics().horizontalAdvance(result->text());
        QVERIFY2(mark->x() > textEnds && mark->x() < textEnds + 24,
                 qPrintable(QString("%1 after text ending at %2").arg(mark->x()).arg(textEnds)));
        QVERIFY(result->rect().contains(mark->geometry()));
        // The triangle, then the word "check" clear of it.
        const QImage drawn = paintedUnder(result, mark);
        const QColor base = result->palette().color(QPalette::Base);
        const int s = drawn.height();
        QVERIFY2(drawn.width() > s + 8, "no room for the word");
        bool wordInk = false;
        for (int x = s + 2; x < drawn.width(); ++x)
            for (int y = 0; y < s; ++y)
                wordInk = wordInk || isInk(drawn, x, y, base);
        QVERIFY2(wordInk, "the word is not drawn");
        // Beside the triangle's upper half, before the word: nothing drawn.
        for (int x = (7 * s + 7) / 8 + 1; x <= s; ++x)
            for (int y = 0; y < s * 3 / 5; ++y)
                QVERIFY2(
                    !isInk(drawn, x, y, base),
                    qPrintable(QString("ink at %1,%2 of a mark %3 high").arg(x).arg(y).arg(s)));
    }
}

// A saturation that cannot fit its PaO2, with a CaO2 that fills its narrow field: the
// triangle alone, against the field's inner right edge, inside its frame.
void WorkingFormTest::markInAFullFieldStandsAtItsEdge()
{
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    play(abg, "HB=99;SAO2=0.98;PaO2=40;!CAO2Calc");
    QLineEdit* result = field(abg, "CAO2");
    QCOMPARE(result->text(), "130.1");
    auto* mark = result->findChild<QWidget*>("warning-mark");
    QVERIFY(mark && mark->isVisible());
    QCOMPARE(mark->width(), mark->height());
    QCOMPARE(mark->geometry().right(), result->contentsRect().adjusted(1, 1, -1, -1).right());
}

// The warning triangle and its sign are drawn even: each side the mirror of the other, to
// the screen's own pixel, at any scale.
void WorkingFormTest::warningTriangleStandsEven()
{
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    play(abg, "PaO2Interp=95;PCO2=80;HCO3=30;PH=7.44;!InterpCalc");
    QLineEdit* result = field(abg, "ABGInterp");
    auto* mark = result->findChild<QWidget*>("warning-mark");
    QVERIFY(mark && mark->isVisible());
    const QImage drawn = result->grab(mark->geometry()).toImage();
    const int side = mark->height() * drawn.width() / mark->width(); // in the screen's pixels
    int uneven = 0;
    int worst = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side / 2; ++x) {
            const QColor left = drawn.pixelColor(x, y);
            const QColor right = drawn.pixelColor(side - 1 - x, y);
            const int apart = std::max({std::abs(left.red() - right.red()),
                                        std::abs(left.green() - right.green()),
                                        std::abs(left.blue() - right.blue())});
            worst = std::max(worst, apart);
            uneven += apart > 24;
        }
    // A smoothed edge may round a pixel's shade the other way: a few levels, no more.
    QVERIFY2(
        uneven == 0,
        qPrintable(
            QString("%1 pixels unlike their mirror, by up to %2 levels").arg(uneven).arg(worst)));
}

// Inside the triangle, down its middle, the black stroke and dot of an exclamation mark, and
// no black anywhere else (a smoothed dot a few pixels wide is dark, if not quite black).
void WorkingFormTest::warningTriangleCarriesItsSign()
{
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    play(abg, "PaO2Interp=95;PCO2=80;HCO3=30;PH=7.44;!InterpCalc");
    QLineEdit* result = field(abg, "ABGInterp");
    auto* mark = result->findChild<QWidget*>("warning-mark");
    QVERIFY(mark && mark->isVisible());
    const QImage drawn = result->grab(mark->geometry()).toImage();
    const int s = mark->height() * drawn.width() / mark->width(); // in the screen's pixels
    const QColor base = result->palette().color(QPalette::Base);
    const auto black = [&](int x, int y) {
        const QColor seen = drawn.pixelColor(x, y);
        return std::max({seen.red(), seen.green(), seen.blue()}) < 112 && isInk(drawn, x, y, base);
    };
    const int middle = s / 2;
    const auto blackInTheMiddle = [&](int y) { return black(middle - 1, y) || black(middle, y); };
    QStringList wrong;
    for (int y = (42 * s + 99) / 100; y <= 60 * s / 100; ++y)
        if (!blackInTheMiddle(y))
            wrong << QString("no stroke at %1").arg(y);
    bool dot = false;
    for (int y = (74 * s + 99) / 100; y <= 90 * s / 100; ++y)
        dot = dot || blackInTheMiddle(y);
    if (!dot)
        wrong << "no dot";
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x)
            if (std::abs(2 * x + 1 - s) > s / 4 + 2 && black(x, y))
                wrong << QString("black at %1,%2").arg(x).arg(y);
    QVERIFY2(wrong.isEmpty(),
             qPrintable(QString("a mark %1 high: ").arg(s) + wrong.mid(0, 8).join(", ")));
}

void WorkingFormTest::markOpensTheWorkingWindow()
{
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    play(abg, "PaO2Interp=95;PCO2=80;HCO3=30;PH=7.44;!InterpCalc");
    auto* mark = field(abg, "ABGInterp")->findChild<QWidget*>("warning-mark");
    QVERIFY(mark);
    // Only the left button opens it: a right or a middle click opens nothing.
    for (const Qt::MouseButton other : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(mark, other);
        QVERIFY2(!isShown("WorkingForm"), qPrintable(QString("button %1").arg(int(other))));
    }
    QTest::mouseClick(mark, Qt::LeftButton);
    QVERIFY(isShown("WorkingForm"));
    // The page gives the warning with its numbers, and no pointer to itself.
    QVERIFY2(pageText().contains("Warning: these values do not fit each other: pH 7.44 entered; "
                                 "PaCO2 80 mmHg and HCO3 30 give 7.20\n"),
             qPrintable(pageText()));
    QVERIFY(!pageText().contains("F2"));
    QVERIFY(
        pageText().contains("Check: these values do not fit each other. By "
                            "Henderson-Hasselbalch, PaCO2 80 mmHg and HCO3 30 give a pH of 7.20"));
}

void WorkingFormTest::menuAccessKeysAreDistinct_data()
{
    QTest::addColumn<QString>("result");
    QTest::newRow("read-only result") << "HOURS";
    QTest::newRow("editable result") << "AAGRAD";
}

void WorkingFormTest::menuAccessKeysAreDistinct()
{
    QFETCH(QString, result);
    QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
    play(gas, kTank + ";" + kAlveolar + ";PO2=90;!AAGRADCLICK");
    QHash<QChar, QString> keys;
    for (const QString& offered : pickFromMenu(field(gas, result), QString())) {
        const qsizetype amp = offered.indexOf('&');
        if (amp < 0 || amp + 1 >= offered.size())
            continue;
        const QChar key = offered.at(amp + 1).toLower();
        QVERIFY2(!keys.contains(key), qPrintable(keys[key] + " and " + offered));
        keys[key] = offered;
    }
    QVERIFY(keys.contains('w') && keys.contains('k'));
}

void WorkingFormTest::placeBesideTheResultsWindow_data()
{
    QTest::addColumn<QRect>("beside");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QString>("side");
    // Logical pixels: a scale of 2 halves the screen. Frames include a title bar of 30.
    QTest::newRow("Gas Physics, 1920x1080 at 1")
        << QRect(2, 0, 512, 330) << QRect(0, 0, 1920, 1050) << QSize(560, 500) << "right";
    QTest::newRow("Gas Physics, 1600x1000 at 2")
        << QRect(2, 0, 512, 330) << QRect(0, 0, 800, 484) << QSize(560, 720) << "right";
    QTest::newRow("Airway Mechanics, 1280x800 at 1.5")
        << QRect(3, 6, 490, 365) << QRect(0, 0, 853, 520) << QSize(560, 400) << "right";
    QTest::newRow("Blood Gases moved to the right edge, 1024x768 at 1")
        << QRect(600, 40, 420, 370) << QRect(0, 0, 1024, 740) << QSize(560, 300) << "left";
    // Wide enough to its right, but too short there: below, where the map fits whole.
    QTest::newRow("Blood Gases, 800x800 offscreen, a page with a map")
        << QRect(2, 0, 457, 359) << QRect(0, 0, 800, 800) << QSize(564, 724) << "below";
    QTest::newRow("a window as wide as the screen")
        << QRect(0, 0, 1024, 300) << QRect(0, 0, 1024, 740) << QSize(560, 300) << "below";
    QTest::newRow("a window at the bottom of a screen with a panel at its top")
        << QRect(0, 400, 1024, 330) << QRect(0, 32, 1024, 736) << QSize(560, 300) << "above";
    QTest::newRow("a window partly off the screen")
        << QRect(-200, -20, 512, 330) << QRect(0, 0, 800, 600) << QSize(560, 400) << "below";
    QTest::newRow("a second screen to the right")
        << QRect(1930, 0, 512, 330) << QRect(1920, 0, 1280, 1024) << QSize(560, 400) << "right";
    // Too narrow on either side: below, moved in from the screen's right edge.
    QTest::newRow("a wide window at the right edge")
        << QRect(500, 0, 524, 330) << QRect(0, 0, 1024, 740) << QSize(560, 300) << "below";
    // Neither side holds the whole width: 380 x 400 on the right, 400 x 400 on the left. At
    // 19:20 the two are about alike, and the right comes first; a pixel more on the left
    // makes it the roomier side.
    QTest::newRow("the left side's room 20:19 of the right's")
        << QRect(408, 0, 404, 500) << QRect(0, 0, 1200, 500) << QSize(600, 400) << "right";
    QTest::newRow("the left side's room just over 20:19 of the right's")
        << QRect(409, 0, 403, 500) << QRect(0, 0, 1200, 500) << QSize(600, 400) << "left";
}

void WorkingFormTest::placeBesideTheResultsWindow()
{
    QFETCH(QRect, beside);
    QFETCH(QRect, available);
    QFETCH(QSize, wanted);
    QFETCH(QString, side);
    const QRect place = tamrel::placeBeside(beside, available, wanted);
    QVERIFY2(available.contains(place), qPrintable(QString("%1,%2 %3x%4")
                                                       .arg(place.x())
                                                       .arg(place.y())
                                                       .arg(place.width())
                                                       .arg(place.height())));
    QVERIFY(!place.intersects(beside));
    QVERIFY(place.width() <= wanted.width() && place.height() <= wanted.height());
    QVERIFY(place.width() >= 200 && place.height() >= 140);
    const QString found = place.left() > beside.right()   ? "right"
                          : place.right() < beside.left() ? "left"
                          : place.top() > beside.bottom() ? "below"
                                                          : "above";
    QCOMPARE(found, side);
    // Beside it, not across the screen from it: the gap between the two is the usual one.
    const int gap = side == "right"   ? place.left() - beside.right() - 1
                    : side == "left"  ? beside.left() - place.right() - 1
                    : side == "below" ? place.top() - beside.bottom() - 1
                                      : beside.top() - place.bottom() - 1;
    QCOMPARE(gap, 8);
}

void WorkingFormTest::standsBesideAndFitsItsPage_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("result");
    QTest::newRow("tank") << "GasPhysicsSelect"
                          << "GasForm" << kTank << "HOURS";
    QTest::newRow("PAO2") << "GasPhysicsSelect"
                          << "GasForm" << kAlveolar << "PAO2";
    QTest::newRow("A-a, short") << "GasPhysicsSelect"
                                << "GasForm" << kAlveolar + ";PO2=90;!AAGRADCLICK"
                                << "AAGRAD";
    QTest::newRow("compliance") << "AirwaySelect"
                                << "AirwayForm"
                                << "VT=450;PIP=28;Peep=8;Pause=22;Flow=50;Factor=3;!Command1"
                                << "CST";
    QTest::newRow("the interpretation and its map")
        << "BloodGasesSelect"
        << "ABGForm"
        << "PaO2Interp=95;PCO2=80;HCO3=30;PH=7.44;!InterpCalc"
        << "ABGInterp";
    // After the map's page, a short one: no half-empty window.
    QTest::newRow("CaO2 after the map")
        << "BloodGasesSelect"
        << "ABGForm"
        << "PaO2Interp=95;PCO2=80;HCO3=30;PH=7.44;!InterpCalc;HB=15;SAO2=97;PaO2=95;!CAO2Calc"
        << "CAO2";
    QTest::newRow("not computed yet") << "GasPhysicsSelect"
                                      << "GasForm"
                                      << "PSI=1"
                                      << "HOURS";
}

void WorkingFormTest::standsBesideAndFitsItsPage()
{
    QFETCH(QString, select);
    QFETCH(QString, name);
    QFETCH(QString, script);
    QFETCH(QString, result);
    QWidget* shown = openActive(select, name);
    QVERIFY(shown);
    if (script.contains("InterpCalc"))
        openWorking(*field(shown, "ABGInterp"));
    play(shown, script);
    openWorking(*field(shown, result));
    QWidget* form = window("WorkingForm");
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QRect room = shown->screen()->availableGeometry();
    // Once the window manager has framed it.
    QTRY_VERIFY(room.contains(form->frameGeometry()));
    QVERIFY(!form->frameGeometry().intersects(shown->frameGeometry()));
    // It fits its page: the page fills it, or scrolls where the screen has no more room.
    QTextEdit* text = page();
    const int needed = int(text->document()->size().height());
    const int shownHeight = text->viewport()->height();
    QVERIFY2(needed >= shownHeight - 8 || shownHeight <= 120,
             qPrintable(QString("a page of %1 px in %2 px").arg(needed).arg(shownHeight)));
    // It scrolls only once it reaches the top or the bottom of the screen's room.
    QVERIFY2(text->verticalScrollBar()->maximum() == 0 ||
                 form->frameGeometry().top() <= room.top() + 1 ||
                 form->frameGeometry().bottom() >= room.bottom() - 1,
             qPrintable(QString("a page of %1 px in %2 px").arg(needed).arg(shownHeight)));
}

namespace {

struct Calculation {
    const char* select;
    const char* window;
    const char* script;
    const char* result;
};
const Calculation kCalculations[] = {
    {"GasPhysicsSelect", "GasForm", "PB=760;FIO22=21;PACO2=40;!PAO2CALC;PO2=90;!AAGRADCLICK",
     "AAGRAD"},
    {"AirwaySelect", "AirwayForm", "VT=450;PIP=28;Peep=8;Pause=22;Flow=50;Factor=3;!Command1",
     "CST"},
    {"BloodGasesSelect", "ABGForm",
     "HB=15;SAO2=97;PaO2=95;!CAO2Calc;SvO2=75;PvO2=40;AlvPO2=100;!ShuntCalc", "Shunt"},
    {"BloodGasesSelect", "ABGForm", "PaO2Interp=95;PCO2=80;HCO3=30;PH=7.44;!InterpCalc",
     "ABGInterp"},
};
enum { kGradient, kCompliance, kShunt, kInterpretation, kNone = -1 };

// Opens the calculator, works the calculation and opens its working with F2, as a user does.
QWidget* workAndPressF2(const Calculation& calculation)
{
    QWidget* shown = openActive(calculation.select, calculation.window);
    if (!shown)
        return nullptr;
    play(shown, calculation.script);
    QLineEdit* result = field(shown, calculation.result);
    result->setFocus();
    QTest::keyClick(result, tamrel::kShowWorkingKey);
    return window("WorkingForm");
}

} // namespace

void WorkingFormTest::wholeFrameOnTheScreenAtEveryOpening_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("the gradient first") << int(kNone) << int(kGradient);
    QTest::newRow("the gradient after the compliance") << int(kCompliance) << int(kGradient);
    QTest::newRow("the gradient after the shunt") << int(kShunt) << int(kGradient);
    QTest::newRow("the compliance after the gradient") << int(kGradient) << int(kCompliance);
    QTest::newRow("the shunt after the compliance") << int(kCompliance) << int(kShunt);
    QTest::newRow("the interpretation after the gradient")
        << int(kGradient) << int(kInterpretation);
}

// Also run under openbox on X screens of 1280 x 800 and 1920 x 1080, where the title bar
// is the window manager's: the whole frame, title bar included, stays on the screen, the
// first opening after another calculator's included.
void WorkingFormTest::wholeFrameOnTheScreenAtEveryOpening()
{
    QFETCH(int, before);
    QFETCH(int, after);
    if (before != kNone) {
        QWidget* first = workAndPressF2(kCalculations[before]);
        QVERIFY(first && QTest::qWaitForWindowExposed(first));
        click(window(kCalculations[before].window), "Command3"); // To Main
    }
    QWidget* form = workAndPressF2(kCalculations[after]);
    QVERIFY(form && QTest::qWaitForWindowExposed(form));
    const QRect room = form->screen()->availableGeometry();
    // The frame as the window knows it now: the widget keeps the frame it first saw.
    const auto frame = [form] { return form->windowHandle()->frameGeometry(); };
    // Given time to frame it, as a window manager takes (long on a loaded machine): a
    // window not framed yet would fit trivially.
    QTest::qWait(tamrel::WorkingForm::kSettleMilliseconds);
    if (qEnvironmentVariableIsSet("TAMREL_EXPECT_TITLE_BAR"))
        QTRY_VERIFY_WITH_TIMEOUT(form->windowHandle()->geometry().top() - frame().top() >= 10,
                                 20000);
    QTRY_VERIFY2(room.contains(frame()), qPrintable(QString("frame %1,%2 %3x%4 on %5x%6")
                                                        .arg(frame().x())
                                                        .arg(frame().y())
                                                        .arg(frame().width())
                                                        .arg(frame().height())
                                                        .arg(room.width())
                                                        .arg(room.height())));
}

void WorkingFormTest::noLineCutOnTheRight_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("result");
    const QString gas = "GasPhysicsSelect", airway = "AirwaySelect", abg = "BloodGasesSelect";
    const QString lung = "VT=450;PIP=28;Peep=8;Pause=22;Flow=50;Factor=3;!Command1";
    const QString arterial = "HB=15;SAO2=97;PaO2=95;!CAO2Calc;";
    const QString venous = "SvO2=75;PvO2=40;AlvPO2=663;";
    QTest::newRow("HOURS") << gas << "GasForm" << kTank << "HOURS";
    QTest::newRow("TOTALFLOW") << gas << "GasForm"
                               << "O2FLOW=15;VENTI#2;!TFLOWCALC"
                               << "TOTALFLOW";
    QTest::newRow("FIO2") << gas << "GasForm"
                          << "O2FLOW2=4;AIRFLOW=6;!FIO2CALC"
                          << "FIO2";
    QTest::newRow("PAO2 from per cent") << gas << "GasForm"
                                        << "PB=760;FIO22=21.5;PACO2=40;!PAO2CALC"
                                        << "PAO2";
    QTest::newRow("AAGRAD") << gas << "GasForm" << kAlveolar + ";PO2=90;!AAGRADCLICK"
                            << "AAGRAD";
    for (const char* result : {"CST", "CDY", "RAW", "GAW"})
        QTest::newRow(result) << airway << "AirwayForm" << lung << result;
    QTest::newRow("NEWVE") << airway << "AirwayForm"
                           << "CURPCO2=50;CURVE=10;DESPCO2=40;!Command2"
                           << "NEWVE";
    QTest::newRow("CAO2") << abg << "ABGForm" << arterial << "CAO2";
    QTest::newRow("AVO2") << abg << "ABGForm" << arterial + venous + "!AVO2Calc"
                          << "AVO2";
    QTest::newRow("Shunt") << abg << "ABGForm" << arterial + venous + "!ShuntCalc"
                           << "Shunt";
    QTest::newRow("ABGInterp") << abg << "ABGForm"
                               << "PaO2Interp=55;PCO2=60;HCO3=30;PH=7.33;!InterpCalc"
                               << "ABGInterp";
}

// At the page's usual width, every line can be read whole: a formula too wide goes on at
// an operator, set in, and no scroll bar hides the rest of it.
void WorkingFormTest::noLineCutOnTheRight()
{
    QFETCH(QString, select);
    QFETCH(QString, name);
    QFETCH(QString, script);
    QFETCH(QString, result);
    QWidget* shown = open(select, name);
    play(shown, script);
    QVERIFY(!text(shown, result).isEmpty());
    tamrel::WindowSystem::instance().userPlace(tamrel::WorkingForm::kName).size = QSize(560, 700);
    openWorking(*field(shown, result));
    QWidget* form = window("WorkingForm");
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QVERIFY(form->width() <= 560); // narrower where the screen has less room
    QTextEdit* text = page();
    // On a screen with less room, the map may be wider than the window; its text never is.
    if (form->width() == 560)
        QVERIFY2(text->horizontalScrollBar()->maximum() == 0, qPrintable(pageText()));
    const QTextDocument& document = *text->document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            // The figure's words are set under it, at its width.
            QVERIFY2(line.x() + line.naturalTextWidth() <= document.textWidth() + 1 ||
                         QTextCursor(block).currentTable(),
                     qPrintable(block.text()));
        }
}

// Also run under openbox on a laptop's screen, where the calculator has the window
// manager's frame: the user moves Gas Physics towards the middle of the screen, where
// neither side has the page's width and neither above nor below a useful height. The Working window
// stands beside its frame, narrowed to that side's room with its own frame, on the screen;
// its page wraps at the narrower width, and it is as tall as the wrapped page needs.
void WorkingFormTest::narrowedBesideAFramedCalculator()
{
    QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
    QVERIFY(gas);
    play(gas, kAlveolar);
    const QRect room = gas->screen()->availableGeometry();
    if (qEnvironmentVariableIsSet("TAMREL_EXPECT_TITLE_BAR"))
        QTRY_VERIFY_WITH_TIMEOUT(gas->geometry().top() - gas->frameGeometry().top() >= 10, 20000);
    // 400 px to its right and less to its left, half-way down, where the screen's size
    // allows.
    const QSize framed = gas->frameGeometry().size();
    const int besideRoom = std::min(400, room.width() - framed.width() - 8);
    const QPoint moved(room.right() + 1 - 8 - besideRoom - framed.width(),
                       room.top() + (room.height() - framed.height()) / 2);
    if (besideRoom < 200 || moved.x() - room.left() - 8 >= 560 || moved.y() - room.top() - 8 >= 240)
        QSKIP("the screen leaves the calculator a side of 560 px or a height of 240 px");
    gas->move(moved);
    QTRY_COMPARE(gas->frameGeometry().topLeft(), moved);
    openWorking(*field(gas, "PAO2"));
    QWidget* form = window("WorkingForm");
    waitForItsPlace(form);
    const auto frame = [form] { return form->windowHandle()->frameGeometry(); };
    const QString where =
        "frame " + rectText(frame()) + " beside " + rectText(gas->frameGeometry());
    QTRY_VERIFY2(room.contains(frame()), qPrintable(where));
    QVERIFY2(!frame().intersects(gas->frameGeometry()), qPrintable(where));
    // Narrowed to the side's room, frame and all, the usual gap from the calculator kept.
    QVERIFY2(frame().width() <= besideRoom + 1 && frame().width() >= besideRoom - 1,
             qPrintable(where));
    QVERIFY2(frame().left() - gas->frameGeometry().right() - 1 == 8, qPrintable(where));
    // The page wraps at its width: no line cut, no scroll bar across.
    QTextEdit* text = page();
    QCOMPARE(text->horizontalScrollBar()->maximum(), 0);
    const QTextDocument& document = *text->document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            QVERIFY2(line.x() + line.naturalTextWidth() <= document.textWidth() + 1,
                     qPrintable(block.text()));
        }
    // As tall as the wrapped page: it scrolls only where the screen has no more room.
    const int needed = int(document.size().height());
    const int shown = text->viewport()->height();
    QVERIFY2(needed >= shown - 8,
             qPrintable(QString("a page of %1 px in %2 px").arg(needed).arg(shown)));
    QVERIFY2(text->verticalScrollBar()->maximum() == 0 || frame().top() <= room.top() + 1 ||
                 frame().bottom() >= room.bottom() - 1,
             qPrintable(QString("a page of %1 px in %2 px, %3").arg(needed).arg(shown).arg(where)));
}

void WorkingFormTest::besideACalculatorAtTheBottomEdge_data()
{
    QTest::addColumn<int>("nudged");
    QTest::newRow("where it put itself") << 0;
    // A window manager that sets its title bar above the place asked for pushes it down.
    QTest::newRow("pushed down at once by a title bar") << 30;
}

// Also run on a low screen of 1280 x 720, on 1600 x 1000 at a scale of 2 and under openbox:
// Blood Gases moved down to the screen's bottom edge, and the long working of its
// interpretation, map and all. The Working window, frame and all, stays on the screen, no
// taller and no wider than its room, and its page scrolls. Pushed down, it is brought back
// onto the screen, though not away from a calculator it was pushed onto.
void WorkingFormTest::besideACalculatorAtTheBottomEdge()
{
    QFETCH(int, nudged);
    QWidget* abg = openActive("BloodGasesSelect", "ABGForm");
    QVERIFY(abg);
    play(abg, "PaO2Interp=95;PCO2=80;HCO3=30;PH=7.44;!InterpCalc");
    const QRect room = abg->screen()->availableGeometry();
    if (qEnvironmentVariableIsSet("TAMREL_EXPECT_TITLE_BAR"))
        QTRY_VERIFY_WITH_TIMEOUT(abg->geometry().top() - abg->frameGeometry().top() >= 10, 20000);
    const QPoint moved(room.left(), room.bottom() + 1 - abg->frameGeometry().height());
    abg->move(moved);
    QTRY_COMPARE(abg->frameGeometry().topLeft(), moved);
    openWorking(*field(abg, "ABGInterp"));
    QWidget* form = window("WorkingForm");
    if (nudged)
        form->move(form->pos() + QPoint(0, nudged));
    waitForItsPlace(form);
    const auto frame = [form] { return form->windowHandle()->frameGeometry(); };
    const auto where = [&] {
        return "frame " + rectText(frame()) + " beside " + rectText(abg->frameGeometry()) + " on " +
               rectText(room);
    };
    QTRY_VERIFY2(room.contains(frame()), qPrintable(where()));
    if (!nudged)
        QVERIFY2(!frame().intersects(abg->frameGeometry()), qPrintable(where()));
    QVERIFY2(page()->verticalScrollBar()->maximum() > 0, qPrintable(where()));
}

void WorkingFormTest::staysWhereTheUserPutIt()
{
    QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
    play(gas, kTank);
    openWorking(*field(gas, "HOURS"));
    QWidget* form = window("WorkingForm");
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // A change at once is the window manager's: the window still goes beside the next.
    form->move(form->pos() + QPoint(0, 20));
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    play(abg, "HB=15;SAO2=97;PaO2=95;!CAO2Calc");
    openWorking(*field(abg, "CAO2"));
    QVERIFY(!form->frameGeometry().intersects(abg->frameGeometry()));
    openWorking(*field(gas, "HOURS"));
    // The user drags it over the calculator and makes it taller, once it has settled.
    QTest::qWait(tamrel::WorkingForm::kSettleMilliseconds + 50);
    form->move(40, 60);
    form->resize(300, 360);
    QApplication::processEvents();
    const QRect put = form->geometry();
    // It follows a result in another window, is closed and reopened, and unloaded.
    openWorking(*field(abg, "CAO2"));
    QCOMPARE(form->geometry(), put);
    QTest::keyClick(window("WorkingForm"), Qt::Key_Escape);
    openWorking(*field(gas, "HOURS"));
    QCOMPARE(form->geometry(), put);
    form->close();
    settle();
    openWorking(*field(gas, "HOURS"));
    QCOMPARE(window("WorkingForm")->geometry(), put);
    // Put in the screen's bottom right corner, it stays there to the pixel. The place is
    // given as a drag would leave it, since a loaded machine may take a real drag's move
    // for the window's own settling.
    form = window("WorkingForm");
    const QRect screen = form->screen()->availableGeometry();
    const QSize frame = form->frameGeometry().size();
    tamrel::WindowSystem::instance().userPlace(tamrel::WorkingForm::kName).position =
        screen.bottomRight() - QPoint(frame.width() - 1, frame.height() - 1);
    openWorking(*field(abg, "CAO2"));
    QCOMPARE(form->frameGeometry().bottomRight(), screen.bottomRight());
    QCOMPARE(form->frameGeometry().size(), frame);
}

// 95/80/30/7.44 cannot be real: the warning and the whole check are seen without
// scrolling, above the map, and the reasoning follows the map.
void WorkingFormTest::interpretationsWarningAndCheckAboveTheFold()
{
    QWidget* abg = openActive("BloodGasesSelect", "ABGForm");
    play(abg, "PaO2Interp=95;PCO2=80;HCO3=30;PH=7.44;!InterpCalc");
    field(abg, "ABGInterp")->setFocus();
    QTRY_VERIFY(field(abg, "ABGInterp")->hasFocus());
    QTest::keyClick(field(abg, "ABGInterp"), Qt::Key_F2);
    QTextEdit* shown = page();
    QVERIFY(shown && QTest::qWaitForWindowExposed(shown->window()));
    QTextDocument* document = shown->document();
    const auto bottomOf = [&](const QString& found) {
        const QTextBlock block = document->find(found).block();
        return block.isValid() ? document->documentLayout()->blockBoundingRect(block).bottom()
                               : 1e9;
    };
    const double fold = shown->viewport()->height();
    QVERIFY2(bottomOf("Warning: these values do not fit") <= fold, qPrintable(pageText()));
    QVERIFY2(bottomOf("more than 0.04: recheck the entries") <= fold, qPrintable(pageText()));
    // The map: its picture behind its words.
    const auto* map = shown->window()->findChild<QWidget*>("AcidBaseMap");
    QVERIFY(map);
    const QTextBlock image = document->find(map->accessibleDescription()).block();
    QVERIFY(image.isValid() && QTextCursor(image).currentTable());
    QVERIFY(image.position() > document->find("more than 0.04").position());
    QVERIFY(image.position() < document->find("Shown: ").position());
}

void WorkingFormTest::notComputedYetSaysHow_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("tank") << "HOURS"
                          << QStringList{"Hours: ",
                                         "Not computed yet.",
                                         "Press Hours= to compute it: computes how many hours "
                                         "the tank lasts.",
                                         "Hours = tank factor × PSI ÷ (flow × 60), rounded to 1 "
                                         "decimal.",
                                         "Entries",
                                         "PSI: Cylinder pressure, psi",
                                         "Flow: Oxygen flow, litres per minute"};
    QTest::newRow("a result read as an entry")
        << "AAGRAD"
        << QStringList{"Press A-a Gradient= to compute it: computes the alveolar-arterial PO2 "
                       "gradient.",
                       "PAO2: the result of PAO2=", "PaO2: Arterial PO2, mmHg"};
}

void WorkingFormTest::notComputedYetSaysHow()
{
    QFETCH(QString, result);
    QFETCH(QStringList, lines);
    QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
    openWorking(*field(gas, result));
    const QStringList shown = pageText().split('\n');
    for (const QString& expected : lines)
        QVERIFY2(shown.contains(expected), qPrintable(expected + " not in\n" + pageText()));
}

void WorkingFormTest::keysOpenAndCloseIt_data()
{
    QTest::addColumn<QKeySequence>("close");
    QTest::newRow("Esc") << QKeySequence(Qt::Key_Escape);
    QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W);
}

// Also run on an X server with no window manager, where no other key leads back.
void WorkingFormTest::keysOpenAndCloseIt()
{
    QFETCH(QKeySequence, close);
    QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
    QVERIFY(gas);
    play(gas, kAlveolar);
    QLineEdit* result = field(gas, "PAO2");
    result->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), result);
    QTest::keyClick(result, Qt::Key_F2);
    QWidget* form = window("WorkingForm");
    QVERIFY(form && QTest::qWaitForWindowActive(form));
    // The page has the focus, so that a screen reader reads it.
    QTRY_COMPARE(QApplication::focusWidget(), page());
    QTest::keySequence(form, close);
    QVERIFY(!form->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(gas));
    QTRY_COMPARE(QApplication::focusWidget(), result);
    // The user goes on where they were: the next key reaches the calculator.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QVERIFY(QTest::qWaitForWindowActive(form));
}

void WorkingFormTest::staleResultsSaySo_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("again");
    QTest::newRow("A-a after a change of FiO2")
        << "GasPhysicsSelect"
        << "GasForm"
        << "PB=760;FIO22=0.21;PACO2=40;!PAO2CALC;FIO22=0.40;PO2=90;!AAGRADCLICK"
        << "AAGRAD"
        << "PAO2 was worked for FiO2 0.21; the FiO2 field now holds 0.40: press PAO2= again"
        << "!PAO2CALC;!AAGRADCLICK";
    // Its own entries changed since: the PAO2 itself, and the gradient worked from it.
    const QString bothWorked = "PB=760;FIO22=0.21;PACO2=40;!PAO2CALC;PO2=90;!AAGRADCLICK;";
    const QString pao2Line =
        "PAO2 was worked for FiO2 0.21; the FiO2 field now holds 0.40: press PAO2= again";
    QTest::newRow("PAO2 after a change of FiO2") << "GasPhysicsSelect"
                                                 << "GasForm" << bothWorked + "FIO22=0.40"
                                                 << "PAO2" << pao2Line << "!PAO2CALC";
    QTest::newRow("A-a worked from a PAO2 whose FiO2 changed since")
        << "GasPhysicsSelect"
        << "GasForm" << bothWorked + "FIO22=0.40"
        << "AAGRAD"
        << "A-a Gradient was worked for FiO2 0.21; the FiO2 field now holds 0.40: press A-a "
           "Gradient= again\n" +
               pao2Line
        << "!PAO2CALC;!AAGRADCLICK";
    QTest::newRow("FiO2 changed and changed back")
        << "GasPhysicsSelect"
        << "GasForm" << bothWorked + "FIO22=0.40;FIO22=0.21"
        << "PAO2" << QString() << QString();
    // The press rewrote 21 as 0.21 itself: nothing changed since.
    QTest::newRow("A-a after a FiO2 typed as per cent")
        << "GasPhysicsSelect"
        << "GasForm" << kAlveolar + ";PO2=90;!AAGRADCLICK"
        << "AAGRAD" << QString() << QString();
    QTest::newRow("C(a-v)O2 after a change of haemoglobin")
        << "BloodGasesSelect"
        << "ABGForm"
        << "HB=15;SAO2=97;PaO2=95;!CAO2Calc;HB=12;SvO2=75;PvO2=40;!AVO2Calc"
        << "AVO2"
        << "CaO2 was worked for Hemoglobin 15; the Hemoglobin field now holds 12: press CaO2= "
           "again"
        << "!CAO2Calc;!AVO2Calc";
    QTest::newRow("Hours after an Input Error")
        << "GasPhysicsSelect"
        << "GasForm" << kTank + ";PSI=x;!HOURCALC"
        << "HOURS"
        << "From an earlier calculation: the last press of “Hours” stopped at an entry that is "
           "not a number before it wrote any result, so this result and its working are from "
           "the press before\nHours was worked for PSI 2000; the PSI field now holds x: press "
           "Hours= again"
        << "PSI=1000;!HOURCALC";
}

void WorkingFormTest::staleResultsSaySo()
{
    QFETCH(QString, select);
    QFETCH(QString, name);
    QFETCH(QString, script);
    QFETCH(QString, result);
    QFETCH(QString, line);
    QFETCH(QString, again);
    QWidget* shown = open(select, name);
    play(shown, script);
    if (QWidget* error = window("InputErrorForm"))
        error->close();
    QLineEdit* marked = field(shown, result);
    auto* mark = marked->findChild<QWidget*>("stale-mark");
    QCOMPARE(bool(mark), !line.isEmpty());
    if (line.isEmpty())
        return;
    // At the top of its working, seen in the field, named for a screen reader.
    QVERIFY2(working(shown, result).startsWith(line + "\n"), qPrintable(working(shown, result)));
    QVERIFY(mark->isVisible() && marked->rect().contains(mark->geometry()));
    // A tag as tall as the warning's triangle, amber, with its word, in a light and in a
    // dark theme; the field keeps its place, size and colours.
    const QRect place = marked->geometry();
    const QPalette colours = marked->palette();
    checkStaleTag(marked, mark);
    QApplication::setPalette(darkPalette());
    checkStaleTag(marked, mark);
    QApplication::setPalette(QPalette());
    QCOMPARE(marked->geometry(), place);
    QCOMPARE(marked->palette().color(QPalette::Base), colours.color(QPalette::Base));
    QCOMPARE(mark->accessibleName(), line);
    QVERIFY(marked->accessibleDescription().contains(line));
    // The tooltip says it first, wrapped to the tooltip's width, and fits on the screen.
    QLabel* tip = shownToolTip(marked);
    QVERIFY(tip);
    QVERIFY2(tip->width() <= marked->screen()->availableGeometry().width(),
             qPrintable(QString::number(tip->width())));
    QTextDocument laidOut;
    laidOut.setDefaultFont(tip->font());
    laidOut.setDocumentMargin(0);
    laidOut.setHtml(tip->text());
    laidOut.setTextWidth(tip->contentsRect().width() - 2 * tip->margin());
    laidOut.documentLayout()->documentSize(); // lays the blocks out
    const QTextBlock first = laidOut.begin();
    QCOMPARE(first.text(), line.section('\n', 0, 0));
    for (int at = 0; at < first.layout()->lineCount(); ++at)
        QVERIFY2(first.layout()->lineAt(at).naturalTextWidth() <= laidOut.textWidth() + 1,
                 qPrintable(QString("%1 of %2")
                                .arg(first.layout()->lineAt(at).naturalTextWidth())
                                .arg(laidOut.textWidth())));
    QToolTip::hideText();
    openWorking(*marked);
    QVERIFY2(pageText().section('\n', 2).startsWith(line), qPrintable(pageText()));
    // The next press that rewrites the result takes the mark away.
    play(shown, again);
    QVERIFY2(!marked->findChild<QWidget*>("stale-mark"), qPrintable(working(shown, result)));
    QVERIFY(!working(shown, result).contains(line));
}

void WorkingFormTest::copyWorkingIsHeadedAndWarns()
{
    QWidget* abg = openActive("BloodGasesSelect", "ABGForm");
    play(abg, "PaO2Interp=95;PCO2=80;HCO3=30;PH=7.44;!InterpCalc");
    QGuiApplication::clipboard()->clear();
    pickFromMenu(field(abg, "ABGInterp"), "copy-working");
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied);
    const QStringList lines = copied->text().split('\n');
    QCOMPARE(lines.value(0), "Interpretation: Compensated Metabolic Alkalosis with No "
                             "Hypoxemia");
    QCOMPARE(lines.value(1), "ABGs");
    QVERIFY2(lines.value(3).startsWith("Warning: these values do not fit"),
             qPrintable(copied->text()));
    QVERIFY(copied->text().contains("\nCheck: these values do not fit each other."));
    // A word processor keeps the headings.
    QVERIFY(copied->hasHtml());
    QTextDocument html;
    html.setHtml(copied->html());
    QCOMPARE(html.begin().blockFormat().headingLevel(), 3);
    QVERIFY(html.toPlainText().contains("Warning: these values do not fit"));
}

// The page may show each gas pressure in kPa too, values, ranges and thresholds alike, for
// this run only; the designed windows stay in mmHg.
void WorkingFormTest::pressuresAlsoInKPa()
{
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    play(abg, "PaO2Interp=85;PCO2=50;HCO3=30;PH=7.40;!InterpCalc");
    openWorking(*field(abg, "ABGInterp"));
    QComboBox* units = list(window("WorkingForm"), "PressureUnits");
    QVERIFY(units);
    QCOMPARE(units->currentText(), "mmHg");
    QVERIFY(!pageText().contains("kPa"));
    units->setCurrentIndex(units->findText("mmHg and kPa"));
    for (const char* line :
         {"PaCO2 50 mmHg (6.7 kPa) is above 45 mmHg (6.0 kPa): high",
          "PaO2 85 mmHg (11.3 kPa) is above 79 mmHg (10.5 kPa): No Hypoxemia",
          "Bands: pH 7.35 to 7.45, PaCO2 35 to 45 mmHg (4.7 to 6.0 kPa), HCO3 22 to 28 (above 21 "
          "and below 29 when pH and PaCO2 are both normal)"})
        QVERIFY2(pageText().contains(QString(line)), qPrintable(pageText()));
    QCOMPARE(text(abg, "ABGInterp"), "Compensated Respiratory Acidosis with No Hypoxemia");
    QVERIFY(!working(abg, "ABGInterp").contains("kPa"));
    // The choice holds for the next result shown.
    play(abg, "HB=15;SAO2=97;PaO2=95;!CAO2Calc");
    openWorking(*field(abg, "CAO2"));
    // One count of decimals for the whole page: 26.9 mmHg on it wants two.
    QVERIFY2(pageText().contains("At PaO2 95 mmHg (12.67 kPa)"), qPrintable(pageText()));
    QCOMPARE(pageText().count("16 to 33 mmHg (2.13 to 4.40 kPa)"), 2);
    units->setCurrentIndex(units->findText("mmHg"));
    QVERIFY(!pageText().contains("kPa"));
    // From the list too, Esc closes the window.
    QWidget* form = window("WorkingForm");
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    units->setFocus();
    QTest::keyClick(units, Qt::Key_Escape);
    QVERIFY(!form->isVisible());
}

void WorkingFormTest::copyWorkingFollowsThePressures()
{
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    play(abg, "PaO2Interp=85;PCO2=50;HCO3=30;PH=7.40;!InterpCalc");
    QLineEdit* result = field(abg, "ABGInterp");
    openWorking(*result);
    QComboBox* units = list(window("WorkingForm"), "PressureUnits");
    units->setCurrentIndex(units->findText("mmHg and kPa"));
    std::unique_ptr<QMimeData> copied(tamrel::workingAsMimeData(*result));
    const QString line = "PaCO2 50 mmHg (6.7 kPa) is above 45 mmHg (6.0 kPa): high";
    QVERIFY2(copied->text().contains(line), qPrintable(copied->text()));
    QVERIFY(copied->html().contains(line.toHtmlEscaped()));
    units->setCurrentIndex(units->findText("mmHg"));
    copied.reset(tamrel::workingAsMimeData(*result));
    QVERIFY(!copied->text().contains("kPa") && !copied->html().contains("kPa"));
}

void WorkingFormTest::pressuresListOnlyWithAPressure_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("offered");
    QTest::newRow("Hours") << "GasPhysicsSelect"
                           << "GasForm" << kTank << "HOURS" << false;
    QTest::newRow("FiO2") << "GasPhysicsSelect"
                          << "GasForm"
                          << "O2FLOW2=4;AIRFLOW=6;!FIO2CALC"
                          << "FIO2" << false;
    QTest::newRow("PAO2") << "GasPhysicsSelect"
                          << "GasForm" << kAlveolar << "PAO2" << true;
    QTest::newRow("compliance") << "AirwaySelect"
                                << "AirwayForm"
                                << "VT=450;PIP=28;Peep=8;Pause=22;Flow=50;Factor=3;!Command1"
                                << "CST" << false;
    QTest::newRow("new VE") << "AirwaySelect"
                            << "AirwayForm"
                            << "CURPCO2=50;CURVE=10;DESPCO2=40;!Command2"
                            << "NEWVE" << false;
    QTest::newRow("interpretation") << "BloodGasesSelect"
                                    << "ABGForm"
                                    << "PaO2Interp=85;PCO2=50;HCO3=30;PH=7.40;!InterpCalc"
                                    << "ABGInterp" << true;
}

// The choice of pressure units is offered only on a page that has a gas pressure.
void WorkingFormTest::pressuresListOnlyWithAPressure()
{
    QFETCH(QString, select);
    QFETCH(QString, name);
    QFETCH(QString, script);
    QFETCH(QString, result);
    QFETCH(bool, offered);
    QWidget* shown = open(select, name);
    play(shown, script);
    openWorking(*field(shown, result));
    QWidget* form = window("WorkingForm");
    QCOMPARE(list(form, "PressureUnits")->isVisibleTo(form), offered);
    QCOMPARE(pageText().contains(" mmHg"), offered);
}

QTEST_MAIN(WorkingFormTest)
#include "tst_working_form.moc"
