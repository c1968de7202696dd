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
    QTest::newRow("room air") << 95.0 << 0.21 << 95 / 0.21;
    QTest::newRow("on oxygen") << 80.0 << 0.4 << 200.0;
    QTest::newRow("on pure oxygen") << 300.0 << 1.0 << 300.0;
    QTest::newRow("an FiO2 of 0") << 95.0 << 0.0 << std::nan("");
    QTest::newRow("an FiO2 above 1") << 95.0 << 1.5 << std::nan("");
}

void GasQuestionsTest::ratio()
{
    QFETCH(double, pao2);
    QFETCH(double, fio2);
    QFETCH(double, ratio);
    const auto computed = PaO2OverFiO2(pao2, fio2);
    const auto section = PaO2OverFiO2Section(pao2, fio2);
    QCOMPARE(computed.has_value(), !std::isnan(ratio));
    QCOMPARE(section.has_value(), !std::isnan(ratio));
    if (!computed)
        return;
    QCOMPARE(*computed, ratio);
    // The Berlin caveat goes with every ratio.
    QVERIFY(QString::fromStdString(section->lines.back()).contains("PEEP or CPAP of at least 5"));
}

QTEST_APPLESS_MAIN(GasQuestionsTest)
#include "tst_gas_questions.moc"
