// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "abg/compensation.h"

#include "abg/acid_base.h"

#include "calc/number_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tamrel {

namespace {

constexpr double kNoEnd = std::numeric_limits<double>::infinity();

const BandRule kRules[] = {
    {"metabolic acidosis", false, 0, kNormalHCO3, kWintersMargin},
    {"metabolic alkalosis", false, kNormalHCO3, kNoEnd, kAlkalosisMargin},
    {"acute respiratory acidosis", true, kNormalPaCO2, kNoEnd, kRespiratoryMargin},
    {"chronic respiratory acidosis", true, kNormalPaCO2, kNoEnd, kRespiratoryMargin},
    {"acute respiratory alkalosis", true, 0, kNormalPaCO2, kRespiratoryMargin},
    {"chronic respiratory alkalosis", true, 0, kNormalPaCO2, kRespiratoryMargin},
};

// The rule's band at `along`, its entry named as the working names it.
Expr bandAt(CompensationBand band, double along)
{
    const Expr paco2 = Expr::named("PaCO2", along);
    const Expr hco3 = Expr::named("HCO3", along);
    switch (band) {
    case CompensationBand::MetabolicAcidosis:
        return WintersPaCO2(hco3);
    case CompensationBand::MetabolicAlkalosis:
        return AlkalosisPaCO2(hco3);
    case CompensationBand::AcuteRespiratoryAcidosis:
        return RespiratoryHCO3(true, paco2, Expr::named("rise", kAcuteAcidosisRise));
    case CompensationBand::ChronicRespiratoryAcidosis:
        return RespiratoryHCO3(true, paco2, Expr::named("rise", kChronicAcidosisRise));
    case CompensationBand::AcuteRespiratoryAlkalosis:
        return RespiratoryHCO3(false, paco2, Expr::named("fall", kAcuteAlkalosisFall));
    case CompensationBand::ChronicRespiratoryAlkalosis:
        return RespiratoryHCO3(false, paco2, Expr::named("fall", kChronicAlkalosisFall));
    }
    return 0;
}

// A value at the digits the working prints it: the learner's 0.7 × 34 is 23.8, not the
// 23.799999999999997 the computer holds, and a band's edge must be the edge printed.
double asPrinted(const std::optional<Decimal>& learner, double computed)
{
    return learner && std::isfinite(computed) ? learner->toDouble() : computed;
}

// The band's low and high edge at `along`.
std::pair<double, double> edges(CompensationBand band, double along)
{
    const Expr::Worked worked = bandAt(band, along).work();
    return {asPrinted(worked.low, worked.computedLow), asPrinted(worked.high, worked.computedHigh)};
}

} // namespace

const BandRule& RuleOf(CompensationBand band)
{
    return kRules[static_cast<int>(band)];
}

Expr WintersPaCO2(const Expr& hco3)
{
    return (kWintersSlope * hco3 + kWintersIntercept).plusMinus(kWintersMargin);
}

Expr AlkalosisPaCO2(const Expr& hco3)
{
    return (kAlkalosisSlope * hco3 + kAlkalosisIntercept).plusMinus(kAlkalosisMargin);
}

Expr RespiratoryHCO3(bool acidosis, const Expr& paco2, const Expr& per10)
{
    const Expr normalHCO3 = kNormalHCO3;
    const Expr normalPaCO2 = kNormalPaCO2;
    const Expr expected = acidosis ? normalHCO3 + per10 * (paco2 - normalPaCO2) / 10
                                   : normalHCO3 - per10 * (normalPaCO2 - paco2) / 10;
    return expected.plusMinus(kRespiratoryMargin);
}

double ExpectedBy(CompensationBand band, double along)
{
    const Expr::Worked worked = bandAt(band, along).work();
    return asPrinted(worked.learner, worked.computed);
}

bool InBand(CompensationBand band, double paco2, double hco3)
{
    const BandRule& rule = RuleOf(band);
    const double along = rule.respiratory ? paco2 : hco3;
    const double across = rule.respiratory ? hco3 : paco2;
    if (!(along >= rule.from && along <= rule.to))
        return false;
    const auto [low, high] = edges(band, along);
    return across >= low && across <= high;
}

Expectation MetabolicFit(bool acidosis, double paco2, double hco3)
{
    const CompensationBand band =
        acidosis ? CompensationBand::MetabolicAcidosis : CompensationBand::MetabolicAlkalosis;
    const auto [low, high] = edges(band, hco3);
    const Fit fit = paco2 < low ? Fit::Below : paco2 > high ? Fit::Above : Fit::Within;
    return {fit, low, high};
}

