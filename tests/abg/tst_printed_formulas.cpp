// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The acid-base rules and the oxygen curve print their formula, their filled-in line and
// their "=" lines from the expression that computes them: each rule's lines, at values that
// need a band's edges or a rounding's halfway line.
#include "abg/acid_base.h"
#include "abg/compensation.h"
#include "abg/oxygen_questions.h"

#include <QTest>

using namespace tamrel;

namespace {

enum Rule { Winters, Alkalosis, AcuteAcidosis, ChronicAlkalosis, Henderson, Severinghaus };

// The rule at the entries, its entries named as the working names them.
Expr ruleAt(Rule rule, double a, double b)
{
    switch (rule) {
    case Winters:
        return WintersPaCO2(Expr::named("HCO3", a));
    case Alkalosis:
        return AlkalosisPaCO2(Expr::named("HCO3", a));
    case AcuteAcidosis:
        return RespiratoryHCO3(true, Expr::named("PaCO2", a),
                               Expr::named("rise", kAcuteAcidosisRise));
    case ChronicAlkalosis:
        return RespiratoryHCO3(false, Expr::named("PaCO2", a),
                               Expr::named("fall", kChronicAlkalosisFall));
    case Henderson:
        return HendersonHasselbalch(Expr::named("PaCO2", a), Expr::named("HCO3", b));
    case Severinghaus:
        return SeveringhausCurve(Expr::named("P", a));
    }
    return 0;
}

} // namespace

class PrintedFormulasTest : public QObject {
    Q_OBJECT
private slots:
    void linesOfEachRule_data();
    void linesOfEachRule();
    void checkAndSectionPrintTheHalf();
};

void PrintedFormulasTest::linesOfEachRule_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("lines"); // the filled-in line and steps, then the value lines
    // clang-format off
    QTest::newRow("Winter's formula") << int(Winters) << 12.6 << 0.0 << "1.5 × HCO3 + 8 ± 2" << "= 1.5 × 12.6 + 8 ± 2 = 18.9 + 8 ± 2 = 26.9 ± 2 = 24.9 to 28.9";
    QTest::newRow("Winter's formula on a half") << int(Winters) << 15.0 << 0.0 << "1.5 × HCO3 + 8 ± 2" << "= 1.5 × 15 + 8 ± 2 = 22.5 + 8 ± 2 = 30.5 ± 2 = 28.5 to 32.5";
    QTest::newRow("the alkalosis rule") << int(Alkalosis) << 34.0 << 0.0 << "0.7 × HCO3 + 20 ± 5" << "= 0.7 × 34 + 20 ± 5 = 23.8 + 20 ± 5 = 43.8 ± 5 = 38.8 to 48.8";
    QTest::newRow("acute respiratory acidosis") << int(AcuteAcidosis) << 46.0 << 0.0 << "24 + rise × (PaCO2 − 40) ÷ 10 ± 2" << "= 24 + 1 × (46 − 40) ÷ 10 ± 2 = 24 + 1 × 6 ÷ 10 ± 2 = 24 + 6 ÷ 10 ± 2 = 24 + 0.6 ± 2 = 24.6 ± 2 = 22.6 to 26.6";
    QTest::newRow("chronic respiratory alkalosis") << int(ChronicAlkalosis) << 25.0 << 0.0 << "24 − fall × (40 − PaCO2) ÷ 10 ± 2" << "= 24 − 5 × (40 − 25) ÷ 10 ± 2 = 24 − 5 × 15 ÷ 10 ± 2 = 24 − 75 ÷ 10 ± 2 = 24 − 7.5 ± 2 = 16.5 ± 2 = 14.5 to 18.5";
    QTest::newRow("Henderson-Hasselbalch") << int(Henderson) << 40.0 << 24.0 << "6.1 + log10(HCO3 ÷ (0.03 × PaCO2))" << "= 6.1 + log10(24 ÷ (0.03 × 40)) = 6.1 + log10(24 ÷ 1.2) = 6.1 + log10(20) = 6.1 + 1.30102999566398 = 7.40102999566398|Rounded to 2 decimals: 7.40";
    QTest::newRow("Henderson-Hasselbalch on a half, down to even") << int(Henderson) << 100.0 << 48.0973617207008 << "6.1 + log10(HCO3 ÷ (0.03 × PaCO2))" << "= 6.1 + log10(48.0973617207008 ÷ (0.03 × 100)) = 6.1 + log10(48.0973617207008 ÷ 3) = 6.1 + log10(16.0324539069003) = 6.1 + 1.205 = 7.305|7.305 lies exactly halfway between 7.3 and 7.31: rounding to 2 decimals takes a half to the even digit, 7.3 (rounding halves away from zero, as taught at school, would give 7.31)|Rounded to 2 decimals: 7.30";
    QTest::newRow("Henderson-Hasselbalch on a half, up to even") << int(Henderson) << 100.0 << 61.9614046743152 << "6.1 + log10(HCO3 ÷ (0.03 × PaCO2))" << "= 6.1 + log10(61.9614046743152 ÷ (0.03 × 100)) = 6.1 + log10(61.9614046743152 ÷ 3) = 6.1 + log10(20.6538015581051) = 6.1 + 1.315 = 7.415|7.415 lies exactly halfway between 7.41 and 7.42: rounding to 2 decimals takes a half to the even digit, 7.42 (as rounding halves away from zero, as taught at school, would too)|Rounded to 2 decimals: 7.42";
    QTest::newRow("the Severinghaus curve") << int(Severinghaus) << 60.0 << 0.0 << "1 ÷ (23400 ÷ (P³ + 150 × P) + 1)" << "= 1 ÷ (23400 ÷ (60³ + 150 × 60) + 1) = 1 ÷ (23400 ÷ (216000 + 9000) + 1) = 1 ÷ (23400 ÷ 225000 + 1) = 1 ÷ (0.104 + 1) = 1 ÷ 1.104 = 0.905797101449275|Rounded to 3 decimals: 0.906";
    QTest::newRow("the Severinghaus curve on a half") << int(Severinghaus) << 7.54105726295182 << 0.0 << "1 ÷ (23400 ÷ (P³ + 150 × P) + 1)" << "= 1 ÷ (23400 ÷ (7.54105726295182³ + 150 × 7.54105726295182) + 1) = 1 ÷ (23400 ÷ (428.841410557225 + 1131.15858944277) + 1) = 1 ÷ (23400 ÷ 1560 + 1) = 1 ÷ (15 + 1) = 1 ÷ 16 = 0.0625|0.0625 lies exactly halfway between 0.062 and 0.063: rounding to 3 decimals takes a half to the even digit, 0.062 (rounding halves away from zero, as taught at school, would give 0.063)|Rounded to 3 decimals: 0.062";
    // clang-format on
}

