// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The words of a working by their structure: for each line of sentences, its numbers and the
// terms that carry its meaning (a class, a side, a verdict), so that a rewording keeps a row
// right while a wrong word or number breaks it.
#include "abg/acid_base.h"
#include "abg/compensation.h"
#include "gas/gas_rules.h"
#include "support/rules_table.h"

#include <QRegularExpression>
#include <QTest>

using namespace tamrel;

namespace {

// The terms a reader takes the meaning from.
const QStringList kTerms{"acidaemia",
                         "alkalaemia",
                         "normal",
                         "acidosis",
                         "alkalosis",
                         "metabolic",
                         "respiratory",
                         "acute",
                         "chronic",
                         "both",
                         "between",
                         "below",
                         "above",
                         "within",
                         "less",
                         "more",
                         "low",
                         "high",
                         "partially-compensated",
                         "compensated",
                         "combined",
                         "E-Tank",
                         "H-Tank",
                         "fit",
                         "not"};

// "7.50 7.45 | above alkalaemia": a line's numbers, then its terms in their order.
QString structure(const std::string& line)
{
    static const QRegularExpression token(R"([A-Za-z][A-Za-z0-9-]*|\d+(?:\.\d+)?)");
    QStringList numbers;
    QStringList terms;
    for (const auto& match : token.globalMatch(QString::fromStdString(line))) {
        const QString each = match.captured();
        if (each.front().isDigit())
            numbers << each;
        else if (kTerms.contains(each, Qt::CaseInsensitive))
            terms << each.toLower();
    }
    return numbers.join(' ') + " | " + terms.join(' ');
}

// The structure of each line of the kinds asked for, one a line.
QString structureOf(const Working& working, std::initializer_list<LineKind> kinds)
{
    QStringList lines;
    for (const WorkingLine& line : working.lines())
        if (std::find(kinds.begin(), kinds.end(), line.kind) != kinds.end())
            lines << structure(line.text);
    return lines.join('\n');
}

} // namespace

class WorkingWordsTest : public QObject {
    Q_OBJECT
private slots:
    void classes_data();
    void classes();
    void verdicts_data();
    void verdicts();
    void tankNotes_data();
    void tankNotes();
    void consistency_data();
    void consistency();
};

void WorkingWordsTest::classes_data()
{
    QTest::addColumn<QString>("gas");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("alkalaemia") << "7.50 30 24" << "7.50 7.45 | above alkalaemia\n30 35 | below low\n24 22 28 | within normal\n | alkalaemia low normal acute respiratory alkalosis";
    QTest::newRow("acidaemia") << "7.20 60 24" << "7.20 7.35 | below acidaemia\n60 45 | above high\n24 22 28 | within normal\n | acidaemia high normal acute respiratory acidosis";
    QTest::newRow("normal pH") << "7.40 40 24" << "7.40 7.35 7.45 | within normal\n40 35 45 | within normal\n24 21 29 | above below both normal";
    // clang-format on
}

void WorkingWordsTest::classes()
{
    QFETCH(QString, gas);
    QFETCH(QString, expected);
    const QList<double> in = testing::numbers(gas);
    Working working;
    AcidBaseText(in[0], in[1], in[2], &working);
    QCOMPARE(structureOf(working, {LineKind::Prose}), expected);
}

