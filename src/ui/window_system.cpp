// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/window_system.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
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
    QMetaObject::invokeMethod(
        qApp, [] { emscripten_force_exit(0); }, Qt::QueuedConnection);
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

// Whether a popup (an open item list, a menu) closed while the key now pressed was being
// handled: the key that closes it reaches the window's shortcuts after it.
class PopupWatch : public QObject {
public:
    static bool closedByThisKey()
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
        // Each key press is offered to the shortcuts first, as this event; one pressed in a
        // window that is no popup closes none.
        if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window()->windowType() != Qt::Popup)
            closed_ = false;
        else if (event->type() == QEvent::Hide && watched->isWidgetType() &&
                 static_cast<QWidget*>(watched)->windowType() == Qt::Popup)
            closed_ = true;
        return false;
    }

    bool closed_ = false;
};

} // namespace

void closeOnKeys(QWidget& window, const QList<QKeySequence>& keys, std::function<void()> close)
{
    PopupWatch::closedByThisKey(); // watching from now on
    for (const QKeySequence& key : keys) {
        auto* action = new QAction(&window);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, &window, [close] {
            // Esc in an open list closes the list alone.
            if (QApplication::activePopupWidget() || PopupWatch::closedByThisKey())
                return;
            close();
        });
        window.addAction(action);
    }
}

namespace {

class ReturnPresses : public QObject {
public:
    explicit ReturnPresses(QPushButton& button)
        : QObject(&button)
        , button_(button)
    {
        button.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &button_ && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
            if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
                button_.click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPushButton& button_;
};

} // namespace

void pressOnReturn(QPushButton& button)
{
    new ReturnPresses(button);
}

} // namespace tamrel
