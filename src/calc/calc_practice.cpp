// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/calc_practice.h"

#include "calc/number_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tamrel::practice {

double Drawn(Draws& draws, const Range& range)
{
    const double scale = std::pow(10.0, range.decimals);
    const int low = static_cast<int>(std::lround(range.low * scale));
    const int high = static_cast<int>(std::lround(range.high * scale));
    // Through the number's text, so that 0.7 is the double that "0.7" reads as.
    return ParseStrict(NumberText(draws.from(low, high) / scale));
}

double Drawn(Draws& draws, const DrawnRange& range)
{
    return Drawn(draws, Range{"", range.low, range.high, range.decimals});
}

void CaseSheet::typeText(const CalcEntry& entry, const std::string& text)
{
    Field& field = fields_[entry.field];
    field.limit = entry.limit;
    setText(entry.field, text);
    std::erase_if(entries_, [&entry](const Entry& typed) { return typed.name == entry.field; });
    entries_.push_back({entry.field, field.text});
}

void CaseSheet::type(const CalcEntry& entry, double value)
{
    typeText(entry, NumberText(value));
}

void CaseSheet::choose(const CalcEntry& list, int position, const std::string& item)
{
    fields_[list.field].chosen = position;
    entries_.push_back({list.field, item});
}

void CaseSheet::drawRest(Draws& draws, const Calculation& calculation)
{
    for (const CalcEntry& entry : calculation.entries)
        if (entry.drawn && !fields_.contains(entry.field))
            type(entry, Drawn(draws, *entry.drawn));
}

void CaseSheet::keep(const char* result)
{
    entries_.push_back({result, read(result)});
}

bool CaseSheet::isBlank(const char* field) const
{
    const auto found = fields_.find(field);
    return found == fields_.end() || (found->second.text.empty() && found->second.chosen < 0);
}

std::string CaseSheet::read(const char* field) const
{
    Field& kept = fields_[field];
    kept.lastRead = kept.text;
    return kept.text;
}

void CaseSheet::keepAsRead(const char* field)
{
    entries_.push_back({field, fields_.at(field).lastRead});
}

int CaseSheet::chosen(const char* list) const
{
    const auto found = fields_.find(list);
    return found == fields_.end() ? -1 : found->second.chosen;
}

int CaseSheet::limit(const char* field) const
{
    const auto found = fields_.find(field);
    return found == fields_.end() ? 0 : found->second.limit;
}

void CaseSheet::setText(const char* field, const std::string& text) const
{
    Field& kept = fields_[field];
    kept.text = kept.limit > 0 ? text.substr(0, static_cast<std::size_t>(kept.limit)) : text;
}

void CaseSheet::show(const char* field, const Working& working) const
{
    fields_[field].working = working;
}

// A case has no field to mark: its warning is in the working.
void CaseSheet::warn(const char*, const std::string&) const {}

const Working& CaseSheet::workingOf(const char* result) const
{
    return fields_.at(result).working;
}

Sum Pressed(int number, const Calculation& calculation, const CaseSheet& sheet, const char* result)
{
    const CalcResult& shown = result ? *ResultOf(calculation, result) : calculation.results.front();
    Sum sum = Begun(number, sheet.entries());
    sum.decimals = shown.shown == Shown::AsComputed ? kUnrounded : shown.decimals;
    try {
        PressCalculation(calculation, sheet);
    } catch (const CalcFailure& failure) {
        // Too large to round, the result shows as computed; any other failure is a case
        // drawn wrong.
        if (failure.kind() != CalcFailure::Kind::Overflow)
            throw;
        sum.decimals = kUnrounded;
    }
    sum.entries = sheet.entries();
    sum.shown = sheet.read(shown.field);
    sum.working = sheet.workingOf(shown.field);
    sum.unit = sum.working.unit();
    return sum;
}

Sum DrawnAndPressed(int number, Draws& draws, const Calculation& calculation)
{
    CaseSheet sheet;
    sheet.drawRest(draws, calculation);
    return Pressed(number, calculation, sheet);
}

Sum Begun(int number, std::vector<Entry> entries)
{
    Sum sum;
    sum.number = number;
    sum.entries = std::move(entries);
    return sum;
}

std::string FieldText(double value, int limit)
{
    const std::string text = NumberText(RequireFinite(value));
    return limit > 0 ? text.substr(0, static_cast<std::size_t>(limit)) : text;
}

