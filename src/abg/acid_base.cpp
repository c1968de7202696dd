// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "abg/acid_base.h"

#include "calc/number_rules.h"

#include <charconv>
#include <cmath>

namespace tamrel {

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

constexpr double kAcidaemiaBelow = 7.35;
constexpr double kAlkalaemiaAbove = 7.45;
constexpr double kNeutralPH = 7.4;
constexpr double kPaCO2Low = 35;
constexpr double kPaCO2High = 45;
constexpr double kHCO3Low = 22;
constexpr double kHCO3High = 28;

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

const char* const kBandNames[] = {"low", "normal", "high"};

// One line of the table's reasoning, as a step of the working.
void reason(Working* working, std::string line)
{
    if (working)
        working->step(std::move(line));
}

// "PaCO2 60 is above 45: high", with the band's limits.
std::string bandLine(const char* quantity, double value, double low, double high)
{
    switch (bandOf(value, low, high)) {
    case Low:
        return std::string(quantity) + Filled(" {} is below {}: low", {value, low});
    case High:
        return std::string(quantity) + Filled(" {} is above {}: high", {value, high});
    case Normal:
        break;
    }
    return std::string(quantity) + Filled(" {} is within {} to {}: normal", {value, low, high});
}

// The conclusion of a table cell: its classification, or why there is none.
std::string concluded(Working* working, const std::string& reading, const char* text)
{
    reason(working, text == kError ? reading + ": the table names no such gas, " + kError
                                   : reading + ": " + text);
    return text;
}

// The table's own rule for a normal pH, told as the table's, and whether the gas meets it.
std::string tableRule(const char* rule, double hco3, bool met)
{
    return std::string("The table calls ") + rule + Filled("; HCO3 {} ", {hco3}) +
           (met ? "is" : "is not");
}

// At a pH of exactly 7.40 the table takes the commoner of the two readings.
std::string readingAt(double ph, const char* above, const char* otherwise)
{
    if (ph == kNeutralPH)
        return std::string("At pH 7.40 the table takes the commoner reading, ") + otherwise +
               ", as the ABG Notes explain";
    return Filled(ph > kNeutralPH ? "pH {} is above 7.40, so the primary change is "
                                  : "pH {} is below 7.40, so the primary change is ",
                  {ph}) +
           (ph > kNeutralPH ? above : otherwise);
}

// pH from 7.35 to 7.45. At exactly 7.40 the commoner reading wins: a raised PaCO2 with a
// raised HCO3 is a compensated respiratory acidosis, lowered ones a compensated metabolic
// acidosis.
std::string normalPHText(double ph, Band paco2, double hco3, Working* working)
{
    switch (paco2) {
    case High:
        if (hco3 > kHCO3High) {
            reason(working, tableRule("a normal pH with a high PaCO2 compensated only when HCO3 "
                                      "is above 28 as well",
                                      hco3, true));
            const char* text = ph > kNeutralPH ? "Compensated Metabolic Alkalosis"
                                               : "Compensated Respiratory Acidosis";
            return concluded(
                working, readingAt(ph, "a metabolic alkalosis", "a respiratory acidosis"), text);
        }
        return concluded(working,
                         tableRule("a normal pH with a high PaCO2 compensated only when HCO3 "
                                   "is above 28 as well",
                                   hco3, false),
                         kError);
    case Low:
        if (hco3 < kHCO3Low) {
            reason(working, tableRule("a normal pH with a low PaCO2 compensated only when HCO3 is "
                                      "below 22 as well",
                                      hco3, true));
            const char* text = ph <= kNeutralPH ? "Compensated Metabolic Acidosis"
                                                : "Compensated Respiratory Alkalosis";
            return concluded(
                working, readingAt(ph, "a respiratory alkalosis", "a metabolic acidosis"), text);
        }
        return concluded(working,
                         tableRule("a normal pH with a low PaCO2 compensated only when HCO3 is "
                                   "below 22 as well",
                                   hco3, false),
                         kError);
    case Normal:
        break;
    }
    // With pH and PaCO2 normal, the bicarbonate band is wider: above 21 and below 29.
    if (hco3 > 21 && hco3 < 29) {
        reason(working, tableRule("a gas with pH and PaCO2 both normal free of any acid-base "
                                  "disorder only when HCO3 is above 21 and below 29",
                                  hco3, true) +
                            ": no acid-base disorder");
        return "";
    }
    return concluded(working,
                     tableRule("a gas with pH and PaCO2 both normal free of any acid-base "
                               "disorder only when HCO3 is above 21 and below 29",
                               hco3, false),
                     kError);
}

// The cell of an acidaemia or alkalaemia table that the PaCO2 and HCO3 bands pick.
std::string tableCell(const char* state, const char* const (&table)[3][3], double paco2,
                      double hco3, Working* working)
{
    const Band paco2Band = bandOf(paco2, kPaCO2Low, kPaCO2High);
    const Band hco3Band = bandOf(hco3, kHCO3Low, kHCO3High);
    reason(working, bandLine("PaCO2", paco2, kPaCO2Low, kPaCO2High));
    reason(working, bandLine("HCO3", hco3, kHCO3Low, kHCO3High));
    const char* text = table[paco2Band][hco3Band];
    const std::string cell = std::string(state) + " with a " + kBandNames[paco2Band] +
                             " PaCO2 and a " + kBandNames[hco3Band] + " HCO3";
    reason(working, text == kError ? "The table names no class for " + cell + ": " + text
                                   : "The table's name for " + cell + ": " + text);
    return text;
}

} // namespace

