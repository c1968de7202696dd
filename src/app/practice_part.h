// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// One kind of practice in the Practice window: the blood gas worked step by step, or a
// calculation. The window owns the controls they share (the question, the answer, the
// buttons, the verdict and the page under it); each part owns its own rows and its state.
#pragma once

#include "calc/practice_record.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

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

class PracticePart {
public:
    virtual ~PracticePart() = default;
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
};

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
