// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "abg/oxygen_practice.h"

#include "abg/oxygen_questions.h"
#include "abg/oxygen_rules.h"
#include "calc/number_rules.h"
#include "calc/sources.h"

#include <algorithm>
#include <cmath>

namespace tamrel::oxygen {

namespace {

using practice::Caption;
using practice::Drawn;
using practice::Draws;
using practice::DrawsFor;
using practice::Range;
using practice::SlipOf;
using practice::Sum;
using practice::Typed;

// The arterial PO2 lies at least 5 mmHg below the alveolar one, and the arterial saturation
// not above the end-capillary one.
constexpr Range kRanges[] = {{"HB", 7, 18, 1},      {"SAO2", 0.85, 1, 2}, {"PaO2", 60, 150, 0},
                             {"SvO2", 0.5, 0.8, 2}, {"PvO2", 25, 45, 0},  {"AlvPO2", 100, 650, 0}};
constexpr double kLeastGradient = 5;
// The oxygen a gram of haemoglobin would bind if all of it were active, which some texts
// use and learners may bring along.
constexpr double kOtherOxygenPerGramHb = 1.39;
const std::string kOtherFactorSaid =
    "this window takes " + NumberText(kOxygenPerGramHb) + " mL O2 per g of haemoglobin; " +
    NumberText(kOtherOxygenPerGramHb) + " is what a gram would bind if all of it were active (" +
    sources::kDijkhuizen.shortName + ")";

struct Blood {
    double hb;
    double sao2;
    double pao2;
    double svo2;
    double pvo2;
    double alveolar;
    std::string cao2; // as its field shows it
    std::vector<practice::Entry> entries;
};

Blood drawn(int number, std::uint64_t kind)
{
    Draws draws = DrawsFor(number, kind);
    Blood blood{};
    blood.alveolar = Drawn(draws, kRanges[5]);
    blood.hb = Drawn(draws, kRanges[0]);
    const double highest = std::min(kRanges[1].high, EndCapillarySaturation(blood.alveolar));
    blood.sao2 = Drawn(draws, {"SAO2", kRanges[1].low, highest, kRanges[1].decimals});
    blood.pao2 = Drawn(draws, {"PaO2", kRanges[2].low,
                               std::min(kRanges[2].high, blood.alveolar - kLeastGradient), 0});
    blood.svo2 = Drawn(draws, kRanges[3]);
    blood.pvo2 = Drawn(draws, kRanges[4]);
    Sum content = practice::Begun(number, {});
    const Outcome arterial =
        ArterialOxygen(blood.hb, blood.sao2, blood.pao2, Working(kContentUnit));
    practice::WrittenRounded(content, arterial.value, kContentDecimals, arterial.working, true);
    blood.cao2 = content.shown;
    blood.entries = {
        {"HB", Typed(blood.hb)}, {"SAO2", Typed(blood.sao2)}, {"PaO2", Typed(blood.pao2)}};
    return blood;
}

Sum arterialContent(int number)
{
    const Blood blood = drawn(number, 21);
    Sum sum = practice::Begun(number, blood.entries);
    Outcome outcome = ArterialOxygen(blood.hb, blood.sao2, blood.pao2, Working(kContentUnit));
    // The questions the window asks next, as it asks them.
    if (auto fit = SaturationSection(blood.pao2, blood.sao2, nullptr))
        outcome.working.section(std::move(*fit));
    practice::WrittenRounded(sum, outcome.value, kContentDecimals, outcome.working, true);
    sum.slips = {SlipOf("the content with the SaO2 as a per cent",
                        "the saturation is taken as a fraction of 1",
                        ArterialContent(blood.hb, Expr(blood.sao2) * kPerCent, blood.pao2)),
                 SlipOf("the content with the dissolved oxygen left out",
                        "the 0.003 × PaO2 dissolved in the plasma is added",
                        ArterialContent(blood.hb, blood.sao2, 0)),
                 SlipOf("the content with " + NumberText(kOtherOxygenPerGramHb) + " in place of " +
                            NumberText(kOxygenPerGramHb),
                        kOtherFactorSaid,
                        Expr(blood.hb) * blood.sao2 * kOtherOxygenPerGramHb +
                            Expr(kDissolvedPerMmHg) * blood.pao2,
                        &sources::kDijkhuizen)};
    return sum;
}

Sum contentDifference(int number)
{
    const Blood blood = drawn(number, 22);
    Sum sum = practice::Begun(number, blood.entries);
    sum.entries.insert(
        sum.entries.end(),
        {{"CAO2", blood.cao2}, {"PvO2", Typed(blood.pvo2)}, {"SvO2", Typed(blood.svo2)}});
    const double cao2 = ParseStrict(blood.cao2);
    Outcome outcome =
        ArterialVenousDifference(blood.hb, blood.svo2, blood.pvo2, cao2, Working(kContentUnit));
    if (auto extraction = ExtractionSection(outcome.value, cao2))
        outcome.working.section(std::move(*extraction));
    practice::WrittenRounded(sum, outcome.value, kDifferenceDecimals, outcome.working, false);
    const Expr venous = Content(blood.hb, blood.svo2, blood.pvo2);
    sum.slips = {
        SlipOf("the difference with the SvO2 as a per cent",
               "the saturation is taken as a fraction of 1",
               ContentDifference(cao2, Content(blood.hb, Expr(blood.svo2) * kPerCent, blood.pvo2))),
        SlipOf("the difference with the venous dissolved oxygen left out",
               "the 0.003 × PvO2 dissolved in the plasma is added to the venous content",
               ContentDifference(cao2, Content(blood.hb, blood.svo2, 0))),
        SlipOf("the difference with " + NumberText(kOtherOxygenPerGramHb) + " in place of " +
                   NumberText(kOxygenPerGramHb),
               kOtherFactorSaid,
               ContentDifference(cao2, Expr(blood.hb) * kOtherOxygenPerGramHb * blood.svo2 +
                                           Expr(kDissolvedPerMmHg) * blood.pvo2),
               &sources::kDijkhuizen),
        SlipOf("the difference with the contents swapped",
               "the venous content comes off the arterial", ContentDifference(venous, cao2))};
    return sum;
}

Sum shunt(int number)
{
    const Blood blood = drawn(number, 23);
    Sum sum = practice::Begun(number, blood.entries);
    sum.entries.insert(sum.entries.end(), {{"CAO2", blood.cao2},
                                           {"PvO2", Typed(blood.pvo2)},
                                           {"SvO2", Typed(blood.svo2)},
                                           {"AlvPO2", Typed(blood.alveolar)}});
    const double cao2 = ParseStrict(blood.cao2);
    const Outcome outcome =
        ShuntFraction(blood.alveolar, blood.hb, blood.svo2, blood.pvo2, cao2, Working(kShuntUnit));
    practice::WrittenRounded(sum, outcome.value, kShuntDecimals, outcome.working, true);
    const Expr capillary =
        Content(blood.hb, EndCapillarySaturation(blood.alveolar), blood.alveolar);
    const Expr venous = Content(blood.hb, blood.svo2, blood.pvo2);
    sum.slips = {SlipOf("the shunt with the arterial and venous contents swapped",
                        "the arterial content comes off the end-capillary one above the line, "
                        "the venous one below it",
                        Shunt(capillary, venous, cao2))};
    return sum;
}

constexpr Caption kCaptions[] = {{"HB", "Hemoglobin"},      {"SAO2", "SaO2"}, {"PaO2", "PaO2"},
                                 {"CAO2", "CaO2 as shown"}, {"PvO2", "PvO2"}, {"SvO2", "SvO2"},
                                 {"AlvPO2", "PAO2"}};

constexpr practice::SumKind kSums[] = {
    {"CAO2", "CaO2", arterialContent, kRanges, kCaptions},
    {"AVO2", "C(a-v)O2", contentDifference, kRanges, kCaptions},
    {"Shunt", "%Shunt", shunt, kRanges, kCaptions},
};

} // namespace

std::span<const practice::SumKind> PracticeSums()
{
    return kSums;
}

} // namespace tamrel::oxygen
