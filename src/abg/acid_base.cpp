// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "abg/acid_base.h"

#include "gas/gas_rules.h"

#include "calc/decimal.h"
#include "calc/number_rules.h"

#include <charconv>
#include <cmath>

namespace tamrel {

std::string TwoDecimals(double value)
{
    char digits[512]; // room for the largest double in fixed notation
    const auto end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2);
    return std::string(digits, end.ptr);
}

std::string PHToTwoDecimals(double ph)
{
    // Its shown decimal, not the binary double just below or above a half.
    const auto rounded = Decimal::shownOf(ph).nearest(kPHDecimals);
    return TwoDecimals(rounded ? rounded->toDouble() : ph);
}

std::string PhText(double ph)
{
    std::string text = NumberText(ph);
    const std::size_t point = text.find('.');
    if (text.find_first_of("eE") != std::string::npos)
        return text;
    if (point == std::string::npos)
        text += ".";
    const std::size_t decimals = text.size() - 1 - text.find('.');
    if (decimals < 2)
        text.append(2 - decimals, '0');
    return text;
}

Band BandOf(double value, double low, double high)
{
    if (value < low)
        return Band::Low;
    if (value > high)
        return Band::High;
    return Band::Normal;
}

Band PHBand(double ph)
{
    return BandOf(ph, kAcidaemiaBelow, kAlkalaemiaAbove);
}

Band PaCO2Band(double paco2)
{
    return BandOf(paco2, kPaCO2Low, kPaCO2High);
}

Band HCO3Band(double hco3)
{
    return BandOf(hco3, kHCO3Low, kHCO3High);
}

const char* BandWord(Band band)
{
    static const char* const kWords[] = {"low", "normal", "high"};
    return kWords[static_cast<int>(band)];
}

const char* PHBandWord(Band band)
{
    static const char* const kWords[] = {"acidaemia", "normal", "alkalaemia"};
    return kWords[static_cast<int>(band)];
}

bool InNormalGasHCO3Band(double hco3)
{
    return hco3 > kNormalGasHCO3Above && hco3 < kNormalGasHCO3Below;
}

