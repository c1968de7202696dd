// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/driver.h"
#include "ui/form_design.h"

#include <QTest>

using namespace tamrel::testing;

namespace {

const QStringList kEntries = {"VT",     "PIP",     "Peep",  "Pause",  "Flow",
                              "Factor", "CURPCO2", "CURVE", "DESPCO2"};

QString lung(const QString& vt, const QString& pip, const QString& peep, const QString& pause,
             const QString& flow, const QString& factor)
{
    return QString("VT=%1;PIP=%2;Peep=%3;Pause=%4;Flow=%5;Factor=%6;!Command1")
        .arg(vt, pip, peep, pause, flow, factor);
}

QString minuteVentilation(const QString& current, const QString& ve, const QString& desired)
{
    return QString("CURPCO2=%1;CURVE=%2;DESPCO2=%3;!Command2").arg(current, ve, desired);
}

} // namespace

class AirwayFormTest : public QObject {
    Q_OBJECT
private slots:
    void init() { startProgram(); }
    void cleanup() { endProgram(); }

    void calculations_data();
    void calculations();
    void windowAsDesigned();
    void longResultShowsItsLeadingDigits();
    void workings_data();
    void workings();
    void resizingMovesNothing();
    void toMainKeepsCloseBoxDiscards();
    void pressStoppedPartWaySaysWhichIsWhich();
    void questionSections_data();
    void questionSections();
};

void AirwayFormTest::calculations_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected"); // "NAME=text"; "a>b": the field showed a, then b
    QTest::addColumn<bool>("inputError");

    // Lung mechanics: which results show old, new (unrounded) or rounded texts.
    QTest::newRow("typical") << lung("450", "28", "8", "22", "50", "3")
                             << "CST=27.9;CDY=19.5;RAW=7.2;GAW=0.139" << false;
    QTest::newRow("half to even") << lung("500", "30", "5", "25", "60", "3")
                                  << "CST=21.25>21.2;CDY=17;RAW=5;GAW=0.2" << false;
    QTest::newRow("resistance to 2 decimals")
        << lung("500", "30", "5", "22", "45", "3")
        << "CST=25;CDY=17;RAW=10.6666666666667>10.67;GAW=0.0937499999999997>0.094" << false;
    QTest::newRow("factor 2.5") << lung("600", "35", "5", "30", "40", "2.5")
                                << "CST=21;CDY=17.5;RAW=7.5;GAW=0.133" << false;
    QTest::newRow("no tubing correction")
        << lung("500", "30", "5", "25", "60", "0") << "CST=25;CDY=20;RAW=5;GAW=0.2" << false;
    QTest::newRow("blank entry") << lung("", "abc", "5", "25", "60", "3") << "" << false;
    QTest::newRow("blanks only") << lung(" ", "30", "5", "25", "60", "3") << "" << true;
    QTest::newRow("factor not a number") << lung("500", "30", "5", "25", "60", "abc") << "" << true;
    QTest::newRow("pause typed as PEEP") << lung("500", "30", "5", "5", "60", "3") << "" << true;
    QTest::newRow("pause equal to PEEP") << lung("500", "30", "5", "5.0", "60", "3") << "" << true;
    QTest::newRow("PIP equal to PEEP")
        << lung("500", "30", "30", "25", "60", "3") << "CST=-100" << true;
    QTest::newRow("zero flow") << lung("500", "30", "5", "25", "0", "3") << "CST=21.25;CDY=17"
                               << true;
    QTest::newRow("flow not a number")
        << lung("500", "30", "5", "25", "x", "3") << "CST=21.25;CDY=17" << true;
    QTest::newRow("pause equal to PIP")
        << lung("500", "30", "5", "30", "60", "3") << "CST=17;CDY=17;RAW=0" << true;
    QTest::newRow("static compliance beyond rounding")
        << lung("9999", "30", "5", "5.5", "60", "0")
        << "CST=19998;CDY=399.96;RAW=24.5;GAW=0.0408163265306122" << false;
    QTest::newRow("dynamic compliance beyond rounding")
        << lung("9999", "5.5", "5", "9", "60", "0")
        << "CST=2499.75>2499.8;CDY=19998;RAW=-3.5;GAW=-0.285714285714286" << false;
    QTest::newRow("resistance beyond rounding")
        << lung("500", "30", "5", "20", "1", "0")
        << "CST=33.3333333333333>33.3;CDY=20;RAW=600;GAW=0.00166666666666667" << false;
    QTest::newRow("conductance beyond rounding") << lung("500", "31", "5", "30", "3000", "3")
                                                 << "CST=16.9;CDY=16.2;RAW=0.02;GAW=50" << false;

    // New minute ventilation, rounded to 1 decimal in full.
    QTest::newRow("VE 12.5") << minuteVentilation("50", "10", "40") << "NEWVE=12.5" << false;
    QTest::newRow("VE half to even")
        << minuteVentilation("50", "5", "40") << "NEWVE=6.25>6.2" << false;
    QTest::newRow("VE 9.6") << minuteVentilation("45", "7.5", "35") << "NEWVE=9.6" << false;
    QTest::newRow("VE rounded in full")
        << minuteVentilation("46", "13", "37") << "NEWVE=16.2" << false;
    QTest::newRow("VE in millilitres")
        << minuteVentilation("45", "5000", "40") << "NEWVE=5625" << false;
    QTest::newRow("VE beyond rounding")
        << minuteVentilation("50", "8000", "40") << "NEWVE=10000" << false;
    QTest::newRow("desired zero") << minuteVentilation("50", "10", "0") << "" << true;
    QTest::newRow("desired 0.0") << minuteVentilation("50", "10", "0.0") << "" << true;
    QTest::newRow("desired not a number") << minuteVentilation("50", "10", "x") << "" << true;
    QTest::newRow("VE not a number") << minuteVentilation("50", "ten", "40") << "" << true;
    QTest::newRow("blank VE") << minuteVentilation("50", "", "x") << "" << false;
}

