// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The instructor's case sheet: one PDF in two parts, the learners' sheet (each case's
// number, its values and blanks for the answers) and the answer key (each case's answers
// and its whole working). The same numbers draw the same cases as the Practice window.
#pragma once

#include "calc/calc_practice.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tamrel {

struct SheetCase {
    QString heading;     // "Case 48213 · Hours"
    QStringList values;  // the values with their units, a line each
    QStringList blanks;  // what the learner fills in: "pH", "Hours, in hours, to 1 decimal"
    QStringList answers; // the same, answered
    QStringList working; // the whole working as its window gives it, one line a line
};

// What an entry holds and its unit, "Cylinder pressure, psi", as its window describes it.
using EntryDescriptions = QString (*)(const char* entry);

SheetCase GasSheetCase(int number);
// Each entry on a line, with what its window's description says it holds and its unit:
// "PSI 1380 (cylinder pressure, psi)".
SheetCase SumSheetCase(const practice::SumKind& kind, int number, EntryDescriptions described);

// The two parts as one HTML document, the key on a page of its own.
QString CaseSheetHtml(const QList<SheetCase>& cases);
// Writes the PDF; false, with nothing written, where the file cannot be made.
bool WriteCaseSheet(const QString& path, const QList<SheetCase>& cases);

} // namespace tamrel
