// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The arithmetic of the Gas Physics window, without the window: each calculation takes
// its entries as read and returns its result with the working. Plain C++ with no Qt.
#pragma once

#include "calc/expression.h"
#include "calc/working.h"

#include <string>

namespace tamrel::gas {

struct ListValue {
    const char* item;
    double value;
};

// Litres of gas per psi of cylinder pressure.
inline constexpr ListValue kTankFactors[] = {{"E-Tank", 0.28}, {"H-Tank", 3.14}};

// Litres of room air drawn in per litre of oxygen, by mask setting.
inline constexpr ListValue kEntrainmentRatios[] = {
    {"24% Venti", 25},  {"26% Venti", 14.8}, {"28% Venti", 10},    {"30% Venti", 8},
    {"35% Venti", 5},   {"40% Venti", 3},    {"50% Venti", 1.7},   {"60% Venti", 1},
    {"70% Venti", 0.6}, {"80% Venti", 0.34}, {"90% Venti", 0.145}, {"100% Venti", 0},
};

// The reserves services keep back in a cylinder, in psi, for the tank working's notes.
inline constexpr double kReserves[] = {200, 500};

inline constexpr double kAirOxygenFraction = 0.209;
inline constexpr double kWaterVapourPressure = 47; // mmHg, body-temperature alveolar gas
inline constexpr double kRespiratoryQuotient = 0.8;
inline constexpr double kMinutesPerHour = 60;
inline constexpr double kSeaLevelPressure = 760; // mmHg
// No cylinder is filled above this: a full E or H cylinder holds about 2200 psi.
inline constexpr double kFullCylinderPSI = 2200;

// The decimals each result is shown to.
inline constexpr int kHoursDecimals = 1;
// Under two hours the working also gives the minutes, and the hours to 2 decimals.
inline constexpr double kMinutesBelowHours = 2;
inline constexpr int kShortHoursDecimals = 2;
inline constexpr int kFiO2Decimals = 2;
inline constexpr int kAlveolarPO2Decimals = 1;

// The formulas, written once: the tooltips print them, the calculations compute them.
Expr TankHours(const Expr& factor, const Expr& psi, const Expr& flow);
Expr TotalFlow(const Expr& oxygen, const Expr& ratio);
Expr BlendFiO2(const Expr& oxygen, const Expr& air);
Expr AlveolarPO2(const Expr& barometric, const Expr& fio2, const Expr& paco2);
// The simplified equation, which leaves the FiO2 out of the PaCO2's term.
Expr SimplifiedAlveolarPO2(const Expr& barometric, const Expr& fio2, const Expr& paco2);
Expr AaGradient(const Expr& alveolar, const Expr& arterial);

// The same with the names the tooltips and workings use.
std::string TankHoursFormula();
std::string TotalFlowFormula();
std::string BlendFiO2Formula();
std::string AlveolarPO2Formula();
std::string AaGradientFormula();

struct Outcome {
    double value;
    Working working;
};

// Raises ZeroDivisor for a flow of 0. The tank is the chosen list position.
Outcome TankDuration(int tank, double psi, double flow);
Outcome MaskTotalFlow(int mask, double oxygen);
// The flows as typed, read from their leading numbers and kept in single precision.
// Raises ZeroDivisor for a sum of 0, TypeMismatch for a flow beyond single precision.
Outcome BlendedFiO2(const std::string& oxygenText, const std::string& airText);
// `working` holds what was read so far (a FiO2 read as per cent).
Outcome AlveolarOxygen(double barometric, double fio2, double paco2, Working working);
Outcome AlveolarArterialGradient(double alveolar, double arterial);

// "0.16 hours, to 2 decimals: about 9 minutes, to the nearest minute" under 2 hours, "under
// a minute" below one, else "51281.4 hours, to 1 decimal": the learner's hours, each
// rounding by the results' rule.
std::string HoursText(const Decimal& hours);

} // namespace tamrel::gas
