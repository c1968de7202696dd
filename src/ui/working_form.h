// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Working window: the working of one result as a page a learner reads, with a heading
// that names the result and what it shows, one step a line, and the notes set apart. Once
// open it follows the user: to the result the last calculation wrote, or to the result
// field that takes the focus. It stands beside the result's window, sized to its page.
#pragma once

// The results' states, which the window shows; the windows reach the press, noteRead and
// describeResult through this header too.
#include "ui/result_state.h"

#include <QElapsedTimer>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

class QLineEdit;
class QMimeData;
class QTextEdit;

namespace tamrel {

class WorkingForm : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kName = "WorkingForm";
    // How long after placing itself the window takes a change of its place as the window
    // manager's adjustment, not the user's.
    static constexpr int kSettleMilliseconds = 300;

    WorkingForm();

    // Shows the working of that result from now on.
    void showResult(QWidget& result);
    QWidget* shownResult() const { return result_; }
    // Draws the page anew, after the shown result's working changed.
    void refresh();
    // Hides the window and gives the focus back to the result it was opened from.
    void closeToResult();
    // Where opening put the focus back to on closing.
    void setReturnTo(QWidget& result) { returnTo_ = &result; }

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void followFocus(QWidget* now);
    void fitToPage();
    // The buttons of the shown result's own commands.
    void showCommands();
    void keepFrameOnScreen();
    bool settling() const;

    QTextEdit* page_;
    QWidget* bar_ = nullptr; // the choice of pressure units, above the page
    QWidget* commands_ = nullptr;
    QPointer<QWidget> commandsOf_; // the result whose commands the buttons are
    QPointer<QWidget> figure_;
    QPointer<QWidget> result_;
    QPointer<QWidget> returnTo_;
    QRect placed_;   // the frame position and client size this window last gave itself
    QMargins frame_; // the window manager's frame around it, once known
    QElapsedTimer placing_;
};

// The key that opens the Working window on a focused result.
inline constexpr Qt::Key kShowWorkingKey = Qt::Key_F2;

// Where the Working window goes: beside the result's window on the side with the most
// room for the size it wants, within the available area, shrunk to that side's room.
// All three in frame geometry; `gap` is the space left between the two windows.
QRect placeBeside(const QRect& resultWindow, const QRect& available, const QSize& wanted,
                  int gap = 8);

// The key that opens practice on a focused result.
inline constexpr Qt::Key kPractiseKey = Qt::Key_F3;

// What opens the Practice window on a result, or with none: the program sets it at
// start-up, since the window draws on every calculator's rules.
using PracticeOpener = std::function<void(QWidget* result)>;
void setPracticeOpener(PracticeOpener open);
void openPractice(QWidget* result);

// Whether the user chose to see gas pressures in kPa too ("mmHg and kPa"), for this run: a
// figure drawn for the page follows the choice.
bool pressuresShownInKPa();

// Opens the Working window on the result, beside the result's window, and gives it the
// focus, so that a screen reader reads it; Esc closes it and gives the focus back.
void openWorking(QWidget& result);

// The result's working as Copy Working gives it, headed by the result's name, its window
// and what it shows, with any warning: as plain text and as HTML.
QMimeData* workingAsMimeData(const QWidget& result);

// A warning mark at the end of the field's text: its tooltip is the warning, a click opens
// the Working window, and a screen reader hears the warning first in the field's
// description. An empty warning takes it away.
void showWarningMark(QLineEdit& field, const QString& warning);

} // namespace tamrel
