// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/working.h"

#include "calc/number_rules.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace tamrel {

namespace {

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty())
            text += '\n';
        text += line;
    }
    return text;
}

// The value to `digits` significant digits, trailing zeros dropped, "E" for the exponent.
std::string significant(double value, int digits)
{
    char buffer[128];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    std::string text(buffer, written.ptr);
    if (const std::size_t mark = text.find('e'); mark != std::string::npos)
        text[mark] = 'E';
    return text;
}

// The value with exactly `decimals` decimals, trailing zeros kept.
std::string fixedText(double value, int decimals)
{
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value + 0.0,
                                       std::chars_format::fixed, decimals);
    return std::string(buffer, written.ptr);
}

} // namespace

void Working::step(std::string line)
{
    add(LineKind::Step, line);
    // The numbers of the line, as the program writes them.
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_of("-0123456789", at);
        if (start == std::string::npos)
            break;
        std::size_t end = start + 1;
        while (end < line.size() &&
               (std::isdigit(static_cast<unsigned char>(line[end])) || line[end] == '.' ||
                line[end] == 'E' ||
                ((line[end] == '+' || line[end] == '-') && line[end - 1] == 'E')))
            ++end;
        const std::string number = line.substr(start, end - start);
        at = end;
        if (const auto why = LastDigitsExplained(number)) {
            bool told = false;
            for (std::size_t i = 0; i + 1 < lines_.size(); ++i)
                told = told || lines_[i].text.find(number) != std::string::npos;
            if (!told)
                add(LineKind::Computer, *why);
        }
    }
}

std::string Working::steps() const
{
    std::vector<std::string> steps;
    for (const WorkingLine& line : lines_)
        if (placeOf(line.kind) != LinePlace::Notes)
            steps.push_back(line.text);
    return joined(steps);
}

void Working::note(std::string line, const sources::Source& source)
{
    note(line + " (" + source.shortName + ")");
    if (std::find(references_.begin(), references_.end(), source.citation) == references_.end())
        references_.push_back(source.citation);
}

void Working::impossible(const std::string& line, const std::string& grounds,
                         const sources::Source* source)
{
    add(LineKind::Check, "Check: " + line + "; the result is worked all the same");
    if (source)
        note(grounds, *source);
    else
        note(grounds);
}

void Working::section(WorkingSection section)
{
    for (const sources::Source& source : section.sources)
        if (std::find(references_.begin(), references_.end(), source.citation) == references_.end())
            references_.push_back(source.citation);
    sections_.push_back(std::move(section));
}

std::string Working::references() const
{
    return joined(references_);
}

std::string Working::withUnit(const std::string& number) const
{
    return unit_.empty() ? number : number + " " + unit_;
}

double Working::work(const std::string& result, const Expr& expression,
                     const std::vector<std::string>& readings)
{
    const Expr::Worked worked = expression.work();
    // The formula comes first, before what was read for it, after any quantity worked
    // out for it on a line of its own.
    auto at = lines_.begin();
    for (auto line = lines_.begin(); line != lines_.end(); ++line)
        if (line->kind == LineKind::Formula || line->kind == LineKind::Step)
            at = line + 1;
    lines_.insert(at, {LineKind::Formula, result + " = " + expression.formula()});
    for (const std::string& reading : readings)
        prose(reading);
    if (expression.filled() != expression.formula())
        add(LineKind::Step, "= " + expression.filled());
    for (std::size_t i = 0; i < worked.steps.size(); ++i)
        add(LineKind::Step,
            i + 1 == worked.steps.size() ? withUnit(worked.steps[i]) : worked.steps[i]);
    if (worked.steps.empty() && worked.learner)
        add(LineKind::Step, "= " + withUnit(worked.learner->text()));
    if (!worked.learner)
        prose("By hand this divides by 0, which gives no number");
    worked_ = true;
    learner_ = worked.learner;
    if (divergence_.empty())
        divergence_ = worked.divergence;
    exact_ = partCut_ ? std::nullopt : worked.exact;
    cut_ = worked.cut;
    return worked.computed;
}

Expr Working::part(const std::string& quantity, const std::string& name, const Expr& expression,
                   std::string_view unit)
{
    const Expr::Worked worked = expression.work();
    std::string line = quantity + " = " + expression.formula() + " = " + expression.filled();
    for (const std::string& each : worked.steps)
        line += " " + each;
    add(LineKind::Formula, line + (unit.empty() ? "" : " " + std::string(unit)));
    if (divergence_.empty())
        divergence_ = worked.divergence;
    partCut_ = partCut_ || !worked.cut.empty();
    const double learner = worked.learner ? worked.learner->toDouble() : worked.computed;
    return Expr::named(name, worked.computed, learner);
}

