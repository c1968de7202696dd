// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// NumberText writes any finite double as a text of the grammar with at most 15
// significant digits, which ParseStrict reads back to a double of the same text.
#include "grammar.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <regex>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    double value = 0;
    if (size < sizeof value)
        return 0;
    std::memcpy(&value, data, sizeof value);
    if (!std::isfinite(value))
        return 0;
    const std::string text = tamrel::NumberText(value);
    static const std::regex form(R"(^-?[0-9]+(\.[0-9]*[1-9])?(E[+-][0-9]{2,3})?$)");
    if (!std::regex_match(text, form))
        fuzz::finding("wrote a text of another form", text);
    std::string significant;
    for (const char c : text.substr(0, text.find('E')))
        if (c >= '0' && c <= '9' && (c != '0' || !significant.empty()))
            significant += c;
    if (significant.size() > 15)
        fuzz::finding("wrote more than 15 significant digits", text);
    try {
        if (tamrel::NumberText(tamrel::ParseStrict(text)) != text)
            fuzz::finding("read back to another text", text);
    } catch (const tamrel::CalcFailure&) {
        fuzz::finding("wrote a text that does not read back", text);
    }
    return 0;
}
