// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Anion Gap window driven as a user drives it: opened from the interpretation by its
// menu, its key and its Working page; the HCO3 taken over; each result and its working;
// blanks and the Input Error window; names, access keys and the Tab order.
#include "abg/anion_gap_form.h"
#include "abg/anion_gap_practice.h"
#include "calc/calc_practice.h"
#include "support/driver.h"
#include "ui/accessibility.h"
#include "ui/working_form.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace tamrel;
using namespace tamrel::testing;

namespace {

const QString kAcidosis = "PaO2Interp=95;PCO2=26;HCO3=12;PH=7.28;!InterpCalc";

// The Blood Gases window, active, with a metabolic acidosis interpreted.
QWidget* bloodGases()
{
    QWidget* abg = openActive("BloodGasesSelect", "ABGForm");
    if (abg)
        play(abg, kAcidosis);
    return abg;
}

// Opens the Anion Gap window from the interpretation's menu, as the Menu key does.
QWidget* openByMenu(QWidget* abg)
{
    QStringList offered;
    withResultMenu(field(abg, "ABGInterp"), [&offered](QMenu& menu) {
        offered = offeredBy(menu);
        QAction* picked = menu.findChild<QAction*>("AnionGapOpen");
        menu.close();
        if (picked)
            picked->trigger();
    });
    if (!offered.contains("&Anion Gap…"))
        qWarning("offered: %s", qPrintable(offered.join(", ")));
    return window("AnionGapForm");
}

QWidget* openByKey(QWidget* abg)
{
    QLineEdit* interpretation = field(abg, "ABGInterp");
    interpretation->setFocus();
    QTest::keyClick(interpretation, Qt::Key_F4);
    return window("AnionGapForm");
}

QWidget* openByWorkingPage(QWidget* abg)
{
    QLineEdit* interpretation = field(abg, "ABGInterp");
    interpretation->setFocus();
    QTest::keyClick(interpretation, Qt::Key_F2);
    QWidget* working = window("WorkingForm");
    if (!working)
        return nullptr;
    auto* goOn = working->findChild<QPushButton*>("AnionGapOpen");
    if (!goOn || !goOn->isVisible())
        return nullptr;
    QTest::mouseClick(goOn, Qt::LeftButton);
    return window("AnionGapForm");
}

} // namespace

class AnionGapFormTest : public QObject {
    Q_OBJECT
private slots:
    void init() { startProgram(); }
    void cleanup() { endProgram(); }
    void practiceEntriesDescribedAsTheWindowDoes();
    void entriesTakeFiveCharacters();

    void opensFromTheInterpretation_data();
    void opensFromTheInterpretation();
    void takesTheBicarbonateAtEachOpening();
    void oneWindowOnly();
    void results_data();
    void results();
    void workings_data();
    void workings();
    void bicarbonateOf24HasNoRatio();
    void outsideTheBodyIsNamed();
    void blanksAndInputError_data();
    void blanksAndInputError();
    void namesWithoutSigns();
    void tabOrderAndAccessKeys();
    void announcesTheGap();
    void escapeHidesAndKeepsEntries();
    void practisesTheGap();
    void everyTextFits();
    void rowsBesideTheirCaptions();
    void offeredOnTheInterpretationAlone();
    void noButtonOutlivesItsWindow();
    void bloodGasPracticeAsksTheElectrolytes();
};

void AnionGapFormTest::opensFromTheInterpretation_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("the interpretation's menu") << 0;
    QTest::newRow("F4 on the interpretation") << 1;
    QTest::newRow("the Working page's button") << 2;
}

void AnionGapFormTest::opensFromTheInterpretation()
{
    QFETCH(int, way);
    QWidget* abg = bloodGases();
    QVERIFY(abg);
    QCOMPARE(instances("AnionGapForm"), 0);
    QWidget* (*const ways[])(QWidget*) = {openByMenu, openByKey, openByWorkingPage};
    QWidget* gap = ways[way](abg);
    QVERIFY(gap);
    QVERIFY(isShown("AnionGapForm"));
    QCOMPARE(gap->windowTitle(), "Anion Gap");
    QCOMPARE(text(gap, "HCO3"), "12");
    // The Blood Gases window stays as it was.
    QVERIFY(abg->isVisible());
    QCOMPARE(text(abg, "HCO3"), "12");
}

