// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// ParseStrict accepts exactly the texts of the number grammar, reads the nearest double,
// and calls Overflow only what lies beyond the double range.
#include "grammar.h"

#include <cmath>
#include <cstdint>
#include <regex>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool grammatical = std::regex_match(text, fuzz::kStrictNumber);
    try {
        const double value = tamrel::ParseStrict(text);
        if (!grammatical)
            fuzz::finding("accepted a text outside the grammar", text);
        const std::string trimmed = text.substr(text.find_first_not_of(' '));
        const double expected = fuzz::libcValue(trimmed);
        if (!(value == expected && std::signbit(value) == std::signbit(expected)))
            fuzz::finding("read another value than the nearest double", text);
    } catch (const tamrel::CalcFailure& failure) {
        const bool overflow = failure.kind() == tamrel::CalcFailure::Kind::Overflow;
        if (!grammatical && overflow)
            fuzz::finding("called a text outside the grammar an overflow", text);
        if (grammatical && !overflow)
            fuzz::finding("rejected a text of the grammar", text);
        if (overflow && !std::isinf(fuzz::libcValue(text.substr(text.find_first_not_of(' ')))))
            fuzz::finding("called a number within the double range an overflow", text);
    }
    return 0;
}
