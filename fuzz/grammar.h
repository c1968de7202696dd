// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The number grammar written out as regular expressions, independently of the parser,
// and small helpers the fuzz targets share.
#pragma once

#include "calc/number_rules.h"

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

namespace fuzz {

// [blanks][+|-](digits[.[digits]] | .digits)[(E|e)[+|-]digits][blanks]
inline const std::regex kStrictNumber(R"(^ *[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)? *$)");
// The longest number at the start of a text without blanks, tabs or line feeds.
inline const std::regex kLeadingNumber(R"(^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)");

// The C library's reading of a number text, in the "C" locale of a fuzz target.
inline double libcValue(const std::string& number)
{
    return std::strtod(number.c_str(), nullptr);
}

[[noreturn]] inline void finding(const char* what, const std::string& input)
{
    std::fprintf(stderr, "finding: %s for input \"%s\"\n", what, input.c_str());
    std::abort();
}

} // namespace fuzz
