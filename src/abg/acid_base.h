// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The worded interpretation of an arterial blood gas: a fixed decision table over bands
// of pH, PaCO2 and bicarbonate, and a grade of oxygenation. Plain C++, no Qt.
#pragma once

#include "abg/acid_base_class.h"
#include "calc/working.h"

#include <optional>
#include <string>
#include <vector>

namespace tamrel {

// The table's bands. A pH below kAcidaemiaBelow is an acidaemia, above kAlkalaemiaAbove an
// alkalaemia; PaCO2 and HCO3 are normal from their low to their high limit, both included.
// The working's band note, the button's description and the practice feedback print these,
// and the grades' edges below, each in a sentence of its own that reads them from here.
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

// A value's band: below its low limit, from the low to the high limit with both included, or
// above the high limit. For the pH, low is an acidaemia and high an alkalaemia.
enum class Band { Low, Normal, High };
Band BandOf(double value, double low, double high);
Band PHBand(double ph);
Band PaCO2Band(double paco2);
Band HCO3Band(double hco3);
// "low", "normal", "high"; for the pH "acidaemia", "normal", "alkalaemia".
const char* BandWord(Band band);
const char* PHBandWord(Band band);
// The wider HCO3 band of a gas whose pH and PaCO2 are both normal: above 21 and below 29.
bool InNormalGasHCO3Band(double hco3);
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
// A value to two decimals as the computer rounds its binary double ("7.35", "7.40"): the
// table's pH edges as the texts print them, and a drawn case's pH.
std::string TwoDecimals(double value);
// An entered pH to two decimals as the learner rounds it: its shown decimal, halves to
// even ("7.40").
std::string PHToTwoDecimals(double ph);
// The HCO3 per mmHg of PaCO2 along the line where the rule gives `ph`: the rule depends on
// their ratio alone, so a line of one pH is straight through the origin.
double HCO3PerPaCO2AtPH(double ph);

// The class the table gives the gas: one of the fourteen, Unnamed for a combination the
// table does not name, or Normal. The working, if given, gets the reasoning in the order the
// table takes it.
AcidBaseClass Classify(double ph, double paco2, double hco3, Working* working = nullptr);
// The class's acid-base text: its name, kAbgError, or empty for a normal gas.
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
enum class OxygenationGrade { None, Mild, Moderate, Severe };
// A grade's PaO2 stretch: above `above` (none for severe) and not above `upTo` (none for no
// hypoxemia); its text with the leading blank the shown line joins it by.
struct GradeRow {
    OxygenationGrade grade;
    const char* text;
    std::optional<double> above;
    std::optional<double> upTo;
};
const GradeRow& GradeRowOf(OxygenationGrade grade);
OxygenationGrade GradeOf(double pao2);
// The PaO2 edges between the grades, lowest first.
std::vector<double> GradeEdges();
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

// The line shown to the user: kNormalGases, the oxygenation alone, or the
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
