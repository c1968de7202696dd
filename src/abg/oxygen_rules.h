// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The oxygen contents of the Blood Gases window, without the window: CaO2, C(a-v)O2 and the
// shunt fraction from the entries as read, with their workings. Plain C++ with no Qt.
#pragma once

#include "calc/calculation.h"
#include "calc/expression.h"
#include "calc/working.h"

#include <string>

namespace tamrel::oxygen {

using Outcome = RuleOutcome;

inline constexpr double kOxygenPerGramHb = 1.34;   // mL O2 per g of haemoglobin
inline constexpr double kDissolvedPerMmHg = 0.003; // mL O2 per dL of blood per mmHg
inline constexpr double kPerCent = 100;

// The decimals each result is shown to.
inline constexpr int kContentDecimals = 1;
inline constexpr int kDifferenceDecimals = 1;
inline constexpr int kShuntDecimals = 1;

// The units the oxygen workings are shown in.
inline constexpr const char* kContentUnit = "mL O2 per dL";
inline constexpr const char* kShuntUnit = "%";

// End-capillary saturation: the first band whose alveolar PO2 lies above `above`.
struct SaturationBand {
    double above;
    double saturation;
};
inline constexpr SaturationBand kEndCapillaryBands[] = {{150, 1}, {125, 0.99}};
inline constexpr double kEndCapillaryOtherwise = 0.98;
double EndCapillarySaturation(double alveolarPO2);
// "1 for an alveolar PO2 above 150, 0.99 above 125, else 0.98".
std::string EndCapillaryRule();

// The arterial content multiplies Hb by its saturation first, the others by 1.34 first:
// the two orders can differ in the last digit shown, so each keeps its own.
Expr ArterialContent(const Expr& hb, const Expr& saturation, const Expr& po2);
Expr Content(const Expr& hb, const Expr& saturation, const Expr& po2);
Expr ContentDifference(const Expr& arterial, const Expr& venous);
Expr Shunt(const Expr& capillary, const Expr& arterial, const Expr& venous);

// The formulas with their names, as the tooltips give them.
std::string ArterialContentFormula();
std::string ContentFormula(const char* result, const char* saturation, const char* po2);
std::string ContentDifferenceFormula();
std::string ShuntFormula();

// `working` holds what was read so far (a saturation read as per cent).
Outcome ArterialOxygen(double hb, double sao2, double pao2, Working working);
// From CaO2 as its field shows it.
Outcome ArterialVenousDifference(double hb, double svo2, double pvo2, double shownCaO2,
                                 Working working);
// Raises ZeroDivisor where the capillary and venous contents are equal.
Outcome ShuntFraction(double alveolarPO2, double hb, double svo2, double pvo2, double shownCaO2,
                      Working working);

// The Blood Gases window's calculations, one row for each button: what each reads and how,
// the rule it calls and how its result reaches its field. The window presses them,
// practice draws its cases from their ranges and presses them alike, and the tooltips say
// their roundings.
inline constexpr CalcEntry kArterialEntries[] = {
    {.field = "HB", .caption = "Hemoglobin", .unit = "g/dL", .drawn = DrawnRange{7, 18, 1}},
    {.field = "SAO2",
     .caption = "SaO2",
     .unit = "",
     .percentOf = "SaO2",
     .drawn = DrawnRange{0.85, 1, 2}},
    {.field = "PaO2", .caption = "PaO2", .unit = "mmHg", .drawn = DrawnRange{60, 150, 0}},
};
inline constexpr CalcResult kArterialResult[] = {
    {"CAO2", kContentUnit, Shown::RoundedFromText, kContentDecimals}};
// Warns where the saturation does not fit the PaO2.
Outcome ArterialOxygenOf(const Reads& reads);
inline constexpr Calculation kArterialContentCalc{"CAO2Calc", kArterialEntries, kArterialResult,
                                                  "ArterialOxygen", ArterialOxygenOf};

// HB is read but not tested for blank, as the design asks: a blank HB fails as an entry
// that is not a number, after the SvO2 has been rewritten.
inline constexpr CalcEntry kDifferenceEntries[] = {
    {.field = "HB", .caption = "Hemoglobin", .unit = "g/dL", .required = false},
    {.field = "SvO2",
     .caption = "SvO2",
     .unit = "",
     .percentOf = "SvO2",
     .drawn = DrawnRange{0.5, 0.8, 2}},
    {.field = "PvO2", .caption = "PvO2", .unit = "mmHg", .drawn = DrawnRange{25, 45, 0}},
    {.field = "CAO2",
     .caption = "CaO2 as shown",
     .unit = kContentUnit,
     .limit = 0,
     .earlierResult = true},
};
inline constexpr CalcResult kDifferenceResult[] = {
    {"AVO2", kContentUnit, Shown::RoundedFromValue, kDifferenceDecimals}};
Outcome ArterialVenousDifferenceOf(const Reads& reads);
inline constexpr Calculation kContentDifferenceCalc{"AVO2Calc", kDifferenceEntries,
                                                    kDifferenceResult, "ArterialVenousDifference",
                                                    ArterialVenousDifferenceOf};

// In the blank test's order. HB is read but not tested for blank, as for the difference;
// the venous entries are drawn as the difference's.
inline constexpr CalcEntry kShuntEntries[] = {
    {.field = "CAO2",
     .caption = "CaO2 as shown",
     .unit = kContentUnit,
     .limit = 0,
     .earlierResult = true},
    {.field = "HB", .caption = "Hemoglobin", .unit = "g/dL", .required = false},
    {.field = "PvO2", .caption = "PvO2", .unit = "mmHg"},
    {.field = "SvO2", .caption = "SvO2", .unit = "", .percentOf = "SvO2"},
    {.field = "AlvPO2", .caption = "PAO2", .unit = "mmHg", .drawn = DrawnRange{100, 650, 0}},
};
inline constexpr CalcResult kShuntResult[] = {
    {"Shunt", kShuntUnit, Shown::RoundedFromText, kShuntDecimals}};
// The shunt's steps: the alveolar PO2 read first, for the end-capillary table, then the
// SvO2 rewritten, then the contents; `read` holds what the window says of its entries.
void PressShunt(const Sheet& sheet, Working read);
void PressShuntOf(const Sheet& sheet);
inline constexpr Calculation kShuntCalc{
    .button = "ShuntCalc",
    .entries = kShuntEntries,
    .results = kShuntResult,
    .rule = "ShuntFraction",
    .ownCode = "Reads AlvPO2 before it rewrites the SvO2, to choose the end-capillary "
               "saturation from its table; the window says first where AlvPO2 keeps a "
               "take-over cut to its limit",
    .press = PressShuntOf,
};

// The interpretation writes a text, not a number: the window's own code clears the field
// first, reads the pH, PaCO2 and HCO3, and the PaO2 only for a gas it grades.
inline constexpr CalcEntry kInterpretationEntries[] = {
    {.field = "PaO2Interp", .caption = "PaO2", .unit = "mmHg"},
    {.field = "PCO2", .caption = "PaCO2", .unit = "mmHg"},
    {.field = "HCO3", .caption = "HCO3-", .unit = "mmol/L"},
    {.field = "PH", .caption = "PH", .unit = ""},
};
inline constexpr CalcResult kInterpretationResult[] = {{"ABGInterp", ""}};
inline constexpr Calculation kInterpretationCalc{
    .button = "InterpCalc",
    .entries = kInterpretationEntries,
    .results = kInterpretationResult,
    .rule = "Interpret",
    .ownCode = "Clears the interpretation, then reads the pH, PaCO2 and HCO3 and the PaO2 "
               "only for a gas it grades; writes the classification's text with its map",
};

inline constexpr const Calculation* kCalculations[] = {
    &kArterialContentCalc, &kContentDifferenceCalc, &kShuntCalc, &kInterpretationCalc};

} // namespace tamrel::oxygen
