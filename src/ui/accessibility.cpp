// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/accessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QWidget>
#include <stdexcept>

namespace tamrel {

namespace {

QWidget& control(QWidget& window, const char* name)
{
    auto* found = window.findChild<QWidget*>(QLatin1String(name));
    if (!found)
        throw std::logic_error(std::string("no control named ") + name);
    return *found;
}

// A caption as a screen reader should say it: one line, without a trailing ":" or "=".
QString spokenCaption(QWidget& shown)
{
    QString text;
    if (auto* label = qobject_cast<QLabel*>(&shown))
        text = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(&shown))
        text = button->text();
    text = text.simplified();
    while (text.endsWith(':') || text.endsWith('='))
        text.chop(1);
    return text;
}

// A list field: named by the caption beside it, its value the text its box shows (the
// chosen item or the prompt). The toolkit's own would name it by that text.
class ListFieldAccessible : public QAccessibleWidget {
public:
    explicit ListFieldAccessible(QComboBox* list)
        : QAccessibleWidget(list, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return list()->currentText();
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return list()->currentText();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = list()->isEditable();
        state.expandable = true;
        const QWidget* popup = QApplication::activePopupWidget(); // the open item list
        state.expanded = popup && popup->parentWidget() == list();
        return state;
    }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << showMenuAction();
    }

    void doAction(const QString& action) override
    {
        if (action == showMenuAction())
            list()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
};

// The program's own windows are plain widgets, which the toolkit reports as fillers.
QAccessibleInterface* tamrelInterface(const QString& key, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (key == QLatin1String("QComboBox"))
        return new ListFieldAccessible(static_cast<QComboBox*>(object));
    auto* widget = static_cast<QWidget*>(object);
    if (key.startsWith(QLatin1String("tamrel::")) && widget->isWindow() &&
        !qobject_cast<QMainWindow*>(object))
        return new QAccessibleWidget(widget, key == QLatin1String("tamrel::InputErrorForm")
                                                 ? QAccessible::AlertMessage
                                                 : QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(tamrelInterface);
        return true;
    }();
    (void)installed;
}

namespace {
// The description a field was given when its window was built, before any working.
constexpr const char* kDesignedDescription = "tamrelDescription";
constexpr const char* kWorking = "tamrelWorking";
} // namespace

void showWorking(QWidget& result, const QString& working)
{
    result.setProperty(kWorking, working);
    // As rich text, so that a long step wraps instead of running off the screen.
    result.setToolTip(working.isEmpty()
                          ? QString()
                          : "<qt>" + working.toHtmlEscaped().replace('\n', "<br>") + "</qt>");
    const QString designed = result.property(kDesignedDescription).toString();
    QStringList parts;
    for (const QString& part : {designed, working})
        if (!part.isEmpty())
            parts << part;
    result.setAccessibleDescription(parts.join(".\n"));
}

QString workingOf(const QWidget& result)
{
    return result.property(kWorking).toString();
}

void nameControl(QWidget& window, const char* name, const QString& spoken)
{
    control(window, name).setAccessibleName(spoken);
}

void nameFields(QWidget& window, std::span<const FieldCaption> captions)
{
    for (const FieldCaption& caption : captions) {
        QStringList parts;
        for (const char* shownBy : caption.shownBy)
            if (shownBy)
                parts << spokenCaption(control(window, shownBy));
        QWidget& field = control(window, caption.field);
        field.setAccessibleName(parts.join(", "));
        if (caption.description) {
            field.setProperty(kDesignedDescription, QString::fromUtf8(caption.description));
            field.setAccessibleDescription(QString::fromUtf8(caption.description));
        }
    }
}

void describeButton(QWidget& window, const char* button, const QString& description,
                    const QString& formula)
{
    QWidget& target = control(window, button);
    target.setAccessibleDescription(formula.isEmpty() ? description : description + ". " + formula);
    if (!formula.isEmpty())
        target.setToolTip(formula);
}

} // namespace tamrel
