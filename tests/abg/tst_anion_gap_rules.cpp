// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The electrolytes without their window: entries in, "value | the learner's last step
// [| computer]" out; the ratio's bands at their edges; entries outside a body's range; and
// the standard base excess against the formula worked by hand.
#include "abg/acid_base.h"
#include "abg/anion_gap_practice.h"
#include "abg/anion_gap_rules.h"
#include "abg/base_excess.h"
#include "support/rules_table.h"

#include <QTest>
#include <cmath>

using namespace tamrel;
using namespace tamrel::anion_gap;
using tamrel::testing::numbers;
using tamrel::testing::outcomeOf;

namespace {

QString joined(const Working& working)
{
    QStringList lines;
    for (const WorkingLine& line : working.lines())
        lines << QString::fromStdString(line.text);
    return lines.join('\n');
}

} // namespace

class AnionGapRulesTest : public QObject {
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
    void ratioAtTheNormalHCO3();
    void ratioBands_data();
    void ratioBands();
    void outsideTheBody_data();
    void outsideTheBody();
    void formulas();
    void usualGapNote();
    void standardBaseExcess_data();
    void standardBaseExcess();
    void roundedConstantsStayClose();
    void bostonAndCopenhagen_data();
    void bostonAndCopenhagen();
    void usualGapNoteWithAndWithoutK_data();
    void usualGapNoteWithAndWithoutK();
    void baseExcessWorkedAndPlaced_data();
    void baseExcessWorkedAndPlaced();
    void practiceEntriesAsTheLaboratoryGivesThem();
};

void AnionGapRulesTest::rules_data()
{
    QTest::addColumn<QString>("rule");
    // gap: Na Cl HCO3 [K]; corrected: gap albumin unit (0 g/dL, 1 g/L); delta: gap withK;
    // ratio: gap withK HCO3
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("gap") << "gap" << "140 104 24" << "12 | = 12 mmol/L";
    QTest::newRow("gap, high") << "gap" << "137 100 12" << "25 | = 25 mmol/L";
    QTest::newRow("gap with K") << "gap" << "140 104 24 4" << "16 | = 16 mmol/L";
    QTest::newRow("gap with K and decimals") << "gap" << "138.5 101.2 14.6 4.3" << "27 | = 27 mmol/L";
    QTest::newRow("gap, decimals that add up") << "gap" << "140.1 100.2 20.3" << "19.6 | = 19.6 mmol/L";
    QTest::newRow("gap, a difference the computer holds apart") << "gap" << "135.9 104.1 22.2" << "9.60000000000001 | = 9.6 mmol/L | computer";
    QTest::newRow("corrected, g/dL") << "corrected" << "12 2 0" << "17 | = 17 mmol/L";
    QTest::newRow("corrected, g/L") << "corrected" << "12 20 1" << "17 | = 17 mmol/L";
    QTest::newRow("corrected, normal albumin") << "corrected" << "12 4 0" << "12 | = 12 mmol/L";
    QTest::newRow("corrected, high albumin") << "corrected" << "12 4.4 0" << "11 | = 11 mmol/L";
    QTest::newRow("corrected, to a quarter") << "corrected" << "10 1.5 0" << "16.25 | = 16.25 mmol/L";
    QTest::newRow("corrected, g/L with a decimal") << "corrected" << "9.5 25 1" << "13.25 | = 13.25 mmol/L";
    QTest::newRow("delta gap") << "delta" << "20 0" << "8 | = 8 mmol/L";
    QTest::newRow("delta gap with K") << "delta" << "20 1" << "4 | = 4 mmol/L";
    QTest::newRow("delta gap, below normal") << "delta" << "9 0" << "-3 | = -3 mmol/L";
    QTest::newRow("ratio, pure") << "ratio" << "24 0 12" << "1 | = 1";
    QTest::newRow("ratio, mixed") << "ratio" << "18 0 12" << "0.5 | = 0.5";
    QTest::newRow("ratio, with K") << "ratio" << "28 1 16" << "1.5 | = 1.5";
    QTest::newRow("ratio, HCO3 above 24") << "ratio" << "20 0 28" << "-2 | = -2";
    QTest::newRow("ratio, a third") << "ratio" << "14 0 18" << "0.333333333333333 | = 0.333333333333333";
    // clang-format on
}

