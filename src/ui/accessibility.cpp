// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/accessibility.h"

#include <QAbstractButton>
#include <QLabel>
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

} // namespace

void nameFields(QWidget& window, std::span<const FieldCaption> captions)
{
    for (const FieldCaption& caption : captions) {
        QStringList parts;
        for (const char* shownBy : caption.shownBy)
            if (shownBy)
                parts << spokenCaption(control(window, shownBy));
        control(window, caption.field).setAccessibleName(parts.join(", "));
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
