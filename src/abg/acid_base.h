// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The worded interpretation of an arterial blood gas: a fixed decision table over bands
// of pH, PaCO2 and bicarbonate, and a grade of oxygenation. Plain C++, no Qt.
#pragma once

#include <string>

namespace tamrel {

inline constexpr const char* kAbgError = "ABG Error!";

// One of the fourteen classifications, kAbgError for a combination the table does not
// name, or an empty text for a normal acid-base state.
std::string AcidBaseText(double ph, double paco2, double hco3);

// " No Hypoxemia" .. " Severe Hypoxemia", each with its leading blank.
std::string OxygenationText(double pao2);

// The line shown to the user: "Normal Gases", the oxygenation alone, or the
// classification joined to the oxygenation by " with".
std::string AssembleInterpretation(const std::string& acidBase, const std::string& oxygenation);

} // namespace tamrel
