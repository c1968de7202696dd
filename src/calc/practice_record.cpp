// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/practice_record.h"

#include <algorithm>
#include <cmath>

namespace tamrel::practice {

namespace {

std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A CSV field, quoted where it holds a comma, a quote or a line break.
std::string csvField(const std::string& text)
{
    if (text.find_first_of(",\"\n") == std::string::npos)
        return text;
    std::string out = "\"";
    for (const char c : text)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string stepsText(const CaseRecord& record)
{
    std::string text;
    for (const StepRecord& step : record.steps)
        text += (text.empty() ? "" : "; ") + step.step + " " + OutcomeText(step.outcome);
    return text.empty() ? "not answered" : text;
}

} // namespace

const char* OutcomeText(Outcome outcome)
{
    switch (outcome) {
    case Outcome::FirstTry:
        return "right at the first try";
    case Outcome::AfterHint:
        return "right after a hint";
    case Outcome::Shown:
        return "shown";
    case Outcome::Missed:
        break;
    }
    return "missed";
}

std::string PerCent(int part, int whole)
{
    const long percent = whole > 0 ? std::lround(100.0 * part / whole) : 0;
    return std::to_string(percent) + " %";
}

void Sitting::begin(std::string kind, int number)
{
    cases_.push_back({std::move(kind), number, {}});
}

void Sitting::record(StepRecord step)
{
    if (!cases_.empty())
        cases_.back().steps.push_back(std::move(step));
}

std::vector<KindTotals> Sitting::totals() const
{
    std::vector<KindTotals> totals;
    for (const CaseRecord& record : cases_) {
        auto at = std::find_if(totals.begin(), totals.end(),
                               [&](const KindTotals& each) { return each.kind == record.kind; });
        if (at == totals.end()) {
            totals.push_back({record.kind});
            at = totals.end() - 1;
        }
        for (const StepRecord& step : record.steps) {
            switch (step.outcome) {
            case Outcome::FirstTry:
                ++at->firstTry;
                break;
            case Outcome::AfterHint:
                ++at->afterHint;
                break;
            case Outcome::Shown:
                ++at->shown;
                break;
            case Outcome::Missed:
                ++at->missed;
                break;
            }
        }
    }
    return totals;
}

KindTotals Sitting::total() const
{
    KindTotals all{"All"};
    for (const KindTotals& each : totals()) {
        all.firstTry += each.firstTry;
        all.afterHint += each.afterHint;
        all.shown += each.shown;
        all.missed += each.missed;
    }
    return all;
}

std::string CaseHeading(const std::string& kind, int number)
{
    return "Case " + std::to_string(number) + " · " + kind;
}

std::string TotalsText(const KindTotals& totals)
{
    const int steps = totals.steps();
    std::string text = std::to_string(steps) + (steps == 1 ? " step: " : " steps: ");
    const auto part = [&](int count, Outcome outcome) {
        return std::to_string(count) + " " + OutcomeText(outcome) + " (" + PerCent(count, steps) +
               ")";
    };
    text += part(totals.firstTry, Outcome::FirstTry) + ", " +
            part(totals.afterHint, Outcome::AfterHint) + ", " + part(totals.shown, Outcome::Shown);
    if (totals.missed > 0)
        text += ", " + part(totals.missed, Outcome::Missed);
    return text;
}

std::string Sitting::text() const
{
    std::string text = "Practice record: " + std::to_string(cases_.size()) +
                       (cases_.size() == 1 ? " case\n" : " cases\n");
    for (const CaseRecord& record : cases_)
        text += CaseHeading(record.kind, record.number) + ": " + stepsText(record) + "\n";
    text += "Totals by kind\n";
    for (const KindTotals& each : totals())
        text += each.kind + ": " + TotalsText(each) + "\n";
    return text;
}

std::string Sitting::html() const
{
    std::string html = "<html><head><meta charset=\"utf-8\"><title>Practice record</title>"
                       "</head><body><h2>Practice record</h2>"
                       "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">"
                       "<tr><th>Kind</th><th>Case</th><th>Step</th><th>Outcome</th></tr>";
    for (const CaseRecord& record : cases_)
        for (const StepRecord& step : record.steps)
            html += "<tr><td>" + escaped(record.kind) + "</td><td>" +
                    std::to_string(record.number) + "</td><td>" + escaped(step.step) + "</td><td>" +
                    OutcomeText(step.outcome) + "</td></tr>";
    html += "</table><h3>Totals by kind</h3><ul>";
    for (const KindTotals& each : totals())
        html += "<li>" + escaped(each.kind) + ": " + escaped(TotalsText(each)) + "</li>";
    return html + "</ul></body></html>";
}

std::string Sitting::csv() const
{
    std::string csv = "kind,case,step,outcome,answer given,right answer\n";
    for (const CaseRecord& record : cases_)
        for (const StepRecord& step : record.steps)
            csv += csvField(record.kind) + "," + std::to_string(record.number) + "," +
                   csvField(step.step) + "," + OutcomeText(step.outcome) + "," +
                   csvField(step.given) + "," + csvField(step.answer) + "\n";
    return csv;
}

} // namespace tamrel::practice
