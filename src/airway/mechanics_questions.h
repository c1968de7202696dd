// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The questions asked next of the lung mechanics: is the driving pressure safe, and how
// fast does the lung empty? Information for the working only. Plain C++, no Qt.
#pragma once

#include "calc/expression.h"
#include "calc/working.h"

#include <optional>

namespace tamrel {

// ΔP = pause pressure − PEEP, in cwp; the level above which the ventilation trials found
// outcome worse.
inline constexpr double kDrivingPressureLimit = 15;
inline constexpr int kDrivingPressureDecimals = 2;
Expr DrivingPressure(const Expr& pause, const Expr& peep);
WorkingSection DrivingPressureSection(double pause, double peep);

// τ = static compliance (cc/cwp) ÷ 1000 × airway resistance (cwp/l/s), in seconds; three
// of them empty 95 % of the breath. Nothing unless both are above 0.
inline constexpr double kEmptyingTimeConstants = 3;
inline constexpr int kTimeConstantDecimals = 2;
Expr TimeConstant(const Expr& compliance, const Expr& resistance);
std::optional<double> TimeConstantSeconds(double compliance, double resistance);
std::optional<WorkingSection> TimeConstantSection(double compliance, double resistance);

} // namespace tamrel