namespace {

std::string computerLine(const std::string& field, const std::string& learner,
                         const std::string& divergence)
{
    std::string line = "The field shows " + field + ", where the arithmetic above ";
    line += learner.empty() ? "meets a division by 0" : "gives " + learner;
    if (!divergence.empty())
        line += ": the computer holds numbers in binary, not as decimals, and it " + divergence;
    return line;
}

} // namespace

std::optional<std::string> Working::exactReason(const std::string& field,
                                                const std::string& learner,
                                                std::optional<int> decimals) const
{
    if (!exact_ || cut_.empty() || learner.empty())
        return std::nullopt;
    const auto value = exact_->shown();
    const auto rounded = decimals ? exact_->rounded(*decimals) : value;
    if (!value || !rounded || rounded->text() != field)
        return std::nullopt;
    const bool whole = Fraction::of(*value) == exact_;
    std::string line = "The field shows " + field + ", where the arithmetic above gives " +
                       learner +
                       ": each step above keeps the 15 significant digits a calculator "
                       "shows, and " +
                       cut_ + " was cut to them; worked as an exact fraction, the formula gives " +
                       (whole ? "exactly " : "to 15 digits ") + value->text();
    line += decimals ? ", which rounds to " + field : ", as the field shows";
    return line;
}

void Working::shown(const std::string& fieldText)
{
    if (!worked_ || computerTold_)
        return;
    const std::string learner = learner_ ? learner_->text() : std::string();
    if (learner == fieldText)
        return;
    add(LineKind::Computer, exactReason(fieldText, learner, std::nullopt)
                                .value_or(computerLine(fieldText, learner, divergence_)));
    computerTold_ = true;
}

std::optional<double> Working::rounded(double fieldValue, const std::string& fieldText,
                                       int decimals)
{
    const std::string places = DecimalsText(decimals);
    double rounded = 0;
    try {
        rounded = RoundDigits(fieldValue, decimals);
    } catch (const CalcFailure& failure) {
        if (failure.kind() != CalcFailure::Kind::Overflow)
            throw;
        shown(fieldText);
        prose("Too large to round to " + places + ": shown as computed, " + withUnit(fieldText));
        return std::nullopt;
    }
    const auto learnt = learner_ ? learner_->rounded(decimals) : std::nullopt;
    if (learnt)
        if (const auto half = HalfwayOf(*learner_, decimals)) {
            prose(half->line);
            if (half->schoolbook)
                schoolbook_ = Schoolbook{*half->schoolbook, half->line};
        }
    // Where the field shows the exact value and the learner's steps fell short of it, the
    // exact value's half is the one to say.
    if (exact_ && !cut_.empty() && learner_ && learner_->text() != fieldText)
        if (const auto value = exact_->shown(); value && Fraction::of(*value) == exact_)
            if (const auto half = HalfwayOf(*value, decimals);
                half && exact_->rounded(decimals) &&
                exact_->rounded(decimals)->text() == NumberText(rounded))
                prose(half->line);
    if (worked_ && !computerTold_ && (!learnt || learnt->text() != NumberText(rounded))) {
        const std::string shown = NumberText(rounded);
        std::string line;
        if (const auto exact =
                exactReason(shown, learnt ? learnt->text() : std::string(), decimals)) {
            line = *exact;
        } else if (fieldText != (learner_ ? learner_->text() : "")) {
            line = computerLine(shown, learnt ? learnt->text() : "", divergence_) +
                   ", and rounds its own " + fieldText + " to " + shown;
        } else {
            // The two print alike: the half is the learner's, the computer's lies off it.
            const bool down = rounded < fieldValue;
            line = computerLine(shown, learnt ? learnt->text() : "",
                                "holds " + fieldText + " as " + HeldText(fieldValue) + ", just " +
                                    (down ? "below" : "above") + " the half, so it rounds " +
                                    (down ? "down" : "up") + " to " + shown);
        }
        add(LineKind::Computer, line);
        computerTold_ = true;
    }
    prose(RoundedLine(rounded, decimals, unit_));
    return rounded;
}