namespace {

using C = AcidBaseClass;
constexpr C kError = C::Unnamed;

// pH below 7.35, by [PaCO2 band][HCO3 band].
const C kAcidaemia[3][3] = {
    /* PaCO2 low */ {C::PartlyCompensatedMetabolicAcidosis, kError, kError},
    /* normal */ {C::AcuteMetabolicAcidosis, kError, kError},
    /* high */
    {C::CombinedAcidosis, C::AcuteRespiratoryAcidosis, C::PartlyCompensatedRespiratoryAcidosis},
};

// pH above 7.45, by [PaCO2 band][HCO3 band].
const C kAlkalaemia[3][3] = {
    /* PaCO2 low */
    {C::PartlyCompensatedRespiratoryAlkalosis, C::AcuteRespiratoryAlkalosis, C::CombinedAlkalosis},
    /* normal */ {kError, kError, C::AcuteMetabolicAlkalosis},
    /* high */ {kError, kError, C::PartlyCompensatedMetabolicAlkalosis},
};

// One line of the table's reasoning, a sentence of the working.
void reason(Working* working, std::string line)
{
    if (working)
        working->prose(std::move(line));
}

// "PaCO2 60 mmHg is above 45 mmHg: high", with the band's limits; `unit` is " mmHg" for a
// gas pressure, else empty.
std::string bandLine(const char* quantity, const char* unit, double value, double low, double high)
{
    const std::string u = unit;
    const std::string name = quantity + Filled(" {}", {value}) + u;
    const Band band = BandOf(value, low, high);
    const std::string word = std::string(": ") + BandWord(band);
    switch (band) {
    case Band::Low:
        return name + Filled(" is below {}", {low}) + u + word;
    case Band::High:
        return name + Filled(" is above {}", {high}) + u + word;
    case Band::Normal:
        break;
    }
    return name + Filled(" is within {} to {}", {low, high}) + u + word;
}

// The conclusion of a table cell: its classification, or why there is none.
AcidBaseClass concluded(Working* working, const std::string& reading, AcidBaseClass found)
{
    reason(working, found == kError ? reading + ": the table names no such gas, " + kAbgError
                                    : reading + ": " + TextOf(found));
    return found;
}

// At a pH of exactly 7.40 the table takes the commoner of the two readings.
std::string readingAt(double ph, const char* above, const char* otherwise)
{
    const std::string neutral = TwoDecimals(kNeutralPH);
    if (ph == kNeutralPH)
        return "At pH " + neutral + " the table takes the commoner reading, " + otherwise +
               ", as the ABG Notes explain";
    return "pH " + PhText(ph) + (ph > kNeutralPH ? " is above " : " is below ") + neutral +
           ", so the primary change is " + (ph > kNeutralPH ? above : otherwise);
}

// "HCO3 30 is above 28: with a normal pH and a high PaCO2 the table calls the gas
// compensated", or why the table names no gas.
std::string compensatedRule(double hco3, bool met, const std::string& band, const char* paco2Band)
{
    const std::string given = std::string("with a normal pH and a ") + paco2Band + " PaCO2";
    if (met)
        return Filled("HCO3 {} is ", {hco3}) + band + ": " + given +
               " the table calls the gas compensated";
    return Filled("HCO3 {} is not ", {hco3}) + band + ": " + given +
           " the table calls a gas compensated only when HCO3 is " + band + " as well";
}

// pH from 7.35 to 7.45. At exactly 7.40 the commoner reading wins: a raised PaCO2 with a
// raised HCO3 is a compensated respiratory acidosis, lowered ones a compensated metabolic
// acidosis.
AcidBaseClass normalPHClass(double ph, Band paco2, double hco3, Working* working)
{
    switch (paco2) {
    case Band::High: {
        const std::string band = Filled("above {}", {kHCO3High});
        if (hco3 > kHCO3High) {
            reason(working, compensatedRule(hco3, true, band, "high"));
            const C found = ph > kNeutralPH ? C::CompensatedMetabolicAlkalosis
                                            : C::CompensatedRespiratoryAcidosis;
            return concluded(
                working, readingAt(ph, "a metabolic alkalosis", "a respiratory acidosis"), found);
        }
        return concluded(working, compensatedRule(hco3, false, band, "high"), kError);
    }
    case Band::Low: {
        const std::string band = Filled("below {}", {kHCO3Low});
        if (hco3 < kHCO3Low) {
            reason(working, compensatedRule(hco3, true, band, "low"));
            const C found = ph <= kNeutralPH ? C::CompensatedMetabolicAcidosis
                                             : C::CompensatedRespiratoryAlkalosis;
            return concluded(
                working, readingAt(ph, "a respiratory alkalosis", "a metabolic acidosis"), found);
        }
        return concluded(working, compensatedRule(hco3, false, band, "low"), kError);
    }
    case Band::Normal:
        break;
    }
    // With pH and PaCO2 normal, the bicarbonate band is wider.
    const std::string band =
        Filled("above {} and below {}", {kNormalGasHCO3Above, kNormalGasHCO3Below});
    if (InNormalGasHCO3Band(hco3)) {
        reason(working, Filled("HCO3 {} is ", {hco3}) + band +
                            ": with pH and PaCO2 both normal the table finds no acid-base "
                            "disorder");
        return C::Normal;
    }
    return concluded(working,
                     Filled("HCO3 {} is not ", {hco3}) + band +
                         ": with pH and PaCO2 both normal the table finds no disorder only "
                         "when HCO3 is " +
                         band,
                     kError);
}

// The cell of an acidaemia or alkalaemia table that the PaCO2 and HCO3 bands pick.
AcidBaseClass tableCell(const char* state, const C (&table)[3][3], double paco2, double hco3,
                        Working* working)
{
    const Band paco2Band = PaCO2Band(paco2);
    const Band hco3Band = HCO3Band(hco3);
    reason(working, bandLine("PaCO2", " mmHg", paco2, kPaCO2Low, kPaCO2High));
    reason(working, bandLine("HCO3", "", hco3, kHCO3Low, kHCO3High));
    const C found = table[static_cast<int>(paco2Band)][static_cast<int>(hco3Band)];
    const std::string cell = std::string(state) + " with a " + BandWord(paco2Band) +
                             " PaCO2 and a " + BandWord(hco3Band) + " HCO3";
    reason(working, found == kError ? "The table names no class for " + cell + ": " + kAbgError
                                    : "The table's name for " + cell + ": " + TextOf(found));
    return found;
}

} // namespace

