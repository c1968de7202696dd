// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/window_system.h"

#include <QCoreApplication>
#include <QEvent>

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
    window.show();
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
}

bool WindowSystem::eventFilter(QObject* watched, QEvent* event)
{
    // A close box, the system menu or unload: the window and its state are discarded.
    if (event->type() == QEvent::Close && watched->isWidgetType())
        forget(static_cast<QWidget*>(watched));
    return QObject::eventFilter(watched, event);
}

} // namespace tamrel
