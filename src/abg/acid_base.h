// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The worded interpretation of an arterial blood gas: a fixed decision table over bands
// of pH, PaCO2 and bicarbonate, and a grade of oxygenation. Plain C++, no Qt.
#pragma once

#include "calc/working.h"

#include <string>
#include <vector>

namespace tamrel {

inline constexpr const char* kAbgError = "ABG Error!";

// One of the fourteen classifications, kAbgError for a combination the table does not
// name, or an empty text for a normal acid-base state. The working, if given, gets the
// reasoning in the order the table takes it.
std::string AcidBaseText(double ph, double paco2, double hco3, Working* working = nullptr);

// " No Hypoxemia" .. " Severe Hypoxemia", each with its leading blank.
std::string OxygenationText(double pao2, Working* working = nullptr);

// The line shown to the user: "Normal Gases", the oxygenation alone, or the
// classification joined to the oxygenation by " with".
std::string AssembleInterpretation(const std::string& acidBase, const std::string& oxygenation);

// Whether the three values can belong to one blood: the entered pH against the pH that
// PaCO2 and HCO3 give by Henderson-Hasselbalch, both to two decimals; they fit when those
// two are not more than 0.04 apart. `lines` are the working's steps of the check.
struct Consistency {
    bool checked;
    bool fits;
    std::vector<std::string> lines;
};
Consistency CheckConsistency(double ph, double paco2, double hco3);

} // namespace tamrel
