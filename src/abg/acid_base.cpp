// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "abg/acid_base.h"

#include "gas/gas_rules.h"

#include "calc/decimal.h"
#include "calc/number_rules.h"

#include <charconv>
#include <cmath>

namespace tamrel {

namespace {

std::string twoDecimals(double value)
{
    char digits[512]; // room for the largest double in fixed notation
    const auto end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2);
    return std::string(digits, end.ptr);
}

} // namespace

std::string PHToTwoDecimals(double ph)
{
    // Its shown decimal, not the binary double just below or above a half.
    const auto rounded = Decimal::shownOf(ph).nearest(kPHDecimals);
    return twoDecimals(rounded ? rounded->toDouble() : ph);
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

namespace {

enum Band { Low = 0, Normal = 1, High = 2 };

Band bandOf(double value, double low, double high)
{
    if (value < low)
        return Low;
    if (value > high)
        return High;
    return Normal;
}

const char* const kError = kAbgError;

// pH below 7.35, by [PaCO2 band][HCO3 band].
const char* const kAcidaemia[3][3] = {
    /* PaCO2 low */ {"Partially-compensated Metabolic Acidosis", kError, kError},
    /* normal */ {"Acute Metabolic Acidosis", kError, kError},
    /* high */
    {"Combined Respiratory and Metabolic Acidosis", "Acute Respiratory Acidosis",
     "Partially-compensated Respiratory Acidosis"},
};

// pH above 7.45, by [PaCO2 band][HCO3 band].
const char* const kAlkalaemia[3][3] = {
    /* PaCO2 low */
    {"Partially-compensated Respiratory Alkalosis", "Acute Respiratory Alkalosis",
     "Combined Respiratory and Metabolic Alkalosis"},
    /* normal */ {kError, kError, "Acute Metabolic Alkalosis"},
    /* high */ {kError, kError, "Partially-compensated Metabolic Alkalosis"},
};

// With a normal pH, the four the table calls compensated.
const char* const kCompensatedMetabolicAlkalosis = "Compensated Metabolic Alkalosis";
const char* const kCompensatedRespiratoryAcidosis = "Compensated Respiratory Acidosis";
const char* const kCompensatedMetabolicAcidosis = "Compensated Metabolic Acidosis";
const char* const kCompensatedRespiratoryAlkalosis = "Compensated Respiratory Alkalosis";

const char* const kBandNames[] = {"low", "normal", "high"};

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
    switch (bandOf(value, low, high)) {
    case Low:
        return name + Filled(" is below {}", {low}) + u + ": low";
    case High:
        return name + Filled(" is above {}", {high}) + u + ": high";
    case Normal:
        break;
    }
    return name + Filled(" is within {} to {}", {low, high}) + u + ": normal";
}

// The conclusion of a table cell: its classification, or why there is none.
std::string concluded(Working* working, const std::string& reading, const char* text)
{
    reason(working, text == kError ? reading + ": the table names no such gas, " + kError
                                   : reading + ": " + text);
    return text;
}

// At a pH of exactly 7.40 the table takes the commoner of the two readings.
std::string readingAt(double ph, const char* above, const char* otherwise)
{
    const std::string neutral = twoDecimals(kNeutralPH);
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
std::string normalPHText(double ph, Band paco2, double hco3, Working* working)
{
    switch (paco2) {
    case High: {
        const std::string band = Filled("above {}", {kHCO3High});
        if (hco3 > kHCO3High) {
            reason(working, compensatedRule(hco3, true, band, "high"));
            const char* text =
                ph > kNeutralPH ? kCompensatedMetabolicAlkalosis : kCompensatedRespiratoryAcidosis;
            return concluded(
                working, readingAt(ph, "a metabolic alkalosis", "a respiratory acidosis"), text);
        }
        return concluded(working, compensatedRule(hco3, false, band, "high"), kError);
    }
    case Low: {
        const std::string band = Filled("below {}", {kHCO3Low});
        if (hco3 < kHCO3Low) {
            reason(working, compensatedRule(hco3, true, band, "low"));
            const char* text =
                ph <= kNeutralPH ? kCompensatedMetabolicAcidosis : kCompensatedRespiratoryAlkalosis;
            return concluded(
                working, readingAt(ph, "a respiratory alkalosis", "a metabolic acidosis"), text);
        }
        return concluded(working, compensatedRule(hco3, false, band, "low"), kError);
    }
    case Normal:
        break;
    }
    // With pH and PaCO2 normal, the bicarbonate band is wider.
    const std::string band =
        Filled("above {} and below {}", {kNormalGasHCO3Above, kNormalGasHCO3Below});
    if (hco3 > kNormalGasHCO3Above && hco3 < kNormalGasHCO3Below) {
        reason(working, Filled("HCO3 {} is ", {hco3}) + band +
                            ": with pH and PaCO2 both normal the table finds no acid-base "
                            "disorder");
        return "";
    }
    return concluded(working,
                     Filled("HCO3 {} is not ", {hco3}) + band +
                         ": with pH and PaCO2 both normal the table finds no disorder only "
                         "when HCO3 is " +
                         band,
                     kError);
}

// The cell of an acidaemia or alkalaemia table that the PaCO2 and HCO3 bands pick.
std::string tableCell(const char* state, const char* const (&table)[3][3], double paco2,
                      double hco3, Working* working)
{
    const Band paco2Band = bandOf(paco2, kPaCO2Low, kPaCO2High);
    const Band hco3Band = bandOf(hco3, kHCO3Low, kHCO3High);
    reason(working, bandLine("PaCO2", " mmHg", paco2, kPaCO2Low, kPaCO2High));
    reason(working, bandLine("HCO3", "", hco3, kHCO3Low, kHCO3High));
    const char* text = table[paco2Band][hco3Band];
    const std::string cell = std::string(state) + " with a " + kBandNames[paco2Band] +
                             " PaCO2 and a " + kBandNames[hco3Band] + " HCO3";
    reason(working, text == kError ? "The table names no class for " + cell + ": " + text
                                   : "The table's name for " + cell + ": " + text);
    return text;
}

} // namespace

std::vector<std::string> Classifications()
{
    std::vector<std::string> names;
    for (const auto* table : {&kAcidaemia, &kAlkalaemia})
        for (const auto& row : *table)
            for (const char* text : row)
                if (text != kError)
                    names.push_back(text);
    for (const char* text : {kCompensatedMetabolicAlkalosis, kCompensatedRespiratoryAcidosis,
                             kCompensatedMetabolicAcidosis, kCompensatedRespiratoryAlkalosis})
        names.push_back(text);
    return names;
}

std::string AcidBaseText(double ph, double paco2, double hco3, Working* working)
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
    if (ph < kAcidaemiaBelow) {
        reason(working,
               "pH " + PhText(ph) + " is below " + PhText(kAcidaemiaBelow) + ": acidaemia");
        return tableCell("acidaemia", kAcidaemia, paco2, hco3, working);
    }
    if (ph > kAlkalaemiaAbove) {
        reason(working,
               "pH " + PhText(ph) + " is above " + PhText(kAlkalaemiaAbove) + ": alkalaemia");
        return tableCell("alkalaemia", kAlkalaemia, paco2, hco3, working);
    }
    reason(working, "pH " + PhText(ph) + " is within " + PhText(kAcidaemiaBelow) + " to " +
                        PhText(kAlkalaemiaAbove) + ": normal");
    reason(working, bandLine("PaCO2", " mmHg", paco2, kPaCO2Low, kPaCO2High));
    return normalPHText(ph, bandOf(paco2, kPaCO2Low, kPaCO2High), hco3, working);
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

std::string OxygenationText(double pao2, Working* working)
{
    const char* grade = " Severe Hypoxemia";
    std::string band = Filled("PaO2 {} mmHg is {} mmHg or below", {pao2, kModerateHypoxaemiaAbove});
    if (pao2 > kNoHypoxaemiaAbove) {
        grade = " No Hypoxemia";
        band = Filled("PaO2 {} mmHg is above {} mmHg", {pao2, kNoHypoxaemiaAbove});
    } else if (pao2 > kMildHypoxaemiaAbove) {
        grade = " Mild Hypoxemia";
        band = Filled("PaO2 {} mmHg is above {} mmHg and not above {} mmHg",
                      {pao2, kMildHypoxaemiaAbove, kNoHypoxaemiaAbove});
    } else if (pao2 > kModerateHypoxaemiaAbove) {
        grade = " Moderate Hypoxemia";
        band = Filled("PaO2 {} mmHg is above {} mmHg and not above {} mmHg",
                      {pao2, kModerateHypoxaemiaAbove, kMildHypoxaemiaAbove});
    }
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
        return oxygenation == " No Hypoxemia" ? "Normal Gases" : oxygenation;
    return acidBase + " with" + oxygenation;
}

bool InNormalRegion(double paco2, double hco3)
{
    return paco2 >= kPaCO2Low && paco2 <= kPaCO2High && hco3 > kNormalGasHCO3Above &&
           hco3 < kNormalGasHCO3Below;
}

bool IsNormalGas(double ph, double paco2, double hco3)
{
    return std::isfinite(ph) && AcidBaseText(ph, paco2, hco3).empty();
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
    return answer.value ? twoDecimals(answer.value->toDouble()) : std::string();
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
    const std::string impliedText = twoDecimals(answer.value->toDouble());
    const std::string enteredText = PHToTwoDecimals(ph);
    const Decimal difference =
        *answer.value - Decimal::shownOf(ph).nearest(kPHDecimals).value_or(Decimal::shownOf(ph));
    const Decimal gap = difference.isNegative() ? Decimal() - difference : difference;
    const std::string gapText = twoDecimals(gap.toDouble());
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
    const std::string tolerance = twoDecimals(kFitTolerance);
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
