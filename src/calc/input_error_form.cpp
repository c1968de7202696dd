// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/input_error_form.h"

#include "ui/accessibility.h"
#include "ui/form_design.h"
#include "ui/window_system.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>

namespace tamrel {

const char* const InputErrorForm::kMessage =
    "Please check  to see that you have entered appropriate numbers, NOT TEXT. Your input may "
    "also have caused a division by zero (e.g., Pause = Peep). Try again!";

namespace {

constexpr DesignFont kStruckTitle{"MS Sans Serif", 24, false, true, true};
constexpr Paint kWhite = fixedPaint(255, 255, 255);

const WindowDesign kWindow{
    .caption = "Input Error", .client = {300, 528, 4680, 3540}, .resizable = true};

const ControlRow kControls[] = {
    {.name = "Label1",
     .kind = ControlKind::Label,
     .caption = "Input Error",
     .rect = {600, 360, 3255, 615},
     .font = &kStruckTitle,
     .text = kRed,
     .centred = true},
    {.name = "Label2",
     .kind = ControlKind::Label,
     .caption = InputErrorForm::kMessage,
     .rect = {480, 1080, 3735, 1815},
     .font = &kMessageFont,
     .background = kWhite},
    buttonRow("Command1", "Try Again", {2640, 3000, 1095, 495}),
};

} // namespace

InputErrorForm::InputErrorForm()
{
    applyWindowDesign(*this, kWindow);
    buildControls(*this, kControls);
    describeButton(*this, "Command1", tr("Closes this message"));
    onClick(*this, "Command1", [this] { WindowSystem::instance().unload(*this); });
    // Nothing here types: the keys that end a message end this one, as Try Again does.
    pressOnKeys(*this, "Command1", {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape});
    findChild<QPushButton*>("Command1")->setFocus();
}

QPointer<QWidget>& InputErrorForm::nextReturn()
{
    static QPointer<QWidget> window;
    return window;
}

void InputErrorForm::willReturnTo(QWidget& window)
{
    nextReturn() = &window;
}

void InputErrorForm::showEvent(QShowEvent* event)
{
    // The calculation's window, else the window the user was in; and its focused control.
    QWidget* from = nextReturn() ? nextReturn().data() : QApplication::activeWindow();
    nextReturn() = nullptr;
    if (from && from != this)
        returnTo_ = from->focusWidget() ? from->focusWidget() : from;
    QWidget::showEvent(event);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void InputErrorForm::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    const QPointer<QWidget> back = returnTo_;
    const auto giveBack = [back] {
        if (back) {
            back->window()->activateWindow();
            back->setFocus(Qt::OtherFocusReason);
        }
    };
    giveBack();
    // Once more when this window is gone: without a window manager, X hands the input
    // focus to the root window when the window that held it goes.
    connect(this, &QObject::destroyed, back, giveBack);
}

} // namespace tamrel
