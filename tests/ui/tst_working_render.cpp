// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A working's lines render by their kind: where each goes on the page, in the tooltip and
// in Copy Working's text, and whether it wraps; the earlier line, the warning and the
// references around them; the heading and the short description.
#include "ui/working_render.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace tamrel;

namespace {

constexpr const char* kFigure = "[figure]";

// The working "Answer = 2 × 3", the line of the kind, "= 6".
ResultWorking withLine(WorkingLineKind kind, const QString& text)
{
    ResultWorking working;
    working.lines = {
        {WorkingLineKind::Formula, "Answer = 2 × 3"}, {kind, text}, {WorkingLineKind::Step, "= 6"}};
    return working;
}

// The HTML laid out as the page and the tooltip lay it out: its text, and whether the
// block holding `line` (which has no operator) may break: a formula breaks only before one.
struct LaidOut {
    QString text;
    bool lineWraps;
};
LaidOut laidOut(const QString& html, const QString& line)
{
    QTextDocument document;
    document.setHtml(html);
    bool breaks = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (QString(block.text()).replace(QChar::Nbsp, ' ') == line)
            breaks = !block.blockFormat().nonBreakableLines() && block.text().contains(' ');
    return {document.toPlainText(), breaks};
}

} // namespace

class WorkingRenderTest : public QObject {
    Q_OBJECT
private slots:
    void lineKinds_data();
    void lineKinds();
    void aroundTheLines_data();
    void aroundTheLines();
    void heading_data();
    void heading();
    void formulaBreaksBeforeOperators_data();
    void formulaBreaksBeforeOperators();
    void proseAndFormulaInTheToolTip_data();
    void proseAndFormulaInTheToolTip();
};

void WorkingRenderTest::lineKinds_data()
{
    QTest::addColumn<WorkingLineKind>("kind");
    QTest::addColumn<bool>("wraps");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("copied");

    using K = WorkingLineKind;
    // kind | wraps | the page's text, the figure in its place | Copy Working's text
    QTest::newRow("formula") << K::Formula << false << "[figure]\nAnswer = 2 × 3\nX  y\n= 6"
                             << "Answer = 2 × 3\nX  y\n= 6";
    QTest::newRow("step") << K::Step << false << "[figure]\nAnswer = 2 × 3\nX  y\n= 6"
                          << "Answer = 2 × 3\nX  y\n= 6";
    QTest::newRow("prose") << K::Prose << true << "[figure]\nAnswer = 2 × 3\nX  y\n= 6"
                           << "Answer = 2 × 3\nX  y\n= 6";
    QTest::newRow("computer") << K::Computer << true << "[figure]\nAnswer = 2 × 3\nX  y\n= 6"
                              << "Answer = 2 × 3\nX  y\n= 6";
    QTest::newRow("heading") << K::Heading << true << "[figure]\nAnswer = 2 × 3\nX  y\n= 6"
                             << "Answer = 2 × 3\n\nX  y\n= 6";
    QTest::newRow("check") << K::Check << true << "X  y\n[figure]\nAnswer = 2 × 3\n= 6"
                           << "Answer = 2 × 3\nX  y\n= 6";
    QTest::newRow("check step") << K::CheckStep << false << "X  y\n[figure]\nAnswer = 2 × 3\n= 6"
                                << "Answer = 2 × 3\nX  y\n= 6";
    // A question asked next and its answer follow the steps, out of the tooltip.
    QTest::newRow("question") << K::Question << true << "[figure]\nAnswer = 2 × 3\n= 6\nX  y"
                              << "Answer = 2 × 3\n= 6\n\nX  y";
    QTest::newRow("answer") << K::Answer << true << "[figure]\nAnswer = 2 × 3\n= 6\nX  y"
                            << "Answer = 2 × 3\n= 6\nX  y";
    QTest::newRow("note") << K::Note << true << "[figure]\nAnswer = 2 × 3\n= 6\nNotes\nX  y"
                          << "Answer = 2 × 3\n= 6\n\nNotes\nX  y";
    QTest::newRow("note sum") << K::NoteSum << false << "[figure]\nAnswer = 2 × 3\n= 6\nNotes\nX  y"
                              << "Answer = 2 × 3\n= 6\n\nNotes\nX  y";
}

