// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "abg/practice_gas.h"

#include "abg/compensation.h"
#include "calc/calc_practice.h"
#include "calc/number_rules.h"
#include "calc/working.h"
#include "gas/gas_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace tamrel::practice {

namespace {

// The stretch each value is drawn from: wide enough for every class, and what a blood gas
// analyser reports in practice.
constexpr int kPaCO2From = 18, kPaCO2To = 85;
constexpr int kHCO3From = 8, kHCO3To = 45;
constexpr int kLowestPaO2 = 30;
constexpr double kLowestPH = 6.95, kHighestPH = 7.65;

int hundredths(double value)
{
    return static_cast<int>(std::lround(value * 100));
}

int stepsFrom(int value, std::initializer_list<int> edges)
{
    int nearest = 1 << 20;
    for (const int edge : edges)
        nearest = std::min(nearest, std::abs(value - edge));
    return nearest;
}

int whole(double value)
{
    return static_cast<int>(std::lround(value));
}

// The PaO2 stretch of a grade in whole mmHg, from the grade table: from the first whole
// mmHg above its lower edge to its upper edge.
std::pair<int, int> gradeStretch(Grade grade)
{
    const GradeRow& row = GradeRowOf(grade);
    return {row.above ? static_cast<int>(std::floor(*row.above)) + 1 : kLowestPaO2,
            row.upTo ? static_cast<int>(std::floor(*row.upTo)) : 1 << 20};
}

AcidBaseClass classOf(const Gas& gas)
{
    return Classify(gas.ph, gas.paco2, gas.hco3);
}

// The first line of the table's reasoning about one value: "PaCO2 60 is above 45: high".
std::vector<std::string> tableLineOn(const Gas& gas, const std::string& quantity)
{
    Working working;
    AcidBaseText(gas.ph, gas.paco2, gas.hco3, &working);
    for (const std::string& line : StepLines(working))
        if (line.rfind(quantity + " ", 0) == 0)
            return {line};
    return {};
}

// The pH's and the values' words are the table's own; where the compensation lies is this
// step's.
const char* levelWord(Step step, Level level)
{
    static const char* const kPlace[] = {"below the range", "within the range", "above the range"};
    return step == Step::PH             ? PHBandWord(level)
           : step == Step::Compensation ? kPlace[static_cast<int>(level)]
                                        : BandWord(level);
}

// The answer as a finding, the window's name after it; the lists name it the other way
// round (ClassListName). Both are made from the one pair of words.
std::string classWords(const std::string& classification)
{
    return classification.empty() ? std::string(kNoAcidBaseDisorder) + " (" + kNormalGases + ")"
                                  : classification;
}

Level compensationPlace(const Gas& gas)
{
    const Fit fit = FitOf(PrimaryDisorderOf(classOf(gas)), gas.paco2, gas.hco3);
    return fit == Fit::Below ? Level::Low : fit == Fit::Above ? Level::High : Level::Normal;
}

// Where a pH lies for the table: below the normal band, in its lower half (7.40 included),
// in its upper half, or above it.
enum class PHZone { Acidaemia, LowerNormal, UpperNormal, Alkalaemia };

PHZone zoneOf(double ph)
{
    switch (PHBand(ph)) {
    case Band::Low:
        return PHZone::Acidaemia;
    case Band::High:
        return PHZone::Alkalaemia;
    case Band::Normal:
        break;
    }
    return ph <= kNeutralPH ? PHZone::LowerNormal : PHZone::UpperNormal;
}

// What a class of the table needs, read off the table itself by trying a value in each of
// its bands: the pH zones and the PaCO2 and HCO3 bands that give the class.
struct ClassNeeds {
    std::vector<PHZone> ph;
    std::vector<Level> paco2;
    std::vector<Level> hco3;
};

ClassNeeds needsOf(const std::string& classification)
{
    ClassNeeds needs;
    const auto add = [](auto& list, auto value) {
        if (std::find(list.begin(), list.end(), value) == list.end())
            list.push_back(value);
    };
    const AcidBaseClass wanted = ClassOfText(classification);
    if (TextOf(wanted) != classification)
        return needs; // no class of the table has that text
    for (const double ph : {7.30, 7.38, 7.40, 7.42, 7.50})
        for (const double paco2 : {kPaCO2Low - 5, kNormalPaCO2, kPaCO2High + 5})
            for (const double hco3 : {kHCO3Low - 4, kNormalHCO3, kHCO3High + 4})
                if (Classify(ph, paco2, hco3) == wanted) {
                    add(needs.ph, zoneOf(ph));
                    add(needs.paco2, PaCO2Band(paco2));
                    add(needs.hco3, HCO3Band(hco3));
                }
    return needs;
}

std::string phNeed(const std::vector<PHZone>& zones)
{
    const auto has = [&](PHZone zone) {
        return std::find(zones.begin(), zones.end(), zone) != zones.end();
    };
    if (has(PHZone::Acidaemia))
        return Filled("a pH below {}", {kAcidaemiaBelow});
    if (has(PHZone::Alkalaemia))
        return Filled("a pH above {}", {kAlkalaemiaAbove});
    if (has(PHZone::LowerNormal) && has(PHZone::UpperNormal))
        return "a pH from " + TwoDecimals(kAcidaemiaBelow) + " to " + TwoDecimals(kAlkalaemiaAbove);
    if (has(PHZone::LowerNormal))
        return "a pH from " + TwoDecimals(kAcidaemiaBelow) + " to " + TwoDecimals(kNeutralPH);
    return "a pH above " + TwoDecimals(kNeutralPH) + " and not above " +
           TwoDecimals(kAlkalaemiaAbove);
}

std::string bandNeed(const char* article, const char* quantity, const char* unit, Level level,
                     double low, double high)
{
    const std::string name = std::string(article) + " " + quantity;
    switch (level) {
    case Level::Low:
        return name + Filled(" below {}", {low}) + unit;
    case Level::High:
        return name + Filled(" above {}", {high}) + unit;
    case Level::Normal:
        break;
    }
    return name + Filled(" from {} to {}", {low, high}) + unit;
}

std::string thisValue(const char* quantity, double value, const char* unit)
{
    return std::string("this ") + quantity + Filled(" is {}", {value}) + unit;
}

std::string thisPH(const Gas& gas)
{
    return "this pH is " + gas.phText;
}

std::string capitalised(std::string text)
{
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// What the wrong class would need, each need this gas misses with its own value.
std::string classFeedback(const Gas& gas, const std::string& chosen)
{
    const ClassNeeds needs = needsOf(chosen);
    std::vector<std::string> missed;
    if (std::find(needs.ph.begin(), needs.ph.end(), zoneOf(gas.ph)) == needs.ph.end())
        missed.push_back(phNeed(needs.ph) + " (" + thisPH(gas) + ")");
    const Level paco2 = PaCO2Band(gas.paco2);
    if (!needs.paco2.empty() && needs.paco2.front() != paco2)
        missed.push_back(
            bandNeed("a", "PaCO2", " mmHg", needs.paco2.front(), kPaCO2Low, kPaCO2High) + " (" +
            thisValue("PaCO2", gas.paco2, " mmHg") + ")");
    if (chosen.empty()) {
        if (!InNormalGasHCO3Band(gas.hco3))
            missed.push_back(Filled("an HCO3 above {} and below {}",
                                    {kNormalGasHCO3Above, kNormalGasHCO3Below}) +
                             " (" + thisValue("HCO3", gas.hco3, "") + ")");
    } else if (!needs.hco3.empty() && needs.hco3.front() != HCO3Band(gas.hco3)) {
        missed.push_back(bandNeed("an", "HCO3", "", needs.hco3.front(), kHCO3Low, kHCO3High) +
                         " (" + thisValue("HCO3", gas.hco3, "") + ")");
    }
    std::string line = (chosen.empty() ? std::string("A normal gas") : chosen) + " needs ";
    for (std::size_t i = 0; i < missed.size(); ++i)
        line += (i == 0 ? "" : i + 1 == missed.size() ? " and " : ", ") + missed[i];
    return line;
}

std::string gradeNeed(Grade grade)
{
    const GradeRow& row = GradeRowOf(grade);
    const std::string name = GradeText(grade).substr(1);
    if (!row.upTo)
        return name + Filled(" needs a PaO2 above {} mmHg", {*row.above});
    if (!row.above)
        return name + Filled(" needs a PaO2 of {} mmHg or less", {*row.upTo});
    return name + Filled(" needs a PaO2 above {} and not above {} mmHg", {*row.above, *row.upTo});
}

// The compensation rule with the gas's own value filled in, without what it gives.
std::vector<std::string> ruleWithoutResult(const Gas& gas)
{
    Working working;
    ExpectedCompensation(classOf(gas), gas.paco2, gas.hco3, working);
    std::vector<std::string> lines;
    for (const WorkingLine& line : working.lines()) {
        if (line.kind != LineKind::Step)
            continue;
        // The rule filled in, short of its steps and its value.
        const auto first = line.text.find(" = ");
        const auto second = first == std::string::npos ? first : line.text.find(" = ", first + 3);
        lines.push_back(line.text.substr(0, second));
    }
    return lines;
}

} // namespace

std::string GradeText(Grade grade)
{
    return GradeRowOf(grade).text;
}

std::vector<std::string> Classes()
{
    std::vector<std::string> classes{TextOf(AcidBaseClass::Normal)};
    for (const std::string& name : Classifications())
        classes.push_back(name);
    return classes;
}

std::string ClassListName(const std::string& classification)
{
    return classification.empty() ? std::string(kNormalGases) + " (" + kNoAcidBaseDisorder + ")"
                                  : classification;
}

std::vector<std::string> LevelChoices(Step step)
{
    std::vector<std::string> choices;
    for (const Level level : kLevels)
        choices.push_back(capitalised(levelWord(step, level)));
    return choices;
}

Request RequestOf(int caseNumber)
{
    Draws draws(static_cast<std::uint64_t>(caseNumber));
    const std::vector<std::string> classes = Classes();
    Request request;
    request.classification =
        classes[static_cast<std::size_t>(draws.below(static_cast<int>(classes.size())))];
    request.grade = kGrades[static_cast<std::size_t>(draws.below(kGrades.size()))];
    request.nearEdge = draws.below(4) == 0;
    return request;
}

double RoomAirAlveolarPO2(double paco2)
{
    return gas::AlveolarOxygen(kSeaLevel, gas::kAirOxygenFraction, paco2, Working()).value;
}

std::string DrawnNote(const Gas& gas)
{
    return Filled("Drawn breathing room air at sea level, {} mmHg (", {kSeaLevel}) +
           sources::kMedicalAlgorithms.shortName +
           Filled("): the alveolar gas equation gives a PAO2 of {} mmHg for a PaCO2 of {}, and "
                  "the PaO2 lies at least {} mmHg below it",
                  {RoundDigits(RoomAirAlveolarPO2(gas.paco2), gas::kAlveolarPO2Decimals), gas.paco2,
                   kLeastGradient}) +
           "\n" + sources::kMedicalAlgorithms.citation;
}

int StepsFromAcidBaseEdge(const Gas& gas)
{
    const bool normal = classOf(gas) == AcidBaseClass::Normal;
    const int ph = hundredths(gas.ph);
    const int low = hundredths(kAcidaemiaBelow), high = hundredths(kAlkalaemiaAbove);
    int steps = stepsFrom(ph, {low, high});
    // Within the normal pH band, 7.40 decides between the two compensated readings.
    if (!normal && ph >= low && ph <= high)
        steps = std::min(steps, stepsFrom(ph, {hundredths(kNeutralPH)}));
    steps = std::min(steps, stepsFrom(whole(gas.paco2), {whole(kPaCO2Low), whole(kPaCO2High)}));
    steps = std::min(steps, stepsFrom(whole(gas.hco3), {whole(kHCO3Low), whole(kHCO3High)}));
    if (normal)
        steps = std::min(steps, stepsFrom(whole(gas.hco3), {whole(kNormalGasHCO3Above),
                                                            whole(kNormalGasHCO3Below)}));
    return steps;
}

int StepsFromGradeEdge(const Gas& gas)
{
    int steps = 1 << 20;
    for (const double edge : GradeEdges())
        steps = std::min(steps, stepsFrom(whole(gas.pao2), {whole(edge)}));
    return steps;
}

namespace {

// Every gas of whole PaCO2 and HCO3 within the stretches drawn from, with its pH and class,
// classified once: the table's reasoning builds texts, and a case draws from them all.
struct Classified {
    Gas gas;
    AcidBaseClass classification;
    int edgeSteps;
};

const std::vector<Classified>& wholeGases()
{
    static const std::vector<Classified> gases = [] {
        std::vector<Classified> all;
        for (int paco2 = kPaCO2From; paco2 <= kPaCO2To; ++paco2)
            for (int hco3 = kHCO3From; hco3 <= kHCO3To; ++hco3) {
                Gas gas{0, double(paco2), double(hco3), 0, {}};
                gas.phText = TwoDecimals(HendersonHasselbalchPH(gas.paco2, gas.hco3));
                gas.ph = ParseStrict(gas.phText);
                if (gas.ph >= kLowestPH && gas.ph <= kHighestPH)
                    all.push_back({gas, classOf(gas), StepsFromAcidBaseEdge(gas)});
            }
        return all;
    }();
    return gases;
}

} // namespace

std::optional<Gas> DrawGas(std::uint64_t seed, const Request& request)
{
    // Every gas of whole values that meets the request is listed, and one drawn: no draw
    // is ever wasted, and a request no gas meets is known as such.
    struct Candidate {
        Gas gas;
        int lowestPaO2;
        int highestPaO2;
    };
    std::vector<Candidate> candidates;
    const AcidBaseClass wanted = ClassOfText(request.classification);
    if (TextOf(wanted) != request.classification)
        return std::nullopt; // no class of the table has that text
    const auto [gradeLow, gradeHigh] = gradeStretch(request.grade);
    for (const Classified& each : wholeGases()) {
        if (each.classification != wanted ||
            (request.nearEdge ? each.edgeSteps > 1 : each.edgeSteps < 1))
            continue;
        // Possible on room air: at least kLeastGradient below the alveolar PO2.
        const int highest = std::min(
            gradeHigh,
            static_cast<int>(std::floor(RoomAirAlveolarPO2(each.gas.paco2) - kLeastGradient)));
        if (gradeLow <= highest)
            candidates.push_back({each.gas, gradeLow, highest});
    }
    if (candidates.empty())
        return std::nullopt;
    Draws draws(seed ^ 0x6a09e667f3bcc908ULL);
    Candidate chosen =
        candidates[static_cast<std::size_t>(draws.below(static_cast<int>(candidates.size())))];
    // Away from the edges, the PaO2 keeps off its grade's edges as well.
    std::vector<int> pao2s;
    for (int pao2 = chosen.lowestPaO2; pao2 <= chosen.highestPaO2; ++pao2) {
        chosen.gas.pao2 = pao2;
        if (request.nearEdge || StepsFromGradeEdge(chosen.gas) >= 1)
            pao2s.push_back(pao2);
    }
    if (pao2s.empty())
        return std::nullopt;
    chosen.gas.pao2 = pao2s[static_cast<std::size_t>(draws.below(static_cast<int>(pao2s.size())))];
    return chosen.gas;
}

Case CaseOf(int caseNumber)
{
    Request request = RequestOf(caseNumber);
    // Some classes exist on room air only with a low PaO2 (a compensated hypercapnia
    // leaves too little alveolar oxygen): the next grade that the class allows is taken.
    const auto drawnGrade = static_cast<std::size_t>(request.grade);
    for (std::size_t i = 0; i < kGrades.size(); ++i) {
        request.grade = kGrades[(drawnGrade + i) % kGrades.size()];
        if (const auto gas = DrawGas(static_cast<std::uint64_t>(caseNumber), request))
            return {caseNumber, request, *gas};
    }
    return {caseNumber, request, {}};
}

int NumberFor(const std::optional<std::string>& classification, bool nearEdge, int start)
{
    for (int i = 0; i < kLastCase; ++i) {
        const int number = (std::clamp(start, 1, kLastCase) - 1 + i) % kLastCase + 1;
        const Request request = RequestOf(number);
        if (request.nearEdge == nearEdge &&
            (!classification || request.classification == *classification))
            return number;
    }
    return start;
}

const char* StepName(Step step)
{
    static const char* const kNames[] = {
        "pH",           "PaCO2",       "HCO3",          "Classification",
        "Compensation", "Oxygenation", "Corrected gap", "Delta ratio"};
    return kNames[static_cast<int>(step)];
}

bool HasCompensationStep(const Gas& gas)
{
    return PrimaryDisorderOf(classOf(gas)) != PrimaryDisorder::None;
}

std::vector<double> ExpectedValues(const Gas& gas)
{
    return ExpectedValuesOf(PrimaryDisorderOf(classOf(gas)), gas.paco2, gas.hco3);
}

namespace {

// The PaCO2 and HCO3 steps: the quantity's band decides low, normal or high.
struct BandStep {
    const char* article; // "a PaCO2", "an HCO3"
    const char* quantity;
    const char* unit; // with its leading blank; empty for none
    double value;
    double low;
    double high;
};

Verdict bandVerdict(const Gas& gas, Step step, const Answer& answer, const BandStep& band)
{
    const Level level = BandOf(band.value, band.low, band.high);
    return {
        answer.level == level,
        levelWord(step, level),
        tableLineOn(gas, band.quantity),
        {capitalised(levelWord(step, answer.level)) + " needs " +
             bandNeed(band.article, band.quantity, band.unit, answer.level, band.low, band.high) +
             "; " + thisValue(band.quantity, band.value, band.unit),
         Filled(std::string("The step goes by the ") + band.quantity + "'s band: {} to {}" +
                    band.unit + " is normal, both edges included",
                {band.low, band.high})}};
}

} // namespace

Verdict Check(const Gas& gas, Step step, const Answer& answer)
{
    const std::string classification = AcidBaseText(gas.ph, gas.paco2, gas.hco3);
    switch (step) {
    case Step::PH: {
        const Level level = PHBand(gas.ph);
        const std::string needs = answer.level == Level::Low
                                      ? Filled("Acidaemia needs a pH below {}", {kAcidaemiaBelow})
                                  : answer.level == Level::High
                                      ? Filled("Alkalaemia needs a pH above {}", {kAlkalaemiaAbove})
                                      : "A normal pH lies from " + TwoDecimals(kAcidaemiaBelow) +
                                            " to " + TwoDecimals(kAlkalaemiaAbove);
        return {answer.level == level,
                levelWord(step, level),
                tableLineOn(gas, "pH"),
                {needs + "; " + thisPH(gas),
                 "The step goes by the pH's band: " + TwoDecimals(kAcidaemiaBelow) + " to " +
                     TwoDecimals(kAlkalaemiaAbove) + " is normal, both edges included"}};
    }
    case Step::PaCO2:
        return bandVerdict(gas, step, answer,
                           {"a", "PaCO2", " mmHg", gas.paco2, kPaCO2Low, kPaCO2High});
    case Step::HCO3:
        return bandVerdict(gas, step, answer, {"an", "HCO3", "", gas.hco3, kHCO3Low, kHCO3High});
    case Step::Classification: {
        Working working;
        AcidBaseText(gas.ph, gas.paco2, gas.hco3, &working);
        return {answer.text == classification,
                classWords(classification),
                StepLines(working),
                {classFeedback(gas, answer.text),
                 Filled("The table reads the pH's band first, then the bands of the PaCO2 ({} to "
                        "{} mmHg) and the HCO3 ({} to {}); with a normal pH, ",
                        {kPaCO2Low, kPaCO2High, kHCO3Low, kHCO3High}) +
                     TwoDecimals(kNeutralPH) +
                     " parts the two compensated readings, as the ABG Notes explain"}};
    }
    case Step::Compensation: {
        Working working;
        ExpectedCompensation(classOf(gas), gas.paco2, gas.hco3, working);
        const std::vector<double> expected = ExpectedValues(gas);
        const bool valueRight = std::any_of(expected.begin(), expected.end(), [&](double value) {
            // Both at the digits printed: a half unit either side, its ends included.
            return std::fabs(answer.value - value) <= kCompensationLeeway + 1e-9;
        });
        const Level place = compensationPlace(gas);
        std::string words;
        for (std::size_t i = 0; i < expected.size(); ++i)
            words += (i == 0 ? "expected " : " (acute) or ") + NumberText(expected[i]);
        if (expected.size() > 1)
            words += " (chronic)";
        words += std::string(", and the value lies ") + levelWord(step, place);
        const bool metabolic = expected.size() == 1;
        const char* measured = metabolic ? "PaCO2" : "HCO3";
        std::vector<std::string> feedback;
        if (!valueRight) {
            feedback.push_back(std::string("The expected ") + measured + " " +
                               NumberText(answer.value) + " is not what the rule gives" +
                               (metabolic ? ""
                                          : ": either the acute or the chronic rule's value "
                                            "is taken") +
                               Filled(", within {}", {kCompensationLeeway}));
            for (const std::string& line : ruleWithoutResult(gas))
                feedback.push_back(line);
        }
        if (answer.level != place)
            feedback.push_back(
                std::string(valueRight ? "The expected value is right; where " : "And where ") +
                "the measured " + measured +
                Filled(" of {} lies is not: ", {metabolic ? gas.paco2 : gas.hco3}) +
                capitalised(levelWord(step, answer.level)) + " needs it " +
                levelWord(step, answer.level) + " that the rule" + (metabolic ? "" : "s") +
                " expect" + (metabolic ? "s" : "") +
                ", the expected value with its margin either side");
        return {!expected.empty() && valueRight && answer.level == place, words, StepLines(working),
                feedback};
    }
    case Step::Oxygenation: {
        Working working;
        const std::string grade = OxygenationText(gas.pao2, &working);
        Grade chosen = Grade::None;
        for (const Grade each : kGrades)
            if (GradeText(each) == answer.text)
                chosen = each;
        return {answer.text == grade,
                grade.substr(1),
                StepLines(working),
                {gradeNeed(chosen) + "; " + thisValue("PaO2", gas.pao2, " mmHg"),
                 Filled("The grade goes by the PaO2 alone: above {} mmHg no hypoxemia, above {} "
                        "mild, above {} moderate, else severe",
                        {kNoHypoxaemiaAbove, kMildHypoxaemiaAbove, kModerateHypoxaemiaAbove})}};
    }
    case Step::CorrectedGap:
    case Step::DeltaRatio:
        break; // the electrolytes' steps, which CheckElectrolyteStep checks
    }
    return {false, {}, {}, {}};
}

std::vector<std::string> RuleHint(const Gas& gas, Step step)
{
    const std::string pH = "pH " + gas.phText;
    const std::string paco2 = Filled("PaCO2 {} mmHg", {gas.paco2});
    const std::string hco3 = Filled("HCO3 {}", {gas.hco3});
    const std::string phBand =
        TwoDecimals(kAcidaemiaBelow) + " to " + TwoDecimals(kAlkalaemiaAbove);
    const std::string paco2Band = Filled("{} to {} mmHg", {kPaCO2Low, kPaCO2High});
    const std::string hco3Band = Filled("{} to {}", {kHCO3Low, kHCO3High});
    switch (step) {
    case Step::PH:
        return {"The rule: " + pH + " set against the band from " + phBand +
                ", both edges included"};
    case Step::PaCO2:
        return {"The rule: " + paco2 + " set against the band from " + paco2Band +
                ", both edges included"};
    case Step::HCO3:
        return {"The rule: " + hco3 + " set against the band from " + hco3Band +
                ", both edges included"};
    case Step::Classification:
        return {"The rule: the table reads " + pH + " against " + phBand + ", " + paco2 +
                    " against " + paco2Band + " and " + hco3 + " against " + hco3Band +
                    ", and names what the three bands make together",
                Filled("With pH and PaCO2 both normal, an HCO3 above {} and below {} makes a gas "
                       "with no disorder",
                       {kNormalGasHCO3Above, kNormalGasHCO3Below})};
    case Step::Compensation: {
        std::vector<std::string> lines = ruleWithoutResult(gas);
        const bool metabolic = ExpectedValues(gas).size() == 1;
        lines.push_back(std::string("The rule then sets the measured ") +
                        (metabolic ? paco2 + " against the expected value"
                                   : hco3 + " against the acute and the chronic expected values") +
                        ", with the margin either side");
        return lines;
    }
    case Step::Oxygenation:
        return {"The rule: " + Filled("PaO2 {} mmHg", {gas.pao2}) +
                Filled(" set against the grades' edges, above {}, above {} and above {} mmHg; "
                       "the grade reads the PaO2 alone",
                       {kNoHypoxaemiaAbove, kMildHypoxaemiaAbove, kModerateHypoxaemiaAbove})};
    case Step::CorrectedGap:
    case Step::DeltaRatio:
        break; // the electrolytes' steps: their feedback gives the anion gap's rule
    }
    return {};
}

std::vector<std::string> WorkingBeforeAnswer(const Gas& gas, Step step)
{
    std::vector<std::string> lines = Check(gas, step, {}).lines;
    if (lines.empty())
        return lines;
    // The last line concludes after ": ", or after ", so " or ", a " where it says why first.
    std::string& last = lines.back();
    const auto cut = std::min({last.find(": "), last.find(", so "), last.find(", a ")});
    if (cut != std::string::npos)
        last.erase(cut);
    return lines;
}

std::string CompensationAsked(const Gas& gas)
{
    if (ExpectedValues(gas).size() == 1)
        return Filled("type the PaCO2 the rule expects for this HCO3 (within {} mmHg is taken), "
                      "and say where the measured PaCO2 lies against the rule's range",
                      {kCompensationLeeway});
    return Filled("type the HCO3 the acute or the chronic rule expects for this PaCO2 (either "
                  "rule's value is taken, within {}), and say where the measured HCO3 lies "
                  "against their ranges",
                  {kCompensationLeeway});
}

} // namespace tamrel::practice