std::vector<std::string> Classifications()
{
    std::vector<std::string> names;
    for (const AcidBaseClass named : NamedClasses())
        names.push_back(TextOf(named));
    return names;
}

std::string AcidBaseText(double ph, double paco2, double hco3, Working* working)
{
    return TextOf(Classify(ph, paco2, hco3, working));
}

AcidBaseClass Classify(double ph, double paco2, double hco3, Working* working)
{
    if (working)
        working->note(Filled("Bands: pH {} to {}, PaCO2 {} to {} mmHg, HCO3 {} to {} (above {} and "
                             "below {} when pH and PaCO2 are both normal)",
                             {kAcidaemiaBelow, kAlkalaemiaAbove, kPaCO2Low, kPaCO2High, kHCO3Low,
                              kHCO3High, kNormalGasHCO3Above, kNormalGasHCO3Below}));
    if (working)
        working->note(Filled("Many texts give HCO3 {} to 26 mmol/L as normal, with pH {} to {} "
                             "and PaCO2 {} to {} mmHg",
                             {kHCO3Low, kAcidaemiaBelow, kAlkalaemiaAbove, kPaCO2Low, kPaCO2High}),
                      sources::kNormalValues);
    const Band phBand = PHBand(ph);
    const char* const word = PHBandWord(phBand);
    switch (phBand) {
    case Band::Low:
        reason(working, "pH " + PhText(ph) + " is below " + PhText(kAcidaemiaBelow) + ": " + word);
        return tableCell(word, kAcidaemia, paco2, hco3, working);
    case Band::High:
        reason(working, "pH " + PhText(ph) + " is above " + PhText(kAlkalaemiaAbove) + ": " + word);
        return tableCell(word, kAlkalaemia, paco2, hco3, working);
    case Band::Normal:
        break;
    }
    reason(working, "pH " + PhText(ph) + " is within " + PhText(kAcidaemiaBelow) + " to " +
                        PhText(kAlkalaemiaAbove) + ": " + word);
    reason(working, bandLine("PaCO2", " mmHg", paco2, kPaCO2Low, kPaCO2High));
    return normalPHClass(ph, PaCO2Band(paco2), hco3, working);
}

double HighestArterialPO2(double paco2)
{
    return gas::AlveolarPO2(gas::kSeaLevelPressure, 1, paco2).computed();
}

void CheckLivingPH(double ph, Working& working)
{
    if (ph >= kLowestLivingPH && ph <= kHighestLivingPH)
        return;
    working.impossible(Filled("a pH of {} lies outside {} to {}, the widest range blood has in "
                              "life",
                              {ph, kLowestLivingPH, kHighestLivingPH}),
                       Filled("The widest range of blood pH compatible with life is {} to {}",
                              {kLowestLivingPH, kHighestLivingPH}),
                       &sources::kLivingPH);
}

void CheckArterialPO2(double pao2, std::optional<double> paco2, Working& working)
{
    const double carbonDioxide = paco2 && *paco2 > 0 ? *paco2 : 0;
    const double highest = HighestArterialPO2(carbonDioxide);
    if (!(pao2 > highest))
        return;
    working.impossible(
        Filled("a PaO2 of {} mmHg is more than any arterial blood has: breathing pure oxygen at "
               "sea level, {} mmHg, the alveolar gas equation gives an alveolar PO2 of {} mmHg "
               "at a PaCO2 of {} mmHg, and the arterial PO2 lies below it",
               {pao2, gas::kSeaLevelPressure, highest, carbonDioxide}),
        "The PaO2 is always below the alveolar PO2, because of the shunt",
        &sources::kArterialBelowAlveolar);
}

