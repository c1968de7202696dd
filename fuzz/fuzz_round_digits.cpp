// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// RoundDigits with 1, 2 and 3 decimals rounds halves to even through a 16-bit integer:
// Overflow exactly outside -32768..32767, otherwise at most that many decimals shown.
#include "grammar.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    double value = 0;
    if (size < sizeof value + 1)
        return 0;
    std::memcpy(&value, data, sizeof value);
    const int decimals = 1 + data[sizeof value] % 3;
    const double scale = decimals == 1 ? 10 : decimals == 2 ? 100 : 1000;
    // The reference: the current rounding mode, to nearest with ties to even.
    const double scaled = value * scale;
    const double nearest = std::nearbyint(scaled);
    const bool outside = !std::isfinite(scaled) || nearest < -32768 || nearest > 32767;
    const std::string input = tamrel::NumberText(value) + " to " + std::to_string(decimals);
    try {
        const double rounded = tamrel::RoundDigits(value, decimals);
        if (outside)
            fuzz::finding("rounded a value outside the 16-bit range", input);
        if (rounded != nearest / scale)
            fuzz::finding("rounded to another value", input);
        const std::string shown = tamrel::NumberText(rounded);
        const std::size_t point = shown.find('.');
        if (shown.find('E') != std::string::npos ||
            (point != std::string::npos && shown.size() - point - 1 > std::size_t(decimals)))
            fuzz::finding("shows more decimals than asked for", input + ": " + shown);
    } catch (const tamrel::CalcFailure& failure) {
        if (failure.kind() != tamrel::CalcFailure::Kind::Overflow || !outside)
            fuzz::finding("failed on a value inside the 16-bit range", input);
    }
    return 0;
}
