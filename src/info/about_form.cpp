// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "info/about_form.h"

#include "info/info_texts.h"
#include "ui/accessibility.h"
#include "ui/form_design.h"
#include "ui/window_system.h"

#include <QPushButton>

namespace tamrel {

namespace {

const WindowDesign kWindow{
    .caption = "Orvane", .client = {264, 528, 5808, 4920}, .resizable = true};

using K = ControlKind;
const ControlRow kControls[] = {
    titleRow("The Tamrel Respiratory Calculator", {840, 120, 3615, 735}),
    {.name = "Label2",
     .kind = K::Label,
     .caption = kAboutText,
     .rect = {600, 960, 4815, 3375},
     .font = &kMessageFont,
     .text = fixedPaint(0, 0, 255),
     .background = fixedPaint(255, 255, 128)},
    buttonRow("Command1", "CLOSE", {4200, 4440, 975, 375}),
};

} // namespace

AboutForm::AboutForm()
{
    applyWindowDesign(*this, kWindow);
    buildControls(*this, kControls);
    describeButton(*this, "Command1", tr("Hides this window"));
    onClick(*this, "Command1", [this] { WindowSystem::instance().hide(*this); });
    pressOnKeys(*this, "Command1", {Qt::Key_Escape});
    findChild<QPushButton*>("Command1")->setFocus();
}

} // namespace tamrel
