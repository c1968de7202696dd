// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "abg/compensation.h"

#include "calc/number_rules.h"

#include <cmath>

namespace tamrel {

namespace {

// Whole numbers, halves away from zero, as the bedside rules are quoted.
double wholeNumber(double value)
{
    return std::round(value);
}

// "PaCO2 34 is above 28: ...", for a value against an expected range.
std::string verdict(const char* quantity, double value, double low, double high,
                    const std::string& below, const std::string& within, const std::string& above)
{
    if (value < low)
        return std::string(quantity) + Filled(" {} is below {}: ", {value, low}) + below;
    if (value > high)
        return std::string(quantity) + Filled(" {} is above {}: ", {value, high}) + above;
    return std::string(quantity) + Filled(" {} is within {} to {}: ", {value, low, high}) + within;
}

// The rule of a metabolic disorder: the PaCO2 the breathing brings, from the HCO3.
struct MetabolicRule {
    const char* disorder;
    const char* by; // the rule's name, where it has one
    double slope;
    double intercept;
    double margin;
    const char* lowPaCO2Means;  // a PaCO2 below the expected range
    const char* highPaCO2Means; // one above it
};

void metabolic(const MetabolicRule& rule, double paco2, double hco3, Working& working)
{
    working.step(std::string("Expected compensation for a ") + rule.disorder + rule.by + ":");
    working.step(Filled("Expected PaCO2 = {} × HCO3 + {}, ± {} mmHg",
                        {rule.slope, rule.intercept, rule.margin}));
    const double expected = rule.slope * hco3 + rule.intercept; // as WintersPaCO2 and the like
    working.step(
        Filled("Expected PaCO2 = {} × {} + {} = {}", {rule.slope, hco3, rule.intercept, expected}));
    const double centre = wholeNumber(expected);
    const double low = centre - rule.margin;
    const double high = centre + rule.margin;
    working.step(
        Filled("To whole mmHg, as the rule is quoted: {}, so {} to {} mmHg", {centre, low, high}));
    working.step(verdict("PaCO2", paco2, low, high, rule.lowPaCO2Means,
                         "the respiratory compensation the rule expects", rule.highPaCO2Means));
}

void metabolicAcidosis(double paco2, double hco3, Working& working)
{
    metabolic({"metabolic acidosis", ", by Winter's formula in its bedside form", kWintersSlope,
               kWintersIntercept, kWintersMargin,
               "more respiratory compensation than the rule expects; a respiratory alkalosis may "
               "be present as well",
               "less respiratory compensation than the rule expects; a respiratory acidosis may "
               "be present as well"},
              paco2, hco3, working);
    working.note("Winter's formula, PaCO2 = 1.5 × HCO3 + 8 ± 2", sources::kWinters);
}

void metabolicAlkalosis(double paco2, double hco3, Working& working)
{
    metabolic({"metabolic alkalosis", "", kAlkalosisSlope, kAlkalosisIntercept, kAlkalosisMargin,
               "less respiratory compensation than the rule expects; a respiratory alkalosis may "
               "be present as well",
               "more respiratory compensation than the rule expects; a respiratory acidosis may "
               "be present as well"},
              paco2, hco3, working);
    working.note("Metabolic alkalosis, PaCO2 = 0.7 × HCO3 + 20 ± 5", sources::kHerd);
    working.note("The sources differ: others quote PaCO2 = 0.7 × HCO3 + 21 ± 2, a narrower band; "
                 "the breathing answers a metabolic alkalosis the least reliably of the four");
}

// The respiratory rules give an acute and a chronic HCO3; the entered one is read against
// both, with a margin either side.
void respiratory(bool acidosis, double paco2, double hco3, Working& working)
{
    // HCO3 moves with the PaCO2: up with a rise, down with a fall.
    const double acutePer10 = acidosis ? kAcuteAcidosisRise : kAcuteAlkalosisFall;
    const double chronicPer10 = acidosis ? kChronicAcidosisRise : kChronicAlkalosisFall;
    const char* moves = acidosis ? "rises" : "falls";
    working.step(std::string("Expected compensation for a respiratory ") +
                 (acidosis ? "acidosis" : "alkalosis") + ": HCO3 " + moves +
                 Filled(" by about {} mmol/L per 10 mmHg of PaCO2 ", {acutePer10}) +
                 (acidosis ? "above" : "below") +
                 Filled(" 40 when acute, about {} when chronic", {chronicPer10}));
    const double acute = RespiratoryHCO3(paco2, acutePer10);
    const double chronic = RespiratoryHCO3(paco2, chronicPer10);
    const char* sign = acidosis ? "+" : "−";
    const auto shown = [&](const char* when, double per10, double value) {
        const double distance = acidosis ? paco2 - kNormalPaCO2 : kNormalPaCO2 - paco2;
        working.step(std::string(when) + " expected HCO3 = 24 " + sign +
                     Filled(" {} × {} ÷ 10 = {}", {per10, distance, value}));
    };
    shown("Acute", acutePer10, acute);
    shown("Chronic", chronicPer10, chronic);
    const double acuteShown = wholeNumber(acute);
    const double chronicShown = wholeNumber(chronic);
    const double low = std::min(acuteShown, chronicShown) - kRespiratoryMargin;
    const double high = std::max(acuteShown, chronicShown) + kRespiratoryMargin;
    working.step(Filled("To whole mmol/L, as the rules are quoted: {} acute, {} chronic; with 2 "
                        "either side, {} to {} mmol/L",
                        {acuteShown, chronicShown, low, high}));
    std::string within = "between what the acute and the chronic rules expect: a respiratory " +
                         std::string(acidosis ? "acidosis" : "alkalosis") +
                         " of some hours to days";
    if (std::fabs(hco3 - acuteShown) <= kRespiratoryMargin)
        within = "near what the acute rule expects";
    else if (std::fabs(hco3 - chronicShown) <= kRespiratoryMargin)
        within = "near what the chronic rule expects";
    const std::string less = "less metabolic compensation than even the acute rule expects; a "
                             "metabolic " +
                             std::string(acidosis ? "acidosis" : "alkalosis") +
                             " may be present as well";
    const std::string more = "more metabolic compensation than the chronic rule expects; a "
                             "metabolic " +
                             std::string(acidosis ? "alkalosis" : "acidosis") +
                             " may be present as well";
    working.step(acidosis ? verdict("HCO3", hco3, low, high, less, within, more)
                          : verdict("HCO3", hco3, low, high, more, within, less));
    if (acidosis) {
        working.note("Respiratory acidosis, HCO3 up 1 per 10 mmHg acute, 3.5 chronic",
                     sources::kNarinsEmmett);
        working.note("The sources differ on the chronic rise: 4 per 10 mmHg", sources::kHerd);
    } else {
        working.note("Respiratory alkalosis, HCO3 down 2 per 10 mmHg acute, 5 chronic",
                     sources::kNarinsEmmett);
    }
    working.note("The respiratory rules give no margin of their own: 2 mmol/L either side is "
                 "allowed here, as Winter's formula allows 2 mmHg");
}

} // namespace

PrimaryDisorder PrimaryDisorderOf(const std::string& classification)
{
    if (classification.find("Combined") != std::string::npos)
        return PrimaryDisorder::None;
    if (classification.find("Metabolic Acidosis") != std::string::npos)
        return PrimaryDisorder::MetabolicAcidosis;
    if (classification.find("Metabolic Alkalosis") != std::string::npos)
        return PrimaryDisorder::MetabolicAlkalosis;
    if (classification.find("Respiratory Acidosis") != std::string::npos)
        return PrimaryDisorder::RespiratoryAcidosis;
    if (classification.find("Respiratory Alkalosis") != std::string::npos)
        return PrimaryDisorder::RespiratoryAlkalosis;
    return PrimaryDisorder::None;
}

void ExpectedCompensation(const std::string& classification, double paco2, double hco3,
                          Working& working)
{
    switch (PrimaryDisorderOf(classification)) {
    case PrimaryDisorder::MetabolicAcidosis:
        return metabolicAcidosis(paco2, hco3, working);
    case PrimaryDisorder::MetabolicAlkalosis:
        return metabolicAlkalosis(paco2, hco3, working);
    case PrimaryDisorder::RespiratoryAcidosis:
        return respiratory(true, paco2, hco3, working);
    case PrimaryDisorder::RespiratoryAlkalosis:
        return respiratory(false, paco2, hco3, working);
    case PrimaryDisorder::None:
        break;
    }
    if (classification.empty())
        working.step("No compensation rule applies: the table finds no acid-base disorder");
    else if (classification.find("Combined") != std::string::npos)
        working.step("No compensation rule applies: the table names two primary disorders at "
                     "once, which move the pH the same way, so neither compensates the other");
    else
        working.step("No compensation rule applies: the table names no primary disorder for "
                     "this gas");
}

} // namespace tamrel