Expectation RespiratoryFit(bool acidosis, double paco2, double hco3)
{
    const CompensationBand acute = acidosis ? CompensationBand::AcuteRespiratoryAcidosis
                                            : CompensationBand::AcuteRespiratoryAlkalosis;
    const CompensationBand chronic = acidosis ? CompensationBand::ChronicRespiratoryAcidosis
                                              : CompensationBand::ChronicRespiratoryAlkalosis;
    const auto [acuteLow, acuteHigh] = edges(acute, paco2);
    const auto [chronicLow, chronicHigh] = edges(chronic, paco2);
    const double low = std::min(acuteLow, chronicLow);
    const double high = std::max(acuteHigh, chronicHigh);
    const bool inAcute = InBand(acute, paco2, hco3);
    const bool inChronic = InBand(chronic, paco2, hco3);
    Fit fit = Fit::Between;
    if (hco3 < low)
        fit = Fit::Below;
    else if (hco3 > high)
        fit = Fit::Above;
    else if (inAcute && inChronic)
        fit = Fit::Both;
    else if (inAcute)
        fit = Fit::Acute;
    else if (inChronic)
        fit = Fit::Chronic;
    return {fit, low, high};
}

BandPlace PlaceAmongBands(double ph, double paco2, double hco3)
{
    BandPlace place;
    if (IsNormalGas(ph, paco2, hco3)) {
        place.normal = true;
        return place;
    }
    for (const CompensationBand band : kCompensationBands)
        if (InBand(band, paco2, hco3))
            place.inside.push_back(band);
    if (place.inside.empty()) {
        place.betweenAcidosis =
            paco2 > kNormalPaCO2 && RespiratoryFit(true, paco2, hco3).fit == Fit::Between;
        place.betweenAlkalosis =
            paco2 < kNormalPaCO2 && RespiratoryFit(false, paco2, hco3).fit == Fit::Between;
    }
    return place;
}

