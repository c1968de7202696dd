#include "app/tamrel_app.h"

#include "app/main_form.h"
#include "app/window_system.h"

#include <QApplication>

namespace tamrel {

int runTamrel(QApplication& app)
{
    QApplication::setApplicationName("Tamrel");
    QApplication::setApplicationVersion(TAMREL_VERSION);
    QGuiApplication::setDesktopFileName("org.tamrel.Tamrel");
    WindowSystem::instance().show<TamrelMainForm>();
    const int status = app.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}

} // namespace tamrel