std::string AcidBaseText(double ph, double paco2, double hco3, Working* working)
{
    if (working)
        working->note("Bands: pH 7.35 to 7.45, PaCO2 35 to 45, HCO3 22 to 28 (above 21 and below "
                      "29 when pH and PaCO2 are both normal); many nursing texts use 22 to 26 "
                      "for HCO3");
    if (ph < kAcidaemiaBelow) {
        reason(working, Filled("pH {} is below 7.35: acidaemia", {ph}));
        return tableCell("acidaemia", kAcidaemia, paco2, hco3, working);
    }
    if (ph > kAlkalaemiaAbove) {
        reason(working, Filled("pH {} is above 7.45: alkalaemia", {ph}));
        return tableCell("alkalaemia", kAlkalaemia, paco2, hco3, working);
    }
    reason(working, Filled("pH {} is within 7.35 to 7.45: normal", {ph}));
    reason(working, bandLine("PaCO2", paco2, kPaCO2Low, kPaCO2High));
    return normalPHText(ph, bandOf(paco2, kPaCO2Low, kPaCO2High), hco3, working);
}

std::string OxygenationText(double pao2, Working* working)
{
    const char* grade = " Severe Hypoxemia";
    std::string band = Filled("PaO2 {} is 39 or below", {pao2});
    if (pao2 > 79) {
        grade = " No Hypoxemia";
        band = Filled("PaO2 {} is above 79", {pao2});
    } else if (pao2 > 59) {
        grade = " Mild Hypoxemia";
        band = Filled("PaO2 {} is above 59 and not above 79", {pao2});
    } else if (pao2 > 39) {
        grade = " Moderate Hypoxemia";
        band = Filled("PaO2 {} is above 39 and not above 59", {pao2});
    }
    reason(working, band + ":" + grade);
    if (working) {
        working->note("The grade reads the PaO2 alone, as for a patient breathing room air");
        working->note("On supplemental oxygen the usual measure is the PaO2/FiO2 ratio: 200 to "
                      "300 mmHg is mild, 100 to 200 moderate and 100 or less severe, with a PEEP "
                      "of at least 5 cmH2O",
                      sources::kBerlin);
        working->note("This window has no FiO2 entry, so it computes no ratio");
    }
    return grade;
}

std::string AssembleInterpretation(const std::string& acidBase, const std::string& oxygenation)
{
    if (acidBase.empty())
        return oxygenation == " No Hypoxemia" ? "Normal Gases" : oxygenation;
    return acidBase + " with" + oxygenation;
}

namespace {

// A two-decimal text in hundredths.
double hundredths(const std::string& twoDecimalText)
{
    return std::nearbyint(ParseStrict(twoDecimalText) * 100);
}

std::string twoDecimals(double value)
{
    char digits[512]; // room for the largest double in fixed notation
    const auto end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2);
    return std::string(digits, end.ptr);
}

} // namespace

Consistency CheckConsistency(double ph, double paco2, double hco3)
{
    constexpr double kSolubility = 0.03; // mmol/L of CO2 per mmHg
    constexpr double kPK = 6.1;
    constexpr double kToleranceHundredths = 4; // pH units, about 10 % in hydrogen ion
    if (!(paco2 > 0 && hco3 > 0))
        return {false,
                true,
                {"No consistency check: the pH that PaCO2 and HCO3 give by "
                 "Henderson-Hasselbalch needs both above 0"}};
    const double implied = kPK + std::log10(hco3 / (kSolubility * paco2));
    if (!std::isfinite(implied))
        return {false,
                true,
                {"No consistency check: PaCO2 and HCO3 give no pH by Henderson-Hasselbalch"}};
    // The verdict follows from the digits printed: both pH values to two decimals.
    const std::string impliedText = twoDecimals(implied);
    const std::string enteredText = twoDecimals(ph);
    const double gap = std::fabs(hundredths(impliedText) - hundredths(enteredText));
    const std::string gapText = twoDecimals(gap / 100.0);
    const std::string entered =
        ParseStrict(enteredText) == ph
            ? "The " + enteredText + " entered"
            : "The " + NumberText(ph) + " entered (" + enteredText + " to two decimals)";
    const std::string given = Filled(" By Henderson-Hasselbalch, PaCO2 {} and HCO3 {} give a "
                                     "pH of ",
                                     {paco2, hco3}) +
                              impliedText + ":";
    const std::string relation =
        Filled("pH = 6.1 + log10({} ÷ (0.03 × {})) = ", {hco3, paco2}) + impliedText;
    if (gap > kToleranceHundredths)
        return {true,
                false,
                {"Check: these values do not fit each other." + given, relation,
                 entered + " is " + gapText +
                     " from it, more than 0.04: recheck the entries or the sample"}};
    return {true,
            true,
            {"Check: these values fit each other." + given, relation,
             entered + " is " + gapText + " from it, not more than 0.04"}};
}

} // namespace tamrel
