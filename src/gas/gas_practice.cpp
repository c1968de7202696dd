// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gas/gas_practice.h"

#include "calc/number_rules.h"
#include "gas/gas_rules.h"

#include <cmath>
#include <iterator>

namespace tamrel::gas {

namespace {

using practice::Drawn;
using practice::Draws;
using practice::DrawsFor;
using practice::kLeastGradient;
using practice::Range;
using practice::SlipOf;
using practice::Sum;

using practice::CaseSheet;

constexpr auto kTankRanges = practice::RangesOf<kTankEntries>();
constexpr auto kMaskRanges = practice::RangesOf<kMaskEntries>();
constexpr auto kBlendRanges = practice::RangesOf<kBlendEntries>();
constexpr auto kAlveolarRanges = practice::RangesOf<kAlveolarEntries>();
// The gradient's case draws the alveolar entries first, its FiO2 from the gradient's range.
constexpr Range kGradientRanges[] = {
    practice::RangeFrom(kAlveolarEntries, "PB"), practice::RangeFrom(kGradientEntries, "FIO22"),
    practice::RangeFrom(kAlveolarEntries, "PACO2"), practice::RangeFrom(kGradientEntries, "PO2")};

double entryValue(const Sum& sum, const char* name)
{
    for (const practice::Entry& entry : sum.entries)
        if (entry.name == name)
            return ParseStrict(entry.text);
    return 0;
}

Sum hours(int number)
{
    Draws draws = DrawsFor(number, 1);
    const int tank = draws.below(static_cast<int>(std::size(kTankFactors)));
    CaseSheet sheet;
    sheet.choose(kTankEntries[0], tank, kTankFactors[tank].item);
    sheet.drawRest(draws, kTankDurationCalc);
    Sum sum = practice::Pressed(number, kTankDurationCalc, sheet);
    const double psi = entryValue(sum, "PSI");
    const double flow = entryValue(sum, "GASFLOW");
    const ListValue& chosen = kTankFactors[tank];
    const ListValue& other = kTankFactors[1 - tank];
    sum.slips = {
        SlipOf("the minutes, not the hours",
               "the flow is in litres a minute, and the flow × 60 turns the minutes into hours",
               TankHours(chosen.value, psi, flow) * kMinutesPerHour),
        SlipOf(std::string("the hours with the ") + other.item + "'s factor, " +
                   NumberText(other.value) + " L per psi",
               std::string("this is an ") + chosen.item, TankHours(other.value, psi, flow))};
    for (const double reserve : kReserves)
        if (psi > reserve)
            sum.slips.push_back(SlipOf(Filled("the answer with {} psi kept back", {reserve}),
                                       "this window counts the whole pressure",
                                       TankHours(chosen.value, Expr(psi) - reserve, flow)));
    return sum;
}

Sum totalFlow(int number)
{
    Draws draws = DrawsFor(number, 2);
    const int mask = draws.below(static_cast<int>(std::size(kEntrainmentRatios)));
    CaseSheet sheet;
    sheet.choose(kMaskEntries[0], mask, kEntrainmentRatios[mask].item);
    sheet.drawRest(draws, kTotalFlowCalc);
    Sum sum = practice::Pressed(number, kTotalFlowCalc, sheet);
    sum.slips = {SlipOf("the air drawn in alone",
                        "the total flow is the oxygen flow and the air it draws in together",
                        Expr(entryValue(sum, "O2FLOW")) * kEntrainmentRatios[mask].value)};
    return sum;
}

Sum blendFiO2(int number)
{
    Draws draws = DrawsFor(number, 3);
    Sum sum = practice::DrawnAndPressed(number, draws, kBlendFiO2Calc);
    sum.unitWords = "as a fraction of 1";
    sum.slips = {SlipOf("the FiO2 as a per cent", "the window shows it as a fraction of 1",
                        BlendFiO2(entryValue(sum, "O2FLOW2"), entryValue(sum, "AIRFLOW")) * 100)};
    return sum;
}

// The alveolar equation's slips: what a learner gets for the PAO2 with each.
struct AlveolarSlip {
    const char* named;
    const char* instead;
    Expr value;
};
std::vector<AlveolarSlip> alveolarSlips(double pb, double fio2, double paco2)
{
    return {{"the simplified alveolar equation's value",
             "this window works the full equation, PaCO2 × (FiO2 + (1 − FiO2) ÷ 0.8)",
             SimplifiedAlveolarPO2(pb, fio2, paco2)},
            {"the value with the FiO2 typed as a per cent",
             "the equation takes the FiO2 as a fraction of 1",
             AlveolarPO2(pb, Expr(fio2) * 100, paco2)},
            {"the value with the water vapour left out",
             "the equation takes the 47 mmHg of water vapour off the barometric pressure",
             AlveolarPO2(Expr(pb) + kWaterVapourPressure, fio2, paco2)}};
}

Sum alveolarPO2(int number)
{
    Draws draws = DrawsFor(number, 4);
    Sum sum = practice::DrawnAndPressed(number, draws, kAlveolarPO2Calc);
    for (const AlveolarSlip& slip :
         alveolarSlips(entryValue(sum, "PB"), entryValue(sum, "FIO22"), entryValue(sum, "PACO2")))
        sum.slips.push_back(SlipOf(slip.named, slip.instead, slip.value));
    return sum;
}

// The gradient's PaO2 lies at least kLeastGradient below the alveolar PO2 its case shows.
Sum gradient(int number)
{
    Draws draws = DrawsFor(number, 5);
    CaseSheet sheet;
    for (const Range& range : std::span(kGradientRanges).first(3))
        sheet.type(*EntryOf(kAlveolarPO2Calc, range.entry), Drawn(draws, range));
    // The gradient starts from the PAO2 as its field shows it.
    PressCalculation(kAlveolarPO2Calc, sheet);
    sheet.keep("PAO2");
    const double pao2 = ValueOf(sheet, "PAO2");
    const Range& arterial = kGradientRanges[3];
    const double po2 = draws.from(static_cast<int>(arterial.low),
                                  static_cast<int>(std::floor(pao2 - kLeastGradient)));
    sheet.type(*EntryOf(kGradientCalc, "PO2"), po2);
    Sum sum = practice::Pressed(number, kGradientCalc, sheet);
    for (const AlveolarSlip& slip :
         alveolarSlips(entryValue(sum, "PB"), entryValue(sum, "FIO22"), entryValue(sum, "PACO2")))
        sum.slips.push_back(SlipOf(std::string("the gradient from ") + slip.named,
                                   std::string(slip.instead) + ", and the gradient starts from "
                                                               "the PAO2 as its field shows it",
                                   AaGradient(slip.value, po2)));
    sum.slips.push_back(SlipOf("the gradient the wrong way round, PaO2 − PAO2",
                               "the gradient is the alveolar PO2 less the arterial",
                               AaGradient(po2, pao2)));
    return sum;
}

constexpr auto kCaptions = practice::CaptionsOf<kTankEntries, kMaskEntries, kBlendEntries,
                                                kAlveolarEntries, kGradientEntries>();

// Each kind's result as its row names it.
constexpr practice::SumKind kSums[] = {
    {kHoursResult[0].field, "Hours", hours, kTankRanges, kCaptions},
    {kTotalFlowResult[0].field, "Total Flow", totalFlow, kMaskRanges, kCaptions},
    {kBlendResult[0].field, "FiO2", blendFiO2, kBlendRanges, kCaptions},
    {kAlveolarResult[0].field, "PAO2", alveolarPO2, kAlveolarRanges, kCaptions},
    {kGradientResult[0].field, "A-a Gradient", gradient, kGradientRanges, kCaptions},
};

} // namespace

std::span<const practice::SumKind> PracticeSums()
{
    return kSums;
}

} // namespace tamrel::gas