void AnionGapRulesTest::rules()
{
    QFETCH(QString, rule);
    QFETCH(QString, entries);
    QFETCH(QString, expected);
    const QList<double> in = numbers(entries);
    const std::function<Outcome()> runs[] = {
        [&] {
            Entries typed{in[0], in[1], in[2], {}, {}, AlbuminUnit::GramsPerDecilitre};
            if (in.size() > 3)
                typed.k = in[3];
            return AnionGap(typed, Working(kUnit));
        },
        [&] {
            return AlbuminCorrectedGap(in[0], in[1],
                                       in[2] == 1 ? AlbuminUnit::GramsPerLitre
                                                  : AlbuminUnit::GramsPerDecilitre,
                                       Working(kUnit));
        },
        [&] { return DeltaGapOf(in[0], false, in[1] == 1, Working(kUnit)); },
        [&] {
            const Ratio ratio = DeltaRatioOf(in[0], false, in[1] == 1, in[2], Working());
            return Outcome{ratio.value.value_or(0), ratio.working};
        },
    };
    const QStringList rules{"gap", "corrected", "delta", "ratio"};
    QCOMPARE(outcomeOf(runs[rules.indexOf(rule)]), expected);
}

// HCO3 24 divides by 0: no ratio and no failure, and the working says why.
void AnionGapRulesTest::ratioAtTheNormalHCO3()
{
    const Ratio ratio = DeltaRatioOf(20, true, false, 24, Working());
    QVERIFY(!ratio.value);
    const QString lines = joined(ratio.working);
    QVERIFY2(lines.contains("Delta ratio = (gap − normal gap) ÷ (24 − HCO3)\n"), qPrintable(lines));
    QVERIFY2(lines.contains("\n= (20 − 12) ÷ (24 − 24)\n"), qPrintable(lines));
    QVERIFY2(lines.contains("HCO3 24 is the normal 24 itself: the divisor 24 − 24 is 0, so there "
                            "is no ratio"),
             qPrintable(lines));
    QCOMPARE(ReadRatio(std::nullopt, 20, false, 24), Reading::HCO3NotLow);
}

void AnionGapRulesTest::ratioBands_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("gap");
    QTest::addColumn<bool>("withK");
    QTest::addColumn<double>("hco3");
    QTest::addColumn<QString>("words");
    const QString mixed = "A normal-gap acidosis as well";
    const QString pure = "A pure high-gap acidosis";
    const QString alkalosis = "A metabolic alkalosis or a chronic respiratory acidosis as well";
    QTest::newRow("0.39") << 0.39 << 20.0 << false << 12.0 << mixed;
    QTest::newRow("0.99") << 0.99 << 20.0 << false << 12.0 << mixed;
    QTest::newRow("1, the lower edge") << 1.0 << 20.0 << false << 12.0 << pure;
    QTest::newRow("2, the upper edge") << 2.0 << 20.0 << false << 12.0 << pure;
    QTest::newRow("2.01") << 2.01 << 20.0 << false << 12.0 << alkalosis;
    QTest::newRow("gap 16, its usual top")
        << 1.5 << 16.0 << false << 12.0 << "Gap not raised: no ratio to read";
    QTest::newRow("gap 16.1") << 1.5 << 16.1 << false << 12.0 << pure;
    QTest::newRow("gap 20 with K, its usual top")
        << 1.5 << 20.0 << true << 12.0 << "Gap not raised: no ratio to read";
    QTest::newRow("HCO3 23.9") << 1.5 << 20.0 << false << 23.9 << pure;
    QTest::newRow("HCO3 24") << 1.5 << 20.0 << false << 24.0
                             << "HCO3 not below 24: no ratio to read";
}

void AnionGapRulesTest::ratioBands()
{
    QFETCH(double, ratio);
    QFETCH(double, gap);
    QFETCH(bool, withK);
    QFETCH(double, hco3);
    QFETCH(QString, words);
    const Words read = RatioWords(ratio, gap, withK, hco3, Working());
    QCOMPARE(QString::fromStdString(read.text), words);
    QVERIFY(joined(read.working).endsWith("Shown: " + words));
}

