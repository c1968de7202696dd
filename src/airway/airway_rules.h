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
// The divisors, which each result tests for 0 before it divides.
Expr PressureAbovePeep(const Expr& high, const Expr& peep);
Expr FlowPerSecond(const Expr& flow);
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

// The window's calculations, one row for each button: what each reads and how, the rule
// it calls and how its results reach their fields. The window presses them, practice draws
// its cases from their ranges and presses them alike, and the tooltips say their roundings.

// The lung mechanics, in the blank test's order. Its practice cases keep the pause
// pressure at least 5 cwp above the PEEP, and 2 to 15 below the peak pressure.
inline constexpr CalcEntry kLungEntries[] = {
    {.field = "VT", .caption = "Tidal Volume", .unit = "cc", .drawn = DrawnRange{300, 800, 0}},
    {.field = "PIP", .caption = "Peak Pressure", .unit = "cwp", .drawn = DrawnRange{20, 45, 0}},
    {.field = "Peep", .caption = "PEEP", .unit = "cwp", .drawn = DrawnRange{0, 12, 0}},
    {.field = "Pause", .caption = "Pause Pressure", .unit = "cwp", .drawn = DrawnRange{5, 43, 0}},
    {.field = "Flow", .caption = "Flow Rate", .unit = "l/m", .drawn = DrawnRange{30, 80, 0}},
    {.field = "Factor", .caption = "Tubing Factor", .unit = "cc/cwp", .drawn = DrawnRange{1, 3, 1}},
};
// Each rounded from its field's text, in this order, once all four are written.
inline constexpr CalcResult kLungResults[] = {
    {"CST", "cc/cwp", Shown::RoundedFromText, kStaticDecimals},
    {"CDY", "cc/cwp", Shown::RoundedFromText, kDynamicDecimals},
    {"RAW", "cwp/l/s", Shown::RoundedFromText, kResistanceDecimals},
    {"GAW", "l/s/cwp", Shown::RoundedFromText, kConductanceDecimals},
};
void PressLungMechanics(const Sheet& sheet);
inline constexpr Calculation kLungMechanicsCalc{
    .button = "Command1",
    .entries = kLungEntries,
    .results = kLungResults,
    .rule = "StaticCompliance, DynamicCompliance, AirwayResistance, AirwayConductance",
    .ownCode = "Four results from one press: the guard on the Pause and PEEP texts first; "
               "then each result written as computed, in turn, the conductance from the "
               "resistance as its field shows it; then the four rounded in turn, an overflow "
               "stopping the roundings there",
    .press = PressLungMechanics,
};

// Read in the window's order: the desired PaCO2's test for 0 is the rule's, and stops the
// press before any write as a type mismatch would.
inline constexpr CalcEntry kVentilationEntries[] = {
    {.field = "CURPCO2",
     .caption = "Current PaCO2",
     .unit = "mmHg",
     .limit = 3,
     .drawn = DrawnRange{30, 70, 0}},
    {.field = "CURVE", .caption = "Current VE", .unit = "", .drawn = DrawnRange{4, 15, 1}},
    {.field = "DESPCO2",
     .caption = "Desired PaCO2",
     .unit = "mmHg",
     .limit = 3,
     .drawn = DrawnRange{35, 50, 0}},
};
inline constexpr CalcResult kVentilationResult[] = {
    {"NEWVE", "", Shown::RoundedFromText, kMinuteVentilationDecimals}};
Outcome MinuteVentilationOf(const Reads& reads);
inline constexpr Calculation kMinuteVentilationCalc{
    "Command2", kVentilationEntries, kVentilationResult, "MinuteVentilation", MinuteVentilationOf};

inline constexpr const Calculation* kCalculations[] = {&kLungMechanicsCalc,
                                                       &kMinuteVentilationCalc};

} // namespace tamrel::airway