// Each opening from the interpretation brings that window's HCO3, typed over or not.
void AnionGapFormTest::takesTheBicarbonateAtEachOpening()
{
    QWidget* abg = bloodGases();
    QWidget* gap = openByMenu(abg);
    QVERIFY(gap);
    type(gap, "HCO3", "15");
    type(gap, "Na", "140");
    QCOMPARE(text(gap, "HCO3"), "15");
    type(abg, "HCO3", "10");
    abg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(abg));
    QCOMPARE(openByKey(abg), gap);
    QCOMPARE(text(gap, "HCO3"), "10");
    QCOMPARE(text(gap, "Na"), "140");
}

void AnionGapFormTest::oneWindowOnly()
{
    QWidget* abg = bloodGases();
    QWidget* first = openByMenu(abg);
    abg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(abg));
    QCOMPARE(openByKey(abg), first);
    QCOMPARE(instances("AnionGapForm"), 1);
}

void AnionGapFormTest::results_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected"); // the five results, "|" between them
    QTest::newRow("no K, no albumin") << "Na=137;Cl=100;HCO3=12;!GapCalc"
                                      << "25||13|1.08|A pure high-gap acidosis";
    QTest::newRow("with K") << "Na=137;Cl=100;K=4;HCO3=12;!GapCalc"
                            << "29||13|1.08|A pure high-gap acidosis";
    QTest::newRow("albumin in g/dL") << "Na=140;Cl=110;HCO3=18;Albumin=2;!GapCalc"
                                     << "12|17|5|0.83|A normal-gap acidosis as well";
    QTest::newRow("albumin in g/L") << "Na=140;Cl=110;HCO3=18;Albumin=20;AlbuminUnit#1;!GapCalc"
                                    << "12|17|5|0.83|A normal-gap acidosis as well";
    QTest::newRow("a gap that rose further") << "Na=140;Cl=90;HCO3=20;!GapCalc"
                                             << "30||18|4.5|A metabolic alkalosis or a chronic "
                                                "respiratory acidosis as well";
    QTest::newRow("a normal gap") << "Na=140;Cl=104;HCO3=24.5;!GapCalc"
                                  << "11.5||-0.5|1|HCO3 not below 24: no ratio to read";
    QTest::newRow("a normal-gap acidosis") << "Na=140;Cl=115;HCO3=15;!GapCalc"
                                           << "10||-2|-0.22|Gap not raised: no ratio to read";
}

void AnionGapFormTest::results()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);
    QWidget* gap = openByMenu(bloodGases());
    QVERIFY(gap);
    play(gap, script);
    QStringList shown;
    for (const char* result : {"AnionGap", "CorrectedGap", "DeltaGap", "DeltaRatio", "RatioWords"})
        shown << text(gap, result);
    QCOMPARE(shown.join('|'), expected);
    QVERIFY(!isShown("InputErrorForm"));
}

void AnionGapFormTest::workings_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("steps");
    const QString typed = "Na=140;Cl=105;K=4;HCO3=14;Albumin=25;AlbuminUnit#1;!GapCalc";
    QTest::newRow("gap with K") << typed << "AnionGap"
                                << "Anion gap = Na + K − (Cl + HCO3)\n= 140 + 4 − (105 + 14)\n"
                                   "= 144 − 119\n= 25 mmol/L\nRounded to 1 decimal: 25.0, shown "
                                   "as 25 mmol/L";
    QTest::newRow("corrected in g/L")
        << typed << "CorrectedGap"
        << "Albumin = albumin in g/L ÷ 10 = 25 ÷ 10 = 2.5 g/dL\n"
           "Corrected gap = gap + 2.5 × (4 − albumin)\n= 25 + 2.5 × (4 − 2.5)\n"
           "= 25 + 2.5 × 1.5\n= 25 + 3.75\n= 28.75 mmol/L\n28.75 lies exactly halfway between "
           "28.7 and 28.8: rounding to 1 decimal takes a half to the even digit, 28.8 (as "
           "rounding halves away from zero, as taught at school, would too)\nRounded to 1 "
           "decimal: 28.8 mmol/L";
    QTest::newRow("delta gap with K")
        << typed << "DeltaGap"
        << "Delta gap = gap − normal gap\nThe corrected gap as its field shows it: 28.8 mmol/L\n"
           "Normal gap 16 mmol/L, as the gap takes K in\n= 28.8 − 16\n= 12.8 mmol/L\n"
           "Rounded to 1 decimal: 12.8 mmol/L";
    QTest::newRow("delta ratio")
        << typed << "DeltaRatio"
        << "Delta ratio = (gap − normal gap) ÷ (24 − HCO3)\nThe corrected gap as its field shows "
           "it: 28.8 mmol/L\nNormal gap 16 mmol/L, as the gap takes K in\n"
           "= (28.8 − 16) ÷ (24 − 14)\n= 12.8 ÷ 10\n= 1.28\nRounded to 2 decimals: 1.28";
    QTest::newRow("the words")
        << typed << "RatioWords"
        << "The delta ratio as its field shows it, 1.28, lies from 1 to 2: the gap rose about as "
           "far as HCO3 fell, a pure high-gap acidosis\nShown: A pure high-gap acidosis";
    QTest::newRow("no albumin") << "Na=140;Cl=105;HCO3=14;!GapCalc"
                                << "CorrectedGap"
                                << "No albumin entered: the gap is not corrected, and the delta "
                                   "gap and ratio read the anion gap itself";
}