namespace {

// The rule of a metabolic disorder: the PaCO2 the breathing brings, from the HCO3.
struct MetabolicRule {
    const char* disorder;
    const char* by;             // the rule's name, where it has one
    const char* lowPaCO2Means;  // a PaCO2 below the expected range
    const char* highPaCO2Means; // one above it
};

// "1.5 × 19 + 8 = 28.5 + 8 = 36.5": the filled-in line and the steps, on one line.
std::string workedOut(const Expr& expression)
{
    std::string line = expression.filled();
    for (const std::string& step : expression.work().steps)
        line += " " + step;
    return line;
}

// "36.5 ± 2 = 34.5 to 38.5": the band's last two steps.
std::string bandOut(const Expr& band)
{
    const std::vector<std::string> steps = band.work().steps;
    const std::string centre = steps.size() >= 2 ? steps[steps.size() - 2] : "= " + band.filled();
    return centre.substr(2) + " " + steps.back();
}

// Why a gas the table calls uncompensated ("Acute") can still lie where a rule expects
// compensation: the table reads the second value against its normal band alone.
void uncompensatedYetExpected(const char* value, const char* unit, double low, double high,
                              Working& working)
{
    working.prose(std::string("The table's \"Acute\" says only that the ") + value +
                  Filled(" is within its normal band of {} to {}", {low, high}) + unit +
                  ". That band and the range the rule expects overlap, so the " + value +
                  " alone cannot tell an uncompensated gas from one compensated as the rule "
                  "expects");
}

void metabolic(const MetabolicRule& rule, bool acidosis, bool uncompensated, double paco2,
               double hco3, Working& working)
{
    working.prose(std::string("Expected compensation for a ") + rule.disorder + rule.by + ":");
    const CompensationBand band =
        acidosis ? CompensationBand::MetabolicAcidosis : CompensationBand::MetabolicAlkalosis;
    const Expr expectedBand = bandAt(band, hco3);
    working.step("Expected PaCO2 = " + expectedBand.formula() + " mmHg");
    working.step("Expected PaCO2 = " + workedOut(expectedBand.centre()) + " mmHg");
    const Expectation expected = MetabolicFit(acidosis, paco2, hco3);
    working.prose(Filled("With {} mmHg either side: ", {RuleOf(band).margin}) +
                  bandOut(expectedBand) + " mmHg");
    switch (expected.fit) {
    case Fit::Below:
        working.prose(Filled("PaCO2 {} mmHg is below {} mmHg: ", {paco2, expected.low}) +
                      rule.lowPaCO2Means);
        break;
    case Fit::Above:
        working.prose(Filled("PaCO2 {} mmHg is above {} mmHg: ", {paco2, expected.high}) +
                      rule.highPaCO2Means);
        break;
    default:
        working.prose(Filled("PaCO2 {} mmHg is within {} to {} mmHg: ",
                             {paco2, expected.low, expected.high}) +
                      "the respiratory compensation the rule expects");
        if (uncompensated)
            uncompensatedYetExpected("PaCO2", " mmHg", kPaCO2Low, kPaCO2High, working);
        break;
    }
}

void metabolicAcidosis(bool uncompensated, double paco2, double hco3, Working& working)
{
    metabolic({"metabolic acidosis", ", by Winter's formula in its bedside form",
               "more respiratory compensation than the rule expects; a respiratory alkalosis may "
               "be present as well",
               "less respiratory compensation than the rule expects; a respiratory acidosis may "
               "be present as well"},
              true, uncompensated, paco2, hco3, working);
    working.note("Winter's formula, PaCO2 = " + WintersPaCO2(Expr::named("HCO3", hco3)).formula(),
                 sources::kWinters);
}

void metabolicAlkalosis(bool uncompensated, double paco2, double hco3, Working& working)
{
    metabolic({"metabolic alkalosis", "",
               "less respiratory compensation than the rule expects; a respiratory alkalosis may "
               "be present as well",
               "more respiratory compensation than the rule expects; a respiratory acidosis may "
               "be present as well"},
              false, uncompensated, paco2, hco3, working);
    working.note("Metabolic alkalosis, PaCO2 = " +
                     AlkalosisPaCO2(Expr::named("HCO3", hco3)).formula(),
                 sources::kAlkalosisBedside);
    working.note(Filled("Its slope: a PaCO2 rising on average {} mmHg for every 1 mmol/L of HCO3 "
                        "above {}",
                        {kAlkalosisSlope, kNormalHCO3}),
                 sources::kGrahamAlkalosis);
    working.note("The breathing answers a metabolic alkalosis less predictably than a metabolic "
                 "acidosis",
                 sources::kOpenAnesthesia);
}

// The respiratory rules give an acute and a chronic HCO3; the entered one is read against
// both, with a margin either side.
void respiratory(bool acidosis, bool uncompensated, double paco2, double hco3, Working& working)
{
    // HCO3 moves with the PaCO2: up with a rise, down with a fall.
    const double acutePer10 = acidosis ? kAcuteAcidosisRise : kAcuteAlkalosisFall;
    const double chronicPer10 = acidosis ? kChronicAcidosisRise : kChronicAlkalosisFall;
    const char* disorder = acidosis ? "acidosis" : "alkalosis";
    working.prose(
        std::string("Expected compensation for a respiratory ") + disorder + ": HCO3 " +
        (acidosis ? "rises" : "falls") +
        Filled(" by about {} mmol/L per 10 mmHg of PaCO2 ", {acutePer10}) +
        (acidosis ? "above" : "below") +
        Filled(" {} mmHg when acute, about {} when chronic", {kNormalPaCO2, chronicPer10}));
    const CompensationBand acute = acidosis ? CompensationBand::AcuteRespiratoryAcidosis
                                            : CompensationBand::AcuteRespiratoryAlkalosis;
    const CompensationBand chronic = acidosis ? CompensationBand::ChronicRespiratoryAcidosis
                                              : CompensationBand::ChronicRespiratoryAlkalosis;
    const Expr acuteBand = bandAt(acute, paco2);
    const Expr chronicBand = bandAt(chronic, paco2);
    working.step("Expected HCO3 = " + acuteBand.formula());
    working.step("Acute expected HCO3 = " + workedOut(acuteBand.centre()));
    working.step("Chronic expected HCO3 = " + workedOut(chronicBand.centre()));
    working.prose(Filled("With {} mmol/L either side: ", {kRespiratoryMargin}) +
                  bandOut(acuteBand) + " acute, " + bandOut(chronicBand) + " chronic");
    const auto [acuteLow, acuteHigh] = edges(acute, paco2);
    const auto [chronicLow, chronicHigh] = edges(chronic, paco2);
    const Expectation expected = RespiratoryFit(acidosis, paco2, hco3);
    const std::string less = std::string("less metabolic compensation than even the acute rule "
                                         "expects; a metabolic ") +
                             disorder + " may be present as well";
    const std::string more = std::string("more metabolic compensation than the chronic rule "
                                         "expects; a metabolic ") +
                             (acidosis ? "alkalosis" : "acidosis") + " may be present as well";
    switch (expected.fit) {
    case Fit::Below:
        working.prose(Filled("HCO3 {} is below {}: ", {hco3, expected.low}) +
                      (acidosis ? less : more));
        break;
    case Fit::Above:
        working.prose(Filled("HCO3 {} is above {}: ", {hco3, expected.high}) +
                      (acidosis ? more : less));
        break;
    case Fit::Acute:
        working.prose(Filled("HCO3 {} is within the acute {} to {}: near what the acute rule "
                             "expects",
                             {hco3, acuteLow, acuteHigh}));
        break;
    case Fit::Chronic:
        working.prose(Filled("HCO3 {} is within the chronic {} to {}: near what the chronic rule "
                             "expects",
                             {hco3, chronicLow, chronicHigh}));
        break;
    case Fit::Both:
        working.prose(Filled("HCO3 {} is within both: near what the acute and the chronic rules "
                             "both expect, which these values cannot tell apart",
                             {hco3}));
        break;
    case Fit::Between:
    case Fit::Within:
        working.prose(Filled("HCO3 {} lies between the acute and the chronic ranges: between what "
                             "the two rules expect, a respiratory ",
                             {hco3}) +
                      disorder + " of some hours to days");
        break;
    }
    if (uncompensated && expected.fit != Fit::Acute && expected.fit != Fit::Below &&
        expected.fit != Fit::Above)
        uncompensatedYetExpected("HCO3", "", kHCO3Low, kHCO3High, working);
    if (acidosis) {
        working.note(Filled("Respiratory acidosis, HCO3 up {} per 10 mmHg acute, {} chronic",
                            {kAcuteAcidosisRise, kChronicAcidosisRise}),
                     sources::kNarinsEmmett);
        working.note("The sources differ on the chronic rise: 3 per 10 mmHg", sources::kCMDT);
    } else {
        working.note(Filled("Respiratory alkalosis, HCO3 down {} per 10 mmHg acute, {} chronic",
                            {kAcuteAlkalosisFall, kChronicAlkalosisFall}),
                     sources::kNarinsEmmett);
    }
    working.note(Filled("The respiratory rules give no margin of their own: {} mmol/L either side "
                        "is allowed here, as Winter's formula allows {} mmHg",
                        {kRespiratoryMargin, kWintersMargin}));
}

} // namespace