void AnionGapRulesTest::outsideTheBody_data()
{
    QTest::addColumn<QString>("entries"); // Na Cl HCO3 K albumin unit (0 g/dL, 1 g/L); -1: none
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("line"); // one line of the check, or empty for none
    QTest::newRow("all within") << "140 104 24 4 4 0"
                                << ""
                                << "";
    // Each bound is within: a value on it is no warning.
    QTest::newRow("all on their lowest") << "100 60 2 1.5 0.5 0"
                                         << ""
                                         << "";
    QTest::newRow("all on their highest") << "180 140 60 9 7 0"
                                          << ""
                                          << "";
    QTest::newRow("Na typed short") << "14 104 24 -1 -1 0"
                                    << "Na 14 mmol/L"
                                    << "Na 14 mmol/L lies below 100 mmol/L";
    QTest::newRow("Cl high") << "140 150 24 -1 -1 0"
                             << "Cl 150 mmol/L"
                             << "Cl 150 mmol/L lies above 140 mmol/L";
    QTest::newRow("K high") << "140 104 24 45 -1 0"
                            << "K 45 mmol/L"
                            << "K 45 mmol/L lies above 9 mmol/L";
    QTest::newRow("HCO3 of 0") << "140 104 0 -1 -1 0"
                               << "HCO3 0 mmol/L"
                               << "HCO3 0 mmol/L lies below 2 mmol/L";
    QTest::newRow("albumin in g/L, chosen g/dL")
        << "140 104 24 -1 40 0"
        << "albumin 40 g/dL"
        << "Albumin 40 g/dL lies above 7 g/dL: if it was typed in g/L, choose g/L beside it";
    QTest::newRow("albumin in g/dL, chosen g/L")
        << "140 104 24 -1 3.5 1"
        << "albumin 3.5 g/L"
        << "Albumin 3.5 g/L lies below 5 g/L: if it was typed in g/dL, choose g/dL beside it";
    QTest::newRow("albumin beyond both") << "140 104 24 -1 900 0"
                                         << "albumin 900 g/dL"
                                         << "Albumin 900 g/dL lies above 7 g/dL";
    QTest::newRow("two at once") << "14 104 24 -1 40 0"
                                 << "Na 14 mmol/L, albumin 40 g/dL"
                                 << "Na 14 mmol/L lies below 100 mmol/L";
}

void AnionGapRulesTest::outsideTheBody()
{
    QFETCH(QString, entries);
    QFETCH(QString, warning);
    QFETCH(QString, line);
    const QList<double> in = numbers(entries);
    Entries typed{in[0], in[1], in[2], {}, {}, AlbuminUnit::GramsPerDecilitre};
    if (in[3] >= 0)
        typed.k = in[3];
    if (in[4] >= 0)
        typed.albumin = in[4];
    if (in[5] == 1)
        typed.unit = AlbuminUnit::GramsPerLitre;
    std::string warned = "old";
    const std::vector<WorkingLine> lines = BoundChecks(typed, &warned);
    QCOMPARE(QString::fromStdString(warned), warning);
    QCOMPARE(lines.empty(), line.isEmpty());
    QStringList texts;
    for (const WorkingLine& each : lines) {
        QCOMPARE(each.kind, LineKind::Check);
        texts << QString::fromStdString(each.text);
    }
    if (!line.isEmpty())
        QVERIFY2(texts.contains(line), qPrintable(texts.join('\n')));
}

// The tooltips' formulas are the expressions the calculations compute.
void AnionGapRulesTest::formulas()
{
    QCOMPARE(QString::fromStdString(GapFormula(false)), "Anion gap = Na − (Cl + HCO3)");
    QCOMPARE(QString::fromStdString(GapFormula(true)), "Anion gap = Na + K − (Cl + HCO3)");
    QCOMPARE(QString::fromStdString(CorrectedGapFormula()),
             "Corrected gap = gap + 2.5 × (4 − albumin)");
    QCOMPARE(QString::fromStdString(DeltaGapFormula()), "Delta gap = gap − normal gap");
    QCOMPARE(QString::fromStdString(DeltaRatioFormula()),
             "Delta ratio = (gap − normal gap) ÷ (24 − HCO3)");
    QCOMPARE(QString::fromStdString(
                 StandardBaseExcess(Expr::named("HCO3", 0), Expr::named("pH", 0)).formula()),
             "0.93 × (HCO3 − 24.4 + 14.8 × (pH − 7.4))");
}