void AnionGapFormTest::workings()
{
    QFETCH(QString, script);
    QFETCH(QString, result);
    QFETCH(QString, steps);
    QWidget* gap = openByMenu(bloodGases());
    QVERIFY(gap);
    play(gap, script);
    QCOMPARE(tamrel::testing::steps(gap, result), steps);
    // The whole working, with its notes and sources, is the tooltip and Copy Working's.
    const QString whole = working(gap, result);
    QVERIFY2(whole.startsWith(steps), qPrintable(whole));
    QCOMPARE(field(gap, result)->toolTip().isEmpty(), false);
}

// A divisor of 0 that the working explains: no ratio, no Input Error.
void AnionGapFormTest::bicarbonateOf24HasNoRatio()
{
    QWidget* gap = openByMenu(bloodGases());
    QVERIFY(gap);
    play(gap, "Na=140;Cl=96;HCO3=24;!GapCalc");
    QVERIFY(!isShown("InputErrorForm"));
    QCOMPARE(text(gap, "DeltaGap"), "8");
    QCOMPARE(text(gap, "DeltaRatio"), "");
    const QString ratio = steps(gap, "DeltaRatio");
    QVERIFY2(ratio.contains("= (20 − 12) ÷ (24 − 24)\nHCO3 24 is the normal 24 itself: the "
                            "divisor 24 − 24 is 0, so there is no ratio"),
             qPrintable(ratio));
    QCOMPARE(text(gap, "RatioWords"), "HCO3 not below 24: no ratio to read");
}

void AnionGapFormTest::outsideTheBodyIsNamed()
{
    QWidget* gap = openByMenu(bloodGases());
    QVERIFY(gap);
    play(gap, "Na=14;Cl=100;HCO3=12;Albumin=40;!GapCalc");
    QCOMPARE(text(gap, "AnionGap"), "-98");
    for (const char* result : {"AnionGap", "CorrectedGap", "RatioWords"}) {
        const QString lines = steps(gap, result);
        QVERIFY2(lines.contains("Na 14 mmol/L lies below 100 mmol/L\n"), qPrintable(lines));
        QVERIFY2(lines.contains("Albumin 40 g/dL lies above 7 g/dL: if it was typed in g/L, "
                                "choose g/L beside it"),
                 qPrintable(lines));
    }
    QCOMPARE(warningOf(*field(gap, "AnionGap")),
             "Warning: an entry lies outside what a body can have: Na 14 mmol/L, albumin 40 g/dL");
    play(gap, "Na=140;Albumin=4;!GapCalc");
    QCOMPARE(warningOf(*field(gap, "AnionGap")), "");
}

