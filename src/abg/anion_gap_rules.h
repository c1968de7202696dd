// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The electrolytes of a metabolic acidosis, without their window: the anion gap (with K
// where given), the gap corrected for albumin, the delta gap and the delta ratio, and what
// the ratio suggests in words, each with its working. Plain C++ with no Qt.
#pragma once

#include "calc/calculation.h"
#include "calc/expression.h"
#include "calc/working.h"

#include <optional>
#include <string>
#include <vector>

namespace tamrel::anion_gap {

inline constexpr const char* kUnit = "mmol/L";

// The usual gaps, each 4 either side: without K 12, with K 16.
inline constexpr double kNormalGap = 12;
inline constexpr double kNormalGapWithK = 16;
inline constexpr double kNormalGapSpread = 4;
// What another source gives for the gap: 6 to 16 mmol/L.
inline constexpr double kOtherGapLow = 6;
inline constexpr double kOtherGapHigh = 16;

// The HCO3 a metabolic acidosis falls from.
inline constexpr double kNormalHCO3 = 24;

// Each g/dL of albumin below the normal 4 g/dL lowers the gap by 2.5 mmol/L.
inline constexpr double kNormalAlbumin = 4;
inline constexpr double kAlbuminFactor = 2.5;
inline constexpr double kOtherNormalAlbumin = 4.4; // 44 g/L, as another source takes it
inline constexpr double kGramsPerLitreInGramPerDecilitre = 10;

// The delta ratio's bands: below 1 a normal-gap acidosis as well, 1 to 2 (both included) a
// pure high-gap acidosis, above 2 a metabolic alkalosis or a chronic respiratory acidosis as
// well; below 0.4 mostly a normal-gap acidosis. Another source starts the pure band at 0.8.
inline constexpr double kRatioMixedBelow = 1;
inline constexpr double kRatioPureUpTo = 2;
inline constexpr double kRatioMostlyNormalGapBelow = 0.4;
inline constexpr double kOtherRatioPureFrom = 0.8;

// The decimals each result is shown to.
inline constexpr int kGapDecimals = 1;
inline constexpr int kRatioDecimals = 2;

enum class AlbuminUnit { GramsPerDecilitre, GramsPerLitre }; // the list's order

// The widest values this program takes a living adult's blood to hold; its own bounds,
// not a published range. An entry outside them is named in the working.
struct Bound {
    const char* name;
    double low;
    double high;
    const char* unit;
};
inline constexpr Bound kSodiumBound{"Na", 100, 180, "mmol/L"};
inline constexpr Bound kChlorideBound{"Cl", 60, 140, "mmol/L"};
inline constexpr Bound kPotassiumBound{"K", 1.5, 9, "mmol/L"};
inline constexpr Bound kBicarbonateBound{"HCO3", 2, 60, "mmol/L"};
inline constexpr Bound kAlbuminBound{"Albumin", 0.5, 7, "g/dL"};

// The entries as read; K and albumin only where typed.
struct Entries {
    double na = 0;
    double cl = 0;
    double hco3 = 0;
    std::optional<double> k;
    std::optional<double> albumin;
    AlbuminUnit unit = AlbuminUnit::GramsPerDecilitre;
};

// The check lines that name each entry outside its bound, for the top of every working;
// `warning` gets the short form for the field's mark ("Na 14 mmol/L"), empty for none.
std::vector<WorkingLine> BoundChecks(const Entries& entries, std::string* warning = nullptr);

Expr Gap(const Expr& na, const Expr& cl, const Expr& hco3);
Expr GapWithPotassium(const Expr& na, const Expr& k, const Expr& cl, const Expr& hco3);
Expr CorrectedGap(const Expr& gap, const Expr& albumin);
Expr DeltaGap(const Expr& gap, const Expr& normalGap);
Expr DeltaRatio(const Expr& gap, const Expr& normalGap, const Expr& hco3);

// The formulas with their names, as the button's tooltip gives them.
std::string GapFormula(bool withPotassium);
std::string CorrectedGapFormula();
std::string DeltaGapFormula();
std::string DeltaRatioFormula();

// The normal gap the delta takes: 16 where K is in the gap, else 12.
double NormalGap(bool withPotassium);
// The top of the usual gap: 20 with K, else 16.
double HighestUsualGap(bool withPotassium);

using Outcome = RuleOutcome;

// `working` holds the check lines, if any.
Outcome AnionGap(const Entries& entries, Working working);
// From the gap as its field shows it; albumin in the unit chosen.
Outcome AlbuminCorrectedGap(double shownGap, double albumin, AlbuminUnit unit, Working working);
// The working of the corrected gap where no albumin was given.
Working NotCorrected(Working working);
// The gap used (the corrected gap where albumin was given), as its field shows it.
Outcome DeltaGapOf(double usedGap, bool corrected, bool withPotassium, Working working);

// No value where HCO3 is the normal 24, a divisor of 0 that the working explains.
struct Ratio {
    std::optional<double> value;
    Working working;
};
Ratio DeltaRatioOf(double usedGap, bool corrected, bool withPotassium, double hco3,
                   Working working);

// What the ratio suggests, from the ratio as its field shows it.
enum class Reading { GapNotRaised, HCO3NotLow, NoRatio, NormalGapToo, PureHighGap, AlkalosisToo };
Reading ReadRatio(std::optional<double> shownRatio, double usedGap, bool withPotassium,
                  double hco3);
std::string ReadingText(Reading reading);
struct Words {
    std::string text;
    Working working;
};
Words RatioWords(std::optional<double> shownRatio, double usedGap, bool withPotassium, double hco3,
                 Working working);

} // namespace tamrel::anion_gap
