// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A result's state: everything a result field carries beyond its text, kept in one place
// and keyed by the field. Its working, its warning, the line that says it is worked from
// an earlier calculation, and the entries it read with their text at the time. The field's
// tooltip, its description for a screen reader and its marks are set from it here, at
// each change; the Working window, Copy Working and a press's announcement read it.
#pragma once

#include "ui/working_render.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

namespace tamrel {

// An entry a calculation read, and the text it held then.
struct EntryRead {
    QPointer<const QWidget> field;
    QString text;
};

// A figure the Working window shows above a result's working, such as a map of the gas:
// made anew each time the page is drawn, or nullptr for none.
using WorkingFigure = std::function<QWidget*()>;

struct ResultState {
    bool isResult = false;
    // The description the field was given when its window was built, before any working.
    QString designed;
    // The working as its calculation wrote it; the two lines below are kept apart from it.
    ResultWorking working;
    // What makes the result doubtful, and what the announcement of a press calls it
    // (empty: the warning's own first clause).
    QString warning;
    QString spokenWarning;
    // Why the press that last ran marked the working as from an earlier calculation, and
    // the lines shown before the working: that one, then each entry changed since.
    QString marked;
    QString earlier;
    // The button that computes the result and the entries it reads, for the page of a
    // result not computed yet; the entries its working was worked from.
    QPointer<QWidget> button;
    QList<QPointer<QWidget>> entries;
    QList<EntryRead> read;
    WorkingFigure figure;

    // The working with its earlier lines and its warning, as every view of it shows it.
    ResultWorking shown() const;
};

// The field's state; an empty one for a field that has none.
const ResultState& stateOf(const QWidget& field);

// What a calculation button says, kept as its two parts: what it does, in one sentence,
// and its formula with its constants (empty for a button that computes nothing).
struct ButtonWords {
    QString does;
    QString formula;
};
void keepButtonWords(QWidget& button, const ButtonWords& words);
ButtonWords buttonWords(const QWidget& button);

// The write paths. Each sets the field's tooltip, description and marks from the state
// anew, and tells the Working window (at once, or when the press under way ends).

// The working a calculation wrote: the earlier lines go, a warning stays until it is taken
// away. An empty working removes it.
void showWorking(QWidget& result, const ResultWorking& working);
// The line that says the working comes from an earlier calculation, put before it until
// the next working replaces both; empty for none. The working shows it with the lines on
// the entries that changed since.
void markEarlier(QWidget& result, const QString& line);
// A warning a screen reader hears first in the result's description; empty for none.
void warnInDescription(QWidget& result, const QString& warning);
// What a warning is called when the press that raised it is announced, such as "the
// saturation does not fit this PaO2"; empty for the warning's own first clause.
void nameWarning(QWidget& result, const QString& spoken);
// The field's designed description, which its description keeps first.
void keepDesignedDescription(QWidget& field, const QString& description);
void setWorkingFigure(QWidget& result, WorkingFigure figure);
// Marks a line edit as a result field: one that carries a working.
void markAsResult(QWidget& field);
// What a result's page says before it is computed: the button that computes it and the
// entries that button reads.
void describeResult(QWidget& result, QWidget& button, const QList<QWidget*>& entries);

// The reads, each from the state.
bool isResult(const QWidget& widget);
ResultWorking workingParts(const QWidget& result);
// The working as one text, as Copy Working gives it: any line on an earlier calculation,
// the steps, then the notes after a blank line, then the references under their heading.
QString workingOf(const QWidget& result);
QString markedEarlier(const QWidget& result);
// The lines the working shows before it, one a line.
QString earlierLine(const QWidget& result);
QString warningOf(const QWidget& result);

// The words the state's sentences use for a field: the text it shows (a list's chosen
// item, empty for none), the last part of its spoken name ("FiO2"), what the result shows
// with its unit ("4.7 hours"), and a button's caption without its access key.
QString shownText(const QWidget& field);
QString shortName(const QWidget& field);
QString shownWithUnit(const QWidget& result);
QString captionOf(const QWidget* button);

// Tells the press under way that a calculation read this field's text. The results it
// writes remember the entries they read; reading a result whose entries have changed
// since marks what this press writes as worked from a stale result.
void noteRead(const QWidget& field, const QString& text);

// One press of a calculation button, from its start to its end: the Working window
// follows once, when the press ends, to what the press wrote.
class CalculationPress {
public:
    CalculationPress();
    ~CalculationPress();
    CalculationPress(const CalculationPress&) = delete;
    CalculationPress& operator=(const CalculationPress&) = delete;

    // The results this press rewrote so far, in the order it wrote them.
    QList<QWidget*> written() const;
};

// What the Working window hears of the states, so that the state need not know of it: a
// result's state changed outside a press, or a press ended having rewritten these.
class ResultNews : public QObject {
    Q_OBJECT
public:
    static ResultNews& instance();

signals:
    void changed(QWidget* result);
    void pressEnded(const QList<QWidget*>& written);
};

} // namespace tamrel
