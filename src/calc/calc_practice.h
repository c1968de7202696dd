// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Calculations to practise on: a case number draws a calculator's entries, the learner
// types the result, and the answer is checked against what the window would show for
// them, with the window's own working. The draws are integer arithmetic on a generator of
// our own, so that a number gives the same case on every machine. Plain C++ with no Qt.
#pragma once

#include "calc/sources.h"
#include "calc/working.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tamrel::practice {

// Case numbers run from 1 to kLastCase: five digits, easy to read out to a class.
inline constexpr int kLastCase = 99999;

// splitmix64: small, fast and fully specified, so that a seed draws the same numbers
// everywhere; std's distributions may differ between libraries.
class Draws {
public:
    explicit Draws(std::uint64_t seed)
        : state_(seed)
    {
    }
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // A whole number from 0 to count − 1.
    int below(int count) { return static_cast<int>(next() % static_cast<std::uint64_t>(count)); }
    // A whole number from low to high, both included.
    int from(int low, int high) { return low + below(high - low + 1); }

private:
    std::uint64_t state_;
};

// The draws of one kind of case: each kind has its own stream, so that one case number
// gives unrelated cases of different kinds.
inline Draws DrawsFor(int caseNumber, std::uint64_t kind)
{
    return Draws((kind << 32) | static_cast<std::uint64_t>(caseNumber));
}

// Where an entry is drawn from, in the units and at the decimals its field takes.
struct Range {
    const char* entry; // the entry's objectName in its window
    double low;
    double high;
    int decimals;
};

// A value of the range, drawn at its decimals, both ends included.
double Drawn(Draws& draws, const Range& range);

// An entry as the learner would type it into its window, or a list's chosen item.
struct Entry {
    std::string name; // the objectName of the field or list
    std::string text;
};

// A slip learners commonly make in a calculation: the value the same rule gives with the
// slip made, and what to say of it: "<typed> is <named>: <instead>".
struct Slip {
    std::string named;   // "the simplified alveolar equation's value"
    std::string instead; // what the window does: "this window works the full equation"
    std::optional<Decimal> value;
    // The source that `instead` names by its short name, given in full after it.
    const sources::Source* source = nullptr;
};
// The slip the expression gives, worked in the learner's arithmetic.
Slip SlipOf(std::string named, std::string instead, const Expr& expression,
            const sources::Source* source = nullptr);

// The decimals of a result the window shows as computed.
inline constexpr int kUnrounded = -1;

// A drawn calculation: its entries, what the window shows for them, and its working.
struct Sum {
    int number = 0;
    std::vector<Entry> entries;
    std::string shown; // the result field's text
    std::string unit;
    // What a result without a unit is in, for the question: "as a fraction of 1".
    std::string unitWords;
    Working working;
    int decimals = kUnrounded; // what the window rounds the result to
    std::vector<Slip> slips;   // the kind's own slips; the rounding slips are everyone's
};
Sum Begun(int number, std::vector<Entry> entries);

// How the window captions an entry.
struct Caption {
    const char* entry;
    const char* caption;
};

// One of the results to practise: its field's objectName, its name, and its drawer.
struct SumKind {
    const char* field;
    const char* result;
    Sum (*draw)(int caseNumber);
    std::span<const Range> ranges;
    std::span<const Caption> captions;
};
// An entry as the window captions it, "Flow"; a name with no caption as it is.
std::string CaptionOf(const SumKind& kind, const std::string& entry);
// The entries as the learner reads them: "Flow 4, PSI 1200".
std::string EntriesText(const SumKind& kind, const Sum& sum);

// How a window leaves a result field: the value written (NumberText cut to the field's
// limit, 0 for none), ended by its working as the window ends it.
std::string FieldText(double value, int limit = 0);
// The drawn value as the learner types it into an entry, which holds four characters.
inline constexpr int kEntryLimit = 4;
inline std::string Typed(double value)
{
    return FieldText(value, kEntryLimit);
}
// A result written unrounded.
void Written(Sum& sum, double value, Working working);
// A result written, then rounded at `decimals`: from the field's text when `fromText`,
// else from the value itself, as each handler does.
void WrittenRounded(Sum& sum, double value, int decimals, Working working, bool fromText);

// Right: what the field shows. Hand: the learner's arithmetic, rounded halves to even as
// the working rounds, where the computer's binary value makes the field show another.
// Schoolbook: the same rounded half away from zero. Slip: a common slip's value.
enum class Mark { Right, Hand, Schoolbook, Slip, Wrong, NotANumber };
struct SumVerdict {
    Mark mark;
    // For a hand answer, the line of the working that says why the window shows another;
    // for a slip, what the slip was. Never the right answer to a wrong one.
    std::vector<std::string> lines;
};

// The schoolbook answer, where the rounding met an exact half that the program takes to
// the even digit and a rounding half away from zero does not.
std::optional<std::string> SchoolbookAnswer(const Sum& sum);
SumVerdict CheckSum(const Sum& sum, const std::string& typed);

// What the question asks for: "in hours, to 1 decimal, as the window shows it".
std::string AskedFor(const Sum& sum);

// The lines of a working's steps, one a line, its notes and the questions asked next left
// out.
std::vector<std::string> StepLines(const Working& working);
// The first hint after a wrong answer: the formulas, the entries filled in, no result.
std::vector<std::string> FormulaHint(const Sum& sum);
// The second: the working up to the line before the answer.
std::vector<std::string> WorkingBeforeAnswer(const Sum& sum);

// The number rounded to `decimals` places (0 or more): halves to even or away from zero,
// or cut; on its decimal text, so that the learner's exact value is rounded as written.
enum class Rounding { HalfEven, HalfUp, Cut };
std::string RoundedText(const std::string& number, int decimals, Rounding rounding);

// The case numbers an instructor asks for: "48213", a range "100-104", or "5 from 200"
// (five cases of the kind from number 200 on), separated by commas. Nothing for a text
// that holds anything else or a number outside 1 to kLastCase.
struct NumberRun {
    int first;
    int count;
    bool drawn; // "N from K": the next cases of the kind chosen, not every number
};
std::optional<std::vector<NumberRun>> ParseCaseNumbers(const std::string& text);

} // namespace tamrel::practice