void WrittenRounded(Sum& sum, double value, int decimals, Working working, bool fromText)
{
    const CalcResult result{"result", "",
                            fromText ? Shown::RoundedFromText : Shown::RoundedFromValue, decimals};
    CaseSheet sheet;
    sum.decimals = decimals;
    try {
        WriteAsShown(sheet, result, {value, std::move(working)});
    } catch (const CalcFailure& failure) {
        if (failure.kind() != CalcFailure::Kind::Overflow)
            throw;
        sum.decimals = kUnrounded;
    }
    sum.shown = sheet.read(result.field);
    sum.working = sheet.workingOf(result.field);
    sum.unit = sum.working.unit();
}

std::optional<std::string> SchoolbookAnswer(const Sum& sum)
{
    if (const auto& school = sum.working.schoolbook())
        return school->value;
    return std::nullopt;
}

Slip SlipOf(std::string named, std::string instead, const Expr& expression,
            const sources::Source* source)
{
    return {std::move(named), std::move(instead), expression.work().learner, source};
}

std::string RoundedText(const std::string& number, int decimals, Rounding rounding)
{
    if (number.find_first_of("eE") != std::string::npos)
        return number;
    const bool negative = number.starts_with('-');
    const std::string digits = number.substr(negative ? 1 : 0);
    const auto point = digits.find('.');
    const std::string whole = point == std::string::npos ? digits : digits.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
    if (static_cast<int>(fraction.size()) <= decimals)
        return number;
    const auto at = static_cast<std::size_t>(decimals);
    std::string kept = whole + fraction.substr(0, at);
    const char next = fraction[at];
    const bool nothingAfter = fraction.find_first_not_of('0', at + 1) == std::string::npos;
    bool up = false;
    switch (rounding) {
    case Rounding::Cut:
        break;
    case Rounding::HalfUp:
        up = next >= '5';
        break;
    case Rounding::HalfEven:
        up = next > '5' || (next == '5' && (!nothingAfter || (kept.back() - '0') % 2 == 1));
        break;
    }
    if (up) {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i == 0)
            kept.insert(0, "1");
        else
            ++kept[i - 1];
    }
    const std::size_t wholeSize = kept.size() - at;
    std::string text = kept.substr(0, wholeSize);
    if (at > 0)
        text += "." + kept.substr(wholeSize);
    return NumberText((negative ? -1 : 1) * ParseStrict(text));
}

