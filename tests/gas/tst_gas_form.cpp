// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/driver.h"
#include "ui/accessibility.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

using namespace tamrel::testing;

class GasFormTest : public QObject {
    Q_OBJECT
private slots:
    void init() { startProgram(); }
    void cleanup() { endProgram(); }

    void calculations_data();
    void calculations();
    void windowAsDesigned();
    void typedTextIsNoListChoice();
    void leavingAListShowsItsChoice_data();
    void leavingAListShowsItsChoice();
    void longResultShowsItsLeadingDigits();
    void gradientOverwritesTypedText();
    void workings_data();
    void workings();
    void workingFollowsWhatTheFieldShows();
    void questionSections_data();
    void questionSections();
};

void GasFormTest::calculations_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected"); // "NAME=text"; "a>b" lists every text the field showed
    QTest::addColumn<bool>("inputError");

    // Tank duration.
    QTest::newRow("E-Tank 2000 psi at 2") << "TankSize#0;PSI=2000;GASFLOW=2;!HOURCALC"
                                          << "HOURS=4.66666666666667>4.7" << false;
    QTest::newRow("H-Tank 2200 psi at 10") << "TankSize#1;PSI=2200;GASFLOW=10;!HOURCALC"
                                           << "HOURS=11.5133333333333>11.5" << false;
    QTest::newRow("half to even") << "TankSize#1;PSI=75;GASFLOW=3.14;!HOURCALC"
                                  << "HOURS=1.25>1.2" << false;
    QTest::newRow("just above a half") << "TankSize#0;PSI=193;GASFLOW=2;!HOURCALC"
                                       << "HOURS=0.450333333333333>0.5" << false;
    QTest::newRow("negative flow") << "TankSize#0;PSI=1000;GASFLOW=-2;!HOURCALC"
                                   << "HOURS=-2.33333333333333>-2.3" << false;
    QTest::newRow("no tank size") << "PSI=2000;GASFLOW=2;!HOURCALC"
                                  << "HOURS=old" << false;
    QTest::newRow("blank pressure") << "TankSize#0;GASFLOW=2;!HOURCALC"
                                    << "HOURS=old" << false;
    QTest::newRow("zero flow") << "TankSize#0;PSI=2000;GASFLOW=0;!HOURCALC"
                               << "HOURS=old" << true;
    QTest::newRow("zero by zero") << "TankSize#1;PSI=0;GASFLOW=0;!HOURCALC"
                                  << "HOURS=old" << true;
    QTest::newRow("pressure not a number") << "TankSize#0;PSI=abc;GASFLOW=2;!HOURCALC"
                                           << "HOURS=old" << true;
    QTest::newRow("flow of one blank") << "TankSize#0;PSI=2000;GASFLOW= ;!HOURCALC"
                                       << "HOURS=old" << true;
    QTest::newRow("beyond rounding") << "TankSize#1;PSI=9999;GASFLOW=.01;!HOURCALC"
                                     << "HOURS=52328.1" << false;

    // Total gas flow of an air-entrainment mask.
    QTest::newRow("24% at 2") << "VENTI#0;O2FLOW=2;!TFLOWCALC"
                              << "TOTALFLOW=52" << false;
    QTest::newRow("26% at 3") << "VENTI#1;O2FLOW=3;!TFLOWCALC"
                              << "TOTALFLOW=47.4" << false;
    QTest::newRow("28% at 2") << "VENTI#2;O2FLOW=2;!TFLOWCALC"
                              << "TOTALFLOW=22" << false;
    QTest::newRow("30% at 2") << "VENTI#3;O2FLOW=2;!TFLOWCALC"
                              << "TOTALFLOW=18" << false;
    QTest::newRow("35% at 2") << "VENTI#4;O2FLOW=2;!TFLOWCALC"
                              << "TOTALFLOW=12" << false;
    QTest::newRow("40% at 2") << "VENTI#5;O2FLOW=2;!TFLOWCALC"
                              << "TOTALFLOW=8" << false;
    QTest::newRow("50% at 2") << "VENTI#6;O2FLOW=2;!TFLOWCALC"
                              << "TOTALFLOW=5.4" << false;
    QTest::newRow("60% at 2") << "VENTI#7;O2FLOW=2;!TFLOWCALC"
                              << "TOTALFLOW=4" << false;
    QTest::newRow("70% at 2") << "VENTI#8;O2FLOW=2;!TFLOWCALC"
                              << "TOTALFLOW=3.2" << false;
    QTest::newRow("80% at 2") << "VENTI#9;O2FLOW=2;!TFLOWCALC"
                              << "TOTALFLOW=2.68" << false;
    QTest::newRow("90% unrounded") << "VENTI#10;O2FLOW=3;!TFLOWCALC"
                                   << "TOTALFLOW=3.435" << false;
    QTest::newRow("100% is the oxygen") << "VENTI#11;O2FLOW=6;!TFLOWCALC"
                                        << "TOTALFLOW=6" << false;
    QTest::newRow("no mask") << "O2FLOW=2;!TFLOWCALC"
                             << "TOTALFLOW=old" << false;
    QTest::newRow("flow not a number") << "VENTI#2;O2FLOW=abc;!TFLOWCALC"
                                       << "TOTALFLOW=old" << true;

    // FiO2 of a blend.
    QTest::newRow("2 and 8") << "O2FLOW2=2;AIRFLOW=8;!FIO2CALC"
                             << "FIO2=0.3672>0.37" << false;
    QTest::newRow("air only") << "O2FLOW2=0;AIRFLOW=10;!FIO2CALC"
                              << "FIO2=0.209>0.21" << false;
    QTest::newRow("oxygen only") << "O2FLOW2=10;AIRFLOW=0;!FIO2CALC"
                                 << "FIO2=1" << false;
    QTest::newRow("letters count as 0") << "O2FLOW2=abc;AIRFLOW=10;!FIO2CALC"
                                        << "FIO2=0.21" << false;
    QTest::newRow("leading number") << "O2FLOW2=2L;AIRFLOW=8;!FIO2CALC"
                                    << "FIO2=0.37" << false;
    QTest::newRow("single precision") << "O2FLOW2=0.1;AIRFLOW=0.2;!FIO2CALC"
                                      << "FIO2=0.472666654927863>0.47" << false;
    QTest::newRow("sum zero") << "O2FLOW2=5;AIRFLOW=-5;!FIO2CALC"
                              << "FIO2=old" << true;
    QTest::newRow("no numbers") << "O2FLOW2=abc;AIRFLOW=xyz;!FIO2CALC"
                                << "FIO2=old" << true;
    QTest::newRow("beyond rounding") << "O2FLOW2=1000;AIRFLOW=-999;!FIO2CALC"
                                     << "FIO2=791.209" << false;
    QTest::newRow("beyond single precision") << "O2FLOW2=9e99;AIRFLOW=1;!FIO2CALC"
                                             << "FIO2=old" << true;
    QTest::newRow("sum beyond single precision") << "O2FLOW2=3e38;AIRFLOW=3e38;!FIO2CALC"
                                                 << "FIO2=old" << true;
    QTest::newRow("blank air flow") << "O2FLOW2=2;!FIO2CALC"
                                    << "FIO2=old" << false;

    // Alveolar PO2.
    QTest::newRow("room air") << "PB=760;FIO22=.21;PACO2=40;!PAO2CALC"
                              << "PAO2=101.8" << false;
    QTest::newRow("per cent") << "PB=760;FIO22=21;PACO2=40;!PAO2CALC"
                              << "FIO22=0.21;PAO2=101.8" << false;
    QTest::newRow("one is 100 %") << "PB=760;FIO22=1;PACO2=40;!PAO2CALC"
                                  << "FIO22=1;PAO2=673" << false;
    QTest::newRow("100 per cent") << "PB=760;FIO22=100;PACO2=40;!PAO2CALC"
                                  << "FIO22=1;PAO2=673" << false;
    QTest::newRow("40 per cent") << "PB=760;FIO22=40;PACO2=40;!PAO2CALC"
                                 << "FIO22=0.4;PAO2=239.2" << false;
    QTest::newRow("150 once") << "PB=760;FIO22=150;PACO2=40;!PAO2CALC"
                              << "FIO22=1.5;PAO2=1034.5" << false;
    QTest::newRow("150 twice") << "PB=760;FIO22=150;PACO2=40;!PAO2CALC;!PAO2CALC"
                               << "FIO22=0.01;PAO2=-42.8" << false;
    QTest::newRow("cut fraction used") << "PB=760;FIO22=33.3;PACO2=40;!PAO2CALC"
                                       << "FIO22=0.33;PAO2=188.6" << false;
    QTest::newRow("21.5 per cent") << "PB=760;FIO22=21.5;PACO2=40;!PAO2CALC"
                                   << "FIO22=0.21;PAO2=101.8" << false;
    QTest::newRow("negative") << "PB=760;FIO22=.21;PACO2=200;!PAO2CALC"
                              << "PAO2=-89.8" << false;
    QTest::newRow("PaCO2 not a number") << "PB=760;FIO22=21;PACO2=abc;!PAO2CALC"
                                        << "FIO22=0.21;PAO2=" << true;
    QTest::newRow("FiO2 not a number") << "PB=760;FIO22=x;PACO2=40;!PAO2CALC"
                                       << "FIO22=x;PAO2=" << true;
    QTest::newRow("blank PaCO2") << "PB=760;FIO22=21;!PAO2CALC"
                                 << "FIO22=21;PAO2=" << false;
    QTest::newRow("beyond rounding shows unrounded")
        << "PB=760;FIO22=.21;PACO2=40;!PAO2CALC;PB=9999;FIO22=1;!PAO2CALC"
        << "PAO2=9912" << false;

    // A-a gradient.
    QTest::newRow("gradient") << "PB=760;FIO22=.21;PACO2=40;!PAO2CALC;PO2=90;!AAGRADCLICK"
                              << "PAO2=101.8;AAGRAD=11.8" << false;
    QTest::newRow("gradient unrounded")
        << "PB=760;FIO22=.21;PACO2=40;!PAO2CALC;PO2=95.5;!AAGRADCLICK"
        << "PAO2=101.8;AAGRAD=6.3" << false;
    QTest::newRow("no alveolar PO2 yet") << "PO2=90;!AAGRADCLICK"
                                         << "AAGRAD=old" << false;
    QTest::newRow("PaO2 not a number") << "PB=760;FIO22=.21;PACO2=40;!PAO2CALC;PO2=abc;!AAGRADCLICK"
                                       << "PAO2=101.8;AAGRAD=old" << true;
}

