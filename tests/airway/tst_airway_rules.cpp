// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Airway Mechanics arithmetic without its window: entries as read in, "value | the
// learner's last step [| computer]" or the failure out.
#include "airway/airway_rules.h"
#include "support/rules_table.h"

#include <QTest>

using namespace tamrel;
using namespace tamrel::airway;
using tamrel::testing::numbers;
using tamrel::testing::outcomeOf;

class AirwayRulesTest : public QObject {
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
    void formulas();
};

void AirwayRulesTest::rules_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("entries"); // VT factor PIP PEEP pause [flow]; or VE PaCO2 desired
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("static") << "static" << "500 3 30 5 25" << "21.25 | = 21.25 cc/cwp";
    QTest::newRow("dynamic") << "dynamic" << "500 3 30 5 25" << "17 | = 17 cc/cwp";
    QTest::newRow("dynamic, a tenth the computer cannot hold") << "dynamic" << "500 3 30.1 30 25" << "4996.99999999993 | = 4997 cc/cwp | computer";
    QTest::newRow("static, pause equal to PEEP") << "static" << "500 3 30 5 5" << "ZeroDivisor";
    QTest::newRow("dynamic, PIP equal to PEEP") << "dynamic" << "500 3 5 5 25" << "ZeroDivisor";
    QTest::newRow("volumes that cancel") << "static" << "0.3 0.1 3 0 1" << "-5.55111512312578E-17 | = 0 cc/cwp | computer | impossible";
    QTest::newRow("resistance") << "resistance" << "500 3 30 5 22 45" << "10.6666666666667 | = 10.6666666666667 cwp/l/s";
    QTest::newRow("resistance, no flow") << "resistance" << "500 3 30 5 22 0" << "ZeroDivisor";
    QTest::newRow("resistance, a flow too small to divide") << "resistance" << "500 3 30 5 22 1e-323" << "ZeroDivisor";
    QTest::newRow("conductance from the shown resistance") << "conductance" << "10.6666666666667" << "0.0937499999999997 | = 0.0937499999999997 l/s/cwp";
    QTest::newRow("conductance of 0") << "conductance" << "0" << "ZeroDivisor";
    // A tidal volume no adult has is named, and the result still worked.
    QTest::newRow("a tidal volume above any adult's") << "static" << "2001 0 30 5 25" << "100.05 | = 100.05 cc/cwp | impossible";
    QTest::newRow("the most an adult's can be") << "dynamic" << "2000 0 30 5 25" << "80 | = 80 cc/cwp";
    QTest::newRow("the least an adult's can be") << "static" << "100 0 30 5 25" << "5 | = 5 cc/cwp";
    QTest::newRow("a tidal volume below any adult's") << "dynamic" << "99 0 30 5 25" << "3.96 | = 3.96 cc/cwp | impossible";
    QTest::newRow("new VE") << "ventilation" << "10 50 40" << "12.5 | = 12.5";
    QTest::newRow("new VE, an exact half") << "ventilation" << "8.5 52 40" << "11.05 | = 11.05";
    QTest::newRow("new VE, desired 0") << "ventilation" << "8.5 52 0" << "ZeroDivisor";
    // clang-format on
}

void AirwayRulesTest::rules()
{
    QFETCH(QString, rule);
    QFETCH(QString, entries);
    QFETCH(QString, expected);
    const QList<double> in = numbers(entries);
    const auto lung = [&] { return Lung{in[0], in[1], in[2], in[3], in[4]}; };
    const std::function<Outcome()> runs[] = {
        [&] { return StaticCompliance(lung()); },
        [&] { return DynamicCompliance(lung()); },
        [&] { return AirwayResistance(lung(), in[5]); },
        [&] { return AirwayConductance(in[0]); },
        [&] { return MinuteVentilation(in[0], in[1], in[2]); },
    };
    const QStringList rules{"static", "dynamic", "resistance", "conductance", "ventilation"};
    QCOMPARE(outcomeOf(runs[rules.indexOf(rule)]), expected);
}

// The tooltips' formulas are the expressions the calculations compute.
void AirwayRulesTest::formulas()
{
    QCOMPARE(QString::fromStdString(LungMechanicsFormulas()),
             "Corrected volume = VT − tubing factor × (PIP − PEEP)\n"
             "Static compliance = corrected volume ÷ (pause pressure − PEEP)\n"
             "Dynamic compliance = corrected volume ÷ (PIP − PEEP)\n"
             "Airway resistance = (PIP − pause pressure) ÷ (flow ÷ 60)\n"
             "Airway conductance = 1 ÷ airway resistance\n"
             "Rounded to 1, 1, 2 and 3 decimals.");
    QCOMPARE(QString::fromStdString(NewMinuteVentilationFormula()),
             "New VE = current VE × (current PaCO2 ÷ desired PaCO2)");
}

QTEST_MAIN(AirwayRulesTest)
#include "tst_airway_rules.moc"
