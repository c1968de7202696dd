// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "airway/airway_practice.h"

#include "airway/airway_rules.h"
#include "airway/mechanics_questions.h"
#include "calc/number_rules.h"

#include <algorithm>

namespace tamrel::airway {

namespace {

using practice::Caption;
using practice::Drawn;
using practice::Draws;
using practice::DrawsFor;
using practice::Range;
using practice::SlipOf;
using practice::Sum;
using practice::Typed;

// The pause pressure lies at least 5 cwp above the PEEP, and 2 to 15 below the peak pressure.
constexpr Range kLungRanges[] = {{"VT", 300, 800, 0}, {"Factor", 1, 3, 1}, {"PIP", 20, 45, 0},
                                 {"Peep", 0, 12, 0},  {"Pause", 5, 43, 0}, {"Flow", 30, 80, 0}};
constexpr int kPauseAbovePeep = 5;
constexpr int kPauseBelowPeak = 2;
constexpr int kPauseFarthestBelowPeak = 15;
constexpr Range kVentilationRanges[] = {
    {"CURPCO2", 30, 70, 0}, {"CURVE", 4, 15, 1}, {"DESPCO2", 35, 50, 0}};

struct DrawnLung {
    Lung lung;
    double flow;
    std::vector<practice::Entry> entries;
};

DrawnLung drawnLung(int number, std::uint64_t kind)
{
    Draws draws = DrawsFor(number, kind);
    DrawnLung drawn{};
    Lung& lung = drawn.lung;
    lung.tidalVolume = Drawn(draws, kLungRanges[0]);
    lung.factor = Drawn(draws, kLungRanges[1]);
    lung.peak = Drawn(draws, kLungRanges[2]);
    lung.peep = Drawn(draws, kLungRanges[3]);
    lung.pause = draws.from(std::max(static_cast<int>(lung.peep) + kPauseAbovePeep,
                                     static_cast<int>(lung.peak) - kPauseFarthestBelowPeak),
                            static_cast<int>(lung.peak) - kPauseBelowPeak);
    drawn.flow = Drawn(draws, kLungRanges[5]);
    drawn.entries = {{"VT", Typed(lung.tidalVolume)}, {"PIP", Typed(lung.peak)},
                     {"Peep", Typed(lung.peep)},      {"Pause", Typed(lung.pause)},
                     {"Flow", Typed(drawn.flow)},     {"Factor", Typed(lung.factor)}};
    return drawn;
}

// A lung case worked as its window works it: the result rounded from its field's text.
template <typename Compute>
Sum lungSum(int number, std::uint64_t kind, int decimals, Compute compute)
{
    const DrawnLung drawn = drawnLung(number, kind);
    Sum sum = practice::Begun(number, drawn.entries);
    const Outcome outcome = compute(drawn);
    practice::WrittenRounded(sum, outcome.value, decimals, outcome.working, true);
    return sum;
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
    Sum sum = lungSum(number, 11, kStaticDecimals, [](const DrawnLung& drawn) {
        // With the question the window asks next.
        Outcome outcome = StaticCompliance(drawn.lung);
        outcome.working.section(DrivingPressureSection(drawn.lung.pause, drawn.lung.peep));
        return outcome;
    });
    sum.slips = complianceSlips(drawnLung(number, 11).lung, true);
    return sum;
}

Sum dynamicCompliance(int number)
{
    Sum sum = lungSum(number, 12, kDynamicDecimals,
                      [](const DrawnLung& drawn) { return DynamicCompliance(drawn.lung); });
    sum.slips = complianceSlips(drawnLung(number, 12).lung, false);
    return sum;
}

Sum resistance(int number)
{
    Sum sum = lungSum(number, 13, kResistanceDecimals, [](const DrawnLung& drawn) {
        return AirwayResistance(drawn.lung, drawn.flow);
    });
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
    const DrawnLung drawn = drawnLung(number, 14);
    Sum sum = practice::Begun(number, drawn.entries);
    // From the resistance as its field shows it before its rounding.
    const std::string raw = practice::FieldText(AirwayResistance(drawn.lung, drawn.flow).value);
    sum.entries.push_back({"RAW", raw});
    const Outcome outcome = AirwayConductance(ParseStrict(raw));
    practice::WrittenRounded(sum, outcome.value, kConductanceDecimals, outcome.working, true);
    return sum;
}

Sum newVentilation(int number)
{
    Draws draws = DrawsFor(number, 15);
    const double current = Drawn(draws, kVentilationRanges[0]);
    const double ve = Drawn(draws, kVentilationRanges[1]);
    const double desired = Drawn(draws, kVentilationRanges[2]);
    Sum sum = practice::Begun(
        number, {{"CURPCO2", Typed(current)}, {"CURVE", Typed(ve)}, {"DESPCO2", Typed(desired)}});
    const Outcome outcome = MinuteVentilation(ve, current, desired);
    practice::WrittenRounded(sum, outcome.value, kMinuteVentilationDecimals, outcome.working, true);
    sum.unitWords = "in the unit of the current VE";
    sum.slips = {SlipOf("the value with the PaCO2 ratio the wrong way up",
                        "the current VE is multiplied by the current PaCO2 ÷ the desired PaCO2",
                        NewMinuteVentilation(ve, desired, current))};
    return sum;
}

constexpr Caption kCaptions[] = {{"VT", "Tidal Volume"},
                                 {"PIP", "Peak Pressure"},
                                 {"Peep", "PEEP"},
                                 {"Pause", "Pause Pressure"},
                                 {"Flow", "Flow Rate"},
                                 {"Factor", "Tubing Factor"},
                                 {"RAW", "Airway Resistance before its rounding"},
                                 {"CURPCO2", "Current PaCO2"},
                                 {"CURVE", "Current VE"},
                                 {"DESPCO2", "Desired PaCO2"}};

constexpr practice::SumKind kSums[] = {
    {"CST", "Static Compliance", staticCompliance, kLungRanges, kCaptions},
    {"CDY", "Dynamic Compliance", dynamicCompliance, kLungRanges, kCaptions},
    {"RAW", "Airway Resistance", resistance, kLungRanges, kCaptions},
    {"GAW", "Airway Conductance", conductance, kLungRanges, kCaptions},
    {"NEWVE", "New VE", newVentilation, kVentilationRanges, kCaptions},
};

} // namespace

std::span<const practice::SumKind> PracticeSums()
{
    return kSums;
}

} // namespace tamrel::airway