void AirwayFormTest::calculations()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);
    QFETCH(bool, inputError);

    QWidget* airway = open("AirwaySelect", "AirwayForm");
    const ResultWatch watch(airway, {"CST", "CDY", "RAW", "GAW", "NEWVE"});
    play(airway, script);
    const QString mismatch = watch.mismatch(expected);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(isShown("InputErrorForm"), inputError);

    // The calculations never write into an entry.
    for (const QString& step : script.split(';'))
        if (step.contains('='))
            QCOMPARE(text(airway, step.section('=', 0, 0)), step.section('=', 1));
}

void AirwayFormTest::longResultShowsItsLeadingDigits()
{
    QWidget* airway = open("AirwaySelect", "AirwayForm");
    play(airway, lung("500", "30", "5", "20", "1", "0"));
    QCOMPARE(text(airway, "GAW"), "0.00166666666666667");
    QCOMPARE(field(airway, "GAW")->cursorPosition(), 0);
}

void AirwayFormTest::workings_data()
{
    workedCaseColumns();
    const QString mechanics = lung("500", "30", "5", "25", "60", "3");
    QTest::newRow("static compliance")
        << mechanics << "CST"
        << "21.2"
        << "Static compliance = (VT − tubing factor × (PIP − PEEP)) ÷ (pause pressure − PEEP)\n"
           "Corrected volume = VT − tubing factor × (PIP − PEEP) = 500 − 3 × (30 − 5) = 500 − 3 × "
           "25 = 500 − 75 = 425 cc\n"
           "Static compliance = corrected volume ÷ (pause pressure − PEEP)\n"
           "= 425 ÷ (25 − 5)\n"
           "= 425 ÷ 20\n"
           "= 21.25 cc/cwp\n"
           "21.25 lies exactly halfway between 21.2 and 21.3: rounding to 1 decimal takes a half "
           "to the even digit, 21.2 (rounding halves away from zero, as taught at school, would "
           "give 21.3)\n"
           "Rounded to 1 decimal: 21.2 cc/cwp";
    QTest::newRow("dynamic compliance")
        << mechanics << "CDY"
        << "17"
        << "Dynamic compliance = (VT − tubing factor × (PIP − PEEP)) ÷ (PIP − PEEP)\n"
           "Corrected volume = VT − tubing factor × (PIP − PEEP) = 500 − 3 × (30 − 5) = 500 − 3 × "
           "25 = 500 − 75 = 425 cc\n"
           "Dynamic compliance = corrected volume ÷ (PIP − PEEP)\n"
           "= 425 ÷ (30 − 5)\n"
           "= 425 ÷ 25\n"
           "= 17 cc/cwp\n"
           "Rounded to 1 decimal: 17.0, shown as 17 cc/cwp";
    QTest::newRow("resistance") << lung("500", "30", "5", "22", "45", "3") << "RAW"
                                << "10.67"
                                << "Airway resistance = (PIP − pause pressure) ÷ (flow ÷ 60)\n"
                                   "= (30 − 22) ÷ (45 ÷ 60)\n"
                                   "= 8 ÷ 0.75\n"
                                   "= 10.6666666666667 cwp/l/s\n"
                                   "Rounded to 2 decimals: 10.67 cwp/l/s";
    QTest::newRow("conductance from the resistance as shown")
        << lung("500", "30", "5", "22", "45", "3") << "GAW"
        << "0.094"
        << "Airway conductance = 1 ÷ airway resistance\n"
           "= 1 ÷ 10.6666666666667\n"
           "= 0.0937499999999997 l/s/cwp\n"
           "Rounded to 3 decimals: 0.094 l/s/cwp";
    QTest::newRow("static compliance beyond rounding")
        << lung("9999", "9", "5", "5.5", "60", "0") << "CST"
        << "19998"
        << "Check: a tidal volume of 9999 cc lies outside 100 to 2000 cc, beyond any adult's "
           "breath or ventilator setting; the result is worked all the same\n"
           "Static compliance = (VT − tubing factor × (PIP − PEEP)) ÷ (pause pressure − PEEP)\n"
           "Corrected volume = VT − tubing factor × (PIP − PEEP) = 9999 − 0 × (9 − 5) = 9999 − 0 "
           "× 4 = 9999 − 0 = 9999 cc\n"
           "Static compliance = corrected volume ÷ (pause pressure − PEEP)\n"
           "= 9999 ÷ (5.5 − 5)\n"
           "= 9999 ÷ 0.5\n"
           "= 19998 cc/cwp\n"
           "Too large to round to 1 decimal: shown as computed, 19998 cc/cwp";
    // The static compliance is too large to round: the press stops there, and the results
    // after it say that their rounding was not reached.
    const QString stopped = lung("500", "1e-3", "0", "5e-4", "60", "0");
    QTest::newRow("stopped before the dynamic compliance's rounding")
        << stopped << "CDY"
        << "500000"
        << "Dynamic compliance = (VT − tubing factor × (PIP − PEEP)) ÷ (PIP − PEEP)\n"
           "Corrected volume = VT − tubing factor × (PIP − PEEP) = 500 − 0 × (0.001 − 0) = 500 − "
           "0 × 0.001 = 500 − 0 = 500 cc\n"
           "Dynamic compliance = corrected volume ÷ (PIP − PEEP)\n"
           "= 500 ÷ (0.001 − 0)\n"
           "= 500 ÷ 0.001\n"
           "= 500000 cc/cwp\n"
           "Not rounded to 1 decimal: the press stopped before this rounding, when Static "
           "Compliance was too large to round; shown as computed, 500000 cc/cwp";
    QTest::newRow("stopped before the resistance's rounding")
        << stopped << "RAW"
        << "0.0005"
        << "Airway resistance = (PIP − pause pressure) ÷ (flow ÷ 60)\n"
           "= (0.001 − 0.0005) ÷ (60 ÷ 60)\n"
           "= 0.0005 ÷ 1\n"
           "= 0.0005 cwp/l/s\n"
           "Not rounded to 2 decimals: the press stopped before this rounding, when Static "
           "Compliance was too large to round; shown as computed, 0.0005 cwp/l/s";
    QTest::newRow("new minute ventilation")
        << minuteVentilation("50", "10", "40") << "NEWVE"
        << "12.5"
        << "New VE = current VE × (current PaCO2 ÷ desired PaCO2)\n"
           "= 10 × (50 ÷ 40)\n"
           "= 10 × 1.25\n"
           "= 12.5\n"
           "Rounded to 1 decimal: 12.5";
}

