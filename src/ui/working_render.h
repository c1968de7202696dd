// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A result's working as one typed value, and the one place that turns it into what the
// user reads: the tooltip, the Working window's page, Copy Working's text and the field's
// short description. A line's kind, never its text, decides where it goes and whether it
// wraps.
#pragma once

#include "ui/line_kind.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tamrel {

// The kind of a line is the rules' own (line_kind.h); the name the views have known it by.
using WorkingLineKind = LineKind;

// A rules' WorkingLine as the views hold it, its text a QString: the rules stay Qt-free.
struct WorkingLineText {
    WorkingLineKind kind;
    QString text;
    friend bool operator==(const WorkingLineText&, const WorkingLineText&) = default;
};

// How a result came out, and what was said of it since it was worked.
struct ResultWorking {
    QList<WorkingLineText> lines;
    QString unit;       // the unit the result is shown in; empty for none
    QString references; // the notes' sources in full, one a line
    QString earlier;    // why the working is from an earlier calculation; empty for none
    QString warning;    // what makes the result doubtful; empty for none
    bool isEmpty() const { return lines.isEmpty(); }
    // The steps (the check included), the questions asked next with their answers, and the
    // notes, one a line.
    QString steps() const;
    QString sections() const;
    QString notes() const;
};

// "Result name: value unit": "Hours: 4.7 hours", "Static Compliance: 21.2 cc/cwp" (from
// the name "Static Compliance, cc/cwp"), "FiO2: 0.53" (from "FIO2 CALCULATION, FiO2").
QString workingHeading(const QString& name, const QString& shown, const QString& unit);
// "4.7 hours".
QString valueWithUnit(const QString& value, const QString& unit);
// How the tooltip points to the Working window and to Copy Working.
QString workingHint();

// A formula's text that breaks only before an operator: every other blank made one that
// does not break.
QString formulaBreaks(const QString& text);
// The page's pieces: a line (a formula that does not wrap goes on at an operator where the
// page is too narrow for it, its continuation set in), a titled section of lines, a line
// in bold, and the page's head with the result's heading and its window.
QString pageLine(const QString& text, bool wrap = true);
QString pageSection(const QString& title, const QStringList& lines, bool wrap = true);
QString pageBoldLine(const QString& text);
QString pageHead(const QString& heading, const QString& windowTitle);

// A line of prose that goes on into a formula ("… read as per cent: 21.5 ÷ 100 = 0.215, …"),
// as the tooltip shows it: too long for one line, its prose and its formula each on a line
// of their own, so that the formula is not broken; else the line whole.
QStringList proseAndFormula(const QString& line);

// The tooltip: the steps, then the notes, then the hint; the questions asked next are left
// to the page.
QString toolTipHtml(const ResultWorking& working);
// The Working window's page below its head: the earlier line, the warning and the check,
// then `figure` (HTML, may be empty), then the steps, the questions asked next, the notes
// and the references.
QString pageHtml(const ResultWorking& working, const QString& figure = {});
// Copy Working's text: the earlier line, the steps, each question asked next after a blank
// line, the notes after a blank line under their heading, then the references under theirs.
QString plainText(const ResultWorking& working);
// The same, headed by the result's heading and window, with any warning.
QString copiedText(const ResultWorking& working, const QString& heading,
                   const QString& windowTitle);
// The field's description, short as it is heard at every focus: the designed one, the
// warning, the earlier line and, once worked, the value with a pointer to the working.
QString shortDescription(const ResultWorking& working, const QString& designed,
                         const QString& value);

} // namespace tamrel
