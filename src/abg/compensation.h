// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What a clinician asks after the classification: is the compensation the one the usual
// bedside rules expect for the primary disorder? Information for the working only: it
// changes no classification. Plain C++, no Qt.
#pragma once

#include "abg/acid_base_class.h"
#include "calc/expression.h"
#include "calc/working.h"

#include <string>
#include <vector>

namespace tamrel {

// The rules, from a normal PaCO2 of 40 mmHg and HCO3 of 24 mmol/L.
inline constexpr double kNormalPaCO2 = 40;
inline constexpr double kNormalHCO3 = 24;
// Metabolic acidosis, Winter's formula in its bedside form.
inline constexpr double kWintersSlope = 1.5;
inline constexpr double kWintersIntercept = 8;
inline constexpr double kWintersMargin = 2;
// Metabolic alkalosis.
inline constexpr double kAlkalosisSlope = 0.7;
inline constexpr double kAlkalosisIntercept = 20;
inline constexpr double kAlkalosisMargin = 5;
// Respiratory disorders: mmol/L of HCO3 per 10 mmHg of PaCO2 away from 40.
inline constexpr double kAcuteAcidosisRise = 1;
inline constexpr double kChronicAcidosisRise = 3.5;
inline constexpr double kAcuteAlkalosisFall = 2;
inline constexpr double kChronicAlkalosisFall = 5;
// The margin allowed either side of a respiratory rule, which gives none of its own.
inline constexpr double kRespiratoryMargin = 2;

// Each rule as the band it expects, its margin either side: the working prints its formula,
// its filled-in line and its steps from it, and the edges are its own.
// The PaCO2 a metabolic acidosis brings, by Winter's formula, from the HCO3.
Expr WintersPaCO2(const Expr& hco3);
// The PaCO2 a metabolic alkalosis brings, from the HCO3.
Expr AlkalosisPaCO2(const Expr& hco3);
// The HCO3 a respiratory acidosis (HCO3 up with the PaCO2 above 40) or alkalosis (down with
// it below) brings; `per10` is the rise or the fall, positive for both.
Expr RespiratoryHCO3(bool acidosis, const Expr& paco2, const Expr& per10);

// The bands the rules expect, each the rule's expected value with its margin either side,
// over the stretch of the other axis where the rule applies.
enum class CompensationBand {
    MetabolicAcidosis,
    MetabolicAlkalosis,
    AcuteRespiratoryAcidosis,
    ChronicRespiratoryAcidosis,
    AcuteRespiratoryAlkalosis,
    ChronicRespiratoryAlkalosis
};
inline constexpr CompensationBand kCompensationBands[] = {
    CompensationBand::MetabolicAcidosis,         CompensationBand::MetabolicAlkalosis,
    CompensationBand::AcuteRespiratoryAcidosis,  CompensationBand::ChronicRespiratoryAcidosis,
    CompensationBand::AcuteRespiratoryAlkalosis, CompensationBand::ChronicRespiratoryAlkalosis};

struct BandRule {
    const char* name; // "acute respiratory acidosis"
    bool respiratory; // HCO3 expected from PaCO2; else PaCO2 from HCO3
    double from;      // the stretch of the other axis, PaCO2 or HCO3
    double to;
    double margin;
};
const BandRule& RuleOf(CompensationBand band);
// The value the rule expects at `along`, a PaCO2 for a respiratory band, else an HCO3;
// at the digits it prints, as a learner works it.
double ExpectedBy(CompensationBand band, double along);
// Within the rule's stretch, and not more than its margin from what it expects. The
// margin is taken about the expected value itself, unrounded, as the rules are quoted.
bool InBand(CompensationBand band, double paco2, double hco3);

// Where the entered value lies against the rule or rules of a primary disorder: below or
// above their range, or within it; for a respiratory disorder, within the acute band, the
// chronic band, both, or between them.
enum class Fit { Below, Within, Acute, Chronic, Both, Between, Above };
struct Expectation {
    Fit fit;
    double low; // the range the rules allow, margins included
    double high;
};
// For a metabolic disorder the PaCO2 is read against the HCO3's rule.
Expectation MetabolicFit(bool acidosis, double paco2, double hco3);
// For a respiratory disorder the HCO3 is read against the acute and the chronic rule.
Expectation RespiratoryFit(bool acidosis, double paco2, double hco3);

// Where a gas lies among the bands: normal where the table finds no disorder (and then in
// no band, for the normal region says it all), else the bands that hold it, or between
// the acute and the chronic band of a respiratory disorder.
struct BandPlace {
    bool normal = false;
    std::vector<CompensationBand> inside;
    bool betweenAcidosis = false;
    bool betweenAlkalosis = false;
};
BandPlace PlaceAmongBands(double ph, double paco2, double hco3);

// The rules a primary disorder's compensation is read against: for a metabolic disorder the
// one that gives the PaCO2 from the HCO3, for a respiratory one the acute and the chronic
// rule that give the HCO3 from the PaCO2. Nothing for PrimaryDisorder::None.
struct DisorderRules {
    bool respiratory;
    bool acidosis;
    std::vector<CompensationBand> bands;
};
const DisorderRules* RulesOf(PrimaryDisorder disorder);
// Where the measured value lies against the disorder's rules; Within for no disorder.
Fit FitOf(PrimaryDisorder disorder, double paco2, double hco3);
// What each of the disorder's rules expects; none for no disorder.
std::vector<double> ExpectedValuesOf(PrimaryDisorder disorder, double paco2, double hco3);

// The working's steps on the compensation the rules expect for the classification, with
// the rule and its source, and where the entered value lies; or why no rule applies.
void ExpectedCompensation(AcidBaseClass classification, double paco2, double hco3,
                          Working& working);

} // namespace tamrel
