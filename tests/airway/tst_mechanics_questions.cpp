// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Is the driving pressure safe, and how fast does the lung empty: the rules on their own.
#include "airway/mechanics_questions.h"

#include <QTest>
#include <cmath>

using namespace tamrel;

class MechanicsQuestionsTest : public QObject {
    Q_OBJECT
private slots:
    void drivingPressure_data();
    void drivingPressure();
    void timeConstant_data();
    void timeConstant();
};

namespace {

// The section's lines from the filled-in one to the last before its closing note.
QString workedLines(const WorkingSection& section, int closing)
{
    QStringList lines;
    for (std::size_t i = 1; i + closing < section.lines.size(); ++i)
        lines << QString::fromStdString(section.lines[i]);
    return lines.join('\n');
}

} // namespace

// Each value is worked as the learner works it, in exact decimals, and rounded by the
// results' rule, halves to even, the rounding named and a half said as such.
void MechanicsQuestionsTest::drivingPressure_data()
{
    QTest::addColumn<double>("pause");
    QTest::addColumn<double>("peep");
    QTest::addColumn<QString>("worked");
    QTest::addColumn<QString>("verdict"); // the line's start
    QTest::newRow("above the limit") << 25.0 << 5.0
                                     << "= 25 − 5 = 20 cwp\nRounded to 2 decimals: 20.00, shown as "
                                        "20 cwp"
                                     << "Above 15 cwp";
    QTest::newRow("on the limit") << 20.0 << 5.0
                                  << "= 20 − 5 = 15 cwp\nRounded to 2 decimals: 15.00, shown as 15 "
                                     "cwp"
                                  << "Not above 15 cwp";
    QTest::newRow("a lung-protective setting")
        << 18.0 << 8.0 << "= 18 − 8 = 10 cwp\nRounded to 2 decimals: 10.00, shown as 10 cwp"
        << "Not above 15 cwp";
    // PIP 1e-3, pause 5e-4: the difference rounds to nothing, and the line says so.
    QTest::newRow("below a hundredth")
        << 5e-4 << 0.0 << "= 0.0005 − 0 = 0.0005 cwp\nRounded to 2 decimals: 0.00, shown as 0 cwp"
        << "Not above 15 cwp";
    // The computer's 20.1 − 5.1 is 15.000000000000002: the verdict reads the 15 printed.
    QTest::newRow("15 as printed, above it for the computer")
        << 20.1 << 5.1 << "= 20.1 − 5.1 = 15 cwp\nRounded to 2 decimals: 15.00, shown as 15 cwp"
        << "Not above 15 cwp";
    QTest::newRow("a half, to even")
        << 20.125 << 5.0
        << "= 20.125 − 5 = 15.125 cwp\n15.125 lies exactly halfway between 15.12 and 15.13: "
           "rounding to 2 decimals takes a half to the even digit, 15.12 (rounding halves away "
           "from zero, as taught at school, would give 15.13)\nRounded to 2 decimals: 15.12 cwp"
        << "Above 15 cwp";
    // The verdict reads the pressure as printed, not the unrounded 15.004.
    QTest::newRow("just above the limit, printed on it")
        << 20.004 << 5.0
        << "= 20.004 − 5 = 15.004 cwp\nRounded to 2 decimals: 15.00, shown as 15 cwp"
        << "Not above 15 cwp";
}

void MechanicsQuestionsTest::drivingPressure()
{
    QFETCH(double, pause);
    QFETCH(double, peep);
    QFETCH(QString, worked);
    QFETCH(QString, verdict);
    const WorkingSection section = DrivingPressureSection(pause, peep);
    QCOMPARE(workedLines(section, 2), worked);
    QVERIFY(QString::fromStdString(section.lines.at(section.lines.size() - 2))
                .startsWith(verdict + ","));
}