namespace {

using G = OxygenationGrade;

// The one home of the grades: each lies above the next one's edge and not above its own.
const GradeRow kGradeRows[] = {
    {G::None, " No Hypoxemia", kNoHypoxaemiaAbove, std::nullopt},
    {G::Mild, " Mild Hypoxemia", kMildHypoxaemiaAbove, kNoHypoxaemiaAbove},
    {G::Moderate, " Moderate Hypoxemia", kModerateHypoxaemiaAbove, kMildHypoxaemiaAbove},
    {G::Severe, " Severe Hypoxemia", std::nullopt, kModerateHypoxaemiaAbove},
};

} // namespace

const GradeRow& GradeRowOf(OxygenationGrade grade)
{
    return kGradeRows[static_cast<int>(grade)];
}

OxygenationGrade GradeOf(double pao2)
{
    for (const GradeRow& row : kGradeRows)
        if (!row.above || pao2 > *row.above)
            return row.grade;
    return G::Severe;
}

std::vector<double> GradeEdges()
{
    std::vector<double> edges;
    for (const GradeRow& row : kGradeRows)
        if (row.above)
            edges.insert(edges.begin(), *row.above);
    return edges;
}

std::string OxygenationText(double pao2, Working* working)
{
    const GradeRow& row = GradeRowOf(GradeOf(pao2));
    const std::string grade = row.text;
    const std::string band =
        !row.above  ? Filled("PaO2 {} mmHg is {} mmHg or below", {pao2, *row.upTo})
        : !row.upTo ? Filled("PaO2 {} mmHg is above {} mmHg", {pao2, *row.above})
                    : Filled("PaO2 {} mmHg is above {} mmHg and not above {} mmHg",
                             {pao2, *row.above, *row.upTo});
    reason(working, band + ":" + grade);
    // The table grades a PaO2 above 39 as moderate; the source draws its line at 40.
    if (working && pao2 > kModerateHypoxaemiaAbove && pao2 < kSevereHypoxaemiaBelowInSource)
        working->note(Filled("The source of these grades calls a PaO2 below {} mmHg severe, so it "
                             "would call {} mmHg severe; the table, which this program follows, "
                             "calls it moderate",
                             {kSevereHypoxaemiaBelowInSource, pao2}),
                      sources::kHypoxaemiaGrades);
    if (working) {
        working->note("The grade reads the PaO2 alone, as for a patient breathing room air");
        working->note(std::string(sources::kBerlinBands) +
                          "; they are no grade of oxygenation for others on oxygen",
                      sources::kBerlin);
        working->note("This window has no FiO2 entry, so it computes no ratio; the A-a gradient's "
                      "working in Gas Physics gives it, with the FiO2 of the alveolar entries");
    }
    return grade;
}

std::string AssembleInterpretation(const std::string& acidBase, const std::string& oxygenation)
{
    if (acidBase.empty())
        return oxygenation == GradeRowOf(OxygenationGrade::None).text ? kNormalGases : oxygenation;
    return acidBase + " with" + oxygenation;
}

bool IsNormalGas(double ph, double paco2, double hco3)
{
    return std::isfinite(ph) && Classify(ph, paco2, hco3) == AcidBaseClass::Normal;
}

Expr HendersonHasselbalch(const Expr& paco2, const Expr& hco3)
{
    return kPK + log10(hco3 / (kCO2Solubility * paco2));
}

namespace {

Expr hendersonHasselbalchOf(double paco2, double hco3)
{
    return HendersonHasselbalch(Expr::named("PaCO2", paco2), Expr::named("HCO3", hco3));
}

} // namespace

double HendersonHasselbalchPH(double paco2, double hco3)
{
    if (!(paco2 > 0 && hco3 > 0))
        return std::nan("");
    return hendersonHasselbalchOf(paco2, hco3).computed();
}