void GasFormTest::calculations()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);
    QFETCH(bool, inputError);

    QWidget* gas = open("GasPhysicsSelect", "GasForm");
    // PAO2 starts empty, as in a new window: the gradient reads it.
    field(gas, "PAO2")->setText("");
    const ResultWatch watch(gas, {"HOURS", "TOTALFLOW", "FIO2", "AAGRAD"});
    play(gas, script);
    const QString mismatch = watch.mismatch(expected);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(isShown("InputErrorForm"), inputError);
    QVERIFY(gas->isVisible());
}

void GasFormTest::windowAsDesigned()
{
    QWidget* gas = open("GasPhysicsSelect", "GasForm");
    QWidgetList controls = gas->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    controls.removeOne(gas->findChild<QWidget*>("FocusRing")); // drawn, not designed
    QCOMPARE(controls.size(), 36);
    QStringList masks;
    for (int i = 0; i < list(gas, "VENTI")->count(); ++i)
        masks << list(gas, "VENTI")->itemText(i);
    QCOMPARE(masks.first(), "24% Venti");
    QCOMPARE(masks.last(), "100% Venti");
    QCOMPARE(masks.size(), 12);
    QCOMPARE(field(gas, "PSI")->maxLength(), 4);
    QVERIFY(field(gas, "HOURS")->isReadOnly());
    QVERIFY(!field(gas, "AAGRAD")->isReadOnly());
    // Entries take no more than 4 typed characters.
    type(gas, "PB", "76000");
    QCOMPARE(text(gas, "PB"), "7600");
    // The title keeps its own font; every other control uses the window's.
    QCOMPARE(gas->findChild<QWidget*>("Label1")->font().pointSizeF(), 15.6);
    QCOMPARE(button(gas, "HOURCALC")->font().pointSizeF(), 7.8);
    QVERIFY(button(gas, "HOURCALC")->font().bold());
}

