// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The question asked next of an A-a gradient: the PaO2/FiO2 ratio. Plain C++, no Qt.
#pragma once

#include "calc/expression.h"
#include "calc/working.h"

#include <optional>

namespace tamrel {

// P/F = PaO2 ÷ FiO2, the FiO2 a fraction; nothing unless the FiO2 is above 0 and not
// above 1.
inline constexpr int kPaO2OverFiO2Decimals = 0;
Expr PaO2OverFiO2(const Expr& pao2, const Expr& fio2);
std::optional<double> PaO2OverFiO2(double pao2, double fio2);
std::optional<WorkingSection> PaO2OverFiO2Section(double pao2, double fio2);

} // namespace tamrel
