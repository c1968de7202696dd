// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gas/gas_practice.h"

#include "calc/number_rules.h"
#include "gas/gas_questions.h"
#include "gas/gas_rules.h"

#include <cmath>
#include <iterator>

namespace tamrel::gas {

namespace {

using practice::Caption;
using practice::Drawn;
using practice::Draws;
using practice::DrawsFor;
using practice::Range;
using practice::SlipOf;
using practice::Sum;
using practice::Typed;

constexpr Range kTankRanges[] = {{"PSI", 500, 2200, 0}, {"GASFLOW", 1, 15, 0}};
constexpr Range kMaskRanges[] = {{"O2FLOW", 2, 15, 0}};
constexpr Range kBlendRanges[] = {{"O2FLOW2", 1, 15, 0}, {"AIRFLOW", 1, 30, 0}};
constexpr Range kAlveolarRanges[] = {
    {"PB", 720, 770, 0}, {"FIO22", 0.21, 1, 2}, {"PACO2", 25, 60, 0}};
// The gradient's case breathes at most 60 % oxygen, and its PaO2 lies at least 5 mmHg
// below the alveolar PO2.
constexpr Range kGradientRanges[] = {
    {"PB", 720, 770, 0}, {"FIO22", 0.21, 0.6, 2}, {"PACO2", 25, 60, 0}, {"PO2", 40, 400, 0}};
constexpr double kLeastGradient = 5;

Sum hours(int number)
{
    Draws draws = DrawsFor(number, 1);
    const int tank = draws.below(static_cast<int>(std::size(kTankFactors)));
    const double psi = Drawn(draws, kTankRanges[0]);
    const double flow = Drawn(draws, kTankRanges[1]);
    Sum sum = practice::Begun(
        number,
        {{"TankSize", kTankFactors[tank].item}, {"PSI", Typed(psi)}, {"GASFLOW", Typed(flow)}});
    const Outcome outcome = TankDuration(tank, psi, flow);
    practice::WrittenRounded(sum, outcome.value, kHoursDecimals, outcome.working, true);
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
    const double oxygen = Drawn(draws, kMaskRanges[0]);
    Sum sum = practice::Begun(
        number, {{"VENTI", kEntrainmentRatios[mask].item}, {"O2FLOW", Typed(oxygen)}});
    const Outcome outcome = MaskTotalFlow(mask, oxygen);
    practice::Written(sum, outcome.value, outcome.working);
    sum.slips = {SlipOf("the air drawn in alone",
                        "the total flow is the oxygen flow and the air it draws in together",
                        Expr(oxygen) * kEntrainmentRatios[mask].value)};
    return sum;
}

Sum blendFiO2(int number)
{
    Draws draws = DrawsFor(number, 3);
    const std::string oxygen = Typed(Drawn(draws, kBlendRanges[0]));
    const std::string air = Typed(Drawn(draws, kBlendRanges[1]));
    Sum sum = practice::Begun(number, {{"O2FLOW2", oxygen}, {"AIRFLOW", air}});
    const Outcome outcome = BlendedFiO2(oxygen, air);
    practice::WrittenRounded(sum, outcome.value, kFiO2Decimals, outcome.working, true);
    sum.unitWords = "as a fraction of 1";
    sum.slips = {SlipOf("the FiO2 as a per cent", "the window shows it as a fraction of 1",
                        BlendFiO2(ParseStrict(oxygen), ParseStrict(air)) * 100)};
    return sum;
}

// The alveolar PO2 as its field shows it; the window rounds the value itself.
Sum alveolar(int number, Draws& draws, std::span<const Range> ranges)
{
    const double pb = Drawn(draws, ranges[0]);
    const double fio2 = Drawn(draws, ranges[1]);
    const double paco2 = Drawn(draws, ranges[2]);
    Sum sum = practice::Begun(number,
                              {{"PB", Typed(pb)}, {"FIO22", Typed(fio2)}, {"PACO2", Typed(paco2)}});
    const Outcome outcome = AlveolarOxygen(pb, fio2, paco2, Working("mmHg"));
    practice::WrittenRounded(sum, outcome.value, kAlveolarPO2Decimals, outcome.working, false);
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

double entryValue(const Sum& sum, const char* name)
{
    for (const practice::Entry& entry : sum.entries)
        if (entry.name == name)
            return ParseStrict(entry.text);
    return 0;
}

Sum alveolarPO2(int number)
{
    Draws draws = DrawsFor(number, 4);
    Sum sum = alveolar(number, draws, kAlveolarRanges);
    for (const AlveolarSlip& slip :
         alveolarSlips(entryValue(sum, "PB"), entryValue(sum, "FIO22"), entryValue(sum, "PACO2")))
        sum.slips.push_back(SlipOf(slip.named, slip.instead, slip.value));
    return sum;
}

Sum gradient(int number)
{
    Draws draws = DrawsFor(number, 5);
    const Sum first = alveolar(number, draws, kGradientRanges);
    const double pao2 = ParseStrict(first.shown);
    const Range arterial = kGradientRanges[3];
    const double po2 = draws.from(static_cast<int>(arterial.low),
                                  static_cast<int>(std::floor(pao2 - kLeastGradient)));
    Sum sum = practice::Begun(number, first.entries);
    sum.entries.push_back({"PAO2", first.shown});
    sum.entries.push_back({"PO2", Typed(po2)});
    Outcome outcome = AlveolarArterialGradient(pao2, po2);
    // The question the window asks next; the drawn FiO2 is a fraction.
    if (auto ratio = PaO2OverFiO2Section(po2, entryValue(sum, "FIO22")))
        outcome.working.section(std::move(*ratio));
    practice::Written(sum, outcome.value, outcome.working);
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

constexpr Caption kCaptions[] = {{"TankSize", "Size"},      {"PSI", "PSI"},
                                 {"GASFLOW", "Flow"},       {"VENTI", "Mask"},
                                 {"O2FLOW", "O2 Flow"},     {"O2FLOW2", "O2 Flow"},
                                 {"AIRFLOW", "Air Flow"},   {"PB", "Bar. Pressure"},
                                 {"FIO22", "FiO2"},         {"PACO2", "PaCO2"},
                                 {"PAO2", "PAO2 as shown"}, {"PO2", "PaO2"}};

constexpr practice::SumKind kSums[] = {
    {"HOURS", "Hours", hours, kTankRanges, kCaptions},
    {"TOTALFLOW", "Total Flow", totalFlow, kMaskRanges, kCaptions},
    {"FIO2", "FiO2", blendFiO2, kBlendRanges, kCaptions},
    {"PAO2", "PAO2", alveolarPO2, kAlveolarRanges, kCaptions},
    {"AAGRAD", "A-a Gradient", gradient, kGradientRanges, kCaptions},
};

} // namespace

std::span<const practice::SumKind> PracticeSums()
{
    return kSums;
}

} // namespace tamrel::gas
