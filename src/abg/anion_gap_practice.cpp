// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "abg/anion_gap_practice.h"

#include "abg/anion_gap_rules.h"

#include <algorithm>

namespace tamrel::anion_gap {

namespace {

using practice::Caption;
using practice::Drawn;
using practice::Draws;
using practice::DrawsFor;
using practice::Range;
using practice::Sum;
using practice::Typed;

// Na, Cl, K and HCO3 as a blood with a normal or a raised gap holds them; Cl is drawn so
// that the gap without K lies from 3 to 35 mmol/L.
constexpr Range kRanges[] = {
    {"Na", 130, 150, 0}, {"Cl", 85, 120, 0}, {"K", 3, 6, 1}, {"HCO3", 6, 28, 0}};
constexpr double kLeastGap = 3;
constexpr double kMostGap = 35;

Sum anionGap(int number)
{
    Draws draws = DrawsFor(number, 41);
    Entries entries;
    entries.na = Drawn(draws, kRanges[0]);
    entries.hco3 = Drawn(draws, kRanges[3]);
    const double left = entries.na - entries.hco3;
    entries.cl = Drawn(draws, {"Cl", std::max(kRanges[1].low, left - kMostGap),
                               std::min(kRanges[1].high, left - kLeastGap), kRanges[1].decimals});
    if (draws.below(2) == 1)
        entries.k = Drawn(draws, kRanges[2]);
    Sum sum = practice::Begun(number, {{"Na", Typed(entries.na)}, {"Cl", Typed(entries.cl)}});
    if (entries.k)
        sum.entries.push_back({"K", Typed(*entries.k)});
    sum.entries.push_back({"HCO3", Typed(entries.hco3)});
    // As the window works it: the check of the entries first, which these never fail.
    Working working(kUnit);
    for (const WorkingLine& line : BoundChecks(entries))
        working.add(line);
    const Outcome outcome = AnionGap(entries, working);
    practice::WrittenRounded(sum, outcome.value, kGapDecimals, outcome.working, true);
    return sum;
}

constexpr Caption kCaptions[] = {{"Na", "Na"}, {"Cl", "Cl"}, {"K", "K"}, {"HCO3", "HCO3"}};

constexpr practice::SumKind kSums[] = {
    {"AnionGap", "Anion Gap", anionGap, kRanges, kCaptions},
};

} // namespace

std::span<const practice::SumKind> PracticeSums()
{
    return kSums;
}

} // namespace tamrel::anion_gap
