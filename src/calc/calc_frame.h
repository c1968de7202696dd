// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// How a calculation handler meets its window: it reads and writes the fields by name,
// and its failures end in one place.
#pragma once

#include "calc/number_rules.h"
#include "calc/working.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

class QLineEdit;
class QWidget;

namespace tamrel {

struct ResultWorking;

// The fields of one window as its calculations see them. A field's value is its text;
// nothing else is kept.
class Fields {
public:
    explicit Fields(const QWidget& window)
        : window_(window)
    {
    }

    // True when an entry's text is exactly empty or a list has nothing chosen.
    bool anyBlank(std::initializer_list<const char*> names) const;
    QString text(const char* name) const;
    // ParseStrict of the field's text.
    double value(const char* name) const;
    // The position of the chosen list item, -1 for none.
    int chosen(const char* list) const;
    // NumberText of the value, cut to the field's character limit.
    void write(const char* name, double value) const;
    void writeText(const char* name, const QString& text) const;

    // The same writes for a result that carries its working, which ends with what the
    // field shows.
    void write(const char* name, double value, Working working) const;
    void writeText(const char* name, const QString& text, const Working& working) const;
    // RoundDigits of the field's text, or of the value, written with its working. A value
    // too large to round stays as it was written, and its working says so.
    void writeRounded(const char* name, int decimals, Working working) const;
    void writeRounded(const char* name, double value, int decimals, Working working) const;
    // Several results rounded in turn, each from its field's text. Where one is too large
    // to round, the press stops there: each result after it keeps its unrounded text, and
    // its working says that its rounding was not reached, and why.
    struct Rounding {
        const char* name;
        int decimals;
        Working working;
    };
    void writeRoundedInTurn(std::vector<Rounding> roundings) const;
    // The steps that say where an entry was taken as a percentage: "FiO2 21 read as 0.21".
    void NormaliseFraction(const char* name, const char* quantity, Working& working) const;
    // A fraction typed as a percentage is rewritten as the fraction, cut to the limit.
    void NormaliseFraction(const char* name) const;

private:
    QLineEdit& lineEdit(const char* name) const;

    const QWidget& window_;
};

// A working as a result field keeps it: its lines with their kinds, then the questions
// asked next under their titles, the unit and the references. The Practice window shows
// its cases' workings through this too, so that they read as the windows' do.
ResultWorking ResultWorkingOf(const Working& working);

// A constant as the formulas show it: the same text as the program writes numbers.
QString constantText(double value);

// Shows the Input Error window for bad input or a zero divisor; an overflow shows nothing.
void ReportCalcFailure(CalcFailure::Kind kind);

// Runs a handler's steps; a failure stops them at the failing step, and what earlier steps
// wrote stays written. `stopped` hears of a failure before it is reported.
void runCalculation(const std::function<void()>& steps,
                    const std::function<void(CalcFailure::Kind)>& stopped = {});

// Makes the steps the calculation of the window's button of that name, which writes the
// results from the entries. A press that stops part-way marks those of its results that it
// did not rewrite as from an earlier press.
void onCalculation(QWidget& window, const char* button, std::function<void()> steps,
                   QStringList results = {}, QStringList entries = {});

} // namespace tamrel
