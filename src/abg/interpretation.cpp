// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "abg/interpretation.h"

#include "abg/base_excess.h"
#include "abg/class_change.h"
#include "abg/compensation.h"

#include <optional>

namespace tamrel {

Working ClearedWorking()
{
    Working cleared;
    cleared.prose("Cleared for a new interpretation: pH, PaCO2, HCO3 and then PaO2 are read; one "
                  "that is not a number opens the Input Error window, and no interpretation or "
                  "consistency check is made");
    return cleared;
}

Interpretation Interpret(double ph, double paco2, double hco3,
                         const std::function<double()>& readPaO2)
{
    Interpretation result{{}, CheckConsistency(ph, paco2, hco3), Working()};
    Working& working = result.working;
    // First whether the values can be real at all; every gas of numbers is checked, one
    // the table cannot classify too: the check often shows why it could not.
    for (const WorkingLine& line : result.check.lines)
        working.add(line);
    CheckLivingPH(ph, working);
    const AcidBaseClass found = Classify(ph, paco2, hco3, &working);
    const std::string acidBase = TextOf(found);
    if (found == AcidBaseClass::Unnamed && result.check.fits)
        working.prose(std::string("The values fit each other, so \"") + kAbgError +
                      "\" here means only that the table has no name for this gas, not that "
                      "the values are wrong");
    ExpectedCompensation(found, paco2, hco3, working);
    result.shown = acidBase;
    // A gas the table cannot classify is not graded: its PaO2 is never read.
    std::optional<double> pao2;
    if (found == AcidBaseClass::Unnamed) {
        working.prose("A gas the table cannot classify is not graded: the PaO2 is not read");
    } else {
        pao2 = readPaO2();
        CheckArterialPO2(*pao2, paco2, working);
        const std::string oxygenation = OxygenationText(*pao2, &working);
        result.shown = AssembleInterpretation(acidBase, oxygenation);
    }
    working.prose("Shown: " + result.shown);
    working.section(ClassChangeSection(ph, paco2, hco3, pao2));
    working.section(BaseExcessSection(ph, hco3, acidBase));
    return result;
}

} // namespace tamrel
