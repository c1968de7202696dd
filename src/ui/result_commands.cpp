// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/result_commands.h"

#include <QAction>
#include <QObject>
#include <QWidget>

namespace tamrel {

namespace {

constexpr const char* kCommandsName = "tamrelResultCommands";

// Kept as a child of the result, so that its commands go with it.
class CommandList : public QObject {
public:
    explicit CommandList(QWidget& result)
        : QObject(&result)
    {
        setObjectName(kCommandsName);
    }
    QList<ResultCommand> commands;
};

CommandList* listOf(const QWidget& result)
{
    return dynamic_cast<CommandList*>(
        result.findChild<QObject*>(kCommandsName, Qt::FindDirectChildrenOnly));
}

} // namespace

void addResultCommand(QWidget& result, ResultCommand command)
{
    CommandList* list = listOf(result);
    if (!list)
        list = new CommandList(result);
    auto* key = new QAction(&result);
    key->setObjectName(command.name + "Key");
    key->setShortcut(command.key);
    key->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(key, &QAction::triggered, &result, [run = command.run] { run(); });
    result.addAction(key);
    list->commands << std::move(command);
}

QList<ResultCommand> resultCommands(const QWidget& result)
{
    const CommandList* list = listOf(result);
    return list ? list->commands : QList<ResultCommand>();
}

} // namespace tamrel
