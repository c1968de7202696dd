// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The anion gap of the Anion Gap window to practise on, drawn from a case number with
// electrolytes a metabolic acidosis can have. Plain C++ with no Qt.
#pragma once

#include "calc/calc_practice.h"

#include <span>

namespace tamrel::anion_gap {

// The anion gap, with K in half of the cases.
std::span<const practice::SumKind> PracticeSums();

} // namespace tamrel::anion_gap
