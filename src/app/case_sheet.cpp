// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/case_sheet.h"

#include "app/practice_pane.h"

#include "abg/interpretation.h"
#include "abg/practice_gas.h"
#include "calc/number_rules.h"
#include "calc/practice_record.h"

#include <QCoreApplication>
#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace tamrel {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("CaseSheet", text);
}

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QString valueLines(const QStringList& values)
{
    QStringList lines;
    for (const QString& value : values)
        lines << escaped(value);
    return lines.join("<br>");
}

} // namespace

SheetCase GasSheetCase(int number)
{
    const practice::Case drawn = practice::CaseOf(number);
    const practice::Gas& gas = drawn.gas;
    SheetCase sheet;
    sheet.heading = fromStd(practice::CaseHeading("Blood gas", number));
    sheet.values << tr("PaO2 %1 mmHg, PaCO2 %2 mmHg, HCO3 %3 mmol/L, pH %4")
                        .arg(fromStd(NumberText(gas.pao2)), fromStd(NumberText(gas.paco2)),
                             fromStd(NumberText(gas.hco3)), fromStd(gas.phText));
    for (const practice::Step step : practice::kSteps) {
        if (step == practice::Step::Compensation && !practice::HasCompensationStep(gas))
            continue;
        const QString name = practice::StepName(step);
        sheet.blanks << name;
        sheet.answers << name + ": " + fromStd(practice::Check(gas, step, {}).answer);
    }
    const Interpretation interpretation =
        Interpret(gas.ph, gas.paco2, gas.hco3, [&gas] { return gas.pao2; });
    sheet.answers << tr("Interpretation: %1").arg(fromStd(interpretation.shown));
    sheet.working = WholeWorking(interpretation.working).split('\n');
    return sheet;
}

SheetCase SumSheetCase(const practice::SumKind& kind, int number, EntryDescriptions described)
{
    const practice::Sum sum = kind.draw(number);
    SheetCase sheet;
    sheet.heading = fromStd(practice::CaseHeading(kind.result, number));
    for (const practice::Entry& entry : sum.entries) {
        QString description = described(entry.name.c_str());
        if (!description.isEmpty())
            description = " (" + description.left(1).toLower() + description.mid(1) + ")";
        sheet.values << fromStd(practice::CaptionOf(kind, entry.name) + " " + entry.text) +
                            description;
    }
    sheet.blanks << QString::fromLatin1(kind.result) + ", " + fromStd(practice::AskedFor(sum));
    sheet.answers << QString::fromLatin1(kind.result) + ": " +
                         fromStd(sum.unit.empty() ? sum.shown : sum.shown + " " + sum.unit);
    sheet.working = WholeWorking(sum.working).split('\n');
    return sheet;
}

QString CaseSheetHtml(const QList<SheetCase>& cases)
{
    QString html = "<html><body><h2>" + escaped(tr("Practice case sheet")) + "</h2>";
    for (const SheetCase& each : cases) {
        html += "<h3>" + escaped(each.heading) + "</h3><p>" + valueLines(each.values) + "</p>";
        html += "<table cellpadding=\"3\">";
        for (const QString& blank : each.blanks)
            html +=
                "<tr><td>" + escaped(blank) + ":</td><td>______________________________</td></tr>";
        html += "</table>";
    }
    html += "<h2 style=\"page-break-before: always\">" + escaped(tr("Answer key")) + "</h2>";
    for (const SheetCase& each : cases) {
        html += "<h3>" + escaped(each.heading) + "</h3><p>" + valueLines(each.values) + "</p><p>";
        for (const QString& answer : each.answers)
            html += "<b>" + escaped(answer) + "</b><br>";
        html += "</p><p style=\"font-size:small\">";
        for (const QString& line : each.working)
            html += escaped(line) + "<br>";
        html += "</p>";
    }
    return html + "</body></html>";
}

bool WriteCaseSheet(const QString& path, const QList<SheetCase>& cases)
{
    {
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            return false;
    }
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setTitle(tr("Practice case sheet"));
    writer.setCreator("Tamrel");
    QTextDocument document;
    document.setHtml(CaseSheetHtml(cases));
    document.print(&writer);
    return true;
}

} // namespace tamrel
