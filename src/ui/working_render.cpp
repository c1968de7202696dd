// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/working_render.h"

#include <QCoreApplication>
#include <algorithm>
#include <initializer_list>

namespace tamrel {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("tamrel::WorkingRender", text);
}

QString paragraph(const QString& text, bool wrap, const QString& style)
{
    return QString("<p style=\"%1; white-space:%2\">%3</p>")
        .arg(style, wrap ? "pre-wrap" : "pre", text.toHtmlEscaped());
}

bool isTitle(WorkingLineKind kind)
{
    return kind == WorkingLineKind::Heading || kind == WorkingLineKind::Question;
}

// A line of a working as its kind shows it; a heading stands out in bold.
QString lineHtml(const WorkingLineText& line, const QString& style)
{
    if (isTitle(line.kind))
        return QString("<p style=\"%1; white-space:pre-wrap\"><b>%2</b></p>")
            .arg(style, line.text.toHtmlEscaped());
    return paragraph(line.text, wraps(line.kind), style);
}

// The lines of the places, one a line.
QString joined(const ResultWorking& working, std::initializer_list<LinePlace> places)
{
    QStringList lines;
    for (const WorkingLineText& line : working.lines)
        if (std::find(places.begin(), places.end(), placeOf(line.kind)) != places.end())
            lines << line.text;
    return lines.join('\n');
}

} // namespace

QString ResultWorking::steps() const
{
    return joined(*this, {LinePlace::Check, LinePlace::Steps});
}

QString ResultWorking::sections() const
{
    return joined(*this, {LinePlace::Sections});
}

QString ResultWorking::notes() const
{
    return joined(*this, {LinePlace::Notes});
}

QString workingHeading(const QString& name, const QString& shown, const QString& unit)
{
    // The result's own name: without the unit label a name may end with ("Static
    // Compliance, cc/cwp": a unit label has no capital) and without the heading of its row
    // ("FIO2 CALCULATION, FiO2").
    QStringList parts = name.split(", ");
    while (parts.size() > 1 && parts.last() == parts.last().toLower())
        parts.removeLast();
    return parts.last() + ": " + valueWithUnit(shown, unit);
}

QString valueWithUnit(const QString& value, const QString& unit)
{
    return unit.isEmpty() || value.isEmpty() ? value : value + " " + unit;
}

QString workingHint()
{
    return tr("F2 or the field's menu (right-click), Show Working: the whole working "
              "in a window of its own; the menu's Copy Working copies it; F3 or Practise: a "
              "case to work by hand in the Practice window");
}

QString formulaBreaks(const QString& text)
{
    static const QString operators = QStringLiteral("=+-\u2212\u00d7\u00f7/<>\u2248\u2264\u2265");
    QString kept = text;
    for (qsizetype i = 0; i < kept.size(); ++i)
        if (kept[i] == ' ' && !(i + 1 < kept.size() && operators.contains(kept[i + 1])))
            kept[i] = QChar::Nbsp;
    return kept;
}

QString pageLine(const QString& text, bool wrap)
{
    if (wrap)
        return paragraph(text, true, "margin:0; margin-bottom:2px");
    // A formula too wide for the page goes on at an operator, its continuation set in.
    return QString("<p style=\"margin:0; margin-bottom:2px; margin-left:24px; text-indent:-24px; "
                   "white-space:pre-wrap\">%1</p>")
        .arg(formulaBreaks(text).toHtmlEscaped());
}

QString pageSection(const QString& title, const QStringList& lines, bool wrap)
{
    QString html = "<h4>" + title.toHtmlEscaped() + "</h4>";
    for (const QString& one : lines)
        if (!one.isEmpty())
            html += pageLine(one, wrap);
    return html;
}

QString pageBoldLine(const QString& text)
{
    return "<p style=\"white-space:pre-wrap\"><b>" + text.toHtmlEscaped() + "</b></p>";
}

QString pageHead(const QString& heading, const QString& windowTitle)
{
    return "<h3 style=\"white-space:pre-wrap\">" + heading.toHtmlEscaped() + "</h3>" +
           "<p style=\"margin-top:0\">" + windowTitle.toHtmlEscaped() + "</p>";
}

