// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "info/document_form.h"

#include "info/info_texts.h"
#include "info/logo.h"
#include "ui/accessibility.h"
#include "ui/form_design.h"
#include "ui/window_system.h"

#include <QLabel>

namespace tamrel {

namespace {

const WindowDesign kWindow{
    .caption = "Documentation", .client = {156, 528, 6696, 5052}, .resizable = true};

using K = ControlKind;
const ControlRow kControls[] = {
    {.name = "Label1",
     .kind = K::Label,
     .caption = "Documentation",
     .rect = {1440, 0, 3852, 492},
     .font = &kTitleFont,
     .text = kRed,
     .background = kCyan,
     .centred = true},
    {.name = "Text1",
     .kind = K::TextBox,
     .caption = kDocumentationText,
     .rect = {600, 360, 5295, 3615},
     .font = &kDocumentFont},
    buttonRow("Command1", "To Main", {4920, 4320, 1095, 495}, kDefaultPaint, &kMessageFont),
    labelRow("Label2", "Debugging by....", {240, 4440, 1212, 372}),
    {.name = "Image1", .kind = K::Picture, .rect = {1560, 4080, 768, 768}},
};

const FieldCaption kCaptions[] = {{"Text1", {"Label1"}}};

} // namespace

DocumentForm::DocumentForm()
{
    applyWindowDesign(*this, kWindow);
    buildControls(*this, kControls);
    auto* logo = findChild<QLabel*>("Image1");
    logo->setPixmap(debuggingLogo());
    logo->resize(logo->pixmap().size()); // shown at its own size
    logo->setAccessibleName(tr("Debugging credit logo"));
    nameFields(*this, kCaptions);
    describeButton(*this, "Command1", tr("Closes the documentation"));

    onClick(*this, "Command1", [this] { WindowSystem::instance().unload(*this); });
    pressOnKeys(*this, "Command1", {Qt::Key_Escape});
    findChild<QWidget*>("Text1")->setFocus();
}

} // namespace tamrel
