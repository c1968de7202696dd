// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Working window: the working of one result as a page a learner reads, with a heading
// that names the result and what it shows, one step a line, and the notes set apart. Once
// open it follows the user: to the result the last calculation wrote, or to the result
// field that takes the focus.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QLineEdit;
class QTextEdit;

namespace tamrel {

class WorkingForm : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kName = "WorkingForm";

    WorkingForm();

    // Shows the working of that result from now on.
    void showResult(QWidget& result);
    QWidget* shownResult() const { return result_; }
    // Draws the page anew, after the shown result's working changed.
    void refresh();

private:
    void followFocus(QWidget* now);

    QTextEdit* page_;
    QPointer<QWidget> figure_;
    QPointer<QWidget> result_;
};

// The key that opens the Working window on a focused result.
inline constexpr Qt::Key kShowWorkingKey = Qt::Key_F2;

// A figure the Working window shows above a result's working, such as a map of the gas:
// made anew each time the page is drawn, or nullptr for none.
using WorkingFigure = std::function<QWidget*()>;
void setWorkingFigure(QWidget& result, WorkingFigure figure);

// Opens the Working window on the result, beside the result's window the first time.
void openWorking(QWidget& result);

// A warning mark inside the field, at its end: its tooltip is the warning, a click opens
// the Working window, and a screen reader hears the warning first in the field's
// description. An empty warning takes it away.
void showWarningMark(QLineEdit& field, const QString& warning);

// Marks a line edit as a result field: one that carries a working.
void markAsResult(QWidget& field);
bool isResult(const QWidget& widget);

// Tells the Working window that the result's working changed; `rewritten` when a
// calculation wrote it anew, not only a line around it.
void workingChanged(QWidget& result, bool rewritten = false);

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

} // namespace tamrel