void WorkingWordsTest::verdicts_data()
{
    QTest::addColumn<QString>("gas");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("respiratory acidosis, below the acute rule") << "7.10 80 24" << "Acute Respiratory Acidosis\n1 10 40 3.5 | respiratory acidosis above acute chronic\n24 40 10 2 | \n24 1 80 40 10 24 1 40 10 24 40 10 24 4 28 | acute\n24 3.5 80 40 10 24 3.5 40 10 24 140 10 24 14 38 | chronic\n2 28 2 26 30 38 2 36 40 | acute chronic\n24 26 | below less metabolic acute metabolic acidosis";
    QTest::newRow("respiratory acidosis, the acute rule") << "7.20 80 28" << "Acute Respiratory Acidosis\n1 10 40 3.5 | respiratory acidosis above acute chronic\n24 40 10 2 | \n24 1 80 40 10 24 1 40 10 24 40 10 24 4 28 | acute\n24 3.5 80 40 10 24 3.5 40 10 24 140 10 24 14 38 | chronic\n2 28 2 26 30 38 2 36 40 | acute chronic\n28 26 30 | within acute acute";
    QTest::newRow("respiratory acidosis, between the rules") << "7.24 80 33" << "Partially-compensated Respiratory Acidosis\n1 10 40 3.5 | respiratory acidosis above acute chronic\n24 40 10 2 | \n24 1 80 40 10 24 1 40 10 24 40 10 24 4 28 | acute\n24 3.5 80 40 10 24 3.5 40 10 24 140 10 24 14 38 | chronic\n2 28 2 26 30 38 2 36 40 | acute chronic\n33 | between acute chronic between respiratory acidosis";
    QTest::newRow("respiratory acidosis, the chronic rule") << "7.30 80 38" << "Partially-compensated Respiratory Acidosis\n1 10 40 3.5 | respiratory acidosis above acute chronic\n24 40 10 2 | \n24 1 80 40 10 24 1 40 10 24 40 10 24 4 28 | acute\n24 3.5 80 40 10 24 3.5 40 10 24 140 10 24 14 38 | chronic\n2 28 2 26 30 38 2 36 40 | acute chronic\n38 36 40 | within chronic chronic";
    QTest::newRow("respiratory acidosis, above the chronic rule") << "7.34 80 44" << "Partially-compensated Respiratory Acidosis\n1 10 40 3.5 | respiratory acidosis above acute chronic\n24 40 10 2 | \n24 1 80 40 10 24 1 40 10 24 40 10 24 4 28 | acute\n24 3.5 80 40 10 24 3.5 40 10 24 140 10 24 14 38 | chronic\n2 28 2 26 30 38 2 36 40 | acute chronic\n44 40 | above more metabolic chronic metabolic alkalosis";
    QTest::newRow("respiratory acidosis, both rules") << "7.30 46 25" << "Acute Respiratory Acidosis\n1 10 40 3.5 | respiratory acidosis above acute chronic\n24 40 10 2 | \n24 1 46 40 10 24 1 6 10 24 6 10 24 0.6 24.6 | acute\n24 3.5 46 40 10 24 3.5 6 10 24 21 10 24 2.1 26.1 | chronic\n2 24.6 2 22.6 26.6 26.1 2 24.1 28.1 | acute chronic\n25 | within both acute chronic both\n22 28 | acute within normal compensated";
    QTest::newRow("respiratory alkalosis, the acute rule") << "7.50 30 24" << "Acute Respiratory Alkalosis\n2 10 40 5 | respiratory alkalosis below acute chronic\n24 40 10 2 | \n24 2 40 30 10 24 2 10 10 24 20 10 24 2 22 | acute\n24 5 40 30 10 24 5 10 10 24 50 10 24 5 19 | chronic\n2 22 2 20 24 19 2 17 21 | acute chronic\n24 20 24 | within acute acute";
    QTest::newRow("respiratory alkalosis, both rules") << "7.50 30 20.5" << "Partially-compensated Respiratory Alkalosis\n2 10 40 5 | respiratory alkalosis below acute chronic\n24 40 10 2 | \n24 2 40 30 10 24 2 10 10 24 20 10 24 2 22 | acute\n24 5 40 30 10 24 5 10 10 24 50 10 24 5 19 | chronic\n2 22 2 20 24 19 2 17 21 | acute chronic\n20.5 | within both acute chronic both";
    QTest::newRow("respiratory alkalosis, below the chronic rule") << "7.50 30 15" << "Partially-compensated Respiratory Alkalosis\n2 10 40 5 | respiratory alkalosis below acute chronic\n24 40 10 2 | \n24 2 40 30 10 24 2 10 10 24 20 10 24 2 22 | acute\n24 5 40 30 10 24 5 10 10 24 50 10 24 5 19 | chronic\n2 22 2 20 24 19 2 17 21 | acute chronic\n15 17 | below more metabolic chronic metabolic acidosis";
    QTest::newRow("respiratory alkalosis, above the acute rule") << "7.55 30 27" << "Acute Respiratory Alkalosis\n2 10 40 5 | respiratory alkalosis below acute chronic\n24 40 10 2 | \n24 2 40 30 10 24 2 10 10 24 20 10 24 2 22 | acute\n24 5 40 30 10 24 5 10 10 24 50 10 24 5 19 | chronic\n2 22 2 20 24 19 2 17 21 | acute chronic\n27 24 | above less metabolic acute metabolic alkalosis";
    QTest::newRow("respiratory alkalosis, between the rules") << "7.50 20 17" << "Partially-compensated Respiratory Alkalosis\n2 10 40 5 | respiratory alkalosis below acute chronic\n24 40 10 2 | \n24 2 40 20 10 24 2 20 10 24 40 10 24 4 20 | acute\n24 5 40 20 10 24 5 20 10 24 100 10 24 10 14 | chronic\n2 20 2 18 22 14 2 12 16 | acute chronic\n17 | between acute chronic between respiratory alkalosis";
    QTest::newRow("metabolic acidosis, PaCO2 above") << "7.25 30 12" << "Partially-compensated Metabolic Acidosis\n | metabolic acidosis\n1.5 8 2 | \n1.5 12 8 18 8 26 | \n2 26 2 24 28 | \n30 28 | above less respiratory respiratory acidosis";
    QTest::newRow("metabolic acidosis, within") << "7.25 26 12" << "Partially-compensated Metabolic Acidosis\n | metabolic acidosis\n1.5 8 2 | \n1.5 12 8 18 8 26 | \n2 26 2 24 28 | \n26 24 28 | within respiratory";
    QTest::newRow("metabolic acidosis, PaCO2 below") << "7.25 20 12" << "Partially-compensated Metabolic Acidosis\n | metabolic acidosis\n1.5 8 2 | \n1.5 12 8 18 8 26 | \n2 26 2 24 28 | \n20 24 | below more respiratory respiratory alkalosis";
    QTest::newRow("metabolic alkalosis, within") << "7.50 45 34" << "Acute Metabolic Alkalosis\n | metabolic alkalosis\n0.7 20 5 | \n0.7 34 20 23.8 20 43.8 | \n5 43.8 5 38.8 48.8 | \n45 38.8 48.8 | within respiratory\n35 45 | acute within normal compensated";
    QTest::newRow("metabolic alkalosis, PaCO2 above") << "7.50 52 34" << "Partially-compensated Metabolic Alkalosis\n | metabolic alkalosis\n0.7 20 5 | \n0.7 34 20 23.8 20 43.8 | \n5 43.8 5 38.8 48.8 | \n52 48.8 | above more respiratory respiratory acidosis";
    QTest::newRow("metabolic alkalosis, PaCO2 below") << "7.55 36 34" << "Acute Metabolic Alkalosis\n | metabolic alkalosis\n0.7 20 5 | \n0.7 34 20 23.8 20 43.8 | \n5 43.8 5 38.8 48.8 | \n36 38.8 | below less respiratory respiratory alkalosis";
    QTest::newRow("combined") << "7.20 60 15" << "Combined Respiratory and Metabolic Acidosis\n | ";
    QTest::newRow("normal") << "7.40 40 24" << "\n | ";
    // clang-format on
}