void AnionGapFormTest::blanksAndInputError_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("inputError");
    QTest::addColumn<QString>("gapShown");
    QTest::newRow("Na blank") << "Na=;Cl=100;HCO3=12;!GapCalc" << false << "old";
    QTest::newRow("HCO3 blank, Na not a number")
        << "Na=abc;Cl=100;HCO3=;!GapCalc" << false << "old";
    QTest::newRow("Na not a number") << "Na=abc;Cl=100;HCO3=12;!GapCalc" << true << "old";
    QTest::newRow("Na a blank") << "Na= ;Cl=100;HCO3=12;!GapCalc" << true << "old";
    QTest::newRow("K not a number") << "Na=140;Cl=100;K=x;HCO3=12;!GapCalc" << true << "old";
    QTest::newRow("albumin not a number")
        << "Na=140;Cl=100;Albumin=2g;HCO3=12;!GapCalc" << true << "old";
    QTest::newRow("K and albumin blank")
        << "Na=140;Cl=100;K=;Albumin=;HCO3=12;!GapCalc" << false << "28";
}

void AnionGapFormTest::blanksAndInputError()
{
    QFETCH(QString, script);
    QFETCH(bool, inputError);
    QFETCH(QString, gapShown);
    QWidget* gap = openByMenu(bloodGases());
    QVERIFY(gap);
    field(gap, "AnionGap")->setText("old");
    play(gap, script);
    QCOMPARE(isShown("InputErrorForm"), inputError);
    QCOMPARE(text(gap, "AnionGap"), gapShown);
}

// Every control is named for a screen reader, with no sign read aloud.
void AnionGapFormTest::namesWithoutSigns()
{
    QWidget* gap = openByMenu(bloodGases());
    QVERIFY(gap);
    const QStringList controls{
        "Na",       "Cl",           "K",        "Albumin",    "AlbuminUnit", "HCO3",    "GapCalc",
        "AnionGap", "CorrectedGap", "DeltaGap", "DeltaRatio", "RatioWords",  "GapClose"};
    for (const QString& name : controls) {
        auto* control = gap->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(control);
        const QString said = spoken->text(QAccessible::Name);
        QVERIFY2(!said.isEmpty(), qPrintable(name));
        QVERIFY2(!said.contains(QRegularExpression("[:=&+−×÷]$|[&:=]")), qPrintable(said));
        QVERIFY2(!control->accessibleDescription().isEmpty() || name == "GapCalc",
                 qPrintable(name));
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(field(gap, "Na"))->text(QAccessible::Name),
             "Sodium, Na");
    QCOMPARE(QAccessible::queryAccessibleInterface(button(gap, "GapCalc"))->text(QAccessible::Name),
             "Calculate");
}

void AnionGapFormTest::tabOrderAndAccessKeys()
{
    QWidget* gap = openByMenu(bloodGases());
    QVERIFY(gap);
    QVERIFY(QTest::qWaitForWindowActive(gap));
    QCOMPARE(QApplication::focusWidget(), field(gap, "Na"));
    const QStringList order{"Na",         "Cl",         "K",        "Albumin",      "AlbuminUnit",
                            "HCO3",       "GapCalc",    "AnionGap", "CorrectedGap", "DeltaGap",
                            "DeltaRatio", "RatioWords", "GapClose"};
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (focused && qobject_cast<QComboBox*>(focused->parentWidget()))
            focused = focused->parentWidget();
        QCOMPARE(focused ? focused->objectName() : QString(), order[i]);
    }
    // Each label's access key reaches its field.
    for (const auto& [key, name] :
         {std::pair{Qt::Key_N, "Na"}, std::pair{Qt::Key_L, "Cl"}, std::pair{Qt::Key_K, "K"},
          std::pair{Qt::Key_B, "Albumin"}, std::pair{Qt::Key_H, "HCO3"},
          std::pair{Qt::Key_G, "AnionGap"}, std::pair{Qt::Key_T, "DeltaRatio"}}) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString(name));
    }
    // Keys alone: the gap from typing to its working.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    QTest::keyClicks(field(gap, "Na"), "140");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
    QTest::keyClicks(field(gap, "Cl"), "100");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    // A button's access key clicks it as a short press shows.
    QTRY_COMPARE(text(gap, "AnionGap"), "28");
    // Return on the focused button presses it, as Space does.
    type(gap, "Cl", "104");
    button(gap, "GapCalc")->setFocus();
    QTest::keyClick(button(gap, "GapCalc"), Qt::Key_Return);
    QCOMPARE(text(gap, "AnionGap"), "24");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QVERIFY(isShown("WorkingForm"));
}