void AirwayFormTest::workings()
{
    workedCase(open("AirwaySelect", "AirwayForm"));
}

void AirwayFormTest::windowAsDesigned()
{
    QWidget* airway = open("AirwaySelect", "AirwayForm");
    QCOMPARE(airway->windowTitle(), "Airway Mechanics");
    QVERIFY(airway->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(airway->windowFlags() & Qt::WindowMaximizeButtonHint);
    QCOMPARE(airway->geometry().size(),
             QSize(tamrel::twipsToPixels(7296), tamrel::twipsToPixels(5016)));
    for (const QString& name : kEntries)
        QCOMPARE(field(airway, name)->maxLength(), name.endsWith("PCO2") ? 3 : 4);
    QCOMPARE(field(airway, "NEWVE")->maxLength(), 32767); // no limit
    QVERIFY(field(airway, "CST")->isReadOnly());
    QVERIFY(airway->findChild<QWidget*>("Line1"));
    QVERIFY(airway->findChild<QWidget*>("Shape2"));
    type(airway, "CURPCO2", "1234");
    QCOMPARE(text(airway, "CURPCO2"), "123");
}

void AirwayFormTest::resizingMovesNothing()
{
    QWidget* airway = open("AirwaySelect", "AirwayForm");
    QHash<QString, QRect> before;
    for (QWidget* control : airway->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        before[control->objectName()] = control->geometry();
    airway->resize(200, 150);
    airway->resize(900, 700);
    for (QWidget* control : airway->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        QCOMPARE(control->geometry(), before[control->objectName()]);
}

void AirwayFormTest::toMainKeepsCloseBoxDiscards()
{
    QWidget* airway = open("AirwaySelect", "AirwayForm");
    play(airway, minuteVentilation("50", "10", "40"));
    click(airway, "Command3");
    QVERIFY(!airway->isVisible());
    QCOMPARE(open("AirwaySelect", "AirwayForm"), airway);
    QCOMPARE(text(airway, "NEWVE"), "12.5");
    QCOMPARE(text(airway, "CURVE"), "10");
    airway->close();
    airway = open("AirwaySelect", "AirwayForm");
    QCOMPARE(text(airway, "NEWVE"), "");
    QCOMPARE(text(airway, "CURVE"), "");
}

// PIP equal to PEEP stops the press at the dynamic compliance: the static compliance has
// the new entries' working, the other three say that theirs are from the press before.
void AirwayFormTest::pressStoppedPartWaySaysWhichIsWhich()
{
    QWidget* airway = open("AirwaySelect", "AirwayForm");
    play(airway, lung("500", "30", "5", "25", "60", "3"));
    play(airway, lung("500", "5", "5", "25", "60", "3"));
    QVERIFY(isShown("InputErrorForm"));
    const QString fresh = working(airway, "CST");
    QVERIFY2(!fresh.startsWith("From an earlier"), qPrintable(fresh));
    QVERIFY2(fresh.contains("= 500 − 3 × (5 − 5)"), qPrintable(fresh));
    for (const char* result : {"CDY", "RAW", "GAW"}) {
        const QString older = working(airway, result);
        QVERIFY2(older.startsWith("From an earlier calculation: the last press of “CALC, lung "
                                  "mechanics” stopped at a divisor of 0 after it wrote Static "
                                  "Compliance"),
                 qPrintable(older));
        QVERIFY2(!older.contains("(5 − 5)"), qPrintable(older));
    }
    // The next press that goes through takes the line away.
    play(airway, lung("500", "30", "5", "25", "60", "3"));
    QVERIFY(!working(airway, "RAW").startsWith("From an earlier"));
}

// Driving pressure in the static compliance's working, the time constant in the
// resistance's, each under its own heading.
void AirwayFormTest::questionSections_data()
{
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("line");
    const QString typical = lung("450", "28", "8", "22", "50", "3");
    QTest::newRow("driving pressure") << typical << "CST"
                                      << "Driving pressure"
                                      << "= 22 − 8 = 14 cwp";
    // 27.9 and 7.2 as their fields show them.
    QTest::newRow("time constant") << typical << "RAW"
                                   << "Time constant"
                                   << "= 27.9 ÷ 1000 × 7.2 = 0.0279 × 7.2 = 0.20088 s";
    // A compliance the computer gets as 23.349999999999998: its field shows "23.35" rounded,
    // 23.4, and so does the time constant, never the 23.3 of the value.
    QTest::newRow("time constant from the compliance shown at a half")
        << lung("300", "20", "2", "14", "60", "1.1") << "RAW"
        << "Time constant"
        << "= 23.4 ÷ 1000 × 6 = 0.0234 × 6 = 0.1404 s";
}

void AirwayFormTest::questionSections()
{
    QFETCH(QString, entries);
    QFETCH(QString, result);
    QFETCH(QString, heading);
    QFETCH(QString, line);
    QWidget* airway = open("AirwaySelect", "AirwayForm");
    play(airway, entries);
    const QStringList lines = working(airway, result).split('\n');
    QVERIFY2(lines.contains(heading) && lines.contains(line), qPrintable(lines.join('\n')));
}

QTEST_MAIN(AirwayFormTest)
#include "tst_airway_form.moc"
