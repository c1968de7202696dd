// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The working of a result: the steps its calculation took, with the very numbers it read
// and computed, as a learner checks them by hand. A handler feeds it as it goes, so that
// the working can never disagree with what the field shows. Plain C++ with no Qt.
//
// A learner who redoes a step at the digits printed, in exact decimals, gets the next
// printed number. Where the field shows what that arithmetic does not give, one line of
// the working says why.
#pragma once

#include "calc/decimal.h"
#include "calc/expression.h"
#include "calc/sources.h"
#include "ui/line_kind.h" // the kind of a line, shared with the views

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamrel {

struct WorkingLine {
    LineKind kind;
    std::string text;
};

// A question the result's numbers answer beyond the result itself ("Does the saturation
// fit the PaO2?"): shown under its own heading, apart from the steps. Its lines name their
// sources short; the working lists them in full.
struct WorkingSection {
    std::string title;
    std::vector<std::string> lines;
    std::vector<sources::Source> sources;
};

class Working {
public:
    // The unit the result is shown in, written after its numbers; empty for none.
    explicit Working(std::string unit = {})
        : unit_(std::move(unit))
    {
    }

    // One step of arithmetic written out by hand, in the order the calculation takes it,
    // for a working that prints no expression. A computed number in it that differs from a
    // short decimal only in its last digits (0.0937499999999997) is explained once, in the
    // line after; an expression's steps never need that.
    void step(std::string line);
    // A formula in names, heading what follows.
    void formula(std::string line) { add(LineKind::Formula, std::move(line)); }
    // A sentence among the steps.
    void prose(std::string line) { add(LineKind::Prose, std::move(line)); }
    // The title of the steps that follow it.
    void heading(std::string line) { add(LineKind::Heading, std::move(line)); }
    // A line of its own kind, as a rule function gave it.
    void add(WorkingLine line) { lines_.push_back(std::move(line)); }
    // A convention the steps rely on (constants, bands, rules), kept apart from them.
    void note(std::string line) { add(LineKind::Note, std::move(line)); }
    // A note that works a sum of its own, on one line as a formula is.
    void noteSum(std::string line) { add(LineKind::NoteSum, std::move(line)); }
    // A note that rests on a published source: the note names it short, and the source is
    // listed in full among the working's references.
    void note(std::string line, const sources::Source& source);
    // An entry that no patient or cylinder can have: the check that says so heads the
    // working, and the bound's grounds, with their source if one gives them, go among the
    // notes. Nothing is refused: the result is worked all the same.
    void impossible(const std::string& line, const std::string& grounds,
                    const sources::Source* source = nullptr);
    // A section under its own heading, after the steps.
    void section(WorkingSection section);

    // The expression worked out as the result: "Hours = tank factor × PSI ÷ (flow × 60)",
    // its filled-in line and each "=" line to the learner's value, with the unit. Returns
    // the program's value, which the field shows. `readings` come right after the formula:
    // what a name stands for in this calculation ("Tank factor of the E-Tank: 0.28").
    double work(const std::string& result, const Expr& expression,
                const std::vector<std::string>& readings = {});
    // An intermediate quantity on one line, "Corrected volume = VT − … = 499.7 cc", as a
    // number the next expression can name.
    Expr part(const std::string& quantity, const std::string& name, const Expr& expression,
              std::string_view unit);
    // What the field shows at the end: where the learner's arithmetic gives something else,
    // the one line that says why. Call with the field's own text.
    void shown(const std::string& fieldText);
    // The rounding of the result the field shows (read back from it) to `decimals`: the
    // learner's value rounded, a half said as such, and the field's. Nothing when the
    // value is too large to round, and the working says so.
    std::optional<double> rounded(double fieldValue, const std::string& fieldText, int decimals);

    // True once `work` has printed the result's expression.
    bool isWorked() const { return worked_; }
    // The learner's value of the result worked, unrounded; nothing before `work` ran or
    // where the learner meets a division by 0.
    const std::optional<Decimal>& learnerValue() const { return learner_; }
    const std::string& unit() const { return unit_; }
    // "4.7 hours": a number in the result's unit; the number alone where it has none.
    std::string withUnit(const std::string& number) const;
    const std::vector<WorkingLine>& lines() const { return lines_; }
    // The steps, one a line (all but the notes).
    std::string steps() const;
    // The sources the notes quote, in full, one a line, each once.
    std::string references() const;
    const std::vector<WorkingSection>& sections() const { return sections_; }

    // Where the rounding met an exact half that schoolbook rounding (halves away from zero)
    // takes the other way: what that would give, and the line of the working that says so.
    struct Schoolbook {
        std::string value;
        std::string line;
    };
    const std::optional<Schoolbook>& schoolbook() const { return schoolbook_; }

private:
    void add(LineKind kind, std::string line) { lines_.push_back({kind, std::move(line)}); }
    // Where the field shows the formula's exact value (rounded to `decimals`, if given) and
    // only the learner's 15-digit steps fall short of it: why, in place of the computer's
    // binary. Nothing where that is not so.
    std::optional<std::string> exactReason(const std::string& field, const std::string& learner,
                                           std::optional<int> decimals) const;

    std::string unit_;
    std::vector<WorkingLine> lines_;
    std::vector<std::string> references_;
    // The learner's value of the result worked, once `work` ran; whether it could be had.
    bool worked_ = false;
    std::optional<Decimal> learner_;
    std::string divergence_;
    // The formula's exact value, and the first step the learner keeps to 15 digits; the
    // exact value is dropped where a part worked on its own line was cut.
    std::optional<Fraction> exact_;
    std::string cut_;
    bool partCut_ = false;
    bool computerTold_ = false;
    std::vector<WorkingSection> sections_;
    std::optional<Schoolbook> schoolbook_;
};

// Where a value lies exactly halfway between two numbers of `decimals` places: the line that
// says which way the program's rounding takes it, and what rounding halves away from zero
// would give instead, where that differs.
struct Halfway {
    std::string line;
    std::optional<std::string> schoolbook;
};
std::optional<Halfway> HalfwayOf(const Decimal& value, int decimals);

// A value of a question asked next, worked as the learner works it and rounded by the one
// rule of the results: "= 11 ÷ 1000 × 5 = 0.011 × 5 = 0.055 s", a half said as such, and
// "Rounded to 2 decimals: 0.06 s". Its value is the rounded one; nothing where by hand it
// divides by 0. A value printed with all its decimals (a pH, "7.40") keeps its zeros.
struct Answer {
    std::vector<std::string> lines;
    std::optional<Decimal> value;
};
enum class Zeros { Dropped, Kept };
Answer WorkedAnswer(const Expr& expression, int decimals, std::string_view unit,
                    Zeros zeros = Zeros::Dropped);

// The pattern with each "{}" replaced by the next value, written as the program writes
// numbers: Filled("= {} × {}", {0.28, 2000}) is "= 0.28 × 2000".
std::string Filled(std::string_view pattern, std::initializer_list<double> values);

// The value with as many digits as it takes to tell it from its printed text: 4.95 held
// as 4.9499999999999993. The printed text itself when the value is that decimal exactly.
std::string HeldText(double value);
// True when the value is exactly the decimal that it prints as.
bool HeldExactly(double value);

// "Rounded to 2 decimals: 0.30, shown as 0.3", the shown text without its trailing zeros.
std::string RoundedLine(double rounded, int decimals, std::string_view unit);

// For a number of 15 significant digits that is a short decimal but for its last digits,
// as -5.69499999999999 is -5.695, the line that says so; nothing for any other.
std::optional<std::string> LastDigitsExplained(std::string_view printed);

// "1 decimal", "2 decimals"; "a whole number" for none.
std::string DecimalsText(int decimals);

} // namespace tamrel
