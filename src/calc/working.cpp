// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/working.h"

#include "calc/number_rules.h"

namespace tamrel {

std::string Working::text() const
{
    std::string joined;
    for (const std::string& line : lines_) {
        if (!joined.empty())
            joined += '\n';
        joined += line;
    }
    return joined;
}

std::string Filled(std::string_view pattern, std::initializer_list<double> values)
{
    std::string text;
    const double* next = values.begin();
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern.compare(at, 2, "{}") == 0 && next != values.end()) {
            text += NumberText(*next++);
            ++at;
        } else {
            text += pattern[at];
        }
    }
    return text;
}

} // namespace tamrel
