// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Gas pressures in kPa beside mmHg, for readers taught in kPa. A working marks a gas
// pressure by its unit: every "40 mmHg" or "35 to 45 mmHg" in a line is one. Plain C++.
#pragma once

#include <string>
#include <string_view>

namespace tamrel {

inline constexpr double kMmHgPerKPa = 7.50062;

constexpr double KPaOf(double mmHg)
{
    return mmHg / kMmHgPerKPa;
}

// The pressure in kPa with `decimals` decimals, trailing zeros kept: 45 mmHg is "6.0".
std::string KPaText(double mmHg, int decimals = 1);

// The line with each pressure in mmHg followed by its value in kPa, to one decimal: "PaCO2
// 60 mmHg (8.0 kPa) is above 45 mmHg (6.0 kPa)", "35 to 45 mmHg (4.7 to 6.0 kPa)". The line
// takes a decimal more where a kPa would not give its mmHg back at the digits shown (24.9
// mmHg is 3.32 kPa, as 3.3 gives 24.8), or where two pressures that differ would print
// alike, so that a value beside an edge never seems to lie on it. A text of several lines,
// such as a whole page, takes one count of decimals for all its pressures, so that a range
// prints alike wherever it stands.
std::string WithKPa(std::string_view line);

} // namespace tamrel
