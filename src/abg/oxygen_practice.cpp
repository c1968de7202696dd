// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "abg/oxygen_practice.h"

#include "abg/oxygen_rules.h"
#include "calc/number_rules.h"
#include "calc/sources.h"

#include <algorithm>
#include <cmath>

namespace tamrel::oxygen {

namespace {

using practice::Drawn;
using practice::Draws;
using practice::DrawsFor;
using practice::kLeastGradient;
using practice::Range;
using practice::SlipOf;
using practice::Sum;

using practice::CaseSheet;
using practice::RangeFrom;

// The arterial PO2 lies at least 5 mmHg below the alveolar one, and the arterial saturation
// not above the end-capillary one.
constexpr Range kRanges[] = {
    RangeFrom(kArterialEntries, "HB"),     RangeFrom(kArterialEntries, "SAO2"),
    RangeFrom(kArterialEntries, "PaO2"),   RangeFrom(kDifferenceEntries, "SvO2"),
    RangeFrom(kDifferenceEntries, "PvO2"), RangeFrom(kShuntEntries, "AlvPO2")};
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
    CaseSheet sheet; // the arterial entries typed
};

// The arterial entries typed and their content pressed, which the venous calculations read
// as its field shows it.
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
    blood.sheet.type(kArterialEntries[0], blood.hb);
    blood.sheet.type(kArterialEntries[1], blood.sao2);
    blood.sheet.type(kArterialEntries[2], blood.pao2);
    return blood;
}

// The venous entries typed after the CaO2 its case shows.
void typeVenous(Blood& blood)
{
    PressCalculation(kArterialContentCalc, blood.sheet);
    blood.sheet.keep("CAO2");
    blood.sheet.type(*EntryOf(kContentDifferenceCalc, "PvO2"), blood.pvo2);
    blood.sheet.type(*EntryOf(kContentDifferenceCalc, "SvO2"), blood.svo2);
}

Sum arterialContent(int number)
{
    const Blood blood = drawn(number, 21);
    Sum sum = practice::Pressed(number, kArterialContentCalc, blood.sheet);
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
    Blood blood = drawn(number, 22);
    typeVenous(blood);
    Sum sum = practice::Pressed(number, kContentDifferenceCalc, blood.sheet);
    const double cao2 = ValueOf(blood.sheet, "CAO2");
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
    Blood blood = drawn(number, 23);
    typeVenous(blood);
    blood.sheet.type(*EntryOf(kShuntCalc, "AlvPO2"), blood.alveolar);
    Sum sum = practice::Pressed(number, kShuntCalc, blood.sheet);
    const double cao2 = ValueOf(blood.sheet, "CAO2");
    const Expr capillary =
        Content(blood.hb, EndCapillarySaturation(blood.alveolar), blood.alveolar);
    const Expr venous = Content(blood.hb, blood.svo2, blood.pvo2);
    sum.slips = {SlipOf("the shunt with the arterial and venous contents swapped",
                        "the arterial content comes off the end-capillary one above the line, "
                        "the venous one below it",
                        Shunt(capillary, venous, cao2))};
    return sum;
}

constexpr auto kCaptions =
    practice::CaptionsOf<kArterialEntries, kDifferenceEntries, kShuntEntries>();

// Each kind's result as its row names it.
constexpr practice::SumKind kSums[] = {
    {kArterialResult[0].field, "CaO2", arterialContent, kRanges, kCaptions},
    {kDifferenceResult[0].field, "C(a-v)O2", contentDifference, kRanges, kCaptions},
    {kShuntResult[0].field, "%Shunt", shunt, kRanges, kCaptions},
};

} // namespace

std::span<const practice::SumKind> PracticeSums()
{
    return kSums;
}

} // namespace tamrel::oxygen
