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

} // namespace tamrel::oxygen
