// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/calc_frame.h"

#include "calc/input_error_form.h"
#include "ui/accessibility.h"
#include "ui/form_design.h"
#include "ui/window_system.h"
#include "ui/working_form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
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

bool Fields::isBlank(const char* field) const
{
    if (auto* list = window_.findChild<QComboBox*>(QLatin1String(field)))
        return list->currentIndex() < 0;
    return lineEdit(field).text().isEmpty();
}

bool Fields::anyBlank(std::initializer_list<const char*> names) const
{
    for (const char* name : names)
        if (isBlank(name))
            return true;
    return false;
}

// Every read is noted: the results a press writes keep what it read, for their stale marks.
QString Fields::text(const char* name) const
{
    const QLineEdit& field = lineEdit(name);
    noteRead(field, field.text());
    return field.text();
}

std::string Fields::read(const char* field) const
{
    return text(field).toStdString();
}

double Fields::value(const char* name) const
{
    return ValueOf(*this, name);
}

int Fields::chosen(const char* list) const
{
    auto* combo = window_.findChild<QComboBox*>(QLatin1String(list));
    if (!combo)
        throw std::logic_error(std::string("no list named ") + list);
    noteRead(*combo, combo->currentText());
    return combo->currentIndex();
}

int Fields::limit(const char* field) const
{
    return lineEdit(field).maxLength();
}

void Fields::write(const char* name, double value) const
{
    WriteValue(*this, name, value);
}

void Fields::setText(const char* field, const std::string& text) const
{
    writeText(field, QString::fromStdString(text));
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
    Working unsaid; // the rewrite alone, for code that tells the working nothing
    tamrel::NormaliseFraction(*this, name, "", unsaid);
}

void Fields::NormaliseFraction(const char* name, const char* quantity, Working& working) const
{
    tamrel::NormaliseFraction(*this, name, quantity, working);
}

std::string Fields::nameOf(const char* field) const
{
    return lineEdit(field).accessibleName().section(',', 0, 0).toStdString();
}

void Fields::warn(const char* field, const std::string& warning) const
{
    showWarningMark(lineEdit(field), QString::fromStdString(warning));
}

namespace {

// The working as the result keeps it, each line with its kind.
ResultWorking shown(const Working& working)
{
    ResultWorking result;
    for (const WorkingLine& line : working.lines())
        result.lines.append({line.kind, QString::fromStdString(line.text)});
    // The questions asked next come after the whole of the steps, each under its heading.
    for (const WorkingSection& section : working.sections()) {
        result.lines.append({LineKind::Question, QString::fromStdString(section.title)});
        for (const std::string& line : section.lines)
            result.lines.append({LineKind::Answer, QString::fromStdString(line)});
    }
    result.unit = QString::fromStdString(working.unit());
    result.references = QString::fromStdString(working.references());
    return result;
}

} // namespace

ResultWorking ResultWorkingOf(const Working& working)
{
    return shown(working);
}

void Fields::show(const char* field, const Working& working) const
{
    showWorking(lineEdit(field), shown(working));
}

void Fields::write(const char* name, double value, Working working) const
{
    WriteResult(*this, name, value, std::move(working));
}

void Fields::writeText(const char* name, const QString& text, const Working& working) const
{
    writeText(name, text);
    show(name, working);
}

void Fields::writeRounded(const char* name, int decimals, Working working) const
{
    WriteRounded(*this, name, value(name), decimals, std::move(working));
}

void Fields::writeRounded(const char* name, double value, int decimals, Working working) const
{
    WriteRounded(*this, name, value, decimals, std::move(working));
}