std::optional<Halfway> HalfwayOf(const Decimal& value, int decimals)
{
    const auto rounded = value.nearest(decimals);
    if (!rounded || !value.isHalfway(decimals))
        return std::nullopt;
    const std::string places = DecimalsText(decimals);
    const Decimal step = *Decimal::fromText("1E-" + std::to_string(decimals));
    const bool roundedDown = !(value - *rounded).isNegative();
    const Decimal other = roundedDown ? *rounded + step : *rounded - step;
    const Decimal& low = roundedDown ? *rounded : other;
    const Decimal& high = roundedDown ? other : *rounded;
    const Decimal& away = value.isNegative() == roundedDown ? *rounded : other;
    const std::string school =
        away == *rounded ? " (as rounding halves away from zero, as taught at school, would too)"
                         : " (rounding halves away from zero, as taught at school, would give " +
                               away.text() + ")";
    Halfway half;
    half.line = value.text() + " lies exactly halfway between " + low.text() + " and " +
                high.text() + ": rounding to " + places + " takes a half to the even digit, " +
                rounded->text() + school;
    if (away != *rounded)
        half.schoolbook = away.text();
    return half;
}

Answer WorkedAnswer(const Expr& expression, int decimals, std::string_view unit, Zeros zeros)
{
    const std::string suffix = unit.empty() ? std::string() : " " + std::string(unit);
    const Expr::Worked worked = expression.work();
    Answer answer;
    std::string line = "= " + expression.filled();
    for (const std::string& step : worked.steps)
        line += " " + step;
    if (!worked.learner) {
        answer.lines.push_back(line);
        answer.lines.push_back("By hand this divides by 0, which gives no number");
        return answer;
    }
    if (worked.steps.empty())
        line += " = " + worked.learner->text();
    answer.lines.push_back(line + suffix);
    const auto rounded = worked.learner->nearest(decimals);
    if (!rounded) {
        answer.value = worked.learner;
        return answer;
    }
    if (const auto half = HalfwayOf(*worked.learner, decimals))
        answer.lines.push_back(half->line);
    answer.lines.push_back(zeros == Zeros::Kept
                               ? "Rounded to " + DecimalsText(decimals) + ": " +
                                     fixedText(rounded->toDouble(), decimals) + suffix
                               : RoundedLine(rounded->toDouble(), decimals, unit));
    answer.value = rounded;
    return answer;
}

std::string Filled(std::string_view pattern, std::initializer_list<double> values)
{
    std::string text;
    const double* next = values.begin();
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern.compare(at, 2, "{}") == 0 && next != values.end()) {
            text += NumberText(*next++);
            ++at;
        } else {
            text += pattern[at];
        }
    }
    return text;
}

bool HeldExactly(double value)
{
    // 80 significant digits hold the whole decimal expansion of any double of the sizes
    // a calculation prints in plain notation.
    return !std::isfinite(value) || significant(value, 80) == significant(value, 15);
}

std::string HeldText(double value)
{
    const std::string printed = NumberText(value);
    if (HeldExactly(value))
        return printed;
    for (int digits = 17; digits < 80; ++digits)
        if (const std::string held = significant(value, digits); held != printed)
            return held;
    return significant(value, 80);
}

std::string RoundedLine(double rounded, int decimals, std::string_view unit)
{
    const std::string shown = NumberText(rounded);
    const std::string suffix = unit.empty() ? std::string() : " " + std::string(unit);
    std::string line = "Rounded to " + DecimalsText(decimals) + ": ";
    const std::string full = fixedText(rounded, decimals);
    if (full != shown && shown.find('E') == std::string::npos)
        line += full + ", shown as ";
    return line + shown + suffix;
}

std::optional<std::string> LastDigitsExplained(std::string_view printed)
{
    int digits = 0;
    for (const char c : printed.substr(0, printed.find('E'))) {
        if (c >= '1' && c <= '9')
            ++digits;
        else if (c == '0' && digits > 0)
            ++digits;
    }
    if (digits != 15)
        return std::nullopt;
    double value = 0;
    const auto [end, error] =
        fast_float::from_chars(printed.data(), printed.data() + printed.size(), value);
    // Beyond the double range it reads as an infinity on every release (fast_float 8 says
    // so by result_out_of_range, 3.9 by nothing).
    if ((error != std::errc{} && error != std::errc::result_out_of_range) ||
        end != printed.data() + printed.size())
        return std::nullopt;
    const std::string near = significant(value, 12);
    int nearDigits = 0;
    for (const char c : near.substr(0, near.find('E')))
        nearDigits += std::isdigit(static_cast<unsigned char>(c)) ? 1 : 0;
    if (nearDigits > 10)
        return std::nullopt;
    return std::string(printed) + " differs from " + near +
           " only in its last digits: a tiny gap left by the numbers before it, which the "
           "computer holds to about 16 significant digits";
}

std::string DecimalsText(int decimals)
{
    if (decimals == 0)
        return "a whole number";
    return std::to_string(decimals) + (decimals == 1 ? " decimal" : " decimals");
}

} // namespace tamrel