void AnionGapFormTest::announcesTheGap()
{
    QWidget* gap = openByMenu(bloodGases());
    QVERIFY(gap);
    play(gap, "Na=137;Cl=100;HCO3=12;!GapCalc");
    QWidget* said = gap->findChild<QWidget*>("tamrelAnnouncement");
    QVERIFY(said);
    // Each result of the press, one left empty as having none.
    QCOMPARE(said->accessibleName(),
             "Anion gap 25 mmol per L, Corrected gap none, Delta gap 13 mmol per L, Delta ratio "
             "1.08, What the ratio suggests A pure high-gap acidosis");
}

void AnionGapFormTest::escapeHidesAndKeepsEntries()
{
    QWidget* abg = bloodGases();
    QWidget* gap = openByMenu(abg);
    QVERIFY(gap && QTest::qWaitForWindowActive(gap));
    type(gap, "Na", "140");
    // A user's key comes after the event loop has run, which forgets the menu just closed.
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!isShown("AnionGapForm"));
    QCOMPARE(instances("AnionGapForm"), 1);
    abg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(abg));
    QCOMPARE(text(openByKey(abg), "Na"), "140");
}

// F3 on the gap opens practice on the anion gap, as on any calculator's result.
void AnionGapFormTest::practisesTheGap()
{
    QWidget* gap = openByMenu(bloodGases());
    QVERIFY(gap);
    play(gap, "Na=137;Cl=100;HCO3=12;!GapCalc");
    field(gap, "AnionGap")->setFocus();
    QTest::keyClick(field(gap, "AnionGap"), Qt::Key_F3);
    QWidget* practice = window("PracticeForm");
    QVERIFY(practice && practice->isVisible());
    QCOMPARE(list(practice, "PracticeKind")->currentText(), "Anion Gap");
    QVERIFY(text(practice, "PracticeEntries").startsWith("Na "));
}

// Under every style and scale the tests run at: no caption cut, and each result, the
// longest words of the ratio included, shown whole in its field.
void AnionGapFormTest::everyTextFits()
{
    QWidget* gap = openByMenu(bloodGases());
    QVERIFY(gap && QTest::qWaitForWindowExposed(gap));
    QStringList cut;
    for (QLabel* label : gap->findChildren<QLabel*>())
        if (label->isVisible() && label->width() < label->sizeHint().width())
            cut << label->objectName();
    for (QPushButton* pressed : gap->findChildren<QPushButton*>())
        if (pressed->width() < pressed->sizeHint().width())
            cut << pressed->objectName();
    play(gap, "Na=140;Cl=90;HCO3=20;Albumin=2.5;!GapCalc");
    QCOMPARE(text(gap, "RatioWords"),
             "A metabolic alkalosis or a chronic respiratory acidosis as well");
    for (const char* result :
         {"AnionGap", "CorrectedGap", "DeltaGap", "DeltaRatio", "RatioWords"}) {
        QLineEdit* shown = field(gap, result);
        QStyleOptionFrame option;
        option.initFrom(shown);
        const QRect room =
            shown->style()->subElementRect(QStyle::SE_LineEditContents, &option, shown);
        if (shown->fontMetrics().horizontalAdvance(shown->text()) > room.width())
            cut << result;
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
}

// Each entry and result on a row of its own, top to bottom as they are read, its caption
// just left of it and its unit just right; a window made wider keeps them where they
// were, beside their captions, and leaves the room on the right.
void AnionGapFormTest::rowsBesideTheirCaptions()
{
    QWidget* gap = openByMenu(bloodGases());
    QVERIFY(gap && QTest::qWaitForWindowExposed(gap));
    const QStringList rows = {"Na",       "Cl",         "K",         "Albumin",
                              "HCO3",     "GapCalc",    "AnionGap",  "CorrectedGap",
                              "DeltaGap", "DeltaRatio", "RatioWords"};
    QStringList wrong;
    int above = -1;
    QList<int> lefts;
    for (const QString& name : rows) {
        const QRect at = gap->findChild<QWidget*>(name)->geometry();
        lefts << at.left();
        if (at.top() <= above)
            wrong << name + " meets the row above";
        above = at.bottom();
        if (auto* caption = gap->findChild<QLabel*>(name + "Label")) {
            const QRect beside = caption->geometry();
            if (beside.right() >= at.left() || at.left() - beside.right() > 40 ||
                beside.bottom() < at.top() || beside.top() > at.bottom())
                wrong << name + " apart from its caption";
        }
        auto* unit = gap->findChild<QWidget*>(name == "Albumin" ? "AlbuminUnit" : name + "Unit");
        if (unit && (unit->x() <= at.right() || unit->x() - at.right() > 40))
            wrong << name + " apart from its unit";
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(", ")));
    const int wider = gap->width() + 300;
    gap->resize(wider, gap->height());
    QTRY_COMPARE(gap->width(), wider);
    gap->layout()->activate();
    for (int row = 0; row < rows.size(); ++row)
        QCOMPARE(gap->findChild<QWidget*>(rows[row])->x(), lefts[row]);
}