namespace {

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The digits typed after the point.
int decimalsOf(const std::string& text)
{
    const auto point = text.find('.');
    if (point == std::string::npos)
        return 0;
    int count = 0;
    for (std::size_t i = point + 1;
         i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        ++count;
    return count;
}

double valueOf(const std::string& text)
{
    try {
        return ParseStrict(text);
    } catch (const CalcFailure&) {
        return std::nan("");
    }
}

std::vector<std::string> linesOfKind(const Working& working, LineKind kind)
{
    std::vector<std::string> lines;
    for (const WorkingLine& line : working.lines())
        if (line.kind == kind)
            lines.push_back(line.text);
    return lines;
}

std::string placesText(int decimals)
{
    return decimals == 0 ? "a whole number" : DecimalsText(decimals);
}

// The values a hand answer may have: what the field shows, and the learner's own value,
// rounded either way where the window rounds.
std::vector<double> acceptedValues(const Sum& sum)
{
    std::vector<double> accepted{valueOf(sum.shown)};
    if (const auto& learner = sum.working.learnerValue()) {
        const std::string exact = learner->text();
        if (sum.decimals == kUnrounded) {
            accepted.push_back(valueOf(exact));
        } else {
            accepted.push_back(valueOf(RoundedText(exact, sum.decimals, Rounding::HalfEven)));
            accepted.push_back(valueOf(RoundedText(exact, sum.decimals, Rounding::HalfUp)));
        }
    }
    return accepted;
}

bool isAccepted(const Sum& sum, double value)
{
    const std::vector<double> accepted = acceptedValues(sum);
    return std::find(accepted.begin(), accepted.end(), value) != accepted.end();
}

// Whether `exact` rounded to `decimals` one of the ways gives `value`.
bool roundedAs(double value, const std::string& exact, int decimals,
               std::initializer_list<Rounding> ways)
{
    for (const Rounding way : ways)
        if (decimals >= 0 && value == valueOf(RoundedText(exact, decimals, way)))
            return true;
    return false;
}

// A rounding slip: the right value unrounded, rounded to other decimals, or cut off.
std::optional<std::string> roundingSlip(const Sum& sum, const std::string& typed, double value)
{
    const int typedDecimals = decimalsOf(typed);
    const auto roundsTo = [value](const std::string& exact, int decimals,
                                  std::initializer_list<Rounding> ways) {
        return roundedAs(value, exact, decimals, ways);
    };
    const auto bothWays = {Rounding::HalfEven, Rounding::HalfUp};
    const auto& learner = sum.working.learnerValue();
    if (!learner)
        return std::nullopt;
    const std::string exact = learner->text();
    if (sum.decimals == kUnrounded) {
        if (typedDecimals < decimalsOf(exact) && roundsTo(exact, typedDecimals, bothWays))
            return typed + " is the value rounded to " + placesText(typedDecimals) +
                   ": the window shows it unrounded";
        return std::nullopt;
    }
    const std::string rounds = "the window rounds it to " + DecimalsText(sum.decimals);
    if (typedDecimals > sum.decimals &&
        (value == valueOf(exact) ||
         roundsTo(exact, typedDecimals, {Rounding::HalfEven, Rounding::HalfUp, Rounding::Cut})))
        return typed + " is the value before its rounding: " + rounds;
    if (typedDecimals < sum.decimals && roundsTo(exact, typedDecimals, bothWays))
        return typed + " is the value rounded to " + placesText(typedDecimals) + ": " + rounds;
    if (typedDecimals == sum.decimals && roundsTo(exact, sum.decimals, {Rounding::Cut}))
        return typed + " is the value cut off after " + DecimalsText(sum.decimals) +
               ": the window rounds it to the nearer";
    return std::nullopt;
}

// The slip the typed value matches, said in one line, then any source it names in full;
// nothing for none.
std::optional<std::vector<std::string>> slipMatched(const Sum& sum, const std::string& typed,
                                                    double value)
{
    const int typedDecimals = decimalsOf(typed);
    const auto roundsTo = [value](const std::string& exact, int decimals,
                                  std::initializer_list<Rounding> ways) {
        return roundedAs(value, exact, decimals, ways);
    };
    const auto bothWays = {Rounding::HalfEven, Rounding::HalfUp};
    // A value rounded coarser than the window rounds matches many a slip by chance: the
    // rounding is named first; one with more decimals is more likely the kind's own slip.
    const bool coarser = sum.decimals == kUnrounded || typedDecimals < sum.decimals;
    if (coarser)
        if (const auto rounding = roundingSlip(sum, typed, value))
            return std::vector{*rounding};
    for (const Slip& slip : sum.slips) {
        if (!slip.value)
            continue;
        const std::string slipped = slip.value->text();
        // A slip whose value the window would show alike cannot be told from the answer.
        const bool likeTheAnswer =
            sum.decimals == kUnrounded
                ? isAccepted(sum, valueOf(slipped))
                : isAccepted(sum, valueOf(RoundedText(slipped, sum.decimals, Rounding::HalfEven)));
        if (likeTheAnswer)
            continue;
        if (value == valueOf(slipped) || roundsTo(slipped, typedDecimals, bothWays) ||
            roundsTo(slipped, sum.decimals, bothWays)) {
            std::vector<std::string> lines{typed + " is " + slip.named + ": " + slip.instead};
            if (slip.source)
                lines.push_back(slip.source->citation);
            return lines;
        }
    }
    if (!coarser)
        if (const auto rounding = roundingSlip(sum, typed, value))
            return std::vector{*rounding};
    return std::nullopt;
}

// The numbers a line writes, as the learner reads them.
std::vector<double> numbersIn(const std::string& line)
{
    std::vector<double> numbers;
    std::size_t at = 0;
    while (at < line.size()) {
        if (!std::isdigit(static_cast<unsigned char>(line[at]))) {
            ++at;
            continue;
        }
        const std::size_t end = line.find_first_not_of("0123456789.", at);
        std::string number = line.substr(at, end == std::string::npos ? end : end - at);
        while (number.ends_with('.'))
            number.pop_back();
        numbers.push_back(valueOf(number));
        at = end == std::string::npos ? line.size() : end;
    }
    return numbers;
}

// A hint keeps back any line that gives the answer, but for an entry's own value.
std::vector<std::string> withoutAnswer(const Sum& sum, std::vector<std::string> lines)
{
    std::vector<double> entries;
    for (const Entry& entry : sum.entries)
        entries.push_back(valueOf(entry.text));
    std::erase_if(lines, [&](const std::string& line) {
        for (const double number : numbersIn(line))
            if (isAccepted(sum, number) &&
                std::find(entries.begin(), entries.end(), number) == entries.end())
                return true;
        return false;
    });
    return lines;
}

// "A = formula = filled = … = result" cut after its filled-in part.
std::string withoutResult(const std::string& line)
{
    const std::string equals = " = ";
    const auto first = line.find(equals);
    const auto second = first == std::string::npos ? first : line.find(equals, first + 1);
    const auto third = second == std::string::npos ? second : line.find(equals, second + 1);
    return third == std::string::npos ? line : line.substr(0, third);
}

} // namespace

SumVerdict CheckSum(const Sum& sum, const std::string& typed)
{
    double value = 0;
    try {
        value = ParseStrict(typed);
    } catch (const CalcFailure&) {
        return {Mark::NotANumber, {}};
    }
    if (value == valueOf(sum.shown))
        return {Mark::Right, {}};
    if (const auto& learner = sum.working.learnerValue()) {
        const std::string exact = learner->text();
        const std::vector<std::string> computer = linesOfKind(sum.working, LineKind::Computer);
        if (sum.decimals == kUnrounded) {
            if (value == valueOf(exact))
                return {Mark::Hand, computer};
        } else {
            const std::string even = RoundedText(exact, sum.decimals, Rounding::HalfEven);
            if (value == valueOf(even))
                return {Mark::Hand, computer};
            if (value == valueOf(RoundedText(exact, sum.decimals, Rounding::HalfUp))) {
                std::vector<std::string> lines;
                if (const auto& school = sum.working.schoolbook())
                    lines.push_back(school->line);
                if (valueOf(even) != valueOf(sum.shown))
                    lines.insert(lines.end(), computer.begin(), computer.end());
                return {Mark::Schoolbook, lines};
            }
        }
    }
    if (const auto slip = slipMatched(sum, trimmed(typed), value))
        return {Mark::Slip, *slip};
    return {Mark::Wrong, {}};
}

std::string AskedFor(const Sum& sum)
{
    std::string asked = !sum.unit.empty()        ? "in " + sum.unit + ", "
                        : !sum.unitWords.empty() ? sum.unitWords + ", "
                                                 : "";
    asked += sum.decimals == kUnrounded ? "unrounded" : "to " + DecimalsText(sum.decimals);
    return asked + ", as the window shows it";
}

std::vector<std::string> FormulaHint(const Sum& sum)
{
    std::vector<std::string> lines;
    bool stepped = false;
    for (const WorkingLine& line : sum.working.lines()) {
        if (line.kind == LineKind::Formula) {
            lines.push_back(withoutResult(line.text));
        } else if (line.kind == LineKind::Prose && !stepped) {
            lines.push_back(line.text);
        } else if (line.kind == LineKind::Step && !stepped) {
            lines.push_back(line.text);
            stepped = true;
        }
    }
    return withoutAnswer(sum, lines);
}

std::vector<std::string> WorkingBeforeAnswer(const Sum& sum)
{
    const std::vector<WorkingLine>& all = sum.working.lines();
    std::size_t last = all.size();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].kind == LineKind::Step)
            last = i;
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < last; ++i)
        if (all[i].kind == LineKind::Formula || all[i].kind == LineKind::Step ||
            all[i].kind == LineKind::Prose || all[i].kind == LineKind::Heading)
            lines.push_back(all[i].text);
    return withoutAnswer(sum, lines);
}

