// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/tamrel_app.h"

#include "app/main_form.h"
#include "ui/window_system.h"

#include <QApplication>

namespace tamrel {

int runTamrel(QApplication& app)
{
    QApplication::setApplicationName("Tamrel");
    QApplication::setApplicationVersion(TAMREL_VERSION);
    QGuiApplication::setDesktopFileName("org.tamrel.tamrel");
    WindowSystem::instance().show<TamrelMainForm>();
    const int status = app.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}

} // namespace tamrel
