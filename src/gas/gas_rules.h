// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The arithmetic of the Gas Physics window, without the window: each calculation takes
// its entries as read and returns its result with the working. Plain C++ with no Qt.
#pragma once

#include "calc/calculation.h"
#include "calc/expression.h"
#include "calc/working.h"

#include <string>

namespace tamrel::gas {

using Outcome = RuleOutcome;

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
// Its divisor, which the duration tests for 0 before it divides.
Expr TankFlowPerHour(const Expr& flow);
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

// Raises ZeroDivisor for a flow of 0. The tank is the chosen list position.
Outcome TankDuration(int tank, double psi, double flow);
Outcome MaskTotalFlow(int mask, double oxygen);
// The flows as typed, read from their leading numbers and kept in single precision.
// Raises ZeroDivisor for a sum of 0, TypeMismatch for a flow beyond single precision.
Outcome BlendedFiO2(const std::string& oxygenText, const std::string& airText);
// `working` holds what was read so far (a FiO2 read as per cent).
Outcome AlveolarOxygen(double barometric, double fio2, double paco2, Working working);
Outcome AlveolarArterialGradient(double alveolar, double arterial);

// Whether the working gives the hours in minutes too: from 0 up to 2 hours.
bool InMinutesToo(const Decimal& hours);
// "0.16 hours, to 2 decimals: about 9 minutes, to the nearest minute" under 2 hours, "under
// a minute" below one, else "51281.4 hours, to 1 decimal": the learner's hours, each
// rounding by the results' rule.
std::string HoursText(const Decimal& hours);

// Words the tooltips and the workings share.
inline constexpr const char* kWholePressureCounts = "The whole pressure counts";
inline constexpr const char* kAlveolarAsLastComputed = "PAO2 as last computed";

// The window's calculations, one row for each button: what each reads and how, the rule
// it calls and how its result reaches its field. The window presses them, practice draws
// its cases from their ranges, and the tooltips say their roundings.
inline constexpr CalcEntry kTankEntries[] = {
    {.field = "TankSize", .caption = "Size", .unit = "", .limit = 0, .read = Read::Choice},
    {.field = "PSI", .caption = "PSI", .unit = "psi", .drawn = DrawnRange{500, 2200, 0}},
    {.field = "GASFLOW", .caption = "Flow", .unit = "L/min", .drawn = DrawnRange{1, 15, 0}},
};
inline constexpr CalcResult kHoursResult[] = {
    {"HOURS", "hours", Shown::RoundedFromText, kHoursDecimals}};
Outcome TankDurationOf(const Reads& reads);
inline constexpr Calculation kTankDurationCalc{"HOURCALC", kTankEntries, kHoursResult,
                                               "TankDuration", TankDurationOf};

inline constexpr CalcEntry kMaskEntries[] = {
    {.field = "VENTI", .caption = "Mask", .unit = "", .limit = 0, .read = Read::Choice},
    {.field = "O2FLOW", .caption = "O2 Flow", .unit = "L/min", .drawn = DrawnRange{2, 15, 0}},
};
inline constexpr CalcResult kTotalFlowResult[] = {{"TOTALFLOW", "L/min"}};
Outcome MaskTotalFlowOf(const Reads& reads);
inline constexpr Calculation kTotalFlowCalc{"TFLOWCALC", kMaskEntries, kTotalFlowResult,
                                            "MaskTotalFlow", MaskTotalFlowOf};

inline constexpr CalcEntry kBlendEntries[] = {
    {.field = "O2FLOW2",
     .caption = "O2 Flow",
     .unit = "L/min",
     .read = Read::LeadingNumber,
     .drawn = DrawnRange{1, 15, 0}},
    {.field = "AIRFLOW",
     .caption = "Air Flow",
     .unit = "L/min",
     .read = Read::LeadingNumber,
     .drawn = DrawnRange{1, 30, 0}},
};
inline constexpr CalcResult kBlendResult[] = {{"FIO2", "", Shown::RoundedFromText, kFiO2Decimals}};
Outcome BlendedFiO2Of(const Reads& reads);
inline constexpr Calculation kBlendFiO2Calc{"FIO2CALC", kBlendEntries, kBlendResult, "BlendedFiO2",
                                            BlendedFiO2Of};

inline constexpr CalcEntry kAlveolarEntries[] = {
    {.field = "PB", .caption = "Bar. Pressure", .unit = "mmHg", .drawn = DrawnRange{720, 770, 0}},
    {.field = "FIO22",
     .caption = "FiO2",
     .unit = "",
     .percentOf = "FiO2",
     .drawn = DrawnRange{0.21, 1, 2}},
    {.field = "PACO2", .caption = "PaCO2", .unit = "mmHg", .drawn = DrawnRange{25, 60, 0}},
};
inline constexpr CalcResult kAlveolarResult[] = {
    {"PAO2", "mmHg", Shown::RoundedFromValue, kAlveolarPO2Decimals}};
Outcome AlveolarOxygenOf(const Reads& reads);
inline constexpr Calculation kAlveolarPO2Calc{"PAO2CALC", kAlveolarEntries, kAlveolarResult,
                                              "AlveolarOxygen", AlveolarOxygenOf};

// The gradient also reads the alveolar FiO2, for the PaO2/FiO2 ratio of its working: an
// entry that is blank or no number gives no ratio and stops nothing. Its practice cases
// breathe at most 60 % oxygen.
inline constexpr CalcEntry kGradientEntries[] = {
    {.field = "PAO2",
     .caption = "PAO2 as shown",
     .unit = "mmHg",
     .limit = 0,
     .earlierResult = true},
    {.field = "PO2", .caption = "PaO2", .unit = "mmHg", .drawn = DrawnRange{40, 400, 0}},
    {.field = "FIO22",
     .caption = "FiO2",
     .unit = "",
     .required = false,
     .read = Read::NumberIfAny,
     .drawn = DrawnRange{0.21, 0.6, 2}},
};
inline constexpr CalcResult kGradientResult[] = {{"AAGRAD", "mmHg"}};
Outcome AlveolarArterialGradientOf(const Reads& reads);
inline constexpr Calculation kGradientCalc{"AAGRADCLICK", kGradientEntries, kGradientResult,
                                           "AlveolarArterialGradient", AlveolarArterialGradientOf};

inline constexpr const Calculation* kCalculations[] = {
    &kTankDurationCalc, &kTotalFlowCalc, &kBlendFiO2Calc, &kAlveolarPO2Calc, &kGradientCalc};

} // namespace tamrel::gas
