// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/result_field.h"

#include "ui/accessibility.h"
#include "ui/result_commands.h"
#include "ui/working_form.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <memory>

namespace tamrel {

namespace {

// A result's menu: Show Working first, Practise, the result's own commands, then the toolkit's own,
// with Copy Working beside its Copy.
void showResultMenu(QLineEdit& result, const QPoint& at)
{
    std::unique_ptr<QMenu> menu(result.createStandardContextMenu());
    auto* showIt = new QAction(QLineEdit::tr("Show &Working"), menu.get());
    showIt->setObjectName("show-working");
    showIt->setShortcut(kShowWorkingKey); // shown beside it; the field's own action acts
    QObject::connect(showIt, &QAction::triggered, &result, [&result] { openWorking(result); });
    auto* practise = new QAction(QLineEdit::tr("Pract&ise…"), menu.get());
    practise->setObjectName("practise");
    practise->setShortcut(kPractiseKey);
    QObject::connect(practise, &QAction::triggered, &result, [&result] { openPractice(&result); });
    auto* copyWorking = new QAction(QLineEdit::tr("Copy Wor&king"), menu.get());
    copyWorking->setObjectName("copy-working");
    copyWorking->setEnabled(!workingOf(result).isEmpty());
    QObject::connect(copyWorking, &QAction::triggered, &result, [&result] {
#ifdef Q_OS_WASM
        // Qt's browser clipboard offers a text with its HTML as two items, which browsers
        // refuse: the page copies the text alone.
        const std::unique_ptr<QMimeData> working(workingAsMimeData(result));
        QGuiApplication::clipboard()->setText(working->text());
#else
        QGuiApplication::clipboard()->setMimeData(workingAsMimeData(result));
#endif
        // The clipboard shows nothing: a screen reader is told that it worked.
        announce(*result.window(), QLineEdit::tr("Working copied"));
    });
    QAction* after = nullptr; // the action that follows the toolkit's Copy
    const QAction* previous = nullptr;
    for (QAction* action : menu->actions()) {
        if (previous && previous->text().startsWith(QLineEdit::tr("&Copy")))
            after = action;
        previous = action;
    }
    menu->insertAction(after, copyWorking);
    QAction* first = menu->actions().value(0);
    menu->insertAction(first, showIt);
    menu->insertAction(first, practise);
    // The windows that go on from this result.
    for (const ResultCommand& command : resultCommands(result)) {
        auto* goOn = new QAction(command.caption, menu.get());
        goOn->setObjectName(command.name);
        goOn->setShortcut(command.key);
        QObject::connect(goOn, &QAction::triggered, &result, [run = command.run] { run(); });
        menu->insertAction(first, goOn);
    }
    menu->insertSeparator(first);
    // Open on its first item, as a keyboard user finds it: a screen reader hears the menu as
    // it opens, not only at the first Down. Queued, this runs once the menu is open; a menu
    // closed by then is gone, and the call with it.
    QMetaObject::invokeMethod(
        menu.get(),
        [shown = menu.get(), showIt] {
            if (!shown->activeAction())
                shown->setActiveAction(showIt);
        },
        Qt::QueuedConnection);
#ifdef Q_OS_WASM
    // A browser cannot run a nested event loop: the menu stays open on its own, and goes
    // when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu.release()->popup(result.mapToGlobal(at));
#else
    menu->exec(result.mapToGlobal(at));
#endif
}

// The keys a focused result answers: F2 opens its working, as a spreadsheet's F2 shows
// what lies behind a cell; F3 practice; Shift+F10 opens its menu, as the Menu key does.
void addResultKeys(QLineEdit& result)
{
    auto* showIt = new QAction(&result);
    showIt->setShortcut(kShowWorkingKey);
    showIt->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(showIt, &QAction::triggered, &result, [&result] { openWorking(result); });
    result.QWidget::addAction(showIt);
    auto* practise = new QAction(&result);
    practise->setShortcut(kPractiseKey);
    practise->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(practise, &QAction::triggered, &result, [&result] { openPractice(&result); });
    result.QWidget::addAction(practise);
    auto* menuKey = new QAction(&result);
    menuKey->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
    menuKey->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(menuKey, &QAction::triggered, &result,
                     [&result] { showResultMenu(result, result.rect().center()); });
    result.QWidget::addAction(menuKey);
}

} // namespace

void makeResultField(QLineEdit& result)
{
    markAsResult(result);
    result.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&result, &QWidget::customContextMenuRequested, &result,
                     [&result](const QPoint& at) { showResultMenu(result, at); });
    addResultKeys(result);
    // What the user types over a result is no longer the calculation's.
    QObject::connect(&result, &QLineEdit::textEdited, &result,
                     [&result] { showWorking(result, {}); });
}

} // namespace tamrel
