// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The worded interpretation of an arterial blood gas: a fixed decision table over bands
// of pH, PaCO2 and bicarbonate, and a grade of oxygenation. Plain C++, no Qt.
#pragma once

#include "calc/working.h"

#include <optional>
#include <string>
#include <vector>

namespace tamrel {

inline constexpr const char* kAbgError = "ABG Error!";

// The table's bands. A pH below kAcidaemiaBelow is an acidaemia, above kAlkalaemiaAbove an
// alkalaemia; PaCO2 and HCO3 are normal from their low to their high limit, both included.
inline constexpr double kAcidaemiaBelow = 7.35;
inline constexpr double kAlkalaemiaAbove = 7.45;
inline constexpr double kNeutralPH = 7.4;
inline constexpr double kPaCO2Low = 35;
inline constexpr double kPaCO2High = 45;
inline constexpr double kHCO3Low = 22;
inline constexpr double kHCO3High = 28;
// With pH and PaCO2 both normal, HCO3 is normal above 21 and below 29.
inline constexpr double kNormalGasHCO3Above = 21;
inline constexpr double kNormalGasHCO3Below = 29;

// Where the table finds no acid-base disorder when the pH is normal: PaCO2 35 to 45 and
// HCO3 above 21 and below 29.
bool InNormalRegion(double paco2, double hco3);
// Whether the table finds no acid-base disorder in the gas.
bool IsNormalGas(double ph, double paco2, double hco3);

// Henderson-Hasselbalch: the pH that PaCO2 and HCO3 give, the working printed from it.
inline constexpr double kPK = 6.1;
inline constexpr double kCO2Solubility = 0.03; // mmol/L of CO2 per mmHg
Expr HendersonHasselbalch(const Expr& paco2, const Expr& hco3);
// The entered and the computed pH, each to two decimals, fit when no further apart.
inline constexpr double kFitTolerance = 0.04; // pH units, about 10 % in hydrogen ion
inline constexpr int kPHDecimals = 2;
// The pH that PaCO2 and HCO3 give; not finite unless both are above 0.
double HendersonHasselbalchPH(double paco2, double hco3);
// That pH as the working prints it, worked by hand and rounded to two decimals by the
// results' rule ("7.40"); empty where there is none.
std::string HendersonHasselbalchText(double paco2, double hco3);
// An entered pH to two decimals as the learner rounds it: its shown decimal, halves to
// even ("7.40").
std::string PHToTwoDecimals(double ph);
// The HCO3 per mmHg of PaCO2 along the line where the rule gives `ph`: the rule depends on
// their ratio alone, so a line of one pH is straight through the origin.
double HCO3PerPaCO2AtPH(double ph);

// One of the fourteen classifications, kAbgError for a combination the table does not
// name, or an empty text for a normal acid-base state. The working, if given, gets the
// reasoning in the order the table takes it.
std::string AcidBaseText(double ph, double paco2, double hco3, Working* working = nullptr);

// A pH as the texts print it: with two decimals at least ("7.40"), more where it has them.
std::string PhText(double ph);
// The fourteen classifications the table names, each once.
std::vector<std::string> Classifications();

// The oxygenation grades, by the PaO2: none above the first, mild above the second,
// moderate above the third, else severe.
inline constexpr double kNoHypoxaemiaAbove = 79;
inline constexpr double kMildHypoxaemiaAbove = 59;
inline constexpr double kModerateHypoxaemiaAbove = 39;
// The source that uses the same grades calls a PaO2 below 40 severe: between 39 and 40 the
// two part, and the working says so.
inline constexpr double kSevereHypoxaemiaBelowInSource = 40;

// The widest range of blood pH compatible with life.
inline constexpr double kLowestLivingPH = 6.8;
inline constexpr double kHighestLivingPH = 7.8;
// The highest arterial PO2 blood can have at a PaCO2: below the alveolar PO2 that the
// alveolar gas equation gives breathing pure oxygen at sea level.
double HighestArterialPO2(double paco2);
// The checks that head a working where an entry lies outside what any patient can have.
void CheckLivingPH(double ph, Working& working);
// `paco2` nothing where the calculation has none: the bound is then the one at a PaCO2 of 0.
void CheckArterialPO2(double pao2, std::optional<double> paco2, Working& working);

// " No Hypoxemia" .. " Severe Hypoxemia", each with its leading blank.
std::string OxygenationText(double pao2, Working* working = nullptr);

// The line shown to the user: "Normal Gases", the oxygenation alone, or the
// classification joined to the oxygenation by " with".
std::string AssembleInterpretation(const std::string& acidBase, const std::string& oxygenation);

// Whether the three values can belong to one blood: the entered pH against the pH that
// PaCO2 and HCO3 give by Henderson-Hasselbalch, both to two decimals; they fit when those
// two are not more than kFitTolerance apart. `lines` are the working's lines of the check;
// `numbers`, where they do not fit, says so in short: "pH 7.44 entered; PaCO2 80 and HCO3
// 30 give 7.20".
struct Consistency {
    bool checked;
    bool fits;
    std::vector<WorkingLine> lines;
    std::string numbers;
};
Consistency CheckConsistency(double ph, double paco2, double hco3);

} // namespace tamrel