// The usual gaps, and where each is raised: above 12 + 4 without K, above 16 + 4 with it.
void AnionGapRulesTest::usualGapNote()
{
    Entries entries;
    entries.na = 140;
    entries.cl = 104;
    entries.hco3 = 24;
    const Outcome outcome = AnionGap(entries, Working(kUnit));
    QStringList notes;
    for (const WorkingLine& line : outcome.working.lines())
        if (line.kind == LineKind::Note)
            notes << QString::fromStdString(line.text);
    QVERIFY2(
        notes.filter("Usual gap: ")
            .value(0)
            .startsWith(
                "Usual gap: without K 12 ± 4 mmol/L, with K 16 ± 4; the gap is raised above 16 "
                "without K and above 20 with it"),
        qPrintable(notes.join('\n')));
}

// Worked by hand from SBE = 0.93 × (HCO3 − 24.4 + 14.8 × (pH − 7.4)), to 1 decimal.
void AnionGapRulesTest::standardBaseExcess_data()
{
    QTest::addColumn<double>("hco3");
    QTest::addColumn<double>("ph");
    QTest::addColumn<QString>("sbe");
    QTest::addColumn<QString>("first"); // the first step of the working
    QTest::addColumn<QString>("lies");  // where the section says it lies
    // 0.93 × (24 − 24.4 + 14.8 × 0) = 0.93 × −0.4 = −0.372
    QTest::newRow("normal gas") << 24.0 << 7.4 << "-0.4"
                                << "= 0.93 × (-0.4 + 14.8 × 0)"
                                << "lies within -2 to +2 mmol/L: no metabolic change";
    // 0.93 × (12 − 24.4 + 14.8 × −0.12) = 0.93 × (−12.4 − 1.776) = 0.93 × −14.176 = −13.18368
    QTest::newRow("metabolic acidosis") << 12.0 << 7.28 << "-13.2"
                                        << "= 0.93 × (-12.4 + 14.8 × -0.12)"
                                        << "lies below -2: a metabolic acidosis";
    // 0.93 × (34 − 24.4 + 14.8 × 0.1) = 0.93 × (9.6 + 1.48) = 0.93 × 11.08 = 10.3044
    QTest::newRow("metabolic alkalosis") << 34.0 << 7.5 << "10.3"
                                         << "= 0.93 × (9.6 + 14.8 × 0.1)"
                                         << "lies above +2: a metabolic alkalosis";
    // 0.93 × (26.55 − 24.4 + 0) = 0.93 × 2.15 = 1.9995, just within the range
    QTest::newRow("just within +2") << 26.55 << 7.4 << "2"
                                    << "= 0.93 × (2.15 + 14.8 × 0)"
                                    << "lies within -2 to +2 mmol/L: no metabolic change";
}

void AnionGapRulesTest::standardBaseExcess()
{
    QFETCH(double, hco3);
    QFETCH(double, ph);
    QFETCH(QString, sbe);
    QFETCH(QString, first);
    QFETCH(QString, lies);
    const auto shown = StandardBaseExcessShown(hco3, ph);
    QVERIFY(shown);
    QCOMPARE(QString::fromStdString(shown->text()), sbe);
    const WorkingSection section = BaseExcessSection(ph, hco3, AcidBaseText(ph, 40, hco3));
    QCOMPARE(QString::fromStdString(section.lines.front()),
             "SBE = 0.93 × (HCO3 − 24.4 + 14.8 × (pH − 7.4))");
    const std::string rounded = "Rounded to 1 decimal: ";
    QVERIFY(std::any_of(section.lines.begin(), section.lines.end(), [&](const std::string& line) {
        return line.starts_with(rounded) && line.ends_with(" " + sbe.toStdString() + " mmol/L");
    }));
    QCOMPARE(QString::fromStdString(section.lines.at(2)), first);
    const QString said = "This SBE, " + sbe + " mmol/L, " + lies;
    QVERIFY2(std::any_of(section.lines.begin(), section.lines.end(),
                         [&](const std::string& line) {
                             return QString::fromStdString(line).startsWith(said);
                         }),
             qPrintable(said));
}

