// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "abg/practice_electrolytes.h"

#include "abg/anion_gap_rules.h"
#include "calc/number_rules.h"

#include <cmath>

namespace tamrel::practice {

namespace {

using anion_gap::Reading;

anion_gap::Entries entriesOf(const Gas& gas, const Electrolytes& electrolytes)
{
    anion_gap::Entries entries;
    entries.na = electrolytes.na;
    entries.cl = electrolytes.cl;
    entries.hco3 = gas.hco3;
    entries.albumin = electrolytes.albumin;
    return entries;
}

// Each result as the window writes, rounds and reads it back, with its working.
struct Chain {
    GapShown shown;
    Working gap;
    Working corrected;
    Working ratio;
    Working words;
};

Chain chainOf(const Gas& gas, const Electrolytes& electrolytes)
{
    const anion_gap::Entries entries = entriesOf(gas, electrolytes);
    const auto checked = [&entries](const char* unit) {
        Working working(unit);
        for (const WorkingLine& line : anion_gap::BoundChecks(entries))
            working.add(line);
        return working;
    };
    Chain chain;
    Sum gap = Begun(0, {});
    const anion_gap::Outcome worked = anion_gap::AnionGap(entries, checked(anion_gap::kUnit));
    WrittenRounded(gap, worked.value, anion_gap::kGapDecimals, worked.working, true);
    Sum corrected = Begun(0, {});
    const anion_gap::Outcome correction = anion_gap::AlbuminCorrectedGap(
        ParseStrict(gap.shown), electrolytes.albumin, anion_gap::AlbuminUnit::GramsPerDecilitre,
        checked(anion_gap::kUnit));
    WrittenRounded(corrected, correction.value, anion_gap::kGapDecimals, correction.working, true);
    const double used = ParseStrict(corrected.shown);
    Sum ratio = Begun(0, {});
    const anion_gap::Ratio divided =
        anion_gap::DeltaRatioOf(used, true, false, gas.hco3, checked(""));
    std::optional<double> shownRatio;
    if (divided.value) {
        WrittenRounded(ratio, *divided.value, anion_gap::kRatioDecimals, divided.working, true);
        shownRatio = ParseStrict(ratio.shown);
    }
    const anion_gap::Words words =
        anion_gap::RatioWords(shownRatio, used, false, gas.hco3, checked(""));
    chain.shown = {gap.shown, corrected.shown, ratio.shown, words.text};
    chain.gap = gap.working;
    chain.corrected = corrected.working;
    chain.ratio = divided.value ? ratio.working : divided.working;
    chain.words = words.working;
    return chain;
}

std::vector<std::string> stepsOf(const std::initializer_list<const Working*> workings)
{
    std::vector<std::string> lines;
    for (const Working* working : workings)
        for (const WorkingLine& line : working->lines())
            if (line.kind != LineKind::Note && line.kind != LineKind::NoteSum)
                lines.push_back(line.text);
    return lines;
}

// What a reading needs of the ratio, as the bands give it.
std::string readingNeeds(const std::string& reading)
{
    if (reading == anion_gap::ReadingText(Reading::NormalGapToo))
        return Filled("a delta ratio below {}", {anion_gap::kRatioMixedBelow});
    if (reading == anion_gap::ReadingText(Reading::PureHighGap))
        return Filled("a delta ratio from {} to {}",
                      {anion_gap::kRatioMixedBelow, anion_gap::kRatioPureUpTo});
    return Filled("a delta ratio above {}", {anion_gap::kRatioPureUpTo});
}

} // namespace

bool HasElectrolyteSteps(const Gas& gas)
{
    return RowOf(Classify(gas.ph, gas.paco2, gas.hco3)).metabolic == Disorder::Acidosis;
}

std::optional<Electrolytes> ElectrolytesOf(int caseNumber, const Gas& gas)
{
    if (!HasElectrolyteSteps(gas) || gas.hco3 >= anion_gap::kNormalHCO3)
        return std::nullopt;
    // A stream of their own: the gas of a case number stays what it always was.
    Draws draws = DrawsFor(caseNumber, 61);
    const double fall = anion_gap::kNormalHCO3 - gas.hco3;
    // The ratio's bands in tenths: a normal-gap acidosis as well, pure, an alkalosis as well.
    constexpr std::array<std::pair<int, int>, 3> kTenths = {{{4, 9}, {11, 19}, {22, 30}}};
    for (int attempt = 0; attempt < 40; ++attempt) {
        Electrolytes drawn{Drawn(draws, kSodiumRange), 0, Drawn(draws, kAlbuminRange)};
        const auto [low, high] = kTenths[static_cast<std::size_t>(draws.below(3))];
        const double ratio = draws.from(low, high) / 10.0;
        const double corrected = anion_gap::kNormalGap + ratio * fall;
        const double gap =
            corrected - anion_gap::kAlbuminFactor * (anion_gap::kNormalAlbumin - drawn.albumin);
        drawn.cl = std::nearbyint(drawn.na - gas.hco3 - gap);
        if (drawn.cl < kChlorideRange.low || drawn.cl > kChlorideRange.high)
            continue;
        // The ratio is read: the corrected gap raised, as the window shows it.
        const GapShown shown = ShownFor(gas, drawn);
        if (ParseStrict(shown.corrected) > anion_gap::HighestUsualGap(false))
            return drawn;
    }
    return std::nullopt;
}

GapShown ShownFor(const Gas& gas, const Electrolytes& electrolytes)
{
    return chainOf(gas, electrolytes).shown;
}

std::array<std::string, 3> RatioReadings()
{
    return {anion_gap::ReadingText(Reading::NormalGapToo),
            anion_gap::ReadingText(Reading::PureHighGap),
            anion_gap::ReadingText(Reading::AlkalosisToo)};
}

Verdict CheckElectrolyteStep(const Gas& gas, const Electrolytes& electrolytes, Step step,
                             const Answer& answer)
{
    const Chain chain = chainOf(gas, electrolytes);
    const std::string albumin = Filled("albumin {} g/dL", {electrolytes.albumin});
    if (step == Step::CorrectedGap) {
        const double shown = ParseStrict(chain.shown.corrected);
        const bool right = std::fabs(answer.value - shown) <= kCorrectedGapLeeway + 1e-9;
        std::vector<std::string> feedback;
        if (!right)
            feedback = {Filled("A corrected gap of {} mmol/L does not follow from this gas's "
                               "anion gap, Na {} − (Cl {} + HCO3 {}) = ",
                               {answer.value, electrolytes.na, electrolytes.cl, gas.hco3}) +
                            chain.shown.gap + " mmol/L, and its " + albumin,
                        Filled("The step goes by gap + {} × ({} − albumin), albumin in g/dL, the "
                               "gap rounded to 1 decimal first; right within {} mmol/L",
                               {anion_gap::kAlbuminFactor, anion_gap::kNormalAlbumin,
                                kCorrectedGapLeeway})};
        return {right, "corrected gap " + chain.shown.corrected + " mmol/L",
                stepsOf({&chain.gap, &chain.corrected}), feedback};
    }
    const bool right = answer.text == chain.shown.words;
    std::vector<std::string> feedback;
    if (!right)
        feedback = {answer.text + " needs " + readingNeeds(answer.text) +
                        Filled("; this gas's corrected gap is {} mmol/L and its HCO3 {}",
                               {ParseStrict(chain.shown.corrected), gas.hco3}),
                    Filled("The step goes by the delta ratio, (corrected gap − {}) ÷ ({} − "
                           "HCO3): below {} a normal-gap acidosis as well, {} to {} a pure "
                           "high-gap acidosis, above {} a metabolic alkalosis or a chronic "
                           "respiratory acidosis as well",
                           {anion_gap::kNormalGap, anion_gap::kNormalHCO3,
                            anion_gap::kRatioMixedBelow, anion_gap::kRatioMixedBelow,
                            anion_gap::kRatioPureUpTo, anion_gap::kRatioPureUpTo})};
    return {right, chain.shown.words + ", delta ratio " + chain.shown.ratio,
            stepsOf({&chain.ratio, &chain.words}), feedback};
}

} // namespace tamrel::practice
