// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The working of a result: the steps its calculation took, with the very numbers it read
// and computed, as a learner checks them by hand. A handler feeds it as it goes, so that
// the working can never disagree with what the field shows. Plain C++ with no Qt.
//
// A learner who redoes a step at the digits printed must get the next printed number.
// Where the computer's digits would not let them (a value held just below a half it
// prints as, two numbers that print alike but differ), the working says why, in a line
// of its own.
#pragma once

#include "calc/sources.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamrel {

class Working {
public:
    // The unit the result is shown in, written after its numbers; empty for none.
    explicit Working(std::string unit = {})
        : unit_(std::move(unit))
    {
    }

    // One step of the arithmetic, in the order the calculation takes it. A computed number
    // in it that differs from a short decimal only in its last digits (0.0937499999999997)
    // is explained once, in the line after.
    void step(std::string line);
    // A convention the steps rely on (constants, bands, rules), kept apart from them.
    void note(std::string line) { notes_.push_back(std::move(line)); }
    // A note that rests on a published source: the note names it short, and the source is
    // listed in full among the working's references.
    void note(std::string line, const sources::Source& source);
    // The step that explains a − b, where its printed digits would mislead a learner.
    void explainDifference(double a, double b, std::string_view aName, std::string_view bName);
    // The same for a + b, which cancels too when the two have opposite signs.
    void explainSum(double a, double b);

    const std::string& unit() const { return unit_; }
    // The steps, one a line.
    std::string steps() const;
    // The notes, one a line.
    std::string notes() const;
    // The sources the notes quote, in full, one a line, each once.
    std::string references() const;

private:
    std::string unit_;
    std::vector<std::string> steps_;
    std::vector<std::string> notes_;
    std::vector<std::string> references_;
};

// The pattern with each "{}" replaced by the next value, written as the program writes
// numbers: Filled("= {} × {}", {0.28, 2000}) is "= 0.28 × 2000".
std::string Filled(std::string_view pattern, std::initializer_list<double> values);

// The value with as many digits as it takes to tell it from its printed text: 4.95 held
// as 4.9499999999999993. The printed text itself when the value is that decimal exactly.
std::string HeldText(double value);
// True when the value is exactly the decimal that it prints as.
bool HeldExactly(double value);

// a − b as a learner works it out from the two texts, exactly; nothing when either is in
// exponent notation or the digits are too many to line up.
std::optional<std::string> ExactDifference(std::string_view a, std::string_view b);

// Why a − b, computed, prints other than the learner's exact difference of the printed
// a and b: nothing when it prints the same.
std::optional<std::string> DifferenceExplained(double a, double b, std::string_view aName,
                                               std::string_view bName);
// The same for a + b.
std::optional<std::string> SumExplained(double a, double b);

// The lines before a rounding that say why it goes the way it does, where the printed
// value alone does not tell: a value held just below or above a half it prints as, or an
// exact half, which goes to the even digit.
std::vector<std::string> RoundingExplained(double value, int decimals);

// "Rounded to 2 decimals: 0.30, shown as 0.3", the shown text without its trailing zeros.
std::string RoundedLine(double rounded, int decimals, std::string_view unit);

// For a number of 15 significant digits that is a short decimal but for its last digits,
// as -5.69499999999999 is -5.695, the line that says so; nothing for any other.
std::optional<std::string> LastDigitsExplained(std::string_view printed);

// "1 decimal", "2 decimals".
std::string DecimalsText(int decimals);

} // namespace tamrel
