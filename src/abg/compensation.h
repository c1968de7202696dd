// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What a clinician asks after the classification: is the compensation the one the usual
// bedside rules expect for the primary disorder? Information for the working only: it
// changes no classification. Plain C++, no Qt.
#pragma once

#include "calc/working.h"

#include <string>

namespace tamrel {

// The primary disorder a classification of the table names, if it names just one.
enum class PrimaryDisorder {
    None,
    MetabolicAcidosis,
    MetabolicAlkalosis,
    RespiratoryAcidosis,
    RespiratoryAlkalosis
};
PrimaryDisorder PrimaryDisorderOf(const std::string& classification);

// The rules, from a normal PaCO2 of 40 mmHg and HCO3 of 24 mmol/L.
inline constexpr double kNormalPaCO2 = 40;
inline constexpr double kNormalHCO3 = 24;
// Metabolic acidosis, Winter's formula in its bedside form: PaCO2 = 1.5 × HCO3 + 8 ± 2.
inline constexpr double kWintersSlope = 1.5;
inline constexpr double kWintersIntercept = 8;
inline constexpr double kWintersMargin = 2;
constexpr double WintersPaCO2(double hco3)
{
    return kWintersSlope * hco3 + kWintersIntercept;
}
// Metabolic alkalosis: PaCO2 = 0.7 × HCO3 + 20 ± 5.
inline constexpr double kAlkalosisSlope = 0.7;
inline constexpr double kAlkalosisIntercept = 20;
inline constexpr double kAlkalosisMargin = 5;
constexpr double AlkalosisPaCO2(double hco3)
{
    return kAlkalosisSlope * hco3 + kAlkalosisIntercept;
}
// Respiratory disorders: mmol/L of HCO3 per 10 mmHg of PaCO2 away from 40.
inline constexpr double kAcuteAcidosisRise = 1;
inline constexpr double kChronicAcidosisRise = 3.5;
inline constexpr double kAcuteAlkalosisFall = 2;
inline constexpr double kChronicAlkalosisFall = 5;
// The margin allowed either side of a respiratory rule, which gives none of its own.
inline constexpr double kRespiratoryMargin = 2;
// The HCO3 a respiratory rule expects: per10 is the rise or the fall, positive for both.
constexpr double RespiratoryHCO3(double paco2, double per10)
{
    return kNormalHCO3 + per10 * (paco2 - kNormalPaCO2) / 10;
}

// The working's steps on the compensation the rules expect for the classification, with
// the rule and its source, and where the entered value lies; or why no rule applies.
void ExpectedCompensation(const std::string& classification, double paco2, double hco3,
                          Working& working);

} // namespace tamrel
