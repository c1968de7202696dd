// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "abg/anion_gap_rules.h"

#include "calc/number_rules.h"
#include "calc/sources.h"

namespace tamrel::anion_gap {

namespace {

std::string withUnit(double value, const char* unit)
{
    return NumberText(value) + " " + unit;
}

// "Na 14 mmol/L lies below 100 mmol/L, ...", or nothing for a value within its bound.
std::optional<std::string> outside(const Bound& bound, double value)
{
    if (value >= bound.low && value <= bound.high)
        return std::nullopt;
    return std::string(bound.name) + " " + withUnit(value, bound.unit) + " lies " +
           (value < bound.low ? "below " + withUnit(bound.low, bound.unit)
                              : "above " + withUnit(bound.high, bound.unit));
}

// Which gap the delta reads, as a sentence.
std::string usedGapLine(double usedGap, bool corrected)
{
    return (corrected ? "The corrected gap as its field shows it: "
                      : "The anion gap as its field shows it, with no albumin given: ") +
           withUnit(usedGap, kUnit);
}

std::string normalGapLine(bool withPotassium)
{
    return Filled("Normal gap {} mmol/L, ", {NormalGap(withPotassium)}) +
           (withPotassium ? "as the gap takes K in" : "as the gap leaves K out");
}

void normalGapNotes(Working& working)
{
    working.note(Filled("Usual gap: without K {} ± {} mmol/L, with K {} ± {}; the gap is "
                        "raised above {} without K and above {} with it",
                        {kNormalGap, kNormalGapSpread, kNormalGapWithK, kNormalGapSpread,
                         HighestUsualGap(false), HighestUsualGap(true)}),
                 sources::kPharmacorner);
    working.note(Filled("Sources differ: another gives {} to {} mmol/L, and laboratories' "
                        "ranges vary; this program takes {} and {}",
                        {kOtherGapLow, kOtherGapHigh, kNormalGap, kNormalGapWithK}),
                 sources::kGPnotebook);
}

} // namespace

std::vector<WorkingLine> BoundChecks(const Entries& entries, std::string* warning)
{
    std::vector<std::string> found;
    std::vector<std::string> shortForms;
    const auto check = [&](const Bound& bound, std::optional<double> value) {
        if (!value)
            return;
        if (const auto line = outside(bound, *value)) {
            found.push_back(*line);
            shortForms.push_back(std::string(bound.name) + " " + withUnit(*value, bound.unit));
        }
    };
    check(kSodiumBound, entries.na);
    check(kChlorideBound, entries.cl);
    check(kPotassiumBound, entries.k);
    check(kBicarbonateBound, entries.hco3);
    if (entries.albumin) {
        const bool perLitre = entries.unit == AlbuminUnit::GramsPerLitre;
        const double scale = perLitre ? kGramsPerLitreInGramPerDecilitre : 1;
        const char* typedIn = perLitre ? "g/L" : "g/dL";
        const char* other = perLitre ? "g/dL" : "g/L";
        const Bound asTyped{"Albumin", kAlbuminBound.low * scale, kAlbuminBound.high * scale,
                            typedIn};
        if (auto line = outside(asTyped, *entries.albumin)) {
            // A value that fits the other unit was most likely typed in it.
            const double inOther =
                perLitre ? *entries.albumin : *entries.albumin / kGramsPerLitreInGramPerDecilitre;
            if (inOther >= kAlbuminBound.low && inOther <= kAlbuminBound.high)
                *line += std::string(": if it was typed in ") + other + ", choose " + other +
                         " beside it";
            found.push_back(*line);
            shortForms.push_back("albumin " + withUnit(*entries.albumin, typedIn));
        }
    }
    std::vector<WorkingLine> lines;
    if (found.empty()) {
        if (warning)
            warning->clear();
        return lines;
    }
    lines.push_back({LineKind::Check, "Check: an entry lies outside what a living adult's blood "
                                      "holds, by this program's own bounds (not a published "
                                      "range): recheck it"});
    std::string warned;
    for (std::size_t i = 0; i < found.size(); ++i) {
        lines.push_back({LineKind::Check, found[i]});
        warned += (i == 0 ? "" : ", ") + shortForms[i];
    }
    if (warning)
        *warning = warned;
    return lines;
}

Expr Gap(const Expr& na, const Expr& cl, const Expr& hco3)
{
    return na - (cl + hco3);
}

Expr GapWithPotassium(const Expr& na, const Expr& k, const Expr& cl, const Expr& hco3)
{
    return na + k - (cl + hco3);
}

Expr CorrectedGap(const Expr& gap, const Expr& albumin)
{
    return gap + kAlbuminFactor * (kNormalAlbumin - albumin);
}

Expr DeltaGap(const Expr& gap, const Expr& normalGap)
{
    return gap - normalGap;
}

Expr DeltaRatio(const Expr& gap, const Expr& normalGap, const Expr& hco3)
{
    return (gap - normalGap) / (kNormalHCO3 - hco3);
}

std::string GapFormula(bool withPotassium)
{
    return "Anion gap = " +
           (withPotassium
                ? GapWithPotassium(Expr::placeholder("Na"), Expr::placeholder("K"),
                                   Expr::placeholder("Cl"), Expr::placeholder("HCO3"))
                : Gap(Expr::placeholder("Na"), Expr::placeholder("Cl"), Expr::placeholder("HCO3")))
               .formula();
}

std::string CorrectedGapFormula()
{
    return "Corrected gap = " +
           CorrectedGap(Expr::placeholder("gap"), Expr::placeholder("albumin")).formula();
}

std::string DeltaGapFormula()
{
    return "Delta gap = " +
           DeltaGap(Expr::placeholder("gap"), Expr::placeholder("normal gap")).formula();
}

std::string DeltaRatioFormula()
{
    return "Delta ratio = " + DeltaRatio(Expr::placeholder("gap"), Expr::placeholder("normal gap"),
                                         Expr::placeholder("HCO3"))
                                  .formula();
}

double NormalGap(bool withPotassium)
{
    return withPotassium ? kNormalGapWithK : kNormalGap;
}

double HighestUsualGap(bool withPotassium)
{
    return NormalGap(withPotassium) + kNormalGapSpread;
}

Outcome AnionGap(const Entries& entries, Working working)
{
    normalGapNotes(working);
    working.note("A raised gap points to acid anions the gap does not measure, as in "
                 "ketoacidosis or lactic acidosis",
                 sources::kPerinatology);
    const Expr na = Expr::named("Na", entries.na);
    const Expr cl = Expr::named("Cl", entries.cl);
    const Expr hco3 = Expr::named("HCO3", entries.hco3);
    const double value = working.work(
        "Anion gap", entries.k ? GapWithPotassium(na, Expr::named("K", *entries.k), cl, hco3)
                               : Gap(na, cl, hco3));
    return {value, working};
}

Outcome AlbuminCorrectedGap(double shownGap, double albumin, AlbuminUnit unit, Working working)
{
    working.note("The anion gap as its field shows it");
    working.note(Filled("Each g/dL of albumin below {} g/dL lowers the gap by {} mmol/L, since "
                        "albumin is the major anion the gap leaves unmeasured",
                        {kNormalAlbumin, kAlbuminFactor}),
                 sources::kFigge);
    working.note(Filled("Sources differ on the normal albumin: this program takes {} g/dL; "
                        "another takes {} g/L, {} g/dL",
                        {kNormalAlbumin, kOtherNormalAlbumin * kGramsPerLitreInGramPerDecilitre,
                         kOtherNormalAlbumin}),
                 sources::kAlbuminGap);
    normalGapNotes(working);
    Expr grams = Expr::named("albumin", albumin);
    if (unit == AlbuminUnit::GramsPerLitre)
        grams = working.part(
            "Albumin", "albumin",
            Expr::named("albumin in g/L", albumin) / kGramsPerLitreInGramPerDecilitre, "g/dL");
    const double value =
        working.work("Corrected gap", CorrectedGap(Expr::named("gap", shownGap), grams));
    return {value, working};
}

Working NotCorrected(Working working)
{
    working.prose("No albumin entered: the gap is not corrected, and the delta gap and ratio "
                  "read the anion gap itself");
    return working;
}

Outcome DeltaGapOf(double usedGap, bool corrected, bool withPotassium, Working working)
{
    working.note("How far the gap rose above its normal gap", sources::kMyEndoConsult);
    normalGapNotes(working);
    const double value = working.work(
        "Delta gap",
        DeltaGap(Expr::named("gap", usedGap), Expr::named("normal gap", NormalGap(withPotassium))),
        {usedGapLine(usedGap, corrected), normalGapLine(withPotassium)});
    return {value, working};
}

Ratio DeltaRatioOf(double usedGap, bool corrected, bool withPotassium, double hco3, Working working)
{
    working.note(Filled("The rise of the gap over the fall of HCO3 below {}", {kNormalHCO3}),
                 sources::kMyEndoConsult);
    normalGapNotes(working);
    const Expr ratio =
        DeltaRatio(Expr::named("gap", usedGap), Expr::named("normal gap", NormalGap(withPotassium)),
                   Expr::named("HCO3", hco3));
    const std::vector<std::string> readings{usedGapLine(usedGap, corrected),
                                            normalGapLine(withPotassium)};
    if (hco3 == kNormalHCO3) {
        // No Input Error: the working says why there is no ratio.
        working.formula("Delta ratio = " + ratio.formula());
        for (const std::string& reading : readings)
            working.prose(reading);
        working.step("= " + ratio.filled());
        working.prose(Filled("HCO3 {} is the normal {} itself: the divisor {} − {} is 0, so "
                             "there is no ratio. With no fall in HCO3 to set the rise of the "
                             "gap against, the delta gap alone says how far the gap rose",
                             {hco3, kNormalHCO3, kNormalHCO3, hco3}));
        return {std::nullopt, working};
    }
    const double value = working.work("Delta ratio", ratio, readings);
    return {value, working};
}

Reading ReadRatio(std::optional<double> shownRatio, double usedGap, bool withPotassium, double hco3)
{
    if (hco3 >= kNormalHCO3)
        return Reading::HCO3NotLow;
    if (usedGap <= HighestUsualGap(withPotassium))
        return Reading::GapNotRaised;
    if (!shownRatio)
        return Reading::NoRatio;
    if (*shownRatio < kRatioMixedBelow)
        return Reading::NormalGapToo;
    if (*shownRatio <= kRatioPureUpTo)
        return Reading::PureHighGap;
    return Reading::AlkalosisToo;
}

std::string ReadingText(Reading reading)
{
    switch (reading) {
    case Reading::GapNotRaised:
        return "Gap not raised: no ratio to read";
    case Reading::HCO3NotLow:
        return "HCO3 not below 24: no ratio to read";
    case Reading::NoRatio:
        return "No ratio to read";
    case Reading::NormalGapToo:
        return "A normal-gap acidosis as well";
    case Reading::PureHighGap:
        return "A pure high-gap acidosis";
    case Reading::AlkalosisToo:
        return "A metabolic alkalosis or a chronic respiratory acidosis as well";
    }
    return {};
}

Words RatioWords(std::optional<double> shownRatio, double usedGap, bool withPotassium, double hco3,
                 Working working)
{
    working.note(Filled("Bands of the ratio: below {}, a normal-gap acidosis as well; {} to {}, "
                        "a pure high-gap acidosis; above {}, a metabolic alkalosis or a chronic "
                        "respiratory acidosis as well; below {}, mostly a normal-gap acidosis",
                        {kRatioMixedBelow, kRatioMixedBelow, kRatioPureUpTo, kRatioPureUpTo,
                         kRatioMostlyNormalGapBelow}),
                 sources::kMyEndoConsult);
    working.note(Filled("Sources differ on the lower edge: another reads {} to {} as a pure "
                        "high-gap acidosis and {} to {} as mixed; this program takes {}",
                        {kOtherRatioPureFrom, kRatioPureUpTo, kRatioMostlyNormalGapBelow,
                         kOtherRatioPureFrom, kRatioMixedBelow}),
                 sources::kClinCalcPro);
    const Reading reading = ReadRatio(shownRatio, usedGap, withPotassium, hco3);
    const double top = HighestUsualGap(withPotassium);
    switch (reading) {
    case Reading::HCO3NotLow:
        working.prose(Filled("HCO3 {} is not below {}: there is no fall in HCO3, and the ratio "
                             "is read only in a metabolic acidosis",
                             {hco3, kNormalHCO3}));
        break;
    case Reading::GapNotRaised:
        working.prose(Filled("The gap {} mmol/L is not above {}, the top of its usual range: "
                             "the ratio is read only in a high-gap acidosis",
                             {usedGap, top}));
        break;
    case Reading::NoRatio:
        working.prose("There is no delta ratio to read");
        break;
    case Reading::NormalGapToo:
        working.prose(Filled("The delta ratio as its field shows it, {}, is below {}: HCO3 fell "
                             "further than the gap rose, so a normal-gap acidosis adds to the "
                             "high-gap one",
                             {*shownRatio, kRatioMixedBelow}));
        if (*shownRatio < kRatioMostlyNormalGapBelow)
            working.prose(Filled("Below {}, most of the fall in HCO3 is a normal-gap "
                                 "(hyperchloraemic) acidosis",
                                 {kRatioMostlyNormalGapBelow}));
        break;
    case Reading::PureHighGap:
        working.prose(Filled("The delta ratio as its field shows it, {}, lies from {} to {}: the "
                             "gap rose about as far as HCO3 fell, a pure high-gap acidosis",
                             {*shownRatio, kRatioMixedBelow, kRatioPureUpTo}));
        break;
    case Reading::AlkalosisToo:
        working.prose(Filled("The delta ratio as its field shows it, {}, is above {}: the gap "
                             "rose further than HCO3 fell, so HCO3 was high before the acidosis, "
                             "from a metabolic alkalosis or a chronic respiratory acidosis",
                             {*shownRatio, kRatioPureUpTo}));
        break;
    }
    const std::string text = ReadingText(reading);
    working.prose("Shown: " + text);
    return {text, working};
}

} // namespace tamrel::anion_gap