void WorkingRenderTest::lineKinds()
{
    QFETCH(WorkingLineKind, kind);
    QFETCH(bool, wraps);
    QFETCH(QString, page);
    QFETCH(QString, copied);
    const QString line = "X  y"; // its double blank is kept everywhere
    const ResultWorking working = withLine(kind, line);

    const LaidOut onPage = laidOut(pageHtml(working, QString("<p>%1</p>").arg(kFigure)), line);
    QCOMPARE(onPage.text, page);
    QCOMPARE(onPage.lineWraps, wraps);
    // The tooltip keeps the working's order, the notes after the steps, then the hint.
    const LaidOut tip = laidOut(toolTipHtml(working), line);
    const bool note = page.contains("Notes");
    const bool section = placeOf(kind) == LinePlace::Sections;
    QCOMPARE(tip.text, (section ? QString("Answer = 2 × 3\n= 6\n")
                        : note  ? QString("Answer = 2 × 3\n= 6\nX  y\n")
                                : QString("Answer = 2 × 3\nX  y\n= 6\n")) +
                           workingHint());
    if (!section)
        QCOMPARE(tip.lineWraps, wraps);
    QCOMPARE(plainText(working), copied);
}

void WorkingRenderTest::aroundTheLines_data()
{
    QTest::addColumn<QString>("earlier");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("references");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("description");

    // earlier | warning | references | page | Copy Working | description
    QTest::newRow("none") << ""
                          << ""
                          << ""
                          << "[figure]\nA = 1\nSee below"
                          << "Head\nWindow\n\nA = 1\n\nNotes\nSee below"
                          << "Designed.\n1 unit. F2: the working";
    QTest::newRow("earlier, two lines") << "E1\nE2"
                                        << ""
                                        << ""
                                        << "E1\nE2\n[figure]\nA = 1\nSee below"
                                        << "Head\nWindow\n\nE1\nE2\nA = 1\n\nNotes\nSee below"
                                        << "Designed.\nE1\nE2.\n1 unit. F2: the working";
    QTest::newRow("warning and earlier")
        << "E"
        << "Warning: W"
        << ""
        << "E\nWarning: W\n[figure]\nA = 1\nSee below"
        << "Head\nWindow\n\nWarning: W\n\nE\nA = 1\n\nNotes\nSee below"
        << "Designed.\nWarning: W.\nE.\n1 unit. F2: the working";
    QTest::newRow("references") << ""
                                << ""
                                << "R1\nR2"
                                << "[figure]\nA = 1\nSee below\nReferences\nR1\nR2"
                                << "Head\nWindow\n\nA = 1\n\nNotes\nSee below\n\nReferences\nR1\nR2"
                                << "Designed.\n1 unit. F2: the working";
}

void WorkingRenderTest::aroundTheLines()
{
    QFETCH(QString, earlier);
    QFETCH(QString, warning);
    QFETCH(QString, references);
    QFETCH(QString, page);
    QFETCH(QString, copied);
    QFETCH(QString, description);
    ResultWorking working;
    working.lines = {{WorkingLineKind::Note, "See below"}, {WorkingLineKind::Formula, "A = 1"}};
    working.unit = "unit";
    working.earlier = earlier;
    working.warning = warning;
    working.references = references;

    QCOMPARE(laidOut(pageHtml(working, QString("<p>%1</p>").arg(kFigure)), {}).text,
             QString(page).replace("\nSee below", "\nNotes\nSee below"));
    QCOMPARE(copiedText(working, "Head", "Window"), copied);
    QCOMPARE(shortDescription(working, "Designed", valueWithUnit("1", working.unit)), description);
    // The tooltip starts with the earlier line, and leaves the warning to the field's mark.
    const QString tip = laidOut(toolTipHtml(working), {}).text;
    QVERIFY(tip.startsWith(earlier.isEmpty() ? "A = 1" : earlier + "\nA = 1"));
    QVERIFY(warning.isEmpty() || !tip.contains(warning));
    // Not yet worked: no pointer to a working, and no tooltip.
    working.lines.clear();
    QCOMPARE(shortDescription(working, "Designed", "1 unit"), description.section(".\n", 0, -2));
    QCOMPARE(toolTipHtml(working), QString());
}

