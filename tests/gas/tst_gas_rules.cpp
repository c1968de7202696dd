// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Gas Physics arithmetic without its window: entries as read in, "value | the
// learner's last step [| computer]" or the failure out.
#include "gas/gas_rules.h"
#include "support/rules_table.h"

#include <QTest>

using namespace tamrel;
using namespace tamrel::gas;
using tamrel::testing::numbers;
using tamrel::testing::outcomeOf;

class GasRulesTest : public QObject {
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
    void formulas();
    void hoursText_data();
    void hoursText();
    void tankHoursInWords_data();
    void tankHoursInWords();
};

void GasRulesTest::rules_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("E-Tank 2000 psi at 2") << "tank" << "0 2000 2" << "4.66666666666667 | = 4.66666666666667 hours";
    // More pressure than a full cylinder holds is named, and the hours still worked.
    QTest::newRow("H-Tank, beyond rounding") << "tank" << "1 9999 .01" << "52328.1 | = 52328.1 hours | impossible";
    QTest::newRow("E-Tank above a full cylinder") << "tank" << "0 9999 10" << "4.6662 | = 4.6662 hours | impossible";
    QTest::newRow("E-Tank full") << "tank" << "0 2200 10" << "1.02666666666667 | = 1.02666666666667 hours";
    QTest::newRow("a flow of 0") << "tank" << "0 2000 0" << "ZeroDivisor";
    QTest::newRow("0 by 0") << "tank" << "1 0 0" << "ZeroDivisor";
    QTest::newRow("35% mask at 2") << "flow" << "4 2" << "12 | = 12 L/min";
    QTest::newRow("90% mask at 3") << "flow" << "10 3" << "3.435 | = 3.435 L/min";
    QTest::newRow("blend 2 and 8") << "blend" << "2 8" << "0.3672 | = 0.3672";
    QTest::newRow("blend in single precision") << "blend" << "0.1 0.2" << "0.472666654927863 | = 0.472666666666667 | computer";
    QTest::newRow("blend below the half in single precision") << "blend" << ".02 .05" << "0.434999993986317 | = 0.435 | computer";
    QTest::newRow("blend 1E-05 and 1") << "blend" << "1e-5 1" << "0.209007907082282 | = 0.209007909920901 | computer";
    QTest::newRow("a blend summing to 0") << "blend" << "5 -5" << "ZeroDivisor";
    QTest::newRow("a flow beyond single precision") << "blend" << "1e39 1" << "TypeMismatch";
    QTest::newRow("room air at sea level") << "alveolar" << "760 .21 40" << "101.83 | = 101.83 mmHg";
    QTest::newRow("an exact half by hand") << "alveolar" << "760 .24 53" << "108.05 | = 108.05 mmHg";
    QTest::newRow("just below the half for the computer") << "alveolar" << "504 .24 87" << "6.14999999999999 | = 6.15 mmHg | computer";
    QTest::newRow("a gradient the computer cannot hold") << "gradient" << "101.8 101" << "0.799999999999997 | = 0.8 mmHg | computer";
    QTest::newRow("a gradient it can") << "gradient" << "101.8 90" << "11.8 | = 11.8 mmHg";
    // clang-format on
}

void GasRulesTest::rules()
{
    QFETCH(QString, rule);
    QFETCH(QString, entries);
    QFETCH(QString, expected);
    const QList<double> in = numbers(entries);
    const QStringList texts = entries.split(' ');
    const std::function<Outcome()> runs[] = {
        [&] { return TankDuration(int(in[0]), in[1], in[2]); },
        [&] { return MaskTotalFlow(int(in[0]), in[1]); },
        [&] { return BlendedFiO2(texts[0].toStdString(), texts[1].toStdString()); },
        [&] { return AlveolarOxygen(in[0], in[1], in[2], Working("mmHg")); },
        [&] { return AlveolarArterialGradient(in[0], in[1]); },
    };
    const QStringList rules{"tank", "flow", "blend", "alveolar", "gradient"};
    QCOMPARE(outcomeOf(runs[rules.indexOf(rule)]), expected);
}

// The tooltips' formulas are the expressions the calculations compute.
void GasRulesTest::formulas()
{
    QCOMPARE(QString::fromStdString(TankHoursFormula()), "Hours = tank factor × PSI ÷ (flow × 60)");
    QCOMPARE(QString::fromStdString(TotalFlowFormula()),
             "Total flow = O2 flow + O2 flow × entrainment ratio");
    QCOMPARE(QString::fromStdString(BlendFiO2Formula()),
             "FiO2 = (O2 flow + 0.209 × air flow) ÷ (O2 flow + air flow)");
    QCOMPARE(QString::fromStdString(AlveolarPO2Formula()),
             "PAO2 = (PB − 47) × FiO2 − PaCO2 × (FiO2 + (1 − FiO2) ÷ 0.8)");
    QCOMPARE(QString::fromStdString(AaGradientFormula()), "A-a gradient = PAO2 − PaO2");
}

// The tank's note on the learner's hours: each rounding by the results' rule, and named.
void GasRulesTest::hoursText_data()
{
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("text");
    // E-Tank, 2000 psi at 15 L/min.
    QTest::newRow("under two hours") << "0.622222222222222"
                                     << "0.62 hours, to 2 decimals: about 37 minutes, to the "
                                        "nearest minute";
    QTest::newRow("minutes") << "0.155555555555556"
                             << "0.16 hours, to 2 decimals: about 9 minutes, to the nearest minute";
    QTest::newRow("halves to even") << "0.125"
                                    << "0.12 hours, to 2 decimals: about 8 minutes, to the "
                                       "nearest minute";
    // E-Tank, 1 psi at 9999 L/min: a real duration, too short to count in minutes.
    QTest::newRow("under a minute") << "4.66713338000467E-07"
                                    << "under a minute";
    QTest::newRow("none") << "0"
                          << "0 hours";
    QTest::newRow("two hours or more") << "51281.4333333333"
                                       << "51281.4 hours, to 1 decimal";
    QTest::newRow("negative") << "-2.33333333333333"
                              << "-2.3 hours, to 1 decimal";
}

void GasRulesTest::hoursText()
{
    QFETCH(QString, hours);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(HoursText(*Decimal::fromText(hours.toStdString()))), text);
}

// Under two hours, the tank's working says the hours again in words; from two hours on it
// says nothing more.
void GasRulesTest::tankHoursInWords_data()
{
    QTest::addColumn<QString>("entries"); // tank psi flow
    QTest::addColumn<QString>("said");    // empty: no such line
    QTest::newRow("E-Tank, 2000 psi at 15") << "0 2000 15"
                                            << "That is 0.62 hours, to 2 decimals: about 37 "
                                               "minutes, to the nearest minute";
    // 0.28 × 1500 ÷ (3.5 × 60) = 2.
    QTest::newRow("exactly two hours") << "0 1500 3.5"
                                       << "";
    QTest::newRow("an empty tank") << "0 0 5"
                                   << "That is 0 hours";
}

void GasRulesTest::tankHoursInWords()
{
    QFETCH(QString, entries);
    QFETCH(QString, said);
    const QList<double> in = numbers(entries);
    const Outcome outcome = TankDuration(int(in[0]), in[1], in[2]);
    QStringList lines;
    for (const WorkingLine& line : outcome.working.lines())
        if (line.kind == LineKind::Prose && line.text.rfind("That is ", 0) == 0)
            lines << QString::fromStdString(line.text);
    QCOMPARE(lines, said.isEmpty() ? QStringList() : QStringList{said});
}

QTEST_MAIN(GasRulesTest)
#include "tst_gas_rules.moc"