void PrintedFormulasTest::linesOfEachRule()
{
    QFETCH(int, rule);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(QString, formula);
    QFETCH(QString, lines);
    const Expr expression = ruleAt(Rule(rule), a, b);
    QCOMPARE(QString::fromStdString(expression.formula()), formula);
    QStringList printed;
    if (rule == Henderson || rule == Severinghaus) {
        const int decimals = rule == Henderson ? kPHDecimals : kSaturationDecimals;
        const Zeros zeros = rule == Henderson ? Zeros::Kept : Zeros::Dropped;
        for (const std::string& line : WorkedAnswer(expression, decimals, "", zeros).lines)
            printed << QString::fromStdString(line);
    } else {
        QString line = "= " + QString::fromStdString(expression.filled());
        for (const std::string& step : expression.work().steps)
            line += " " + QString::fromStdString(step);
        printed << line;
    }
    QCOMPARE(printed.join('|'), lines);
}

// Where the rules meet the working: the half said in the consistency check and in the
// saturation's section, the band's edges in the compensation's lines.
void PrintedFormulasTest::checkAndSectionPrintTheHalf()
{
    const Consistency check = CheckConsistency(7.3, 100, 48.0973617207008);
    QStringList lines;
    for (const WorkingLine& line : check.lines)
        lines << QString::fromStdString(line.text);
    QVERIFY2(lines.contains("7.305 lies exactly halfway between 7.3 and 7.31: rounding to 2 "
                            "decimals takes a half to the even digit, 7.3 (rounding halves away "
                            "from zero, as taught at school, would give 7.31)"),
             qPrintable(lines.join('\n')));
    QVERIFY(check.fits);
    QCOMPARE(QString::fromStdString(HendersonHasselbalchText(100, 48.0973617207008)), "7.30");

    const auto section = SaturationSection(7.54105726295182, 0.05, nullptr);
    QVERIFY(section);
    QStringList saturation;
    for (const std::string& line : section->lines)
        saturation << QString::fromStdString(line);
    QVERIFY2(saturation.contains("Rounded to 3 decimals: 0.062"),
             qPrintable(saturation.join('\n')));

    Working working;
    ExpectedCompensation(AcidBaseClass::PartlyCompensatedMetabolicAcidosis, 30, 15, working);
    QStringList compensation;
    for (const WorkingLine& line : working.lines())
        compensation << QString::fromStdString(line.text);
    QVERIFY2(compensation.contains("With 2 mmHg either side: 30.5 ± 2 = 28.5 to 32.5 mmHg"),
             qPrintable(compensation.join('\n')));
}

QTEST_GUILESS_MAIN(PrintedFormulasTest)
#include "tst_printed_formulas.moc"