// What the section says of the rounded constants holds over the span it names.
void AnionGapRulesTest::roundedConstantsStayClose()
{
    double widest = 0;
    for (int hco3 = 0; hco3 <= 600; ++hco3)
        for (int ph = 680; ph <= 780; ++ph) {
            const double x = hco3 / 10.0;
            const double p = ph / 100.0;
            const double rounded = kSBEFactor * (x - kSBEBicarbonate + kSBESlope * (p - kSBEPH));
            const double source =
                kSourceSBEFactor * (x - kSBEBicarbonate + kSourceSBESlope * (p - kSBEPH));
            widest = std::max(widest, std::fabs(rounded - source));
        }
    QVERIFY2(widest < 0.1, qPrintable(QString::number(widest)));
}

void AnionGapRulesTest::bostonAndCopenhagen_data()
{
    QTest::addColumn<double>("ph");
    QTest::addColumn<double>("paco2");
    QTest::addColumn<double>("hco3");
    QTest::addColumn<QString>("verdict"); // the end of the comparing line
    const QString agree = "the two agree for this gas";
    const QString differ = "the two differ for this gas";
    QTest::newRow("normal") << 7.4 << 40.0 << 24.0 << agree;
    QTest::newRow("metabolic acidosis") << 7.28 << 26.0 << 12.0 << agree;
    QTest::newRow("metabolic alkalosis") << 7.5 << 46.0 << 34.0 << agree;
    QTest::newRow("compensated respiratory acidosis") << 7.38 << 60.0 << 34.0 << agree;
    QTest::newRow("acute respiratory acidosis") << 7.25 << 60.0 << 26.0 << agree;
    // HCO3 27 lies in the table's band, yet the SBE is 0.93 × 2.6 = 2.418, above +2.
    QTest::newRow("normal by the table, high SBE") << 7.4 << 40.0 << 27.0 << differ;
    QTest::newRow("unclassified") << 7.3 << 30.0 << 24.0 << "no reading by the Boston rules";
}

void AnionGapRulesTest::bostonAndCopenhagen()
{
    QFETCH(double, ph);
    QFETCH(double, paco2);
    QFETCH(double, hco3);
    QFETCH(QString, verdict);
    const WorkingSection section = BaseExcessSection(ph, hco3, AcidBaseText(ph, paco2, hco3));
    QStringList lines;
    for (const std::string& line : section.lines)
        lines << QString::fromStdString(line);
    QVERIFY2(lines.join('\n').contains(verdict), qPrintable(lines.join('\n')));
}

// The gap's working says where the usual gap ends, with K and without it.
void AnionGapRulesTest::usualGapNoteWithAndWithoutK_data()
{
    QTest::addColumn<QString>("entries"); // Na Cl HCO3 [K]
    QTest::newRow("without K") << "140 104 24";
    QTest::newRow("with K") << "140 104 24 4";
}

void AnionGapRulesTest::usualGapNoteWithAndWithoutK()
{
    QFETCH(QString, entries);
    const QList<double> values = numbers(entries);
    Entries typed;
    typed.na = values[0];
    typed.cl = values[1];
    typed.hco3 = values[2];
    if (values.size() > 3)
        typed.k = values[3];
    const QString lines = joined(AnionGap(typed, Working(kUnit)).working);
    QVERIFY2(lines.contains("Usual gap: without K 12 ± 4 mmol/L, with K 16 ± 4; the gap is "
                            "raised above 16 without K and above 20 with it"),
             qPrintable(lines));
}

