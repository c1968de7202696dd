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
    const QLineEdit& field = lineEdit(name);
    noteRead(field, field.text());
    return field.text();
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
    noteRead(*combo, combo->currentText());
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
    const auto fraction = PercentAsFraction(value(name));
    if (!fraction)
        return;
    write(name, *fraction);
    const QString divided = QString::fromStdString(NumberText(*fraction));
    QString line = QString("%1 %2 is above 1, so it is read as per cent: %2 ÷ 100 = %3")
                       .arg(quantity, typed, divided);
    if (text(name) != divided)
        line += QString(", cut to the field's %1 characters: %2")
                    .arg(lineEdit(name).maxLength())
                    .arg(text(name));
    working.prose(line.toStdString());
}

namespace {

QString withUnit(const QString& number, const Working& working)
{
    return working.unit().empty() ? number : number + " " + QString::fromStdString(working.unit());
}

WorkingLineKind shownKind(LineKind kind)
{
    switch (kind) {
    case LineKind::Formula:
        return WorkingLineKind::Formula;
    case LineKind::Step:
        return WorkingLineKind::Step;
    case LineKind::Prose:
        return WorkingLineKind::Prose;
    case LineKind::Computer:
        return WorkingLineKind::Computer;
    case LineKind::Note:
        return WorkingLineKind::Note;
    case LineKind::NoteSum:
        return WorkingLineKind::NoteSum;
    case LineKind::Heading:
        return WorkingLineKind::Heading;
    case LineKind::Check:
        return WorkingLineKind::Check;
    case LineKind::CheckStep:
        return WorkingLineKind::CheckStep;
    }
    return WorkingLineKind::Prose;
}

// The working as the result keeps it, each line with its kind.
ResultWorking shown(const Working& working)
{
    ResultWorking result;
    for (const WorkingLine& line : working.lines())
        result.lines.append({shownKind(line.kind), QString::fromStdString(line.text)});
    // The questions asked next come after the whole of the steps, each under its heading.
    for (const WorkingSection& section : working.sections()) {
        result.lines.append({WorkingLineKind::Question, QString::fromStdString(section.title)});
        for (const std::string& line : section.lines)
            result.lines.append({WorkingLineKind::Answer, QString::fromStdString(line)});
    }
    result.unit = QString::fromStdString(working.unit());
    result.references = QString::fromStdString(working.references());
    return result;
}

// A working that prints no expression of its own ends with the field's text.
Working ended(Working working, const QString& fieldText)
{
    if (!working.isWorked())
        working.step(("= " + withUnit(fieldText, working)).toStdString());
    return working;
}

} // namespace

ResultWorking ResultWorkingOf(const Working& working)
{
    return shown(working);
}

void Fields::write(const char* name, double value, Working working) const
{
    write(name, value);
    working.shown(text(name).toStdString());
    showWorking(lineEdit(name), shown(ended(working, text(name))));
}

void Fields::writeText(const char* name, const QString& text, const Working& working) const
{
    writeText(name, text);
    showWorking(lineEdit(name), shown(working));
}

void Fields::writeRounded(const char* name, int decimals, Working working) const
{
    writeRounded(name, value(name), decimals, std::move(working));
}

void Fields::writeRounded(const char* name, double value, int decimals, Working working) const
{
    working = ended(std::move(working), text(name));
    const auto rounded = working.rounded(value, text(name).toStdString(), decimals);
    if (rounded)
        write(name, *rounded);
    showWorking(lineEdit(name), shown(working));
    if (!rounded)
        throw CalcFailure(CalcFailure::Kind::Overflow);
}

void Fields::writeRoundedInTurn(std::vector<Rounding> roundings) const
{
    for (std::size_t i = 0; i < roundings.size(); ++i) {
        try {
            writeRounded(roundings[i].name, roundings[i].decimals, roundings[i].working);
        } catch (const CalcFailure& failure) {
            if (failure.kind() != CalcFailure::Kind::Overflow)
                throw;
            const QString stopped = lineEdit(roundings[i].name).accessibleName().section(',', 0, 0);
            for (std::size_t j = i + 1; j < roundings.size(); ++j) {
                Rounding& later = roundings[j];
                const QString shownText = text(later.name);
                Working working = ended(std::move(later.working), shownText);
                working.shown(shownText.toStdString());
                working.prose(QString("Not rounded to %1: the press stopped before this rounding, "
                                      "when %2 was too large to round; shown as computed, %3")
                                  .arg(QString::fromStdString(DecimalsText(later.decimals)),
                                       stopped, withUnit(shownText, working))
                                  .toStdString());
                showWorking(lineEdit(later.name), shown(working));
            }
            throw;
        }
    }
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

} // namespace tamrel