const DisorderRules* RulesOf(PrimaryDisorder disorder)
{
    using B = CompensationBand;
    static const DisorderRules kMetabolicAcidosis{false, true, {B::MetabolicAcidosis}};
    static const DisorderRules kMetabolicAlkalosis{false, false, {B::MetabolicAlkalosis}};
    static const DisorderRules kRespiratoryAcidosis{
        true, true, {B::AcuteRespiratoryAcidosis, B::ChronicRespiratoryAcidosis}};
    static const DisorderRules kRespiratoryAlkalosis{
        true, false, {B::AcuteRespiratoryAlkalosis, B::ChronicRespiratoryAlkalosis}};
    switch (disorder) {
    case PrimaryDisorder::MetabolicAcidosis:
        return &kMetabolicAcidosis;
    case PrimaryDisorder::MetabolicAlkalosis:
        return &kMetabolicAlkalosis;
    case PrimaryDisorder::RespiratoryAcidosis:
        return &kRespiratoryAcidosis;
    case PrimaryDisorder::RespiratoryAlkalosis:
        return &kRespiratoryAlkalosis;
    case PrimaryDisorder::None:
        break;
    }
    return nullptr;
}

Fit FitOf(PrimaryDisorder disorder, double paco2, double hco3)
{
    const DisorderRules* rules = RulesOf(disorder);
    if (!rules)
        return Fit::Within;
    return (rules->respiratory ? RespiratoryFit(rules->acidosis, paco2, hco3)
                               : MetabolicFit(rules->acidosis, paco2, hco3))
        .fit;
}

std::vector<double> ExpectedValuesOf(PrimaryDisorder disorder, double paco2, double hco3)
{
    std::vector<double> values;
    if (const DisorderRules* rules = RulesOf(disorder))
        for (const CompensationBand band : rules->bands)
            values.push_back(ExpectedBy(band, rules->respiratory ? paco2 : hco3));
    return values;
}

void ExpectedCompensation(AcidBaseClass classification, double paco2, double hco3, Working& working)
{
    const ClassStage stage = RowOf(classification).stage;
    // The table's "Acute" is its word for an uncompensated gas.
    const bool uncompensated = stage == ClassStage::Acute;
    if (const DisorderRules* rules = RulesOf(PrimaryDisorderOf(classification))) {
        if (rules->respiratory)
            respiratory(rules->acidosis, uncompensated, paco2, hco3, working);
        else if (rules->acidosis)
            metabolicAcidosis(uncompensated, paco2, hco3, working);
        else
            metabolicAlkalosis(uncompensated, paco2, hco3, working);
        return;
    }
    if (classification == AcidBaseClass::Normal)
        working.prose("No compensation rule applies: the table finds no acid-base disorder");
    else if (stage == ClassStage::Combined)
        working.prose("No compensation rule applies: the table names two primary disorders at "
                      "once, which move the pH the same way, so neither compensates the other");
    else
        working.prose("No compensation rule applies: the table names no primary disorder for "
                      "this gas");
}

} // namespace tamrel
