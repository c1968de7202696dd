// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What a screen reader says for the controls of a window, and the formula behind each
// calculation button.
#pragma once

// A press's announcement reads the results' states; the windows reach the states' write
// paths (showWorking, markEarlier, warnInDescription, nameWarning) through this header too.
#include "ui/result_state.h"

#include <QAccessible>
#include <QString>
#include <QStringList>
#include <array>
#include <span>

class QWidget;

namespace tamrel {

// A field and the controls whose shown captions name it (a section heading, its label,
// its unit, or the button beside a result), in the order they are read; and what the
// window does not show, such as the unit spelled out.
struct FieldCaption {
    const char* field;
    std::array<const char*, 3> shownBy;
    const char* description = nullptr;
};

// Lets lists and windows tell a screen reader what they are: a list is named by its
// caption and carries the shown item as its value, a window reports the window role, and
// the Input Error window the alert role. Called before the first window is built.
void installAccessibleInterfaces();

// Gives each field an accessible name made from those captions, such as
// "Tidal Volume, cc's" or "Hours", and its description, what it holds and in what unit
// ("Oxygen flow, litres per minute"), which is also its tooltip.
void nameFields(QWidget& window, std::span<const FieldCaption> captions);
// The description the table gives a field, as nameFields gives it; empty for none.
QString DescriptionOf(std::span<const FieldCaption> captions, const char* field);

// A caption as a screen reader says it: one line, without a trailing ":", "=" or "-".
QString spokenText(const QString& caption);
// A text as a screen reader's name for it, with no sign it would read as a word at its
// usual punctuation: ": " and "; " become commas, "/" between words "per", "Hours=" is
// "Hours", " = " is "is", and no ":" is left at the end.
QString withoutSigns(const QString& text);

// A piece of a one-line text as a screen reader asks for it: the character, word (with the
// blanks after it), sentence or line at an offset (step 0), the one before it (-1) or the
// one after it (1). At the end of the text the last word, sentence or line is the one
// there; beyond the first or last piece an empty piece at that edge; {-1, -1} for an
// offset outside the text.
struct TextPiece {
    int start;
    int end;
    friend bool operator==(const TextPiece&, const TextPiece&) = default;
};
TextPiece textPiece(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                    int step);

// What a press wrote, as a screen reader is told it: each result's name, value and unit
// (the unit once), then any warning it carries and any line that says it is worked from
// an earlier calculation.
QString pressAnnouncement(const QList<QWidget*>& results);
// Tells a screen reader that, without moving the focus from the pressed button.
void announceResults(QWidget& button, const QList<QWidget*>& results);
// Tells a screen reader the words, wherever the focus is in the window.
void announce(QWidget& window, const QString& words);

// Names each label that captions a field by the field's own name: a screen reader says a
// field's label and then its name, and "Kind:" would be heard as "Kind colon" before it.
void nameLabelsByFields(QWidget& window);

// The name a screen reader says for a control, where its caption alone is ambiguous.
void nameControl(QWidget& window, const char* control, const QString& name);

// Says what the button does for a screen reader, in one sentence; a calculation button
// also shows its formula and constants as a tooltip, which the Working window shows too.
void describeButton(QWidget& window, const char* button, const QString& description,
                    const QString& formula = {});

} // namespace tamrel