// The SBE's working, each step of the arithmetic, and where the SBE lies against the
// usual range of -2 to +2 mmol/L, its ends within it.
void AnionGapRulesTest::baseExcessWorkedAndPlaced_data()
{
    QTest::addColumn<double>("hco3");
    QTest::addColumn<double>("ph");
    QTest::addColumn<QString>("worked"); // the lines between the formula and the rounding
    QTest::addColumn<QString>("placed");
    QTest::newRow("metabolic acidosis")
        << 12.0 << 7.28
        << "= 0.93 × (12 − 24.4 + 14.8 × (7.28 − 7.4))\n= 0.93 × (-12.4 + 14.8 × -0.12)\n"
           "= 0.93 × (-12.4 + -1.776)\n= 0.93 × -14.176\n= -13.18368 mmol/L"
        << "This SBE, -13.2 mmol/L, lies below -2: a metabolic acidosis, or the kidneys' answer "
           "to a chronic respiratory alkalosis";
    QTest::newRow("metabolic alkalosis")
        << 34.0 << 7.5
        << "= 0.93 × (34 − 24.4 + 14.8 × (7.5 − 7.4))\n= 0.93 × (9.6 + 14.8 × 0.1)\n"
           "= 0.93 × (9.6 + 1.48)\n= 0.93 × 11.08\n= 10.3044 mmol/L"
        << "This SBE, 10.3 mmol/L, lies above +2: a metabolic alkalosis, or the kidneys' answer "
           "to a chronic respiratory acidosis";
    QTest::newRow("normal gas")
        << 24.0 << 7.4
        << "= 0.93 × (24 − 24.4 + 14.8 × (7.4 − 7.4))\n= 0.93 × (-0.4 + 14.8 × 0)\n"
           "= 0.93 × (-0.4 + 0)\n= 0.93 × -0.4\n= -0.372 mmol/L"
        << "This SBE, -0.4 mmol/L, lies within -2 to +2 mmol/L: no "
           "metabolic change";
    QTest::newRow("at +2")
        << 26.55 << 7.4
        << "= 0.93 × (26.55 − 24.4 + 14.8 × (7.4 − 7.4))\n= 0.93 × (2.15 + 14.8 × 0)\n"
           "= 0.93 × (2.15 + 0)\n= 0.93 × 2.15\n= 1.9995 mmol/L"
        << "This SBE, 2 mmol/L, lies within -2 to +2 mmol/L: no metabolic "
           "change";
}

void AnionGapRulesTest::baseExcessWorkedAndPlaced()
{
    QFETCH(double, hco3);
    QFETCH(double, ph);
    QFETCH(QString, worked);
    QFETCH(QString, placed);
    const WorkingSection section = BaseExcessSection(ph, hco3, AcidBaseText(ph, 40, hco3));
    QStringList arithmetic;
    QStringList found;
    bool inArithmetic = false;
    for (const std::string& text : section.lines) {
        const QString line = QString::fromStdString(text);
        if (line.startsWith("Rounded to"))
            inArithmetic = false;
        if (inArithmetic)
            arithmetic << line;
        if (line.startsWith("SBE = "))
            inArithmetic = true;
        if (line.startsWith("This SBE"))
            found << line;
    }
    QCOMPARE(arithmetic.join('\n'), worked);
    QCOMPARE(found, QStringList{placed});
}

// A practice case gives Na, Cl and HCO3 in whole mmol/L and K to one decimal: the
// decimals of its ranges, Cl's too, though it is drawn within a narrower span.
void AnionGapRulesTest::practiceEntriesAsTheLaboratoryGivesThem()
{
    const practice::SumKind& kind = PracticeSums().front();
    QStringList wrong;
    for (int number = 1; number <= 200; ++number)
        for (const practice::Entry& entry : kind.draw(number).entries) {
            const double tenths = ParseStrict(entry.text) * (entry.name == "K" ? 10 : 1);
            if (tenths != std::round(tenths))
                wrong << QString("case %1: %2 %3")
                             .arg(number)
                             .arg(QString::fromStdString(entry.name),
                                  QString::fromStdString(entry.text));
        }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(", ")));
}

QTEST_MAIN(AnionGapRulesTest)
#include "tst_anion_gap_rules.moc"
