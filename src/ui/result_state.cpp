// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/result_state.h"

#include "ui/result_marks.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <unordered_map>
#include <utility>

namespace tamrel {

namespace {

// A working takes a while to read: the tooltip stays while the pointer rests on the field
// (it still goes as soon as the pointer leaves it).
constexpr int kToolTipMilliseconds = 60 * 60 * 1000;

struct Kept {
    ResultState state;
    QList<QMetaObject::Connection> watching; // a change of what it read marks it
};

// Every field's state, each gone with its field. Node-based, so that a state stays where
// it is while another is added; never freed, so that a field destroyed at exit finds it.
std::unordered_map<const QWidget*, Kept>& allKept()
{
    static auto* all = new std::unordered_map<const QWidget*, Kept>;
    return *all;
}

Kept& kept(QWidget& field)
{
    auto& all = allKept();
    if (const auto found = all.find(&field); found != all.end())
        return found->second;
    QObject::connect(&field, &QObject::destroyed, [key = &field] { allKept().erase(key); });
    return all[&field];
}

ResultState& state(QWidget& field)
{
    return kept(field).state;
}

std::unordered_map<const QWidget*, ButtonWords>& allButtonWords()
{
    static auto* all = new std::unordered_map<const QWidget*, ButtonWords>;
    return *all;
}

// The press under way, if any: what it wrote and what it read. An old result it read is
// told of by that result's own live lines, which stay true as it changes.
struct PressState {
    int depth = 0;
    QList<QPointer<QWidget>> written;
    QList<EntryRead> read;
};

PressState& press()
{
    static PressState under;
    return under;
}

// The field shows its state: its tooltip, its description and its stale mark. The Working
// window hears of it now, or when the press under way ends; a working written anew
// remembers what the press read.
void present(QWidget& result, bool rewritten = false)
{
    ResultState& now = state(result);
    const ResultWorking shown = now.shown();
    result.setToolTip(toolTipHtml(shown));
    result.setToolTipDuration(kToolTipMilliseconds);
    result.setAccessibleDescription(shortDescription(shown, now.designed, shownWithUnit(result)));
    if (auto* field = qobject_cast<QLineEdit*>(&result))
        showFieldMark(*field, FieldMarkKind::Stale, now.earlier);
    if (rewritten)
        now.read = press().depth > 0 ? press().read : QList<EntryRead>();
    if (press().depth > 0) {
        if (rewritten && !press().written.contains(&result))
            press().written << &result;
        return;
    }
    emit ResultNews::instance().changed(&result);
}

// The lines shown before the working; nothing while it has none.
void showEarlier(QWidget& result, const QString& lines)
{
    ResultState& now = state(result);
    if (now.working.isEmpty() || now.earlier == lines)
        return;
    now.earlier = lines;
    present(result);
}

// The lines a result's working gets when it was worked from entries that have changed
// since: "PAO2 was worked for FiO2 0.21; the FiO2 field now holds 0.40: ...".
QStringList staleLines(const QWidget& result)
{
    QStringList lines;
    const ResultState& kept = stateOf(result);
    for (const EntryRead& entry : kept.read) {
        if (!entry.field)
            continue;
        const QString now = shownText(*entry.field);
        if (now == entry.text)
            continue;
        const QString name = shortName(*entry.field);
        const QString holds = now.isEmpty() ? QString("the %1 field is now empty").arg(name)
                                            : QString("the %1 field now holds %2").arg(name, now);
        lines << QString("%1 was worked for %2 %3; %4: press %5 again")
                     .arg(result.accessibleName(), name, entry.text, holds, captionOf(kept.button));
    }
    return lines;
}

// The lines of a result whose entries changed since it was worked, and of each result
// it was worked from whose own entries changed: the gradient as well as the PAO2 it read.
QStringList liveStaleLines(const QWidget& result, int depth = 0)
{
    QStringList lines = staleLines(result);
    if (depth > 4)
        return lines;
    for (const EntryRead& entry : stateOf(result).read)
        if (entry.field && isResult(*entry.field))
            for (const QString& line : liveStaleLines(*entry.field, depth + 1))
                if (!lines.contains(line))
                    lines << line;
    return lines;
}

// Puts before the result's working why it may be old: what the last press marked, and
// each entry it, or a result it was worked from, read that has changed since.
void refreshStale(QWidget& result)
{
    QStringList lines = markedEarlier(result).split('\n', Qt::SkipEmptyParts);
    for (const QString& line : liveStaleLines(result))
        if (!lines.contains(line))
            lines << line;
    showEarlier(result, lines.join('\n'));
}

void refreshStaleIn(QWidget& window)
{
    for (QLineEdit* field : window.findChildren<QLineEdit*>())
        if (isResult(*field) && !stateOf(*field).working.isEmpty())
            refreshStale(*field);
}

// From now on, a change of any field the result was worked from marks it (and what was
// worked from it) as old, and a change back takes the mark away.
void watchWhatItRead(QWidget& result)
{
    Kept& record = kept(result);
    for (const QMetaObject::Connection& connection : std::as_const(record.watching))
        QObject::disconnect(connection);
    record.watching.clear();
    QPointer<QWidget> window = result.window();
    const auto changed = [window] {
        if (window && press().depth == 0)
            refreshStaleIn(*window);
    };
    for (const EntryRead& entry : std::as_const(record.state.read)) {
        auto* field = const_cast<QWidget*>(entry.field.data());
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            record.watching << QObject::connect(edit, &QLineEdit::textChanged, &result, changed);
        else if (auto* list = qobject_cast<QComboBox*>(field))
            record.watching << QObject::connect(list, &QComboBox::currentIndexChanged, &result,
                                                changed);
    }
}

} // namespace

ResultWorking ResultState::shown() const
{
    ResultWorking whole = working;
    whole.earlier = earlier;
    whole.warning = warning;
    return whole;
}

const ResultState& stateOf(const QWidget& field)
{
    static const ResultState none;
    const auto found = allKept().find(&field);
    return found == allKept().end() ? none : found->second.state;
}

void keepButtonWords(QWidget& button, const ButtonWords& words)
{
    auto& all = allButtonWords();
    if (!all.contains(&button))
        QObject::connect(&button, &QObject::destroyed,
                         [key = &button] { allButtonWords().erase(key); });
    all[&button] = words;
}

ButtonWords buttonWords(const QWidget& button)
{
    const auto found = allButtonWords().find(&button);
    return found == allButtonWords().end() ? ButtonWords() : found->second;
}

void showWorking(QWidget& result, const ResultWorking& working)
{
    ResultState& now = state(result);
    now.working = working;
    // A new working is from this press; a warning stays until it is taken away.
    now.working.earlier.clear();
    now.working.warning.clear();
    now.earlier.clear();
    now.marked.clear();
    present(result, true);
}

void markEarlier(QWidget& result, const QString& line)
{
    if (stateOf(result).working.isEmpty())
        return;
    state(result).marked = line;
    refreshStale(result);
}

void warnInDescription(QWidget& result, const QString& warning)
{
    if (stateOf(result).warning == warning)
        return;
    state(result).warning = warning;
    present(result);
}

void nameWarning(QWidget& result, const QString& spoken)
{
    state(result).spokenWarning = spoken;
}

void keepDesignedDescription(QWidget& field, const QString& description)
{
    state(field).designed = description;
}

void setWorkingFigure(QWidget& result, WorkingFigure figure)
{
    state(result).figure = std::move(figure);
}

void markAsResult(QWidget& field)
{
    state(field).isResult = true;
}

void describeResult(QWidget& result, QWidget& button, const QList<QWidget*>& entries)
{
    ResultState& now = state(result);
    now.button = &button;
    now.entries.clear();
    for (QWidget* entry : entries)
        now.entries << entry;
}

bool isResult(const QWidget& widget)
{
    return stateOf(widget).isResult;
}

ResultWorking workingParts(const QWidget& result)
{
    return stateOf(result).shown();
}

QString workingOf(const QWidget& result)
{
    return plainText(workingParts(result));
}

QString markedEarlier(const QWidget& result)
{
    return stateOf(result).marked;
}

QString earlierLine(const QWidget& result)
{
    return stateOf(result).earlier;
}

QString warningOf(const QWidget& result)
{
    return stateOf(result).warning;
}

QString shownText(const QWidget& field)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(&field))
        return edit->text();
    if (const auto* list = qobject_cast<const QComboBox*>(&field))
        return list->currentIndex() < 0 ? QString() : list->currentText();
    return {};
}

