// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The PaO2/FiO2 ratio beside the A-a gradient, on its own.
#include "gas/gas_questions.h"

#include <QTest>
#include <cmath>

using namespace tamrel;

class GasQuestionsTest : public QObject {
    Q_OBJECT
private slots:
    void ratio_data();
    void ratio();
};

void GasQuestionsTest::ratio_data()
{
    QTest::addColumn<double>("pao2");
    QTest::addColumn<double>("fio2");
    QTest::addColumn<double>("ratio"); // NaN: left out
    // By hand, in exact decimals, rounded by the results' rule.
    QTest::addColumn<QString>("worked");
    QTest::newRow("room air") << 95.0 << 0.21 << 95 / 0.21
                              << "= 95 ÷ 0.21 = 452.380952380952 mmHg\nRounded to a whole "
                                 "number: 452 mmHg";
    QTest::newRow("on oxygen") << 80.0 << 0.4 << 200.0
                               << "= 80 ÷ 0.4 = 200 mmHg\nRounded to a whole number: 200 mmHg";
    QTest::newRow("on pure oxygen")
        << 300.0 << 1.0 << 300.0 << "= 300 ÷ 1 = 300 mmHg\nRounded to a whole number: 300 mmHg";
    // In binary 49 ÷ 0.56 falls just below the half and rounded down to 87.
    QTest::newRow("a half, up to even")
        << 49.0 << 0.56 << 49 / 0.56
        << "= 49 ÷ 0.56 = 87.5 mmHg\n87.5 lies exactly halfway between 87 and 88: rounding to a "
           "whole number takes a half to the even digit, 88 (as rounding halves away from zero, "
           "as taught at school, would too)\nRounded to a whole number: 88 mmHg";
    QTest::newRow("a half, down to even")
        << 53.0 << 0.4 << 53 / 0.4
        << "= 53 ÷ 0.4 = 132.5 mmHg\n132.5 lies exactly halfway between 132 and 133: rounding to "
           "a whole number takes a half to the even digit, 132 (rounding halves away from zero, "
           "as taught at school, would give 133)\nRounded to a whole number: 132 mmHg";
    QTest::newRow("an FiO2 of 0") << 95.0 << 0.0 << std::nan("") << "";
    QTest::newRow("an FiO2 above 1") << 95.0 << 1.5 << std::nan("") << "";
}

void GasQuestionsTest::ratio()
{
    QFETCH(double, pao2);
    QFETCH(double, fio2);
    QFETCH(double, ratio);
    QFETCH(QString, worked);
    const auto computed = PaO2OverFiO2(pao2, fio2);
    const auto section = PaO2OverFiO2Section(pao2, fio2);
    QCOMPARE(computed.has_value(), !std::isnan(ratio));
    QCOMPARE(section.has_value(), !std::isnan(ratio));
    if (!computed)
        return;
    QCOMPARE(*computed, ratio);
    QStringList lines;
    for (std::size_t i = 1; i + 1 < section->lines.size(); ++i)
        lines << QString::fromStdString(section->lines[i]);
    QCOMPARE(lines.join('\n'), worked);
    // The Berlin caveat goes with every ratio.
    QVERIFY(QString::fromStdString(section->lines.back()).contains("PEEP or CPAP of at least 5"));
}

QTEST_APPLESS_MAIN(GasQuestionsTest)
#include "tst_gas_questions.moc"