// The interpretation offers the window after Show Working and Practise; no other result
// offers it, in its menu or on its Working page.
void AnionGapFormTest::offeredOnTheInterpretationAlone()
{
    QWidget* abg = bloodGases();
    QVERIFY(abg);
    play(abg, "HB=15;SAO2=97;PaO2=95;!CAO2Calc");
    QStringList offered;
    withResultMenu(field(abg, "ABGInterp"),
                   [&offered](QMenu& menu) { offered = offeredBy(menu).mid(0, 3); });
    QCOMPARE(offered, QStringList({"Show &Working", "Pract&ise…", "&Anion Gap…"}));
    withResultMenu(field(abg, "CAO2"), [&offered](QMenu& menu) { offered = offeredBy(menu); });
    QVERIFY2(!offered.contains("&Anion Gap…"), qPrintable(offered.join(", ")));
    openWorking(*field(abg, "CAO2"));
    QWidget* working = window("WorkingForm");
    const auto shownButton = [working] {
        auto* goOn = working->findChild<QPushButton*>("AnionGapOpen");
        return goOn && goOn->isVisible();
    };
    QVERIFY(!shownButton());
    openWorking(*field(abg, "ABGInterp"));
    QVERIFY(shownButton());
    QTest::keyClick(field(abg, "CAO2"), Qt::Key_F4);
    QVERIFY(!window("AnionGapForm"));
}

// The Blood Gases window closed by its close box: its command on a Working page still shown
// does nothing, and the page's next drawing takes it off.
void AnionGapFormTest::noButtonOutlivesItsWindow()
{
    QWidget* abg = bloodGases();
    QVERIFY(abg);
    openWorking(*field(abg, "ABGInterp"));
    auto* working = static_cast<WorkingForm*>(window("WorkingForm"));
    QPointer<QPushButton> goOn = working->findChild<QPushButton*>("AnionGapOpen");
    QVERIFY(goOn);
    abg->close();
    settle();
    QVERIFY(!window("ABGForm"));
    if (goOn)
        goOn->click();
    QVERIFY(!window("AnionGapForm"));
    working->refresh();
    settle();
    QVERIFY(!working->findChild<QPushButton*>("AnionGapOpen"));
}

