// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/calculation.h"

#include "calc/number_rules.h"

#include <stdexcept>

namespace tamrel {

const Reads::Taken& Reads::of(std::string_view field) const
{
    const auto found = taken_.find(field);
    if (found == taken_.end())
        throw std::logic_error("the rule reads an entry its row does not: " + std::string(field));
    return found->second;
}

double Reads::value(std::string_view field) const
{
    const Taken& taken = of(field);
    if (!taken.value)
        throw std::logic_error("no number was read from " + std::string(field));
    return *taken.value;
}

std::optional<double> Reads::valueIfAny(std::string_view field) const
{
    return of(field).value;
}

int Reads::chosen(std::string_view field) const
{
    return of(field).chosen;
}

const std::string& Reads::text(std::string_view field) const
{
    return of(field).text;
}

const CalcEntry* EntryOf(const Calculation& calculation, std::string_view field)
{
    for (const CalcEntry& entry : calculation.entries)
        if (field == entry.field)
            return &entry;
    return nullptr;
}

const CalcResult* ResultOf(const Calculation& calculation, std::string_view field)
{
    for (const CalcResult& result : calculation.results)
        if (field == result.field)
            return &result;
    return nullptr;
}

std::string RoundingWords(const CalcResult& result)
{
    return result.shown == Shown::AsComputed ? "not rounded"
                                             : "rounded to " + DecimalsText(result.decimals);
}

namespace {

// A working that prints no expression of its own ends with the field's text.
Working ended(Working working, const std::string& fieldText)
{
    if (!working.isWorked())
        working.step("= " + working.withUnit(fieldText));
    return working;
}

} // namespace

double ValueOf(const Sheet& sheet, const char* field)
{
    return ParseStrict(sheet.read(field));
}

void WriteValue(const Sheet& sheet, const char* field, double value)
{
    sheet.setText(field, NumberText(RequireFinite(value)));
}

void WriteResult(const Sheet& sheet, const char* field, double value, Working working)
{
    WriteValue(sheet, field, value);
    working.shown(sheet.read(field));
    sheet.show(field, ended(std::move(working), sheet.read(field)));
}

void WriteRounded(const Sheet& sheet, const char* field, double value, int decimals,
                  Working working)
{
    working = ended(std::move(working), sheet.read(field));
    const auto rounded = working.rounded(value, sheet.read(field), decimals);
    if (rounded)
        WriteValue(sheet, field, *rounded);
    sheet.show(field, working);
    if (!rounded)
        throw CalcFailure(CalcFailure::Kind::Overflow);
}

void WriteRoundedInTurn(const Sheet& sheet, std::vector<Rounding> roundings)
{
    for (std::size_t i = 0; i < roundings.size(); ++i) {
        try {
            const Rounding& now = roundings[i];
            WriteRounded(sheet, now.field, ValueOf(sheet, now.field), now.decimals, now.working);
        } catch (const CalcFailure& failure) {
            if (failure.kind() != CalcFailure::Kind::Overflow)
                throw;
            const std::string stopped = sheet.nameOf(roundings[i].field);
            for (std::size_t j = i + 1; j < roundings.size(); ++j) {
                Rounding& later = roundings[j];
                const std::string shownText = sheet.read(later.field);
                Working working = ended(std::move(later.working), shownText);
                working.shown(shownText);
                working.prose("Not rounded to " + DecimalsText(later.decimals) +
                              ": the press stopped before this rounding, when " + stopped +
                              " was too large to round; shown as computed, " +
                              working.withUnit(shownText));
                sheet.show(later.field, working);
            }
            throw;
        }
    }
}

void NormaliseFraction(const Sheet& sheet, const char* field, const char* quantity,
                       Working& working)
{
    const std::string typed = sheet.read(field);
    const auto fraction = PercentAsFraction(ValueOf(sheet, field));
    if (!fraction)
        return;
    WriteValue(sheet, field, *fraction);
    const std::string divided = NumberText(*fraction);
    std::string line = std::string(quantity) + " " + typed +
                       " is above 1, so it is read as per cent: " + typed + " ÷ 100 = " + divided;
    if (sheet.read(field) != divided)
        line += ", cut to the field's " + std::to_string(sheet.limit(field)) +
                " characters: " + sheet.read(field);
    working.prose(line);
}

void WriteAsShown(const Sheet& sheet, const CalcResult& result, const RuleOutcome& outcome)
{
    WriteResult(sheet, result.field, outcome.value, outcome.working);
    switch (result.shown) {
    case Shown::AsComputed:
        break;
    case Shown::RoundedFromText:
        WriteRounded(sheet, result.field, ValueOf(sheet, result.field), result.decimals,
                     outcome.working);
        break;
    case Shown::RoundedFromValue:
        WriteRounded(sheet, result.field, outcome.value, result.decimals, outcome.working);
        break;
    }
    if (outcome.warning)
        sheet.warn(result.field, *outcome.warning);
}

bool AnyBlank(const Calculation& calculation, const Sheet& sheet)
{
    for (const CalcEntry& entry : calculation.entries)
        if (entry.required && sheet.isBlank(entry.field))
            return true;
    return false;
}

bool PressCalculation(const Calculation& calculation, const Sheet& sheet)
{
    if (!calculation.press && (!calculation.compute || calculation.results.size() != 1))
        throw std::logic_error(std::string("no rule presses ") + calculation.button);
    if (AnyBlank(calculation, sheet))
        return false;
    if (calculation.press) {
        calculation.press(sheet);
        return true;
    }
    const CalcResult& result = calculation.results.front();
    Reads reads;
    reads.begun_ = Working(result.unit);
    for (const CalcEntry& entry : calculation.entries)
        if (entry.percentOf)
            NormaliseFraction(sheet, entry.field, entry.percentOf, reads.begun_);
    for (const CalcEntry& entry : calculation.entries) {
        Reads::Taken& taken = reads.taken_[entry.field];
        switch (entry.read) {
        case Read::Number:
            taken.text = sheet.read(entry.field);
            taken.value = ParseStrict(taken.text);
            break;
        case Read::LeadingNumber:
            taken.text = sheet.read(entry.field);
            taken.value = ParseLeading(taken.text);
            break;
        case Read::Choice:
            taken.chosen = sheet.chosen(entry.field);
            break;
        case Read::NumberIfAny:
            taken.text = sheet.read(entry.field);
            try {
                taken.value = ParseStrict(taken.text);
            } catch (const CalcFailure&) {
            }
            break;
        }
    }
    WriteAsShown(sheet, result, calculation.compute(reads));
    return true;
}

} // namespace tamrel
