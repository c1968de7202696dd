// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The electrolytes a metabolic acidosis case draws: they fit its HCO3 and class, lie in the
// published ranges, give a raised corrected gap and every reading of the ratio, draw the
// same for a case number, and the two steps they add are checked as the window computes.
#include "abg/practice_electrolytes.h"

#include "calc/number_rules.h"

#include <QSet>
#include <QTest>
#include <cmath>

using namespace tamrel;
using namespace tamrel::practice;

class PracticeElectrolytesTest : public QObject {
    Q_OBJECT
private slots:
    void fitTheCase();
    void pinnedCase_data();
    void pinnedCase();
    void correctedGapStep_data();
    void correctedGapStep();
    void ratioStep();
    void ratioStepWorkedAsTheWindowRoundsIt();
};

void PracticeElectrolytesTest::fitTheCase()
{
    QSet<QString> readings;
    int acidoses = 0;
    for (int number = 1; number <= 500; ++number) {
        const Case drawn = CaseOf(number);
        const auto electrolytes = ElectrolytesOf(number, drawn.gas);
        const QString where = QString("case %1").arg(number);
        if (!HasElectrolyteSteps(drawn.gas)) {
            QVERIFY2(!electrolytes, qPrintable(where));
            continue;
        }
        ++acidoses;
        QVERIFY2(electrolytes, qPrintable(where));
        QVERIFY2(electrolytes->na >= 132 && electrolytes->na <= 148, qPrintable(where));
        QVERIFY2(electrolytes->cl >= 85 && electrolytes->cl <= 125, qPrintable(where));
        QVERIFY2(electrolytes->albumin >= 2 && electrolytes->albumin <= 4.5, qPrintable(where));
        QCOMPARE(NumberText(electrolytes->albumin).size() <= 3, true);
        const GapShown shown = ShownFor(drawn.gas, *electrolytes);
        // The gap fits the HCO3: Na − (Cl + HCO3) is the gap shown.
        QCOMPARE(ParseStrict(shown.gap), electrolytes->na - (electrolytes->cl + drawn.gas.hco3));
        QVERIFY2(ParseStrict(shown.corrected) > 16, qPrintable(where));
        QVERIFY2(RatioReadings()[0] == shown.words || RatioReadings()[1] == shown.words ||
                     RatioReadings()[2] == shown.words,
                 qPrintable(where + ": " + QString::fromStdString(shown.words)));
        readings << QString::fromStdString(shown.words);
    }
    QVERIFY(acidoses > 15);
    QCOMPARE(readings.size(), 3);
}

void PracticeElectrolytesTest::pinnedCase_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("gas");   // PaO2 PaCO2 HCO3 pH
    QTest::addColumn<QString>("drawn"); // Na Cl albumin | gap, corrected gap, ratio, reading
    // A compensated metabolic acidosis: 138 − (95 + 19) = 24, with albumin 4 no
    // correction, and (24 − 12) ÷ (24 − 19) = 2.4.
    QTest::newRow("48213") << 48213 << "77 32 19 7.40"
                           << "138 95 4 | 24 24 2.4 A metabolic alkalosis or a chronic "
                              "respiratory acidosis as well";
    // Its first draw needed a Cl below 85 and was drawn again.
    QTest::newRow("6") << 6 << "68 41 9 6.96"
                       << "135 95 4.4 | 31 30 1.2 A pure high-gap acidosis";
    // A Cl of 85, the lowest drawn, is kept.
    QTest::newRow("167") << 167 << "74 29 15 7.34"
                         << "133 85 2.8 | 33 36 2.67 A metabolic alkalosis or a chronic "
                            "respiratory acidosis as well";
}

// A case number draws the same electrolytes beside its gas.
void PracticeElectrolytesTest::pinnedCase()
{
    QFETCH(int, number);
    QFETCH(QString, gas);
    QFETCH(QString, drawn);
    const Case drawnCase = CaseOf(number);
    QCOMPARE(QString("%1 %2 %3 %4")
                 .arg(drawnCase.gas.pao2)
                 .arg(drawnCase.gas.paco2)
                 .arg(drawnCase.gas.hco3)
                 .arg(QString::fromStdString(drawnCase.gas.phText)),
             gas);
    const auto electrolytes = ElectrolytesOf(number, drawnCase.gas);
    QVERIFY(electrolytes);
    const GapShown shown = ShownFor(drawnCase.gas, *electrolytes);
    QCOMPARE(QString("%1 %2 %3 | %4 %5 %6 %7")
                 .arg(electrolytes->na)
                 .arg(electrolytes->cl)
                 .arg(electrolytes->albumin)
                 .arg(QString::fromStdString(shown.gap), QString::fromStdString(shown.corrected),
                      QString::fromStdString(shown.ratio), QString::fromStdString(shown.words)),
             drawn);
}

