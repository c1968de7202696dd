// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// One kind of practice in the Practice window: the blood gas worked step by step, or a
// calculation. The window owns the controls they share (the question, the answer, the
// buttons, the verdict and the page under it); each part owns its own rows and its state.
#pragma once

#include "app/case_sheet.h"
#include "calc/calc_frame.h"
#include "calc/practice_record.h"
#include "ui/working_render.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tamrel {

// The shared controls, and what a part tells the window.
struct PracticeFace {
    QLabel* question;
    QComboBox* choice;
    QLabel* valueLabel;
    QLineEdit* value;
    QPushButton* check;
    QPushButton* showAnswer;
    // The verdict, and the page under it.
    std::function<void(const QString& verdict, const QString& page)> say;
    // A step answered, for the sitting's record.
    std::function<void(practice::StepRecord step)> answered;
    // The case is done.
    std::function<void()> done;
    // In a test: one try a step, no hints and no answers until the end.
    bool testing = false;
};

// The outcome of a step answered right: at the first try, or after a wrong one's hint.
inline practice::Outcome RightOutcome(int wrongTries)
{
    return wrongTries == 0 ? practice::Outcome::FirstTry : practice::Outcome::AfterHint;
}

class PracticePane {
public:
    virtual ~PracticePane() = default;
    // "Blood gas", "Hours".
    virtual QString kindName() const = 0;
    // Shows its rows, or hides them for the other part.
    virtual void setShown(bool shown) = 0;
    virtual void draw(int number) = 0;
    virtual void check() = 0;
    virtual void showAnswer() = 0;
    virtual bool finished() const = 0;
    // The page's first lines: where the case comes from.
    virtual QString pageHead() const = 0;
    // The case as a screen reader hears it when the window opens: its values, then what
    // is asked now.
    virtual QString spokenCase() const = 0;
    // The case that New Case, a test or "N from K" draws from number `from` on: the next
    // one that fits this part's own choices.
    virtual int caseFrom(int from) const = 0;
    // The case as the instructor's case sheet gives it, with its answers and working.
    virtual SheetCase sheetCase(int number) const = 0;
    // This part's own choices of what to draw, on which Return draws a new case.
    virtual QList<QWidget*> drawChoices() const = 0;
};

// The sentences both parts say.
inline QString CaseDoneQuestion(int number)
{
    return QCoreApplication::translate("PracticePane",
                                       "Case %1 is done. Draw a new case, or type a case number.")
        .arg(number);
}

// "Not right. <reason>. Try again, or Show Answer.", or without a reason.
inline QString NotRightVerdict(const QString& reason = {})
{
    return reason.isEmpty() ? QCoreApplication::translate("PracticePane",
                                                          "Not right. Try again, or Show Answer.")
                            : QCoreApplication::translate(
                                  "PracticePane", "Not right. %1. Try again, or Show Answer.")
                                  .arg(reason);
}

// A case's whole working as the Working window's Copy Working gives the calculator's: the
// steps, the questions asked next, the notes apart under their heading, the references.
inline QString WholeWorking(const Working& working)
{
    return plainText(ResultWorkingOf(working));
}

// The rules' texts, for the window.
inline QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

inline QStringList fromStd(const std::vector<std::string>& lines)
{
    QStringList list;
    for (const std::string& line : lines)
        list << fromStd(line);
    return list;
}

// The lines under a heading, for the page: "Why:\n…".
inline QString LinesUnder(const QString& heading, const QStringList& lines)
{
    return lines.isEmpty() ? QString() : "\n\n" + heading + "\n" + lines.join('\n');
}

} // namespace tamrel
