// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A command a result offers beyond its working, such as a window that goes on from it: an
// item of the result's menu, a key in the field, and a button on its Working page, all
// running the same action.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace tamrel {

struct ResultCommand {
    QString name;        // the objectName of its menu item and of its button
    QString caption;     // with its access key: "&Anion Gap…"
    QKeySequence key;    // the key in the focused field
    QString description; // what it does, for a screen reader
    std::function<void()> run;
};

// From now on the result offers the command; the key acts at once.
void addResultCommand(QWidget& result, ResultCommand command);
// The commands the result offers, in the order they were added.
QList<ResultCommand> resultCommands(const QWidget& result);

} // namespace tamrel
