// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// ParseLeading never fails and reads the number at the start of the text, with blanks,
// tabs and line feeds skipped anywhere; 0 when there is none.
#include "grammar.h"

#include <cmath>
#include <cstdint>
#include <regex>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string compact;
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\n')
            compact += c;
    std::smatch leading;
    const double expected = std::regex_search(compact, leading, fuzz::kLeadingNumber)
                                ? fuzz::libcValue(leading.str())
                                : 0.0;
    double value = 0;
    try {
        value = tamrel::ParseLeading(text);
    } catch (...) {
        fuzz::finding("failed", text);
    }
    if (!(value == expected && std::signbit(value) == std::signbit(expected)))
        fuzz::finding("read another number", text);
    return 0;
}
