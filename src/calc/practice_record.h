// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The record of a practice sitting: each case worked, with the outcome of each of its steps,
// and the totals by kind, as text, HTML (which prints) and CSV (for a gradebook). Plain C++
// with no Qt.
#pragma once

#include <string>
#include <vector>

namespace tamrel::practice {

// How a step was answered: right at the first try, right after a hint, shown by Show
// Answer, or (in a test, which gives no second try) missed.
enum class Outcome { FirstTry, AfterHint, Shown, Missed };
// "right at the first try", "right after a hint", "shown", "missed".
const char* OutcomeText(Outcome outcome);

struct StepRecord {
    std::string step; // "pH", "Classification"; a calculation's result name
    Outcome outcome;
    std::string given;  // the answer marked, in a test
    std::string answer; // the right answer, in a test
};

struct CaseRecord {
    std::string kind; // "Blood gas", "Hours"
    int number;
    std::vector<StepRecord> steps;
};

struct KindTotals {
    std::string kind;
    int firstTry = 0;
    int afterHint = 0;
    int shown = 0;
    int missed = 0;
    int steps() const { return firstTry + afterHint + shown + missed; }
};

// The whole number per cent, "83 %"; "0 %" of nothing.
std::string PerCent(int part, int whole);

class Sitting {
public:
    // A case begins; the steps recorded next belong to it.
    void begin(std::string kind, int number);
    void record(StepRecord step);
    void clear() { cases_.clear(); }

    const std::vector<CaseRecord>& cases() const { return cases_; }
    // By kind, in the order each kind was first practised.
    std::vector<KindTotals> totals() const;
    // All kinds together.
    KindTotals total() const;

    std::string text() const;
    std::string html() const;
    std::string csv() const;

private:
    std::vector<CaseRecord> cases_;
};

// "Case 48213 · Hours".
std::string CaseHeading(const std::string& kind, int number);
// "5 steps: 4 right at the first try (80 %), 1 right after a hint (20 %), 0 shown (0 %)".
std::string TotalsText(const KindTotals& totals);

} // namespace tamrel::practice