void Fields::writeRoundedInTurn(std::vector<Rounding> roundings) const
{
    WriteRoundedInTurn(*this, std::move(roundings));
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

namespace {

// Where a press stopped, for the results it did not reach.
QString stoppedAt(CalcFailure::Kind kind)
{
    switch (kind) {
    case CalcFailure::Kind::TypeMismatch:
        return "at an entry that is not a number";
    case CalcFailure::Kind::ZeroDivisor:
        return "at a divisor of 0";
    case CalcFailure::Kind::Overflow:
        break;
    }
    return "at a number too large to work with";
}

QString buttonCaption(const QWidget& window, const char* button)
{
    const auto* target = window.findChild<QPushButton*>(QLatin1String(button));
    if (!target)
        return QString::fromLatin1(button);
    if (!target->accessibleName().isEmpty())
        return target->accessibleName();
    QString caption = target->text().remove('&');
    while (caption.endsWith('=') || caption.endsWith(':'))
        caption.chop(1);
    return caption;
}

// The results of a press that stopped part-way, which it did not rewrite, say so first.
void markUnwritten(QWidget& window, const char* button, const QStringList& results,
                   const QList<QWidget*>& written, CalcFailure::Kind kind)
{
    const QString after =
        written.isEmpty()
            ? QString("before it wrote any result")
            : QString("after it wrote %1").arg(written.last()->accessibleName().section(',', 0, 0));
    const QString line = QString("From an earlier calculation: the last press of “%1” stopped "
                                 "%2 %3, so this result and its working are from the press "
                                 "before")
                             .arg(buttonCaption(window, button), stoppedAt(kind), after);
    for (const QString& name : results) {
        auto* result = window.findChild<QWidget*>(name);
        if (result && !written.contains(result))
            markEarlier(*result, line);
    }
}

} // namespace

void runCalculation(const std::function<void()>& steps,
                    const std::function<void(CalcFailure::Kind)>& stopped)
{
    try {
        steps();
    } catch (const CalcFailure& failure) {
        if (stopped)
            stopped(failure.kind());
        ReportCalcFailure(failure.kind());
    } catch (const std::logic_error& fault) {
        // A handler that names a control its window lacks is a programming fault: stop
        // loudly, so that no test or user passes over it.
        qFatal("calculation fault: %s", fault.what());
    } catch (const std::exception&) {
        // Any other failure ends the calculation quietly, as an overflow does.
    }
}

void onCalculation(QWidget& window, const char* button, std::function<void()> steps,
                   QStringList results, QStringList entries)
{
    QList<QWidget*> reads;
    for (const QString& name : entries)
        if (auto* entry = window.findChild<QWidget*>(name))
            reads << entry;
    for (const QString& name : results)
        if (auto* result = window.findChild<QWidget*>(name))
            describeResult(*result, *window.findChild<QPushButton*>(QLatin1String(button)), reads);
    onClick(window, button, [&window, button, steps = std::move(steps), results] {
        bool reported = false;
        QList<QWidget*> wrote;
        {
            const CalculationPress press;
            runCalculation(steps, [&](CalcFailure::Kind kind) {
                markUnwritten(window, button, results, press.written(), kind);
                if (kind != CalcFailure::Kind::Overflow) { // which shows no message
                    InputErrorForm::willReturnTo(window);
                    reported = true;
                }
            });
            wrote = press.written();
        }
        // The Input Error window speaks for itself.
        auto* pressed = window.findChild<QWidget*>(QLatin1String(button));
        if (!reported && pressed && !wrote.isEmpty())
            announceResults(*pressed, wrote);
    });
}

void onCalculation(QWidget& window, const Calculation& calculation, std::function<void()> ownCode)
{
    QStringList results;
    for (const CalcResult& result : calculation.results)
        results << QString::fromLatin1(result.field);
    QStringList entries;
    for (const CalcEntry& entry : calculation.entries)
        entries << QString::fromLatin1(entry.field);
    // The rows live as long as the program.
    auto steps = [&window, &calculation, ownCode = std::move(ownCode)] {
        const Fields fields(window);
        if (!ownCode) {
            PressCalculation(calculation, fields);
        } else if (!AnyBlank(calculation, fields)) {
            ownCode();
        }
    };
    onCalculation(window, calculation.button, steps, results, entries);
}

} // namespace tamrel