void MechanicsQuestionsTest::timeConstant_data()
{
    QTest::addColumn<double>("compliance"); // cc/cwp, as its field shows it
    QTest::addColumn<double>("resistance"); // cwp/l/s, likewise
    QTest::addColumn<QString>("worked");    // empty: no section
    QTest::newRow("a normal lung") << 100.0 << 2.0
                                   << "= 100 ÷ 1000 × 2 = 0.1 × 2 = 0.2 s\nRounded to 2 decimals: "
                                      "0.20, shown as 0.2 s\n3τ = 3 × 0.2 = 0.6 s\n3τ is the time "
                                      "to empty 95 % of the breath";
    // VT 220, PIP 25, PEEP 0, pause 20, flow 60, factor 0: CST 11 and RAW 5. In binary
    // 0.011 × 5 falls just below the half; by hand it is the half itself.
    QTest::newRow("a half, up to even")
        << 11.0 << 5.0
        << "= 11 ÷ 1000 × 5 = 0.011 × 5 = 0.055 s\n0.055 lies exactly halfway between 0.05 and "
           "0.06: rounding to 2 decimals takes a half to the even digit, 0.06 (as rounding halves "
           "away from zero, as taught at school, would too)\nRounded to 2 decimals: 0.06 s\n3τ = 3 "
           "× 0.06 = 0.18 s\n3τ is the time to empty 95 % of the breath";
    // VT 250, PIP 23.6, pause 20: CST 12.5, RAW 3.6.
    QTest::newRow("a half, down to even")
        << 12.5 << 3.6
        << "= 12.5 ÷ 1000 × 3.6 = 0.0125 × 3.6 = 0.045 s\n0.045 lies exactly halfway between 0.04 "
           "and 0.05: rounding to 2 decimals takes a half to the even digit, 0.04 (rounding "
           "halves away from zero, as taught at school, would give 0.05)\nRounded to 2 decimals: "
           "0.04 s\n3τ = 3 × 0.04 = 0.12 s\n3τ is the time to empty 95 % of the breath";
    // VT 210, PIP 30, pause 20: CST 10.5, RAW 10.
    QTest::newRow("a half, down to a tenth")
        << 10.5 << 10.0
        << "= 10.5 ÷ 1000 × 10 = 0.0105 × 10 = 0.105 s\n0.105 lies exactly halfway between 0.1 "
           "and 0.11: rounding to 2 decimals takes a half to the even digit, 0.1 (rounding halves "
           "away from zero, as taught at school, would give 0.11)\nRounded to 2 decimals: 0.10, "
           "shown as 0.1 s\n3τ = 3 × 0.1 = 0.3 s\n3τ is the time to empty 95 % of the breath";
    // Three of the τ printed, not of the unrounded one (3 × 0.1125 would give 0.34).
    QTest::newRow("3τ from the printed τ")
        << 37.5 << 3.0
        << "= 37.5 ÷ 1000 × 3 = 0.0375 × 3 = 0.1125 s\nRounded to 2 decimals: 0.11 s\n3τ = 3 × "
           "0.11 = 0.33 s\n3τ is the time to empty 95 % of the breath";
    QTest::newRow("a compliance under 1 cc/cwp")
        << 0.5 << 100.0
        << "= 0.5 ÷ 1000 × 100 = 0.0005 × 100 = 0.05 s\nRounded to 2 decimals: 0.05 s\n3τ = 3 × "
           "0.05 = 0.15 s\n3τ is the time to empty 95 % of the breath";
    QTest::newRow("a resistance below one")
        << 50.0 << 0.6
        << "= 50 ÷ 1000 × 0.6 = 0.05 × 0.6 = 0.03 s\nRounded to 2 decimals: 0.03 s\n3τ = 3 × "
           "0.03 = 0.09 s\n3τ is the time to empty 95 % of the breath";
    QTest::newRow("no compliance") << 0.0 << 10.0 << "";
    QTest::newRow("a negative resistance") << 50.0 << -2.0 << "";
    // A PIP equal to the pause pressure: no resistance, so no time constant to tell.
    QTest::newRow("no resistance") << 50.0 << 0.0 << "";
}

void MechanicsQuestionsTest::timeConstant()
{
    QFETCH(double, compliance);
    QFETCH(double, resistance);
    QFETCH(QString, worked);
    const auto section = TimeConstantSection(compliance, resistance);
    QCOMPARE(TimeConstantSeconds(compliance, resistance).has_value(), !worked.isEmpty());
    QCOMPARE(section.has_value(), !worked.isEmpty());
    if (section)
        QCOMPARE(workedLines(*section, 1), worked);
}

QTEST_APPLESS_MAIN(MechanicsQuestionsTest)
#include "tst_mechanics_questions.moc"
