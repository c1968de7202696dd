// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/calc_frame.h"

#include "calc/input_error_form.h"
#include "ui/accessibility.h"
#include "ui/form_design.h"
#include "ui/window_system.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <stdexcept>

namespace tamrel {

QLineEdit& Fields::lineEdit(const char* name) const
{
    auto* edit = window_.findChild<QLineEdit*>(QLatin1String(name));
    if (!edit)
        throw std::logic_error(std::string("no field named ") + name);
    return *edit;
}

bool Fields::anyBlank(std::initializer_list<const char*> names) const
{
    for (const char* name : names) {
        if (auto* list = window_.findChild<QComboBox*>(QLatin1String(name))) {
            if (list->currentIndex() < 0)
                return true;
        } else if (lineEdit(name).text().isEmpty()) {
            return true;
        }
    }
    return false;
}

QString Fields::text(const char* name) const
{
    return lineEdit(name).text();
}

double Fields::value(const char* name) const
{
    return ParseStrict(text(name).toStdString());
}

int Fields::chosen(const char* list) const
{
    auto* combo = window_.findChild<QComboBox*>(QLatin1String(list));
    if (!combo)
        throw std::logic_error(std::string("no list named ") + list);
    return combo->currentIndex();
}

void Fields::write(const char* name, double value) const
{
    writeText(name, QString::fromStdString(NumberText(RequireFinite(value))));
}

void Fields::writeText(const char* name, const QString& text) const
{
    QLineEdit& field = lineEdit(name);
    field.setText(text); // QLineEdit cuts the text to its maxLength
    // A number is read from its first digit: a text wider than its box shows its start.
    field.setCursorPosition(0);
}

void Fields::NormaliseFraction(const char* name) const
{
    if (const auto fraction = PercentAsFraction(value(name)))
        write(name, *fraction);
}

void Fields::NormaliseFraction(const char* name, const char* quantity, Working& working) const
{
    const QString typed = text(name);
    NormaliseFraction(name);
    if (text(name) != typed)
        working.step(QString("%1 %2 read as %3").arg(quantity, typed, text(name)).toStdString());
}

namespace {

QString withUnit(const QString& number, const Working& working)
{
    return working.unit().empty() ? number : number + " " + QString::fromStdString(working.unit());
}

QString steps(const Working& working)
{
    const QString text = QString::fromStdString(working.text());
    return text.isEmpty() ? text : text + "\n";
}

QString decimalsText(int decimals)
{
    return QString("%1 decimal%2").arg(decimals).arg(decimals == 1 ? "" : "s");
}

} // namespace

void Fields::write(const char* name, double value, const Working& working) const
{
    write(name, value);
    showWorking(lineEdit(name), steps(working) + "= " + withUnit(text(name), working));
}

void Fields::writeText(const char* name, const QString& text, const Working& working) const
{
    writeText(name, text);
    showWorking(lineEdit(name), QString::fromStdString(working.text()));
}

void Fields::writeRounded(const char* name, int decimals, const Working& working) const
{
    writeRounded(name, value(name), decimals, working);
}

void Fields::writeRounded(const char* name, double value, int decimals,
                          const Working& working) const
{
    const QString computed = steps(working) + "= " + withUnit(text(name), working) + "\n";
    double rounded = 0;
    try {
        rounded = RoundDigits(value, decimals);
    } catch (const CalcFailure& failure) {
        if (failure.kind() == CalcFailure::Kind::Overflow)
            showWorking(lineEdit(name),
                        computed + QString("Too large to round to %1: shown as "
                                           "computed, %2")
                                       .arg(decimalsText(decimals), withUnit(text(name), working)));
        throw;
    }
    write(name, rounded);
    showWorking(
        lineEdit(name),
        computed +
            QString("Shown to %1: %2").arg(decimalsText(decimals), withUnit(text(name), working)));
}

QString constantText(double value)
{
    return QString::fromStdString(NumberText(value));
}

void ReportCalcFailure(CalcFailure::Kind kind)
{
    if (kind == CalcFailure::Kind::TypeMismatch || kind == CalcFailure::Kind::ZeroDivisor)
        WindowSystem::instance().show<InputErrorForm>();
}

void runCalculation(const std::function<void()>& steps)
{
    try {
        steps();
    } catch (const CalcFailure& failure) {
        ReportCalcFailure(failure.kind());
    } catch (const std::logic_error& fault) {
        // A handler that names a control its window lacks is a programming fault: stop
        // loudly, so that no test or user passes over it.
        qFatal("calculation fault: %s", fault.what());
    } catch (const std::exception&) {
        // Any other failure ends the calculation quietly, as an overflow does.
    }
}

void onCalculation(QWidget& window, const char* button, std::function<void()> steps)
{
    onClick(window, button, [steps = std::move(steps)] { runCalculation(steps); });
}

} // namespace tamrel