QString shortName(const QWidget& field)
{
    return field.accessibleName().section(", ", -1);
}

QString shownWithUnit(const QWidget& result)
{
    const auto* field = qobject_cast<const QLineEdit*>(&result);
    return valueWithUnit(field ? field->text() : QString(), stateOf(result).working.unit);
}

QString captionOf(const QWidget* button)
{
    const auto* push = qobject_cast<const QPushButton*>(button);
    return push ? push->text().remove('&') : QString();
}

void noteRead(const QWidget& field, const QString& text)
{
    if (press().depth == 0)
        return;
    auto& read = press().read;
    read.erase(std::remove_if(read.begin(), read.end(),
                              [&field](const EntryRead& entry) { return entry.field == &field; }),
               read.end());
    read.push_back({&field, text});
}

CalculationPress::CalculationPress()
{
    if (press().depth++ == 0) {
        press().written.clear();
        press().read.clear();
    }
}

CalculationPress::~CalculationPress()
{
    if (press().depth == 1) {
        const QList<QWidget*> wrote = written();
        // A result this press wrote and read back (to round it) was not worked from itself.
        for (QWidget* result : wrote) {
            auto& read = state(*result).read;
            read.erase(std::remove_if(read.begin(), read.end(),
                                      [&wrote](const EntryRead& entry) {
                                          return wrote.contains(
                                              const_cast<QWidget*>(entry.field.data()));
                                      }),
                       read.end());
            watchWhatItRead(*result);
        }
        // What the press changed may make other results old, or fresh again.
        if (!wrote.isEmpty())
            refreshStaleIn(*wrote.first()->window());
    }
    if (--press().depth > 0)
        return;
    emit ResultNews::instance().pressEnded(written());
}

QList<QWidget*> CalculationPress::written() const
{
    QList<QWidget*> results;
    for (const QPointer<QWidget>& result : press().written)
        if (result)
            results << result;
    return results;
}

ResultNews& ResultNews::instance()
{
    static auto* news = new ResultNews;
    return *news;
}

} // namespace tamrel