namespace {

std::optional<int> wholeNumber(const std::string& text)
{
    const std::string digits = trimmed(text);
    if (digits.empty() || digits.size() > 5 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int number = std::stoi(digits);
    return number >= 1 && number <= kLastCase ? std::optional(number) : std::nullopt;
}

} // namespace

std::optional<std::vector<NumberRun>> ParseCaseNumbers(const std::string& text)
{
    std::vector<NumberRun> runs;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string item = trimmed(text.substr(at, comma - at));
        at = comma + 1;
        if (const auto from = item.find(" from "); from != std::string::npos) {
            const auto count = wholeNumber(item.substr(0, from));
            const auto first = wholeNumber(item.substr(from + 6));
            if (!count || !first)
                return std::nullopt;
            runs.push_back({*first, *count, true});
        } else if (const auto dash = item.find('-'); dash != std::string::npos) {
            const auto first = wholeNumber(item.substr(0, dash));
            const auto last = wholeNumber(item.substr(dash + 1));
            if (!first || !last || *last < *first)
                return std::nullopt;
            runs.push_back({*first, *last - *first + 1, false});
        } else if (const auto number = wholeNumber(item)) {
            runs.push_back({*number, 1, false});
        } else {
            return std::nullopt;
        }
    }
    if (runs.empty())
        return std::nullopt;
    return runs;
}

std::string CaptionOf(const SumKind& kind, const std::string& entry)
{
    for (const Caption& each : kind.captions)
        if (entry == each.entry)
            return each.caption;
    return entry;
}

std::string EntriesText(const SumKind& kind, const Sum& sum)
{
    std::string text;
    for (const Entry& entry : sum.entries)
        text += (text.empty() ? "" : ", ") + CaptionOf(kind, entry.name) + " " + entry.text;
    return text;
}

std::vector<std::string> StepLines(const Working& working)
{
    std::vector<std::string> lines;
    for (const WorkingLine& line : working.lines())
        if (placeOf(line.kind) != LinePlace::Notes)
            lines.push_back(line.text);
    return lines;
}

} // namespace tamrel::practice