void WorkingWordsTest::verdicts()
{
    QFETCH(QString, gas);
    QFETCH(QString, expected);
    const QList<double> in = testing::numbers(gas);
    Working working;
    const std::string text = AcidBaseText(in[0], in[1], in[2]);
    ExpectedCompensation(ClassOfText(text), in[1], in[2], working);
    QCOMPARE(QString::fromStdString(text) + "\n" +
                 structureOf(working, {LineKind::Prose, LineKind::Step}),
             expected);
}

void WorkingWordsTest::tankNotes_data()
{
    QTest::addColumn<int>("tank");
    QTest::addColumn<QString>("expected");
    QTest::newRow("E-Tank")
        << 0
        << "60 | \n0.28 3.14 | e-tank h-tank\n500 200 | \n0.28 | e-tank\n200 "
           "0.28 1000 200 2 60 1.87 2 112 | \n500 0.28 1000 500 2 60 1.17 2 70 | ";
    QTest::newRow("H-Tank") << 1
                            << "60 | \n0.28 3.14 | e-tank h-tank\n500 200 | \n3.14 | h-tank\n200 "
                               "3.14 1000 200 2 60 20.9 1 | \n500 3.14 1000 500 2 60 13.1 1 | ";
}

void WorkingWordsTest::tankNotes()
{
    QFETCH(int, tank);
    QFETCH(QString, expected);
    const gas::Outcome outcome = gas::TankDuration(tank, 1000, 2);
    QCOMPARE(structureOf(outcome.working,
                         {LineKind::Formula, LineKind::Prose, LineKind::Note, LineKind::NoteSum}),
             expected);
}

void WorkingWordsTest::consistency_data()
{
    QTest::addColumn<QString>("gas");
    QTest::addColumn<QString>("expected");
    QTest::newRow("HCO3 1")
        << "7.40 40 1"
        << "checked 1 fits 0\n40 1 6.02 | not fit\n6.1 0.03 | \n6.1 1 0.03 40 6.1 1 1.2 6.1 "
           "0.833333333333333 6.1 0.079181246047625 6.02081875395238 | \n2 6.02 | \n7.40 1.38 0.04 "
           "| "
           "more";
    QTest::newRow("HCO3 0.5")
        << "7.40 40 0.5"
        << "checked 1 fits 0\n40 0.5 5.72 | not fit\n6.1 0.03 | \n6.1 0.5 0.03 40 6.1 0.5 1.2 6.1 "
           "0.416666666666667 6.1 0.380211241711606 5.71978875828839 | \n2 5.72 | \n7.40 1.68 0.04 "
           "| "
           "more";
    QTest::newRow("HCO3 0") << "7.40 40 0"
                            << "checked 0 fits 1\n0 | both above";
}

void WorkingWordsTest::consistency()
{
    QFETCH(QString, gas);
    QFETCH(QString, expected);
    const QList<double> in = testing::numbers(gas);
    const Consistency check = CheckConsistency(in[0], in[1], in[2]);
    QStringList lines{QString("checked %1 fits %2").arg(check.checked).arg(check.fits)};
    for (const WorkingLine& line : check.lines)
        lines << structure(line.text);
    QCOMPARE(lines.join('\n'), expected);
}

QTEST_GUILESS_MAIN(WorkingWordsTest)
#include "tst_working_words.moc"
