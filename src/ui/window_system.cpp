// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/window_system.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#ifdef Q_OS_WASM
#include <emscripten.h>
#endif

namespace tamrel {

WindowSystem& WindowSystem::instance()
{
    static WindowSystem system;
    return system;
}

QWidget* WindowSystem::lookup(const char* name) const
{
    return windows_.value(name);
}

void WindowSystem::adopt(const char* name, QWidget* window)
{
    window->setObjectName(name);
    window->installEventFilter(this);
    windows_.insert(name, window);
}

void WindowSystem::forget(QWidget* window)
{
    windows_.remove(window->objectName());
    window->removeEventFilter(this);
    // Deferred, since the window may be inside one of its own handlers.
    window->deleteLater();
}

void WindowSystem::bringToFront(QWidget& window)
{
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    // Not show(): in a browser that fills the page with the window, rather than giving it
    // its designed size and place.
    window.setVisible(true);
    window.raise();
    window.activateWindow();
}

namespace {
constexpr const char* kGoesWith = "tamrelGoesWith";
}

void WindowSystem::goWith(QWidget& companion, QWidget* window)
{
    companion.setProperty(kGoesWith, QVariant::fromValue(static_cast<QObject*>(window)));
}

void WindowSystem::hide(QWidget& window)
{
    for (const QPointer<QWidget>& other : std::as_const(windows_))
        if (other && other->isVisible() && other->property(kGoesWith).value<QObject*>() == &window)
            other->hide();
    window.hide();
}

void WindowSystem::toMain(QWidget& window)
{
    hide(window);
    if (home_)
        bringToFront(*home_);
}

void WindowSystem::unload(QWidget& window)
{
    window.close();
}

void WindowSystem::endProgram()
{
    const auto windows = windows_.values();
    for (const QPointer<QWidget>& window : windows) {
        if (window) {
            window->hide();
            forget(window);
        }
    }
    userPlaces_.clear();
    QCoreApplication::quit();
#ifdef Q_OS_WASM
    // In a browser the event loop never returns to main: the program ends here, once the
    // windows have gone, and the page says so.
    QTimer::singleShot(0, [] { emscripten_force_exit(0); });
#endif
}

bool WindowSystem::eventFilter(QObject* watched, QEvent* event)
{
    // A close box, the system menu or unload: the window and its state are discarded.
    if (event->type() == QEvent::Close && watched->isWidgetType())
        forget(static_cast<QWidget*>(watched));
    return QObject::eventFilter(watched, event);
}

namespace {

// Whether a popup (an open item list, a menu) closed in this turn of the event loop: the
// key that closed it reaches the window's shortcuts after it.
class PopupWatch : public QObject {
public:
    static bool closedJustNow()
    {
        static PopupWatch* watch = [] {
            auto* made = new PopupWatch(qApp);
            qApp->installEventFilter(made);
            return made;
        }();
        return watch->closed_;
    }

private:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->windowType() == Qt::Popup && !closed_) {
            closed_ = true;
            QTimer::singleShot(0, this, [this] { closed_ = false; });
        }
        return false;
    }

    bool closed_ = false;
};

} // namespace

void closeOnKeys(QWidget& window, const QList<QKeySequence>& keys, std::function<void()> close)
{
    PopupWatch::closedJustNow(); // watching from now on
    for (const QKeySequence& key : keys) {
        auto* action = new QAction(&window);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, &window, [close] {
            // Esc in an open list closes the list alone.
            if (QApplication::activePopupWidget() || PopupWatch::closedJustNow())
                return;
            close();
        });
        window.addAction(action);
    }
}

} // namespace tamrel
