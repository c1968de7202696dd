// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "abg/class_change.h"

#include "abg/acid_base.h"
#include "calc/decimal.h"
#include "calc/number_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace tamrel {

namespace {

int decimalsOf(const std::string& text)
{
    const std::size_t point = text.find('.');
    return point == std::string::npos ? 0 : int(text.size() - point - 1);
}

// a + b and a − b of two printed numbers, as a learner works them, in exact decimals.
std::optional<double> exactSum(const std::string& a, const std::string& b, bool subtract)
{
    const auto left = Decimal::fromText(a);
    const auto right = Decimal::fromText(b);
    if (!left || !right)
        return std::nullopt;
    return (subtract ? *left - *right : *left + *right).toDouble();
}

struct Quantity {
    const char* name;
    const char* unit; // " mmHg" for a gas pressure, else empty
    const char* others;
    std::vector<double> edges;
    int edgeDecimals = 0; // as the table prints its edges: the pH's to two decimals
};

std::string edgeShown(const Quantity& quantity, double edge)
{
    if (quantity.edgeDecimals == 0)
        return NumberText(edge);
    char digits[64];
    const auto end = std::to_chars(digits, digits + sizeof digits, edge, std::chars_format::fixed,
                                   quantity.edgeDecimals);
    return std::string(digits, end.ptr);
}

// What the table reads for one value changed, the others as entered.
using Reading = std::function<std::string(double)>;

std::string readingText(AcidBaseClass found)
{
    if (found == AcidBaseClass::Normal)
        return "the table finds no acid-base disorder";
    if (found == AcidBaseClass::Unnamed)
        return std::string("the table has no name for these numbers: ") + kAbgError;
    return "the table reads " + TextOf(found);
}

// The line for the nearest edge, in one direction, whose crossing changes the reading.
std::optional<std::string> acrossEdge(const Quantity& quantity, double value, bool down,
                                      const Reading& reading)
{
    const std::string now = reading(value);
    const std::string valueText = NumberText(value);
    std::vector<double> edges;
    for (const double edge : quantity.edges)
        if (down ? edge <= value : edge >= value)
            edges.push_back(edge);
    if (down)
        std::sort(edges.rbegin(), edges.rend());
    else
        std::sort(edges.begin(), edges.end());
    for (const double edge : edges) {
        const std::string edgeText = NumberText(edge);
        // A step at the digits the value takes: as typed, and never coarser than the table
        // reads the quantity (a pH to two decimals, so 7.41 beyond a 7.40).
        const int decimals =
            std::max({decimalsOf(valueText), decimalsOf(edgeText), quantity.edgeDecimals});
        const std::string step = NumberText(std::pow(10.0, -decimals));
        // The edge itself may belong to the other side; else one step beyond it, if that
        // step crosses no other edge.
        const auto crossesAnother = [&](double beyond) {
            for (const double other : quantity.edges)
                if (other != edge &&
                    (down ? beyond <= other && other < edge : edge < other && other <= beyond))
                    return true;
            return false;
        };
        std::optional<double> across;
        if (reading(edge) != now)
            across = edge;
        else if (const auto beyond = exactSum(edgeText, step, down);
                 beyond && !crossesAnother(*beyond) && reading(*beyond) != now)
            across = beyond;
        if (!across)
            continue;
        const auto distance = exactSum(valueText, edgeText, true);
        const std::string unit = quantity.unit;
        const std::string where =
            edge == value ? " lies on the edge " + edgeShown(quantity, edge) + unit
                          : " is " + NumberText(std::fabs(distance.value_or(value - edge))) + unit +
                                (down ? " above " : " below ") + edgeShown(quantity, edge) + unit;
        // A pH is printed with its two decimals at least, as the table gives its edges.
        const auto shown = [&quantity](double v) {
            return quantity.edgeDecimals > 0 ? PhText(v) : NumberText(v);
        };
        return std::string(quantity.name) + " " + shown(value) + unit + where + ": at " +
               shown(*across) + unit + ", with the same " + quantity.others + ", " +
               reading(*across);
    }
    return std::nullopt;
}

} // namespace

WorkingSection ClassChangeSection(double ph, double paco2, double hco3, std::optional<double> pao2)
{
    WorkingSection section{"What would change the class", {}, {}};
    const Quantity phQuantity{
        "pH", "", "PaCO2 and HCO3", {kAcidaemiaBelow, kNeutralPH, kAlkalaemiaAbove}, 2};
    const Quantity paco2Quantity{"PaCO2", " mmHg", "pH and HCO3", {kPaCO2Low, kPaCO2High}};
    // With pH and PaCO2 both normal the table reads HCO3 against its wider band.
    const bool wideBand = PHBand(ph) == Band::Normal && PaCO2Band(paco2) == Band::Normal;
    const Quantity hco3Quantity{"HCO3", "", "pH and PaCO2",
                                wideBand
                                    ? std::vector<double>{kNormalGasHCO3Above, kNormalGasHCO3Below}
                                    : std::vector<double>{kHCO3Low, kHCO3High}};
    const std::pair<const Quantity*, std::pair<double, Reading>> acidBase[] = {
        {&phQuantity, {ph, [&](double v) { return readingText(Classify(v, paco2, hco3)); }}},
        {&paco2Quantity, {paco2, [&](double v) { return readingText(Classify(ph, v, hco3)); }}},
        {&hco3Quantity, {hco3, [&](double v) { return readingText(Classify(ph, paco2, v)); }}},
    };
    for (const auto& [quantity, valueAndReading] : acidBase)
        for (const bool down : {true, false})
            if (const auto line =
                    acrossEdge(*quantity, valueAndReading.first, down, valueAndReading.second))
                section.lines.push_back(*line);
    if (section.lines.empty())
        section.lines.push_back("No single edge changes the class: moved across its nearest "
                                "band edge, no one of pH, PaCO2 and HCO3 alone makes the table "
                                "read the gas otherwise");
    // The grade reads the PaO2 alone; a gas the table cannot classify is not graded.
    if (pao2 && Classify(ph, paco2, hco3) != AcidBaseClass::Unnamed) {
        const Quantity pao2Quantity{"PaO2", " mmHg", "pH, PaCO2 and HCO3", GradeEdges()};
        const Reading grade = [](double v) { return "the grade reads" + OxygenationText(v); };
        for (const bool down : {true, false})
            if (const auto line = acrossEdge(pao2Quantity, *pao2, down, grade))
                section.lines.push_back(*line);
    }
    return section;
}

} // namespace tamrel
