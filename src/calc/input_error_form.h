// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The one message a calculation shows for bad input or a zero divisor.
#pragma once

#include <QPointer>
#include <QWidget>

namespace tamrel {

class InputErrorForm : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kName = "InputErrorForm";
    static const char* const kMessage;

    InputErrorForm();

    // The window whose calculation raises the message next: the message gives it back the
    // activity and its focus when it closes.
    static void willReturnTo(QWidget& window);

protected:
    // Announced as an alert each time it opens, since it takes the user away from typing.
    void showEvent(QShowEvent* event) override;
    // Gives the window and the control the message interrupted their activity and focus back,
    // with or without a window manager to do it.
    void closeEvent(QCloseEvent* event) override;

private:
    static QPointer<QWidget>& nextReturn();
    QPointer<QWidget> returnTo_;
};

} // namespace tamrel