std::string HendersonHasselbalchText(double paco2, double hco3)
{
    if (!std::isfinite(HendersonHasselbalchPH(paco2, hco3)))
        return {};
    const Answer answer = WorkedAnswer(hendersonHasselbalchOf(paco2, hco3), kPHDecimals, "");
    return answer.value ? TwoDecimals(answer.value->toDouble()) : std::string();
}

double HCO3PerPaCO2AtPH(double ph)
{
    // Found from the rule itself, by halving: the pH rises with the ratio.
    double low = 0;
    double high = 1;
    for (int i = 0; i < 64 && HendersonHasselbalchPH(1, high) < ph; ++i)
        high *= 2;
    for (int i = 0; i < 100; ++i) {
        const double middle = (low + high) / 2;
        (HendersonHasselbalchPH(1, middle) < ph ? low : high) = middle;
    }
    return (low + high) / 2;
}

Consistency CheckConsistency(double ph, double paco2, double hco3)
{
    if (!(paco2 > 0 && hco3 > 0))
        return {false,
                true,
                {{LineKind::Prose, "No consistency check: the pH that PaCO2 and HCO3 give by "
                                   "Henderson-Hasselbalch needs both above 0"}},
                {}};
    const Expr rule = hendersonHasselbalchOf(paco2, hco3);
    const Answer answer = WorkedAnswer(rule, kPHDecimals, "", Zeros::Kept);
    if (!std::isfinite(rule.computed()) || !answer.value)
        return {false,
                true,
                {{LineKind::Prose,
                  "No consistency check: PaCO2 and HCO3 give no pH by Henderson-Hasselbalch"}},
                {}};
    // The verdict follows from the digits printed: both pH values to two decimals, their gap
    // in the learner's decimals.
    const std::string impliedText = TwoDecimals(answer.value->toDouble());
    const std::string enteredText = PHToTwoDecimals(ph);
    const Decimal difference =
        *answer.value - Decimal::shownOf(ph).nearest(kPHDecimals).value_or(Decimal::shownOf(ph));
    const Decimal gap = difference.isNegative() ? Decimal() - difference : difference;
    const std::string gapText = TwoDecimals(gap.toDouble());
    const std::string entered =
        ParseStrict(enteredText) == ph
            ? "The " + enteredText + " entered"
            : "The " + NumberText(ph) + " entered (" + enteredText + " to two decimals" +
                  (Decimal::shownOf(ph).isHalfway(kPHDecimals) ? ", a half to the even digit"
                                                               : "") +
                  ")";
    const std::string given = Filled(" By Henderson-Hasselbalch, PaCO2 {} mmHg and HCO3 {} give a "
                                     "pH of ",
                                     {paco2, hco3}) +
                              impliedText + ":";
    std::vector<WorkingLine> relation{{LineKind::CheckStep, "pH = " + rule.formula()}};
    for (const std::string& line : answer.lines)
        relation.push_back({LineKind::CheckStep, line});
    const std::string tolerance = TwoDecimals(kFitTolerance);
    const bool fits = !(Decimal::shownOf(kFitTolerance) < gap);
    std::vector<WorkingLine> lines{{LineKind::Check, std::string("Check: these values ") +
                                                         (fits ? "fit" : "do not fit") +
                                                         " each other." + given}};
    lines.insert(lines.end(), relation.begin(), relation.end());
    if (!fits) {
        lines.push_back({LineKind::Check, entered + " is " + gapText + " from it, more than " +
                                              tolerance + ": recheck the entries or the sample"});
        return {true, false, lines,
                "pH " + (ParseStrict(enteredText) == ph ? enteredText : PhText(ph)) +
                    Filled(" entered; PaCO2 {} mmHg and HCO3 {} give ", {paco2, hco3}) +
                    impliedText};
    }
    lines.push_back(
        {LineKind::Check, entered + " is " + gapText + " from it, not more than " + tolerance});
    return {true, true, lines, {}};
}

} // namespace tamrel
