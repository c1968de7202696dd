// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The whole interpretation of an arterial blood gas, as the Blood Gases window shows it:
// the check that the values fit, the table's reasoning, the compensation the rules expect
// and the grade of oxygenation, with the working of each, and the questions asked next
// (what would change the class, the standard base excess). The Blood Gases window and the
// blood gas practice both show this one working. Plain C++, no Qt.
#pragma once

#include "abg/acid_base.h"
#include "calc/working.h"

#include <functional>
#include <string>

namespace tamrel {

struct Interpretation {
    std::string shown; // the line the window shows
    Consistency check;
    Working working;
};

// The working of the field while a new interpretation reads its entries.
Working ClearedWorking();

// `readPaO2` is called only for a gas the table classifies, since an unclassified gas is
// not graded; whatever it throws passes through.
Interpretation Interpret(double ph, double paco2, double hco3,
                         const std::function<double()>& readPaO2);

} // namespace tamrel
