// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// One line of a rule table: what a rule function gave, for a table row to compare whole.
#pragma once

#include "calc/number_rules.h"
#include "calc/working.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace tamrel::testing {

// "value | the learner's last step", then " | computer" where the working, ended with the
// value as first written, tells of the computer's numbers, and " | impossible" where it
// names an entry no patient or cylinder can have; or the failure kind's name.
template <typename Outcome> QString outcomeOf(const std::function<Outcome()>& run)
{
    try {
        Outcome outcome = run();
        outcome.working.shown(NumberText(outcome.value));
        QString last;
        bool computer = false;
        bool impossible = false;
        for (const WorkingLine& line : outcome.working.lines()) {
            if (line.kind == LineKind::Step)
                last = QString::fromStdString(line.text);
            computer = computer || line.kind == LineKind::Computer;
            impossible = impossible || line.kind == LineKind::Check;
        }
        return QString::fromStdString(NumberText(outcome.value)) + " | " + last +
               (computer ? " | computer" : "") + (impossible ? " | impossible" : "");
    } catch (const CalcFailure& failure) {
        switch (failure.kind()) {
        case CalcFailure::Kind::TypeMismatch:
            return "TypeMismatch";
        case CalcFailure::Kind::ZeroDivisor:
            return "ZeroDivisor";
        case CalcFailure::Kind::Overflow:
            break;
        }
        return "Overflow";
    }
}

// The numbers of a row, "760 .21 40".
inline QList<double> numbers(const QString& row)
{
    QList<double> values;
    for (const QString& each : row.split(' ', Qt::SkipEmptyParts))
        values << ParseStrict(each.toStdString());
    return values;
}

} // namespace tamrel::testing
