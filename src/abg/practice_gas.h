// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Blood gases to practise on: a case number draws a gas of a chosen class of the table,
// which the learner then works step by step, each step checked against the rules the
// Blood Gases window uses. The same number gives the same gas on every machine and in
// every locale: the draws are integer arithmetic on a generator of our own. Plain C++.
#pragma once

#include "abg/acid_base.h"
#include "calc/calc_practice.h"
#include "calc/sources.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tamrel::practice {

// Where the gas is drawn: breathing room air at sea level, and an arterial PO2 at least
// kLeastGradient below the alveolar one.
inline constexpr double kSeaLevel = 760;    // mmHg
inline constexpr double kLeastGradient = 5; // mmHg

// The grades of oxygenation, as OxygenationText names them.
using Grade = OxygenationGrade;
inline constexpr std::array<Grade, 4> kGrades = {Grade::None, Grade::Mild, Grade::Moderate,
                                                 Grade::Severe};
// " No Hypoxemia" .. " Severe Hypoxemia", the grade table's own texts.
std::string GradeText(Grade grade);

// Every class a case can be drawn to: the empty text of a normal gas first, then the
// fourteen classifications of the table.
std::vector<std::string> Classes();
// A class as the Practice window's lists name it: the table's name, or for a normal gas
// "Normal Gases (no acid-base disorder)".
std::string ClassListName(const std::string& classification);

// What a case number stands for.
struct Request {
    std::string classification; // as AcidBaseText gives it; empty for a normal gas
    Grade grade;
    bool nearEdge; // one value on or next to a band's edge that decides the class
};
Request RequestOf(int caseNumber);

// The gas, with each value at the digits shown: PaO2, PaCO2 and HCO3 whole, pH to two
// decimals, the pH being Henderson-Hasselbalch's for the PaCO2 and HCO3.
struct Gas {
    double pao2;
    double paco2;
    double hco3;
    double ph;
    std::string phText; // "7.25"
};

struct Case {
    int number;
    Request request;
    Gas gas;
};

// The gas for the request, drawn from the seed; none where no gas of whole values meets
// it, possible on room air at sea level.
std::optional<Gas> DrawGas(std::uint64_t seed, const Request& request);
Case CaseOf(int caseNumber);

// The first case number from `start` on (wrapping past kLastCase) whose class is the one
// asked, or any class for none, and whose edge choice is `nearEdge`.
int NumberFor(const std::optional<std::string>& classification, bool nearEdge, int start);

// The room-air alveolar PO2 at sea level for the PaCO2, by the Gas Physics window's rule.
double RoomAirAlveolarPO2(double paco2);
// Where the gas was drawn, for the learner: "Drawn breathing room air at sea level …",
// then the source of the sea-level pressure in full.
std::string DrawnNote(const Gas& gas);

// How far a value lies from the nearest band edge that decides the gas's class, in steps
// of its shown digits (one mmHg, one mmol/L, 0.01 of pH); and the same for the PaO2 and
// its grade's edges.
int StepsFromAcidBaseEdge(const Gas& gas);
int StepsFromGradeEdge(const Gas& gas);

// The steps a learner answers, in order; a metabolic acidosis drawn with its electrolytes
// adds the last two (practice_electrolytes).
enum class Step {
    PH,
    PaCO2,
    HCO3,
    Classification,
    Compensation,
    Oxygenation,
    CorrectedGap,
    DeltaRatio
};
inline constexpr std::array<Step, 6> kSteps = {
    Step::PH, Step::PaCO2, Step::HCO3, Step::Classification, Step::Compensation, Step::Oxygenation};
// "pH", "PaCO2", "HCO3", "Classification", "Compensation", "Oxygenation", "Corrected gap",
// "Delta ratio".
const char* StepName(Step step);

// A band answer: for the pH, acidaemia, normal or alkalaemia; for the expected
// compensation, below, within or above the range.
using Level = Band;
inline constexpr std::array<Level, 3> kLevels = {Level::Low, Level::Normal, Level::High};
// The answers a band step offers, in the order of kLevels: "Acidaemia", "Normal",
// "Alkalaemia" for the pH, "Low" .. "High" for a value, "Below the range" .. "Above the
// range" for where the compensation lies.
std::vector<std::string> LevelChoices(Step step);

// What the learner answered at a step: `level` for the pH, PaCO2 and HCO3 and for where
// the value lies in the compensation step, `text` for the class and the grade (as
// AcidBaseText and OxygenationText give them), `value` for the expected compensation.
struct Answer {
    Level level = Level::Normal;
    std::string text;
    double value = 0;
};

struct Verdict {
    bool right;
    std::string answer;             // the right answer, in words
    std::vector<std::string> lines; // the lines of the working that decide the step
    // For a wrong answer: what the answer given would need, set against this gas's own
    // numbers, then the rule that decides the step; never the right answer itself.
    std::vector<std::string> feedback;
};

// Whether the compensation step applies: only for a class with one primary disorder.
bool HasCompensationStep(const Gas& gas);
// The value the rule gives: Winter's PaCO2 for a metabolic acidosis, the PaCO2 of the
// alkalosis rule, or the acute and the chronic HCO3 of a respiratory disorder. The
// learner's value is right within kCompensationLeeway of one of them.
inline constexpr double kCompensationLeeway = 0.5;
std::vector<double> ExpectedValues(const Gas& gas);

Verdict Check(const Gas& gas, Step step, const Answer& answer);

// The hints after a wrong try, which keep the step's answer back. The first: the rule that
// decides the step, with this gas's numbers filled in. The second: the step's working up
// to the line before the answer, its last line cut before what it concludes.
std::vector<std::string> RuleHint(const Gas& gas, Step step);
std::vector<std::string> WorkingBeforeAnswer(const Gas& gas, Step step);

// What the compensation step asks for, for the learner: the value, and that either
// rule's value is taken where a disorder has two.
std::string CompensationAsked(const Gas& gas);

} // namespace tamrel::practice