void GasFormTest::typedTextIsNoListChoice()
{
    QWidget* gas = open("GasPhysicsSelect", "GasForm");
    QComboBox* tank = list(gas, "TankSize");
    tank->lineEdit()->selectAll();
    QTest::keyClicks(tank->lineEdit(), "H-Tank");
    QTest::keyClick(tank->lineEdit(), Qt::Key_Return);
    QTest::keyClick(tank->lineEdit(), Qt::Key_Tab);
    QCOMPARE(tank->currentIndex(), -1);
    QCOMPARE(tank->count(), 2);
    typeAll(gas, "PSI=2000;GASFLOW=2");
    click(gas, "HOURCALC");
    QCOMPARE(tank->count(), 2);
    QCOMPARE(text(gas, "HOURS"), "");
}

void GasFormTest::leavingAListShowsItsChoice_data()
{
    QTest::addColumn<QString>("listName");
    QTest::addColumn<int>("picked"); // -1: nothing picked
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byClick"); // leave by clicking into an entry, else by Tab
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("calculation");
    QTest::addColumn<QString>("expected");

    const QString hours = "PSI=2000;GASFLOW=2;!HOURCALC";
    const QString total = "O2FLOW=2;!TFLOWCALC";
    QTest::newRow("item name typed, Tab")
        << "TankSize" << -1 << "H-Tank" << false << "Size?" << hours << "HOURS=old";
    QTest::newRow("item name typed, click")
        << "TankSize" << -1 << "H-Tank" << true << "Size?" << hours << "HOURS=old";
    QTest::newRow("other item over E-Tank")
        << "TankSize" << 0 << "H-Tank" << false << "E-Tank" << hours << "HOURS=4.7";
    QTest::newRow("letter over H-Tank")
        << "TankSize" << 1 << "E" << true << "H-Tank" << hours << "HOURS=52.3";
    QTest::newRow("mask name typed, Tab")
        << "VENTI" << -1 << "28% Venti" << false << "VENTI %" << total << "TOTALFLOW=old";
    QTest::newRow("other mask over 35%")
        << "VENTI" << 4 << "60% Venti" << true << "35% Venti" << total << "TOTALFLOW=12";
    QTest::newRow("other mask and Enter") << "VENTI" << 4 << "60% Venti\n"
                                          << false << "35% Venti" << total << "TOTALFLOW=12";
}