QStringList proseAndFormula(const QString& line)
{
    // The width at which a tooltip starts to wrap, in characters.
    constexpr qsizetype kToolTipCharacters = 80;
    const qsizetype equals = line.indexOf(" = ");
    const qsizetype colon = equals < 0 ? -1 : line.lastIndexOf(": ", equals);
    if (line.size() <= kToolTipCharacters || colon < 0)
        return {line};
    return {line.left(colon + 1), line.mid(colon + 2)};
}

QString toolTipHtml(const ResultWorking& working)
{
    if (working.isEmpty())
        return {};
    QString html = "<qt>";
    if (!working.earlier.isEmpty())
        html += paragraph(working.earlier, true, "margin:0; margin-top:0");
    for (const WorkingLineText& line : working.lines) {
        if (placeOf(line.kind) != LinePlace::Check && placeOf(line.kind) != LinePlace::Steps)
            continue;
        const QStringList parts = wraps(line.kind) && !isTitle(line.kind)
                                      ? proseAndFormula(line.text)
                                      : QStringList{line.text};
        if (parts.size() == 2) {
            html += paragraph(parts[0], true, "margin:0; margin-top:0") +
                    paragraph(parts[1], false, "margin:0; margin-top:0");
            continue;
        }
        html += lineHtml(line, "margin:0; margin-top:0");
    }
    bool first = true;
    for (const WorkingLineText& line : working.lines)
        if (placeOf(line.kind) == LinePlace::Notes) {
            html += lineHtml(line, first ? "margin:0; margin-top:6px" : "margin:0; margin-top:0");
            first = false;
        }
    return html + "<p style=\"margin:0; margin-top:6px\"><i>" + workingHint().toHtmlEscaped() +
           "</i></p></qt>";
}

QString pageHtml(const ResultWorking& working, const QString& figure)
{
    QString html;
    for (const QString& one : working.earlier.split('\n', Qt::SkipEmptyParts))
        html += pageBoldLine(one);
    if (!working.warning.isEmpty())
        html += pageBoldLine(working.warning);
    const auto linesAt = [&working](LinePlace place) {
        QString lines;
        for (const WorkingLineText& line : working.lines)
            if (placeOf(line.kind) == place)
                lines += isTitle(line.kind) ? "<h4 style=\"white-space:pre-wrap\">" +
                                                  line.text.toHtmlEscaped() + "</h4>"
                                            : pageLine(line.text, wraps(line.kind));
        return lines;
    };
    html += linesAt(LinePlace::Check) + figure + linesAt(LinePlace::Steps) +
            linesAt(LinePlace::Sections);
    if (const QString notes = linesAt(LinePlace::Notes); !notes.isEmpty())
        html += "<h4>" + tr("Notes").toHtmlEscaped() + "</h4>" + notes;
    if (!working.references.isEmpty())
        html += pageSection(tr("References"), working.references.split('\n'));
    return html;
}

QString plainText(const ResultWorking& working)
{
    QString text;
    for (const LinePlace place : {LinePlace::Steps, LinePlace::Sections})
        for (const WorkingLineText& line : working.lines) {
            const LinePlace at =
                placeOf(line.kind) == LinePlace::Check ? LinePlace::Steps : placeOf(line.kind);
            if (at != place)
                continue;
            // A heading opens a section of its own.
            if (!text.isEmpty())
                text += isTitle(line.kind) ? "\n\n" : "\n";
            text += line.text;
        }
    if (!working.earlier.isEmpty() && !text.isEmpty())
        text.prepend(working.earlier + "\n");
    // The headings the page gives the notes and their sources.
    if (const QString notes = working.notes(); !notes.isEmpty())
        text += (text.isEmpty() ? "" : "\n\n") + tr("Notes") + "\n" + notes;
    if (!working.references.isEmpty())
        text += "\n\n" + tr("References") + "\n" + working.references;
    return text;
}

QString copiedText(const ResultWorking& working, const QString& heading, const QString& windowTitle)
{
    QString text = heading + "\n";
    if (!windowTitle.isEmpty())
        text += windowTitle + "\n";
    text += "\n";
    if (!working.warning.isEmpty())
        text += working.warning + "\n\n";
    return text + plainText(working);
}

QString shortDescription(const ResultWorking& working, const QString& designed,
                         const QString& value)
{
    QStringList parts;
    // A result from an earlier press says so, as a warning does.
    for (const QString& part : {designed, working.warning, working.earlier})
        if (!part.isEmpty())
            parts << part;
    if (!working.isEmpty())
        parts << value + ". " + tr("F2: the working");
    return parts.join(".\n");
}

} // namespace tamrel