void WorkingRenderTest::heading_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("heading");

    QTest::newRow("with unit") << "Hours"
                               << "4.7"
                               << "hours"
                               << "Hours: 4.7 hours";
    QTest::newRow("name says the unit") << "Static Compliance, cc/cwp"
                                        << "21.2"
                                        << "cc/cwp"
                                        << "Static Compliance: 21.2 cc/cwp";
    QTest::newRow("name under its row's heading") << "FIO2 CALCULATION, FiO2"
                                                  << "0.53"
                                                  << ""
                                                  << "FiO2: 0.53";
    QTest::newRow("no unit") << "Interpretation"
                             << " Normal Gases"
                             << ""
                             << "Interpretation:  Normal Gases";
    QTest::newRow("nothing shown") << "Hours"
                                   << ""
                                   << "hours"
                                   << "Hours: ";
}

void WorkingRenderTest::heading()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QFETCH(QString, unit);
    QFETCH(QString, heading);
    QCOMPARE(workingHeading(name, shown, unit), heading);
}

QTEST_MAIN(WorkingRenderTest)
void WorkingRenderTest::formulaBreaksBeforeOperators_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("breaks"); // "|" where a blank may break
    QTest::newRow("sum") << "CcO2 = (1.34 × 15) + (0.003 × 101.8)"
                         << "CcO2|= (1.34|× 15)|+ (0.003|× 101.8)";
    QTest::newRow("minus and divide") << "= 100 × (19.998 − 19.8) ÷ (2 - 1)"
                                      << "= 100|× (19.998|− 19.8)|÷ (2|- 1)";
    QTest::newRow("prose words keep together") << "Shown as 0.21 ÷ 1"
                                               << "Shown as 0.21|÷ 1";
    QTest::newRow("no operator") << "X  y"
                                 << "X  y";
}

void WorkingRenderTest::formulaBreaksBeforeOperators()
{
    QFETCH(QString, formula);
    QFETCH(QString, breaks);
    QString shown = formulaBreaks(formula);
    QCOMPARE(QString(shown).replace(QChar::Nbsp, ' '), formula);
    QCOMPARE(shown.replace(' ', '|').replace(QChar::Nbsp, ' '), breaks);
}

void WorkingRenderTest::proseAndFormulaInTheToolTip_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("parts");
    const QString percent = "FiO2 21.5 is above 1, so it is read as per cent: 21.5 ÷ 100 = 0.215, "
                            "cut to the field's 4 characters: 0.21";
    QTest::newRow("long, split before its formula")
        << percent
        << QStringList{"FiO2 21.5 is above 1, so it is read as per cent:",
                       "21.5 ÷ 100 = 0.215, cut to the field's 4 characters: 0.21"};
    QTest::newRow("short, whole") << "FiO2 21 is read as per cent: 21 ÷ 100 = 0.21"
                                  << QStringList{"FiO2 21 is read as per cent: 21 ÷ 100 = 0.21"};
    const QString prose = QString("Only words here, with a colon: and no formula at all, ") +
                          "however long the sentence goes on";
    QTest::newRow("long, no formula") << prose << QStringList{prose};
}

void WorkingRenderTest::proseAndFormulaInTheToolTip()
{
    QFETCH(QString, line);
    QFETCH(QStringList, parts);
    QCOMPARE(proseAndFormula(line), parts);
    // In the tooltip, the formula is a line that does not wrap.
    ResultWorking working;
    working.lines = {{WorkingLineKind::Prose, line}, {WorkingLineKind::Formula, "A = 1"}};
    QTextDocument tip;
    tip.setHtml(toolTipHtml(working));
    const QTextBlock formula = tip.findBlockByNumber(parts.size() - 1);
    QCOMPARE(formula.text(), parts.last());
    QCOMPARE(formula.blockFormat().nonBreakableLines(), parts.size() == 2);
}

#include "tst_working_render.moc"
