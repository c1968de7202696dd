// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The questions a clinician asks next of an oxygen content: does the saturation fit the
// PaO2, and how much of the oxygen do the tissues take? Information for the working only:
// they change no result. Plain C++, no Qt.
#pragma once

#include "calc/expression.h"
#include "calc/working.h"

#include <optional>
#include <string>

namespace tamrel {

// Severinghaus's standard curve at pH 7.40, 37 °C and PCO2 40 mmHg: the saturation at a
// PO2 in mmHg, as a fraction; its working is printed from it.
inline constexpr double kSeveringhausA = 23400;
inline constexpr double kSeveringhausB = 150;
Expr SeveringhausCurve(const Expr& po2);
// Its value; 0 for a PO2 of 0 or below.
double SeveringhausSaturation(double po2);
// The PO2 at which the standard curve gives half saturation, its P50.
double StandardP50();
// The curve moved to another P50: the standard curve at the PO2 scaled by the two P50s.
double ShiftedSaturation(double po2, double p50);

// How far the usual shifts (pH, temperature, PCO2, 2,3-DPG) move the P50 here, and the
// saturation's own margin, a point in a hundred either side.
inline constexpr double kLowestP50 = 16;
inline constexpr double kHighestP50 = 33;
inline constexpr double kSaturationMargin = 0.01;
// A saturation is printed to 3 decimals, or more where a bound needs them.
inline constexpr int kSaturationDecimals = 3;

struct SaturationFit {
    double low;  // the lowest the moved curves give, margin taken off
    double high; // the highest, margin added
    bool fits;
};
// Nothing for a PaO2 of 0 or below, or a saturation outside 0 to 1.
std::optional<SaturationFit> FitSaturation(double pao2, double sao2);

// The section "Saturation against PaO2"; `warning` gets the line for the top of the
// working and the field's mark when the saturation cannot fit.
std::optional<WorkingSection> SaturationSection(double pao2, double sao2, std::string* warning);

// O2ER = C(a-v)O2 ÷ CaO2 × 100, a per cent; nothing unless CaO2 is above 0.
inline constexpr int kExtractionDecimals = 1;
Expr ExtractionPercent(const Expr& contentDifference, const Expr& cao2);
std::optional<double> ExtractionPercent(double contentDifference, double cao2);
std::optional<WorkingSection> ExtractionSection(double contentDifference, double cao2);

} // namespace tamrel