// With electrolytes chosen, case 48213, a compensated metabolic acidosis, shows its Na, Cl
// and albumin and asks two steps more: the corrected gap, 138 − (95 + 19) = 24 with albumin
// 4, and what its delta ratio, (24 − 12) ÷ (24 − 19) = 2.4, suggests.
void AnionGapFormTest::bloodGasPracticeAsksTheElectrolytes()
{
    QWidget* abg = bloodGases();
    QVERIFY(abg);
    field(abg, "ABGInterp")->setFocus();
    QTest::keyClick(field(abg, "ABGInterp"), Qt::Key_F3);
    QWidget* practice = window("PracticeForm");
    QVERIFY(practice);
    const auto said = [practice](const char* label) {
        return practice->findChild<QLabel*>(label)->text();
    };
    const auto draw = [practice](bool withElectrolytes) {
        practice->findChild<QCheckBox*>("PracticeElectrolytes")->setChecked(withElectrolytes);
        type(practice, "PracticeCaseNumber", "48213");
        QTest::keyClick(field(practice, "PracticeCaseNumber"), Qt::Key_Return);
    };
    draw(false);
    QVERIFY(said("PracticeQuestion").startsWith("Step 1 of 6."));
    QVERIFY(!field(practice, "PracticeNa")->isVisible());
    draw(true);
    QVERIFY2(said("PracticeQuestion").startsWith("Step 1 of 8."),
             qPrintable(said("PracticeQuestion")));
    QCOMPARE(QStringList({text(practice, "PracticeNa"), text(practice, "PracticeCl"),
                          text(practice, "PracticeAlbumin")}),
             QStringList({"138", "95", "4"}));
    QVERIFY(field(practice, "PracticeNa")->isVisible());
    // The gas's own steps are checked as in a case without electrolytes.
    QComboBox* choice = list(practice, "PracticeChoice");
    choice->setCurrentIndex(choice->findText("Normal", Qt::MatchStartsWith));
    click(practice, "PracticeCheck");
    QVERIFY2(said("PracticeVerdict").startsWith("pH: right, normal. Step 2 of 8."),
             qPrintable(said("PracticeVerdict")));
    for (int step = 2; step <= 6; ++step)
        click(practice, "PracticeShowAnswer");
    QVERIFY2(
        said("PracticeQuestion").startsWith("Step 7 of 8. The anion gap corrected for albumin"),
        qPrintable(said("PracticeQuestion")));
    QVERIFY(!list(practice, "PracticeChoice")->isVisible());
    // A wrong gap hears the gas's own gap and the rule, not the answer.
    type(practice, "PracticeValue", "12");
    click(practice, "PracticeCheck");
    QVERIFY(said("PracticeVerdict").startsWith("Not right."));
    const QString why = practice->findChild<QTextEdit*>("PracticeFeedback")->toPlainText();
    QVERIFY2(why.contains("A corrected gap of 12 mmol/L does not follow from this gas's anion "
                          "gap, Na 138 − (Cl 95 + HCO3 19) = 24 mmol/L, and its albumin 4 g/dL"),
             qPrintable(why));
    type(practice, "PracticeValue", "24");
    click(practice, "PracticeCheck");
    QVERIFY2(said("PracticeVerdict")
                 .startsWith("Corrected gap: right, corrected gap 24 mmol/L. Step 8 of 8."),
             qPrintable(said("PracticeVerdict")));
    QComboBox* readings = list(practice, "PracticeChoice");
    QCOMPARE(readings->count(), 3);
    readings->setCurrentIndex(
        readings->findText("A metabolic alkalosis or a chronic respiratory acidosis as well"));
    click(practice, "PracticeCheck");
    QVERIFY2(said("PracticeVerdict")
                 .startsWith("Delta ratio: right, A metabolic alkalosis or a chronic "
                             "respiratory acidosis as well, delta ratio 2.4."),
             qPrintable(said("PracticeVerdict")));
    QCOMPARE(text(practice, "PracticeInterp"),
             "Compensated Metabolic Acidosis with Mild Hypoxemia");
}

// A case sheet tells what each drawn entry holds in the words of the window's own tooltip.
void AnionGapFormTest::practiceEntriesDescribedAsTheWindowDoes()
{
    QWidget* gap = openByKey(bloodGases());
    QVERIFY(gap);
    for (const practice::SumKind& kind : anion_gap::PracticeSums())
        for (const practice::Entry& entry : kind.draw(48213).entries) {
            const QString name = QString::fromStdString(entry.name);
            auto* typed = gap->findChild<QLineEdit*>(name);
            QVERIFY2(typed, qPrintable(name));
            QCOMPARE(AnionGapForm::fieldDescription(entry.name.c_str()), typed->toolTip());
        }
}

// Room for a laboratory's value such as 140.5 or -12.5, and no more.
void AnionGapFormTest::entriesTakeFiveCharacters()
{
    QWidget* gap = openByKey(bloodGases());
    QVERIFY(gap);
    for (const char* name : {"Na", "Cl", "K", "Albumin"}) {
        auto* entry = gap->findChild<QLineEdit*>(name);
        QVERIFY2(entry, name);
        entry->clear();
        entry->setFocus();
        QTest::keyClicks(entry, "140.55");
        QCOMPARE(entry->text(), QString("140.5"));
    }
}

QTEST_MAIN(AnionGapFormTest)
#include "tst_anion_gap_form.moc"
