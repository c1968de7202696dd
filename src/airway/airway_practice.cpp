// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "airway/airway_practice.h"

#include "airway/airway_rules.h"
#include "calc/number_rules.h"

#include <algorithm>

namespace tamrel::airway {

namespace {

using practice::Drawn;
using practice::Draws;
using practice::DrawsFor;
using practice::Range;
using practice::SlipOf;
using practice::Sum;

using practice::CaseSheet;

constexpr auto kLungRanges = practice::RangesOf<kLungEntries>();
constexpr auto kVentilationRanges = practice::RangesOf<kVentilationEntries>();
constexpr int kPauseAbovePeep = 5;
constexpr int kPauseBelowPeak = 2;
constexpr int kPauseFarthestBelowPeak = 15;

struct DrawnLung {
    Lung lung;
    double flow;
    CaseSheet sheet;
};

const CalcEntry& lungEntry(const char* field)
{
    return *EntryOf(kLungMechanicsCalc, field);
}

// Drawn in the order the press converts them, typed in the window's order.
DrawnLung drawnLung(int number, std::uint64_t kind)
{
    Draws draws = DrawsFor(number, kind);
    DrawnLung drawn{};
    Lung& lung = drawn.lung;
    lung.tidalVolume = practice::Drawn(draws, *lungEntry("VT").drawn);
    lung.factor = practice::Drawn(draws, *lungEntry("Factor").drawn);
    lung.peak = practice::Drawn(draws, *lungEntry("PIP").drawn);
    lung.peep = practice::Drawn(draws, *lungEntry("Peep").drawn);
    lung.pause = draws.from(std::max(static_cast<int>(lung.peep) + kPauseAbovePeep,
                                     static_cast<int>(lung.peak) - kPauseFarthestBelowPeak),
                            static_cast<int>(lung.peak) - kPauseBelowPeak);
    drawn.flow = practice::Drawn(draws, *lungEntry("Flow").drawn);
    for (const auto& [field, value] : {std::pair{"VT", lung.tidalVolume},
                                       {"PIP", lung.peak},
                                       {"Peep", lung.peep},
                                       {"Pause", lung.pause},
                                       {"Flow", drawn.flow},
                                       {"Factor", lung.factor}})
        drawn.sheet.type(lungEntry(field), value);
    return drawn;
}

// A lung case pressed as its window presses it, the one result asked for.
Sum lungSum(int number, std::uint64_t kind, const char* result)
{
    return practice::Pressed(number, kLungMechanicsCalc, drawnLung(number, kind).sheet, result);
}

// A compliance's slips, `high` being the pause pressure for the static one and the peak
// for the dynamic one.
std::vector<practice::Slip> complianceSlips(const Lung& lung, bool isStatic)
{
    const double high = isStatic ? lung.pause : lung.peak;
    const double other = isStatic ? lung.peak : lung.pause;
    const Expr corrected = CorrectedVolume(lung.tidalVolume, lung.factor, lung.peak, lung.peep);
    return {
        SlipOf(isStatic ? "the value with the peak in place of the pause pressure"
                        : "the value with the pause pressure in place of the peak",
               isStatic ? "the static compliance divides by the pause pressure less PEEP"
                        : "the dynamic compliance divides by the peak pressure less PEEP",
               Compliance(corrected, other, lung.peep)),
        SlipOf("the value with PEEP not taken off",
               "PEEP comes off the pressure, in the tubing correction and in the divisor",
               Compliance(CorrectedVolume(lung.tidalVolume, lung.factor, lung.peak, 0), high, 0)),
        SlipOf("the value with the tubing correction left out",
               "the tubing factor × (PIP − PEEP) comes off the tidal volume first",
               Compliance(lung.tidalVolume, high, lung.peep))};
}

Sum staticCompliance(int number)
{
    Sum sum = lungSum(number, 11, "CST");
    sum.slips = complianceSlips(drawnLung(number, 11).lung, true);
    return sum;
}

Sum dynamicCompliance(int number)
{
    Sum sum = lungSum(number, 12, "CDY");
    sum.slips = complianceSlips(drawnLung(number, 12).lung, false);
    return sum;
}

Sum resistance(int number)
{
    Sum sum = lungSum(number, 13, "RAW");
    const DrawnLung drawn = drawnLung(number, 13);
    const Lung& lung = drawn.lung;
    sum.slips = {SlipOf("the value with the flow not turned into litres per second",
                        "the flow is set in litres per minute, and ÷ 60 gives litres per second",
                        Resistance(lung.peak, lung.pause, Expr(drawn.flow) * kSecondsPerMinute)),
                 SlipOf("the value with PEEP in place of the pause pressure",
                        "the resistance takes the pause pressure off the peak",
                        Resistance(lung.peak, lung.peep, drawn.flow))};
    return sum;
}

Sum conductance(int number)
{
    DrawnLung drawn = drawnLung(number, 14);
    Sum sum = practice::Pressed(number, kLungMechanicsCalc, drawn.sheet, "GAW");
    // The case shows the resistance as the conductance read it, before its rounding.
    drawn.sheet.keepAsRead("RAW");
    sum.entries = drawn.sheet.entries();
    return sum;
}

Sum newVentilation(int number)
{
    Draws draws = DrawsFor(number, 15);
    Sum sum = practice::DrawnAndPressed(number, draws, kMinuteVentilationCalc);
    sum.unitWords = "in the unit of the current VE";
    const auto value = [&sum](const char* name) {
        for (const practice::Entry& entry : sum.entries)
            if (entry.name == name)
                return ParseStrict(entry.text);
        return 0.0;
    };
    sum.slips = {SlipOf("the value with the PaCO2 ratio the wrong way up",
                        "the current VE is multiplied by the current PaCO2 ÷ the desired PaCO2",
                        NewMinuteVentilation(value("CURVE"), value("DESPCO2"), value("CURPCO2")))};
    return sum;
}

// The conductance's case shows the resistance it works from.
constexpr CalcEntry kResistanceBeforeRounding[] = {
    {.field = "RAW",
     .caption = "Airway Resistance before its rounding",
     .unit = "cwp/l/s",
     .limit = 0,
     .earlierResult = true}};

constexpr auto kCaptions =
    practice::CaptionsOf<kLungEntries, kResistanceBeforeRounding, kVentilationEntries>();

// Each kind's result as its row names it.
constexpr practice::SumKind kSums[] = {
    {kLungResults[0].field, "Static Compliance", staticCompliance, kLungRanges, kCaptions},
    {kLungResults[1].field, "Dynamic Compliance", dynamicCompliance, kLungRanges, kCaptions},
    {kLungResults[2].field, "Airway Resistance", resistance, kLungRanges, kCaptions},
    {kLungResults[3].field, "Airway Conductance", conductance, kLungRanges, kCaptions},
    {kVentilationResult[0].field, "New VE", newVentilation, kVentilationRanges, kCaptions},
};

} // namespace

std::span<const practice::SumKind> PracticeSums()
{
    return kSums;
}

} // namespace tamrel::airway
