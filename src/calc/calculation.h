// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// One calculation, described once: the button, the entries it reads and how, the rule it
// calls and how each result reaches its field. The windows press it on their fields, the
// practice cases on typed texts, through the same steps and the same writes. Plain C++
// with no Qt.
#pragma once

#include "calc/working.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tamrel {

// The characters an entry of the calculators takes, where its row names no other limit.
inline constexpr int kCalcEntryLimit = 4;

// A result as a rule gives it, with its working; each domain calls it its Outcome.
struct RuleOutcome {
    double value;
    Working working;
    // What the result's field warns of: empty for nothing to warn of; none for a rule that
    // never warns, which leaves the field's mark alone.
    std::optional<std::string> warning = std::nullopt;
};

// How a press takes an entry's text.
enum class Read {
    Number,        // ParseStrict: a text that is not a number fails the press
    LeadingNumber, // ParseLeading: the number at the start, 0 for none; never fails
    Choice,        // the position of a list's chosen item
    NumberIfAny,   // ParseStrict where the text is a number; else nothing, and no failure
};

// Where practice draws an entry's value from, at the decimals the field takes.
struct DrawnRange {
    double low;
    double high;
    int decimals;
};

struct CalcEntry {
    const char* field;           // its objectName in the window
    const char* caption;         // the window's label for it: "Bar. Pressure"
    const char* unit;            // "mmHg"; empty for a number without one
    int limit = kCalcEntryLimit; // its character limit; 0 for a list or a result field
    bool required = true;        // tested for blank before anything is read
    Read read = Read::Number;
    // Where an entry above 1 is taken as per cent, the quantity's name ("FiO2"): the press
    // first rewrites it as the fraction, cut to its limit.
    const char* percentOf = nullptr;
    // A result of an earlier calculation, read as its field shows it.
    bool earlierResult = false;
    std::optional<DrawnRange> drawn = std::nullopt; // none for an entry practice never draws
};

// How a result reaches its field. A rounded result is written first as computed, so that
// one too large to round still replaces the answer to earlier entries.
enum class Shown {
    AsComputed,
    RoundedFromText,  // rounded from the number its field shows
    RoundedFromValue, // rounded from the computed value itself
};

struct CalcResult {
    const char* field;
    const char* unit; // the working's unit; empty for none
    Shown shown = Shown::AsComputed;
    int decimals = 0; // for a rounded result
};

struct Calculation;
class Sheet;

// The entries as one press has read them, by field, and what the reading said (a
// fraction read as per cent), which the result's working begins with.
class Reads {
public:
    double value(std::string_view field) const;
    std::optional<double> valueIfAny(std::string_view field) const;
    int chosen(std::string_view field) const;
    const std::string& text(std::string_view field) const;
    const Working& begun() const { return begun_; }

private:
    friend bool PressCalculation(const Calculation& calculation, const Sheet& sheet);
    struct Taken {
        std::string text;
        std::optional<double> value;
        int chosen = -1;
    };
    const Taken& of(std::string_view field) const;
    std::map<std::string, Taken, std::less<>> taken_;
    Working begun_;
};

// One button's calculation.
struct Calculation {
    const char* button;
    // In the order the press reads them; for a press with its own code, in the order its
    // blank test lists them.
    std::span<const CalcEntry> entries;
    std::span<const CalcResult> results; // in the order it writes them
    const char* rule;                    // the rule it calls, by name
    // The rule on the entries read, for a press like the others.
    RuleOutcome (*compute)(const Reads&) = nullptr;
    // Where the design makes the press unlike the others: what its own code does, and the
    // code's steps after the blank test, which practice presses too; none where only the
    // window can press it (it reads what the window keeps).
    const char* ownCode = nullptr;
    void (*press)(const Sheet& sheet) = nullptr;
};

const CalcEntry* EntryOf(const Calculation& calculation, std::string_view field);
const CalcResult* ResultOf(const Calculation& calculation, std::string_view field);
// The entry's range, for a table of ranges built from the rows; an entry the row lacks,
// or one without a range, is a fault of the program.
constexpr DrawnRange RangeOf(std::span<const CalcEntry> entries, std::string_view field)
{
    for (const CalcEntry& entry : entries)
        if (field == entry.field && entry.drawn)
            return *entry.drawn;
    throw "no range for this entry";
}

// The entry's character limit, for a window's table of controls.
constexpr int LimitOf(std::span<const CalcEntry> entries, std::string_view field)
{
    for (const CalcEntry& entry : entries)
        if (field == entry.field)
            return entry.limit;
    throw "no such entry";
}

// "rounded to 1 decimal", "not rounded": the result's rounding as a tooltip says it.
std::string RoundingWords(const CalcResult& result);

// The fields of one window as a calculation sees them: a window's fields, or the texts of
// a practice case. A field's value is its text; nothing else is kept.
class Sheet {
public:
    virtual ~Sheet() = default;
    // An entry's text exactly empty, or a list with nothing chosen.
    virtual bool isBlank(const char* field) const = 0;
    // The field's text; reading it notes what the press read.
    virtual std::string read(const char* field) const = 0;
    virtual int chosen(const char* list) const = 0;
    virtual int limit(const char* field) const = 0;
    // The text is cut to the field's limit.
    virtual void setText(const char* field, const std::string& text) const = 0;
    virtual void show(const char* field, const Working& working) const = 0;
    virtual void warn(const char* field, const std::string& warning) const = 0;
    // The result's name as the working names it: "Static Compliance".
    virtual std::string nameOf(const char* field) const { return field; }
};

// The writes of every press, on a window or on a practice case.
double ValueOf(const Sheet& sheet, const char* field);
// NumberText of the value, cut to the field's limit.
void WriteValue(const Sheet& sheet, const char* field, double value);
// The result and its working, which ends with what the field shows.
void WriteResult(const Sheet& sheet, const char* field, double value, Working working);
// RoundDigits of the value, written with its working. A value too large to round stays as
// it was written, its working says so, and the press stops with an overflow.
void WriteRounded(const Sheet& sheet, const char* field, double value, int decimals,
                  Working working);
// Several results rounded in turn, each from its field's text. Where one is too large to
// round, the press stops there: each result after it keeps its unrounded text, and its
// working says that its rounding was not reached, and why.
struct Rounding {
    const char* field;
    int decimals;
    Working working;
};
void WriteRoundedInTurn(const Sheet& sheet, std::vector<Rounding> roundings);
// A fraction typed as a percentage is rewritten as the fraction, cut to the limit; the
// working says so: "FiO2 21 is above 1, so it is read as per cent: 21 ÷ 100 = 0.21".
void NormaliseFraction(const Sheet& sheet, const char* field, const char* quantity,
                       Working& working);
// The result as its row writes it: as computed, or written and then rounded.
void WriteAsShown(const Sheet& sheet, const CalcResult& result, const RuleOutcome& outcome);

// True when a required entry of the calculation is blank: the press does nothing.
bool AnyBlank(const Calculation& calculation, const Sheet& sheet);

// One press of a calculation: the blank test; then its own steps, where it has them; else
// each entry taken as per cent rewritten, in the row's order, each entry read, in the
// row's order, the rule, and its result written. A failure stops it at the failing step,
// and what earlier steps wrote stays written. False for a press that a blank entry ended.
bool PressCalculation(const Calculation& calculation, const Sheet& sheet);

} // namespace tamrel
