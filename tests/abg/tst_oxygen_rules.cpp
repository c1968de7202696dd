// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The oxygen contents without their window: entries as read in, "value | the learner's
// last step [| computer]" or the failure out.
#include "abg/oxygen_rules.h"
#include "support/rules_table.h"

#include <QTest>

using namespace tamrel;
using namespace tamrel::oxygen;
using tamrel::testing::numbers;
using tamrel::testing::outcomeOf;

class OxygenRulesTest : public QObject {
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
    void endCapillarySaturation_data();
    void endCapillarySaturation();
    void formulas();
};

void OxygenRulesTest::rules_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("entries"); // Hb SaO2 PaO2; Hb SvO2 PvO2 CaO2; PAO2 Hb SvO2 PvO2 CaO2
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("CaO2") << "arterial" << "15 .97 95" << "19.782 | = 19.782 mL O2 per dL";
    QTest::newRow("CaO2, Hb × saturation first") << "arterial" << "12 .9 60" << "14.652 | = 14.652 mL O2 per dL";
    // A PaO2 above the alveolar PO2 of pure oxygen at sea level, 713 mmHg at the least PaCO2.
    QTest::newRow("CaO2, a PaO2 above any blood's") << "arterial" << "15 1 9999" << "50.097 | = 50.097 mL O2 per dL | impossible";
    QTest::newRow("CaO2, the most a PaO2 can be") << "arterial" << "15 1 713" << "22.239 | = 22.239 mL O2 per dL";
    QTest::newRow("C(a-v)O2") << "difference" << "15 .75 40 19.8" << "4.605 | = 4.605 mL O2 per dL";
    QTest::newRow("C(a-v)O2 of contents that print alike") << "difference" << "10 1 100 13.7" << "-1.77635683940025E-15 | = 0 mL O2 per dL | computer";
    QTest::newRow("shunt") << "shunt" << "100 15 .75 40 19.8" << "4.12242348532168 | = 4.12242348532167 % | computer";
    QTest::newRow("shunt, equal contents") << "shunt" << "140 5 .99 140 7" << "ZeroDivisor";
    QTest::newRow("shunt, a divisor of 0 by hand") << "shunt" << "140 5 .75 676 7" << "-5.9672695062659E+15 | = 5.3 ÷ 0 % | computer";
    // clang-format on
}

void OxygenRulesTest::rules()
{
    QFETCH(QString, rule);
    QFETCH(QString, entries);
    QFETCH(QString, expected);
    const QList<double> in = numbers(entries);
    const std::function<Outcome()> runs[] = {
        [&] { return ArterialOxygen(in[0], in[1], in[2], Working("mL O2 per dL")); },
        [&] {
            return ArterialVenousDifference(in[0], in[1], in[2], in[3], Working("mL O2 per dL"));
        },
        [&] { return ShuntFraction(in[0], in[1], in[2], in[3], in[4], Working("%")); },
    };
    const QStringList rules{"arterial", "difference", "shunt"};
    QCOMPARE(outcomeOf(runs[rules.indexOf(rule)]), expected);
}

void OxygenRulesTest::endCapillarySaturation_data()
{
    QTest::addColumn<double>("alveolar");
    QTest::addColumn<double>("saturation");
    QTest::newRow("above 150") << 150.1 << 1.0;
    QTest::newRow("150 itself") << 150.0 << 0.99;
    QTest::newRow("above 125") << 125.1 << 0.99;
    QTest::newRow("125 itself") << 125.0 << 0.98;
    QTest::newRow("low") << 40.0 << 0.98;
}

void OxygenRulesTest::endCapillarySaturation()
{
    QFETCH(double, alveolar);
    QFETCH(double, saturation);
    QCOMPARE(EndCapillarySaturation(alveolar), saturation);
}

// The tooltips' formulas are the expressions the calculations compute, in their order.
void OxygenRulesTest::formulas()
{
    QCOMPARE(QString::fromStdString(ArterialContentFormula()),
             "CaO2 = Hb × SaO2 × 1.34 + 0.003 × PaO2");
    QCOMPARE(QString::fromStdString(ContentFormula("CvO2", "SvO2", "PvO2")),
             "CvO2 = Hb × 1.34 × SvO2 + 0.003 × PvO2");
    QCOMPARE(QString::fromStdString(ShuntFormula()),
             "%Shunt = 100 × (CcO2 − CaO2) ÷ (CcO2 − CvO2)");
    QCOMPARE(QString::fromStdString(EndCapillaryRule()),
             "1 for an alveolar PO2 above 150, 0.99 above 125, else 0.98");
}

QTEST_MAIN(OxygenRulesTest)
#include "tst_oxygen_rules.moc"
