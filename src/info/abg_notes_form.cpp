// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "info/abg_notes_form.h"

#include "info/info_texts.h"
#include "ui/accessibility.h"
#include "ui/form_design.h"
#include "ui/window_system.h"

namespace tamrel {

namespace {

const WindowDesign kWindow{
    .caption = "ABG Notes", .client = {132, 468, 6696, 4680}, .resizable = true};

using K = ControlKind;
const ControlRow kControls[] = {
    {.name = "Text1",
     .kind = K::TextBox,
     .caption = kAbgNotesText,
     .rect = {360, 720, 6015, 3255},
     .font = &kDocumentFont,
     .text = fixedPaint(0, 0, 0)},
    titleRow("ABG Notes", {1800, 240, 3255, 495}),
    buttonRow("Command1", "Close", {4800, 4200, 1095, 375}, kDefaultPaint, &kMessageFont),
};

const FieldCaption kCaptions[] = {{"Text1", {"Label1"}}};

} // namespace

ABGNotesForm::ABGNotesForm()
{
    applyWindowDesign(*this, kWindow);
    buildControls(*this, kControls);
    nameFields(*this, kCaptions);
    describeButton(*this, "Command1", tr("Closes the notes"));
    onClick(*this, "Command1", [this] { WindowSystem::instance().unload(*this); });
    pressOnKeys(*this, "Command1", {Qt::Key_Escape});
    findChild<QWidget*>("Text1")->setFocus();
}

} // namespace tamrel
