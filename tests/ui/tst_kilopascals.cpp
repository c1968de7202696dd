// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Gas pressures in kPa beside mmHg: every range and threshold the workings print comes back
// to its mmHg at the digits shown, and a value beside an edge never seems to lie on it.
#include "abg/acid_base.h"
#include "abg/oxygen_questions.h"
#include "airway/mechanics_questions.h"
#include "ui/kilopascals.h"

#include <QTest>
#include <cmath>

using namespace tamrel;

class KilopascalsTest : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void lines_data();
    void lines();
};

void KilopascalsTest::roundTrip_data()
{
    QTest::addColumn<double>("mmHg");
    const std::pair<const char*, double> printed[] = {
        {"PaCO2 low", kPaCO2Low},
        {"PaCO2 high", kPaCO2High},
        {"no hypoxaemia above", kNoHypoxaemiaAbove},
        {"mild above", kMildHypoxaemiaAbove},
        {"moderate above", kModerateHypoxaemiaAbove},
        {"lowest P50", kLowestP50},
        {"highest P50", kHighestP50},
        {"usual P50 low", 24},
        {"usual P50 high", 28},
        {"curve's PCO2", 40},
        {"Berlin 100", 100},
        {"Berlin 200", 200},
        {"Berlin 300", 300},
    };
    for (const auto& [name, value] : printed)
        QTest::newRow(name) << value;
}

void KilopascalsTest::roundTrip()
{
    QFETCH(double, mmHg);
    const double back = QString::fromStdString(KPaText(mmHg)).toDouble() * kMmHgPerKPa;
    QCOMPARE(std::nearbyint(back), mmHg);
}

void KilopascalsTest::lines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a value and its edge")
        << "PaCO2 60 mmHg is above 45 mmHg: high"
        << "PaCO2 60 mmHg (8.0 kPa) is above 45 mmHg (6.0 kPa): high";
    QTest::newRow("a range") << "PaCO2 40 mmHg is within 35 to 45 mmHg: normal"
                             << "PaCO2 40 mmHg (5.3 kPa) is within 35 to 45 mmHg (4.7 to 6.0 "
                                "kPa): normal";
    // On the edge in mmHg, on the edge in kPa.
    QTest::newRow("on an edge") << "PaO2 79 mmHg is above 59 mmHg and not above 79 mmHg"
                                << "PaO2 79 mmHg (10.5 kPa) is above 59 mmHg (7.9 kPa) and not "
                                   "above 79 mmHg (10.5 kPa)";
    // 79.1 and 79 both print as 10.5 kPa: the line takes a decimal more.
    QTest::newRow("beside an edge") << "PaO2 79.1 mmHg is above 79 mmHg"
                                    << "PaO2 79.1 mmHg (10.55 kPa) is above 79 mmHg (10.53 kPa)";
    // 24.9 would come back from 3.3 kPa as 24.8: the line takes a decimal more.
    QTest::newRow("a range with decimals")
        << "PaCO2 26 mmHg is within 24.9 to 28.9 mmHg"
        << "PaCO2 26 mmHg (3.47 kPa) is within 24.9 to 28.9 mmHg (3.32 to 3.85 kPa)";
    // 24.9 at the top of the range wants the decimal too.
    QTest::newRow("a range whose top has decimals")
        << "PaCO2 26 mmHg is within 20 to 24.9 mmHg"
        << "PaCO2 26 mmHg (3.47 kPa) is within 20 to 24.9 mmHg (2.67 to 3.32 kPa)";
    // Typed to four decimals, no kPa of three gives it back; three is as far as it goes.
    QTest::newRow("at most three decimals") << "PaO2 79.0001 mmHg"
                                            << "PaO2 79.0001 mmHg (10.532 kPa)";
    // A page takes its decimals once, for every line: its ranges print alike everywhere.
    QTest::newRow("one page, one count of decimals")
        << "PaCO2 40 mmHg is within 35 to 45 mmHg\nwithin 24.9 to 28.9 mmHg"
        << "PaCO2 40 mmHg (5.33 kPa) is within 35 to 45 mmHg (4.67 to 6.00 kPa)\nwithin 24.9 "
           "to 28.9 mmHg (3.32 to 3.85 kPa)";
    // The PAO2 working's lines: a step's result, with fewer characters before it than " to ".
    QTest::newRow("a worked step") << "= 101.83 mmHg"
                                   << "= 101.83 mmHg (13.576 kPa)";
    QTest::newRow("a pressure that starts the line") << "47 mmHg of water vapour"
                                                     << "47 mmHg (6.3 kPa) of water vapour";
    QTest::newRow("the rounded PAO2") << "Rounded to 1 decimal: 101.8 mmHg"
                                      << "Rounded to 1 decimal: 101.8 mmHg (13.57 kPa)";
    QTest::newRow("a negative pressure") << "A-a gradient -12 mmHg"
                                         << "A-a gradient -12 mmHg (-1.6 kPa)";
    // The end of an exponent is not a pressure of its own.
    QTest::newRow("an exponent") << "PaCO2 1E+20 mmHg is above 45 mmHg"
                                 << "PaCO2 1E+20 mmHg is above 45 mmHg (6.0 kPa)";
    QTest::newRow("two points, not a number") << "PaCO2 1.2.3 mmHg"
                                              << "PaCO2 1.2.3 mmHg";
    QTest::newRow("a name, not a number") << "the PCO2 mmHg"
                                          << "the PCO2 mmHg";
    QTest::newRow("a unit with no number") << "0.003 mL O2 per dL per mmHg dissolved"
                                           << "0.003 mL O2 per dL per mmHg dissolved";
}

void KilopascalsTest::lines()
{
    QFETCH(QString, line);
    QFETCH(QString, shown);
    QCOMPARE(QString::fromStdString(WithKPa(line.toStdString())), shown);
}

QTEST_APPLESS_MAIN(KilopascalsTest)
#include "tst_kilopascals.moc"