void GasFormTest::leavingAListShowsItsChoice()
{
    QFETCH(QString, listName);
    QFETCH(int, picked);
    QFETCH(QString, typed);
    QFETCH(bool, byClick);
    QFETCH(QString, shown);
    QFETCH(QString, calculation);
    QFETCH(QString, expected);

    QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
    QVERIFY(gas);
    QComboBox* chosen = list(gas, listName);
    if (picked >= 0)
        choose(gas, listName, picked);
    chosen->setFocus();
    chosen->lineEdit()->selectAll();
    const bool enter = typed.endsWith('\n');
    QTest::keyClicks(chosen->lineEdit(), enter ? typed.chopped(1) : typed);
    if (enter)
        QTest::keyClick(chosen->lineEdit(), Qt::Key_Return);
    if (byClick)
        QTest::mouseClick(field(gas, "O2FLOW2"), Qt::LeftButton);
    else
        QTest::keyClick(gas->focusWidget(), Qt::Key_Tab);
    QVERIFY(!chosen->hasFocus());
    QCOMPARE(chosen->currentIndex(), picked);
    QCOMPARE(chosen->currentText(), shown);
    QVERIFY(chosen->isEditable());

    const ResultWatch watch(gas, {"HOURS", "TOTALFLOW"});
    play(gas, calculation);
    const QString mismatch = watch.mismatch(expected);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void GasFormTest::longResultShowsItsLeadingDigits()
{
    QWidget* gas = open("GasPhysicsSelect", "GasForm");
    play(gas, "TankSize#1;PSI=9999;GASFLOW=.07;!HOURCALC");
    QCOMPARE(text(gas, "HOURS"), "7475.44285714286");
    QCOMPARE(field(gas, "HOURS")->cursorPosition(), 0);
}

void GasFormTest::gradientOverwritesTypedText()
{
    QWidget* gas = open("GasPhysicsSelect", "GasForm");
    type(gas, "AAGRAD", "my note");
    play(gas, "PB=760;FIO22=.21;PACO2=40;!PAO2CALC;PO2=90;!AAGRADCLICK");
    QCOMPARE(text(gas, "AAGRAD"), "11.8");
}

void GasFormTest::workings_data()
{
    workedCaseColumns();
    QTest::newRow("tank duration") << "TankSize#0;PSI=2000;GASFLOW=2;!HOURCALC"
                                   << "HOURS"
                                   << "4.7"
                                   << "Hours = tank factor × PSI ÷ (flow × 60)\n"
                                      "Tank factor of the E-Tank: 0.28 L per psi\n"
                                      "= 0.28 × 2000 ÷ (2 × 60)\n"
                                      "= 560 ÷ 120\n"
                                      "= 4.66666666666667 hours\n"
                                      "Rounded to 1 decimal: 4.7 hours";
    // Under 2 hours the minutes too: the field's 0.2 hours would be 12 of them, not 9.
    QTest::newRow("tank duration under 2 hours")
        << "TankSize#0;PSI=500;GASFLOW=15;!HOURCALC"
        << "HOURS"
        << "0.2"
        << "Hours = tank factor × PSI ÷ (flow × 60)\n"
           "Tank factor of the E-Tank: 0.28 L per psi\n"
           "= 0.28 × 500 ÷ (15 × 60)\n"
           "= 140 ÷ 900\n"
           "= 0.155555555555556 hours\n"
           "That is 0.16 hours, to 2 decimals: about 9 minutes, to the nearest minute\n"
           "Rounded to 1 decimal: 0.2 hours";
    QTest::newRow("tank duration beyond rounding")
        << "TankSize#1;PSI=9999;GASFLOW=.01;!HOURCALC"
        << "HOURS"
        << "52328.1"
        << "Hours = tank factor × PSI ÷ (flow × 60)\n"
           "Check: 9999 psi is more than any cylinder holds, full at about 2200 psi; the result "
           "is worked all the same\n"
           "Tank factor of the H-Tank: 3.14 L per psi\n"
           "= 3.14 × 9999 ÷ (0.01 × 60)\n"
           "= 31396.86 ÷ 0.6\n"
           "= 52328.1 hours\n"
           "Too large to round to 1 decimal: shown as computed, 52328.1 hours";
    QTest::newRow("total flow")
        << "VENTI#4;O2FLOW=2;!TFLOWCALC"
        << "TOTALFLOW"
        << "12"
        << "Total flow = O2 flow + O2 flow × entrainment ratio\n"
           "Entrainment ratio of the 35% Venti mask: 5 L of air per L of O2\n"
           "= 2 + 2 × 5\n"
           "= 2 + 10\n"
           "= 12 L/min";
    QTest::newRow("blend") << "O2FLOW2=2L;AIRFLOW=8;!FIO2CALC"
                           << "FIO2"
                           << "0.37"
                           << "FiO2 = (O2 flow + 0.209 × air flow) ÷ (O2 flow + air flow)\n"
                              "O2 flow \"2L\" is read from the number at its start: 2\n"
                              "= (2 + 0.209 × 8) ÷ (2 + 8)\n"
                              "= (2 + 1.672) ÷ 10\n"
                              "= 3.672 ÷ 10\n"
                              "= 0.3672\n"
                              "Rounded to 2 decimals: 0.37";
    QTest::newRow("alveolar PO2 from a percentage")
        << "PB=760;FIO22=21;PACO2=40;!PAO2CALC"
        << "PAO2"
        << "101.8"
        << "PAO2 = (PB − 47) × FiO2 − PaCO2 × (FiO2 + (1 − FiO2) ÷ 0.8)\n"
           "FiO2 21 is above 1, so it is read as per cent: 21 ÷ 100 = 0.21\n"
           "= (760 − 47) × 0.21 − 40 × (0.21 + (1 − 0.21) ÷ 0.8)\n"
           "= 713 × 0.21 − 40 × (0.21 + 0.79 ÷ 0.8)\n"
           "= 149.73 − 40 × (0.21 + 0.9875)\n"
           "= 149.73 − 40 × 1.1975\n"
           "= 149.73 − 47.9\n"
           "= 101.83 mmHg\n"
           "Rounded to 1 decimal: 101.8 mmHg";
    QTest::newRow("gradient") << "PB=760;FIO22=.21;PACO2=40;!PAO2CALC;PO2=90;!AAGRADCLICK"
                              << "AAGRAD"
                              << "11.8"
                              << "A-a gradient = PAO2 − PaO2\n"
                                 "= 101.8 − 90\n"
                                 "= 11.8 mmHg";
}

void GasFormTest::workings()
{
    workedCase(open("GasPhysicsSelect", "GasForm"));
}

void GasFormTest::workingFollowsWhatTheFieldShows()
{
    QWidget* gas = open("GasPhysicsSelect", "GasForm");
    play(gas, "TankSize#0;PSI=2000;GASFLOW=2;!HOURCALC");
    const QString first = working(gas, "HOURS");
    QVERIFY(first.contains("Rounded to 1 decimal: 4.7 hours\n"));
    QTextDocument tip;
    tip.setHtml(field(gas, "HOURS")->toolTip());
    // The tooltip is the copy without its blank lines and its notes' heading.
    QCOMPARE(tip.toPlainText(), QString(first).replace("\n\nNotes\n", "\n").replace("\n\n", "\n") +
                                    "\n" + tamrel::workingHint());
    QCOMPARE(field(gas, "HOURS")->accessibleDescription(),
             "Tank duration, hours.\n4.7 hours. F2: the working");
    // A failed press leaves the field and its working as they were, and says so first.
    play(gas, "GASFLOW=0;!HOURCALC");
    QVERIFY(isShown("InputErrorForm"));
    QCOMPARE(text(gas, "HOURS"), "4.7");
    QCOMPARE(working(gas, "HOURS"),
             "From an earlier calculation: the last press of “Hours” stopped at a divisor of 0 "
             "before it wrote any result, so this result and its working are from the press "
             "before\nHours was worked for Flow 2; the Flow field now holds 0: press Hours= "
             "again\n" +
                 first);
    // Typing over the gradient makes it the user's own text, without a working.
    play(gas, "PB=760;FIO22=.21;PACO2=40;!PAO2CALC;PO2=90;!AAGRADCLICK");
    QVERIFY(!working(gas, "AAGRAD").isEmpty());
    type(gas, "AAGRAD", "my note");
    QCOMPARE(working(gas, "AAGRAD"), "");
    QCOMPARE(field(gas, "AAGRAD")->toolTip(), "");
}

// The A-a working gives the P/F ratio when the alveolar entries hold an FiO2.
void GasFormTest::questionSections_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("line"); // empty: no ratio
    QTest::newRow("on 40 %") << "PB=760;FIO22=40;PACO2=40;!PAO2CALC;PO2=80;!AAGRADCLICK"
                             << "Rounded to a whole number: 200 mmHg";
    QTest::newRow("an FiO2 of 0") << "PB=760;FIO22=0;PACO2=40;!PAO2CALC;PO2=80;!AAGRADCLICK"
                                  << "";
    QTest::newRow("an FiO2 typed over with words")
        << "PB=760;FIO22=.21;PACO2=40;!PAO2CALC;FIO22=air;PO2=80;!AAGRADCLICK"
        << "";
}

void GasFormTest::questionSections()
{
    QFETCH(QString, script);
    QFETCH(QString, line);
    QWidget* gas = open("GasPhysicsSelect", "GasForm");
    play(gas, script);
    const QStringList lines = working(gas, "AAGRAD").split('\n');
    QCOMPARE(lines.contains("P/F ratio"), !line.isEmpty());
    if (!line.isEmpty())
        QVERIFY2(lines.contains(line), qPrintable(lines.join('\n')));
    QVERIFY(!isShown("InputErrorForm"));
}

QTEST_MAIN(GasFormTest)
#include "tst_gas_form.moc"
