// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The electrolytes of a metabolic acidosis to practise on: a blood gas case of that class
// may draw Na, Cl and albumin that fit its HCO3, and then asks two steps more, the corrected
// anion gap and what its delta ratio suggests, each checked against the Anion Gap window's
// own rules. Plain C++ with no Qt.
#pragma once

#include "abg/practice_gas.h"

#include <array>
#include <optional>
#include <string>

namespace tamrel::practice {

// Albumin in g/dL, as the Anion Gap window's first unit takes it.
struct Electrolytes {
    double na;
    double cl;
    double albumin;
};

// Where they are drawn from, at the digits the window takes them: Na and Cl whole, albumin
// to a tenth; Cl so that the corrected gap is raised and the ratio lies in one of its
// bands.
inline constexpr Range kSodiumRange{"Na", 132, 148, 0};
inline constexpr Range kChlorideRange{"Cl", 85, 125, 0};
inline constexpr Range kAlbuminRange{"Albumin", 2, 4.5, 1};

// The two steps, asked after the oxygenation.
inline constexpr std::array<Step, 2> kElectrolyteSteps = {Step::CorrectedGap, Step::DeltaRatio};

// Whether the gas's class is a metabolic acidosis, whose case may draw its electrolytes.
bool HasElectrolyteSteps(const Gas& gas);
// The electrolytes of the case, the same for a case number everywhere; none for a gas of
// another class.
std::optional<Electrolytes> ElectrolytesOf(int caseNumber, const Gas& gas);

// A corrected gap is right within this of the one the window shows.
inline constexpr double kCorrectedGapLeeway = 0.05;

// What the window shows for them: the gap, the corrected gap, the delta ratio and its words.
struct GapShown {
    std::string gap;
    std::string corrected;
    std::string ratio;
    std::string words;
};
GapShown ShownFor(const Gas& gas, const Electrolytes& electrolytes);

// The three readings of the ratio, as the step offers them.
std::array<std::string, 3> RatioReadings();

// `answer.value` for the corrected gap, `answer.text` (one of RatioReadings) for the ratio.
Verdict CheckElectrolyteStep(const Gas& gas, const Electrolytes& electrolytes, Step step,
                             const Answer& answer);

} // namespace tamrel::practice
