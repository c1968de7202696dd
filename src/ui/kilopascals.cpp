// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kilopascals.h"

#include <fast_float/fast_float.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace tamrel {

namespace {

constexpr std::string_view kUnit = " mmHg";
constexpr std::string_view kTo = " to ";
constexpr int kMostDecimals = 3;

bool isNumberChar(char c)
{
    return (c >= '0' && c <= '9') || c == '.';
}

// The number that ends just before `end`, as its start, value and decimals shown.
struct Found {
    std::size_t start;
    double value;
    int decimals;
};
std::optional<Found> numberBefore(std::string_view line, std::size_t end)
{
    std::size_t start = end;
    while (start > 0 && isNumberChar(line[start - 1]))
        --start;
    if (start > 0 && line[start - 1] == '-')
        --start;
    // Not a number of its own: the end of a name ("PCO2") or of an exponent ("1E+20").
    if (start == end || (start > 0 && (std::isalpha(static_cast<unsigned char>(line[start - 1])) ||
                                       line[start - 1] == '+')))
        return std::nullopt;
    double value = 0;
    const auto [ptr, error] = fast_float::from_chars(line.data() + start, line.data() + end, value);
    // A number beyond the double range reads as an infinity on every release: fast_float 8
    // says so by result_out_of_range, 3.9 by nothing.
    if ((error != std::errc{} && error != std::errc::result_out_of_range) ||
        ptr != line.data() + end)
        return std::nullopt;
    const std::size_t point = line.substr(start, end - start).find('.');
    return Found{start, value, point == std::string_view::npos ? 0 : int(end - start - point - 1)};
}

// A pressure in mmHg, and the decimals the line shows it with.
struct Shown {
    double value;
    int decimals;
};

// One pressure of the line: where its unit ends, and its value or range in mmHg.
struct Tagged {
    std::size_t unitEnd;
    Shown low;
    std::optional<Shown> high;
};

std::vector<Tagged> taggedPressures(std::string_view line)
{
    std::vector<Tagged> found;
    for (std::size_t at = line.find(kUnit); at != std::string_view::npos;
         at = line.find(kUnit, at + 1)) {
        const std::size_t unitEnd = at + kUnit.size();
        // "mmHg" as a word, not the start of a longer one.
        if (unitEnd < line.size() && std::isalpha(static_cast<unsigned char>(line[unitEnd])))
            continue;
        const auto last = numberBefore(line, at);
        if (!last)
            continue;
        Tagged tagged{unitEnd, {last->value, last->decimals}, std::nullopt};
        if (last->start >= kTo.size() && line.substr(last->start - kTo.size(), kTo.size()) == kTo) {
            if (const auto first = numberBefore(line, last->start - kTo.size())) {
                tagged.low = {first->value, first->decimals};
                tagged.high = Shown{last->value, last->decimals};
            }
        }
        found.push_back(tagged);
    }
    return found;
}

} // namespace

std::string KPaText(double mmHg, int decimals)
{
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, KPaOf(mmHg) + 0.0,
                                       std::chars_format::fixed, decimals);
    return std::string(buffer, written.ptr);
}

namespace {

// The kPa as printed, read back.
double shownKPa(double mmHg, int decimals)
{
    const std::string text = KPaText(mmHg, decimals);
    double value = 0;
    fast_float::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

std::string WithKPa(std::string_view line)
{
    const std::vector<Tagged> pressures = taggedPressures(line);
    if (pressures.empty())
        return std::string(line);
    std::vector<Shown> values;
    for (const Tagged& one : pressures) {
        values.push_back(one.low);
        if (one.high)
            values.push_back(*one.high);
    }
    // Each kPa, multiplied back, gives its mmHg at the digits shown; and two pressures
    // that differ never print alike.
    const auto wanting = [&values](int places) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const double scale = std::pow(10.0, values[i].decimals);
            const double back = shownKPa(values[i].value, places) * kMmHgPerKPa;
            if (std::nearbyint(back * scale) != std::nearbyint(values[i].value * scale))
                return true;
            for (std::size_t j = i + 1; j < values.size(); ++j)
                if (values[i].value != values[j].value &&
                    KPaText(values[i].value, places) == KPaText(values[j].value, places))
                    return true;
        }
        return false;
    };
    int decimals = 1;
    while (decimals < kMostDecimals && wanting(decimals))
        ++decimals;
    std::string shown;
    std::size_t copied = 0;
    for (const Tagged& one : pressures) {
        shown.append(line.substr(copied, one.unitEnd - copied));
        shown += " (" + KPaText(one.low.value, decimals);
        if (one.high)
            shown += std::string(kTo) + KPaText(one.high->value, decimals);
        shown += " kPa)";
        copied = one.unitEnd;
    }
    shown.append(line.substr(copied));
    return shown;
}

} // namespace tamrel
