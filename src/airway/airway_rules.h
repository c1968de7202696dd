// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The arithmetic of the Airway Mechanics window, without the window: each result from the
// entries as read, with its working. Plain C++ with no Qt.
#pragma once

#include "calc/calculation.h"
#include "calc/expression.h"
#include "calc/working.h"

#include <string>

namespace tamrel::airway {

using Outcome = RuleOutcome;

inline constexpr double kSecondsPerMinute = 60;
// The tidal volumes, in cc, this program takes as an adult's at all: its own bound, far
// wider than any breath or ventilator setting.
inline constexpr double kLeastAdultTidalVolume = 100;
inline constexpr double kMostAdultTidalVolume = 2000;

// The decimals each result is shown to.
inline constexpr int kStaticDecimals = 1;
inline constexpr int kDynamicDecimals = 1;
inline constexpr int kResistanceDecimals = 2;
inline constexpr int kConductanceDecimals = 3;
inline constexpr int kMinuteVentilationDecimals = 1;

// The formulas, written once: the tooltips print them, the calculations compute them.
Expr CorrectedVolume(const Expr& tidalVolume, const Expr& factor, const Expr& peak,
                     const Expr& peep);
Expr Compliance(const Expr& correctedVolume, const Expr& high, const Expr& peep);
Expr Resistance(const Expr& peak, const Expr& pause, const Expr& flow);
Expr Conductance(const Expr& resistance);
Expr NewMinuteVentilation(const Expr& currentVE, const Expr& currentPaCO2,
                          const Expr& desiredPaCO2);

// The formulas with their names, one a line, as the lung mechanics button's tooltip.
std::string LungMechanicsFormulas();
std::string NewMinuteVentilationFormula();

struct Lung {
    double tidalVolume;
    double factor;
    double peak;
    double peep;
    double pause;
};

// Each raises ZeroDivisor where its divisor is 0.
Outcome StaticCompliance(const Lung& lung);
Outcome DynamicCompliance(const Lung& lung);
Outcome AirwayResistance(const Lung& lung, double flow);
// From the resistance as its field shows it.
Outcome AirwayConductance(double shownResistance);
Outcome MinuteVentilation(double currentVE, double currentPaCO2, double desiredPaCO2);

} // namespace tamrel::airway