void PracticeElectrolytesTest::correctedGapStep_data()
{
    QTest::addColumn<double>("typed");
    QTest::addColumn<bool>("right");
    // Na 137, Cl 102, HCO3 12, albumin 2.5: gap 23, corrected 23 + 2.5 × 1.5 = 26.75, shown 26.8.
    QTest::newRow("as shown") << 26.8 << true;
    QTest::newRow("unrounded") << 26.75 << true;
    QTest::newRow("the gap itself") << 23.0 << false;
    QTest::newRow("a tenth off") << 26.7 << false;
}

void PracticeElectrolytesTest::correctedGapStep()
{
    QFETCH(double, typed);
    QFETCH(bool, right);
    const Gas gas{95, 26, 12, 7.28, "7.28"};
    const Electrolytes electrolytes{137, 102, 2.5};
    practice::Answer answer;
    answer.value = typed;
    const Verdict verdict = CheckElectrolyteStep(gas, electrolytes, Step::CorrectedGap, answer);
    QCOMPARE(verdict.right, right);
    QCOMPARE(QString::fromStdString(verdict.answer), "corrected gap 26.8 mmol/L");
    QVERIFY(std::find(verdict.lines.begin(), verdict.lines.end(), "= 23 + 3.75") !=
            verdict.lines.end());
    // A wrong answer hears the gas's own numbers and the rule, never the answer.
    QCOMPARE(verdict.feedback.empty(), right);
    for (const std::string& line : verdict.feedback)
        QVERIFY2(line.find("26.8") == std::string::npos, line.c_str());
}

void PracticeElectrolytesTest::ratioStep()
{
    // Corrected gap 26.8, HCO3 12: (26.8 − 12) ÷ 12 = 1.23, a pure high-gap acidosis.
    const Gas gas{95, 26, 12, 7.28, "7.28"};
    const Electrolytes electrolytes{137, 102, 2.5};
    practice::Answer answer;
    answer.text = RatioReadings()[1];
    Verdict verdict = CheckElectrolyteStep(gas, electrolytes, Step::DeltaRatio, answer);
    QVERIFY(verdict.right);
    QCOMPARE(QString::fromStdString(verdict.answer), "A pure high-gap acidosis, delta ratio 1.23");
    // Its working, as the window rounds the ratio.
    QStringList lines;
    for (const std::string& line : verdict.lines)
        lines << QString::fromStdString(line);
    QVERIFY2(lines.contains("= 1.23333333333333") && lines.contains("Rounded to 2 decimals: 1.23"),
             qPrintable(lines.join('\n')));
    answer.text = RatioReadings()[2];
    verdict = CheckElectrolyteStep(gas, electrolytes, Step::DeltaRatio, answer);
    QVERIFY(!verdict.right);
    QCOMPARE(QString::fromStdString(verdict.feedback.front()),
             "A metabolic alkalosis or a chronic respiratory acidosis as well needs a delta ratio "
             "above 2; this gas's corrected gap is 26.8 mmol/L and its HCO3 12");
}

// The steps shown for the ratio are the window's: the division, then its rounding to the
// ratio shown.
void PracticeElectrolytesTest::ratioStepWorkedAsTheWindowRoundsIt()
{
    const Gas gas{95, 26, 12, 7.28, "7.28"};
    const Electrolytes electrolytes{137, 102, 2.5};
    practice::Answer answer;
    answer.text = RatioReadings()[1];
    const Verdict verdict = CheckElectrolyteStep(gas, electrolytes, Step::DeltaRatio, answer);
    QStringList lines;
    for (const std::string& line : verdict.lines)
        lines << QString::fromStdString(line);
    QCOMPARE(lines.join('\n'),
             "Delta ratio = (gap − normal gap) ÷ (24 − HCO3)\n"
             "The corrected gap as its field shows it: 26.8 mmol/L\n"
             "Normal gap 12 mmol/L, as the gap leaves K out\n"
             "= (26.8 − 12) ÷ (24 − 12)\n= 14.8 ÷ 12\n= 1.23333333333333\n"
             "Rounded to 2 decimals: 1.23\n"
             "The delta ratio as its field shows it, 1.23, lies from 1 to 2: the gap rose about "
             "as far as HCO3 fell, a pure high-gap acidosis\n"
             "Shown: A pure high-gap acidosis");
}

QTEST_MAIN(PracticeElectrolytesTest)
#include "tst_practice_electrolytes.moc"
