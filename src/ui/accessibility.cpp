// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/accessibility.h"

#include "ui/working_form.h"

#include <QAbstractButton>
#include <QAbstractItemView>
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
constexpr const char* kSteps = "tamrelWorkingSteps";
constexpr const char* kNotes = "tamrelWorkingNotes";
constexpr const char* kUnit = "tamrelWorkingUnit";
constexpr const char* kReferences = "tamrelWorkingReferences";
constexpr const char* kEarlier = "tamrelWorkingEarlier";
constexpr const char* kWarning = "tamrelWarning";
// A working takes a while to read: the tooltip stays while the pointer rests on the field
// (it still goes as soon as the pointer leaves it).
constexpr int kToolTipMilliseconds = 60 * 60 * 1000;

// A line that holds a product or a quotient is a formula: it never wraps. Prose wraps,
// and every line keeps its blanks, so that the field's text shows as it is.
QString paragraph(const QString& line, const char* margin = "0")
{
    const bool formula = line.contains(QChar(0x00d7)) || line.contains(QChar(0x00f7));
    return QString("<p style=\"margin:0; margin-top:%1; white-space:%2\">%3</p>")
        .arg(margin, formula ? "pre" : "pre-wrap", line.toHtmlEscaped());
}

QString toolTipOf(const QWidget& result)
{
    const ResultWorking working = workingParts(result);
    if (working.isEmpty())
        return {};
    QString html = "<qt>";
    QStringList steps = working.steps.split('\n');
    if (const QString earlier = earlierLine(result); !earlier.isEmpty())
        steps.prepend(earlier);
    for (const QString& line : steps)
        html += paragraph(line);
    bool first = true;
    for (const QString& line : working.notes.split('\n', Qt::SkipEmptyParts)) {
        html += paragraph(line, first ? "6px" : "0");
        first = false;
    }
    return html + "<p style=\"margin:0; margin-top:6px\"><i>" + workingHint().toHtmlEscaped() +
           "</i></p></qt>";
}

void updatePresentation(QWidget& result, bool rewritten = false)
{
    result.setToolTip(toolTipOf(result));
    result.setToolTipDuration(kToolTipMilliseconds);
    QStringList parts;
    for (const QString& part :
         {result.property(kWarning).toString(), result.property(kDesignedDescription).toString(),
          workingOf(result)})
        if (!part.isEmpty())
            parts << part;
    result.setAccessibleDescription(parts.join(".\n"));
    workingChanged(result, rewritten);
}

} // namespace

void showWorking(QWidget& result, const ResultWorking& working)
{
    result.setProperty(kSteps, working.steps);
    result.setProperty(kNotes, working.notes);
    result.setProperty(kUnit, working.unit);
    result.setProperty(kReferences, working.references);
    result.setProperty(kEarlier, QString());
    updatePresentation(result, true);
}

ResultWorking workingParts(const QWidget& result)
{
    return {result.property(kSteps).toString(), result.property(kNotes).toString(),
            result.property(kUnit).toString(), result.property(kReferences).toString()};
}

QString workingOf(const QWidget& result)
{
    const ResultWorking working = workingParts(result);
    QString text = working.steps;
    if (const QString earlier = earlierLine(result); !earlier.isEmpty() && !text.isEmpty())
        text.prepend(earlier + "\n");
    if (!working.notes.isEmpty())
        text += (text.isEmpty() ? "" : "\n\n") + working.notes;
    if (!working.references.isEmpty())
        text += "\n\nReferences\n" + working.references;
    return text;
}

void markEarlier(QWidget& result, const QString& line)
{
    if (workingParts(result).isEmpty())
        return;
    result.setProperty(kEarlier, line);
    updatePresentation(result);
}

QString earlierLine(const QWidget& result)
{
    return result.property(kEarlier).toString();
}

void warnInDescription(QWidget& result, const QString& warning)
{
    if (result.property(kWarning).toString() == warning)
        return;
    result.setProperty(kWarning, warning);
    updatePresentation(result);
}

QString warningOf(const QWidget& result)
{
    return result.property(kWarning).toString();
}

QString workingHint()
{
    return QWidget::tr("F2 or the field's menu (right-click), Show Working: the whole working "
                       "in a window of its own; the menu's Copy Working copies it");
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
        // The open item list of a list is named for what the list chooses, so that a
        // screen reader says which list is open rather than "list".
        if (auto* list = qobject_cast<QComboBox*>(&field)) {
            list->view()->setAccessibleName(caption.description
                                                ? QString::fromUtf8(caption.description)
                                                : field.accessibleName());
            // Its text part is the list's too.
            list->lineEdit()->setAccessibleName(field.accessibleName());
        }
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
