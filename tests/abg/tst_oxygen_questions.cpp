// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Does the saturation fit the PaO2, and how much oxygen do the tissues take: the rules on
// their own, with no window.
#include "abg/oxygen_questions.h"
#include "calc/number_rules.h"

#include <QTest>
#include <cmath>

using namespace tamrel;

class OxygenQuestionsTest : public QObject {
    Q_OBJECT
private slots:
    void standardCurve_data();
    void standardCurve();
    void saturationFit_data();
    void saturationFit();
    void extraction_data();
    void extraction();
};

void OxygenQuestionsTest::standardCurve_data()
{
    QTest::addColumn<double>("po2");
    QTest::addColumn<double>("saturation");
    // The standard curve's pairs, per cent, as quoted from Severinghaus's table; his
    // equation fits that curve within 0.0055.
    QTest::newRow("50") << 50.0 << 85.08;
    QTest::newRow("60") << 60.0 << 90.85;
    QTest::newRow("70") << 70.0 << 94.06;
    QTest::newRow("80") << 80.0 << 95.84;
    QTest::newRow("90") << 90.0 << 96.88;
    QTest::newRow("100") << 100.0 << 97.49;
}

void OxygenQuestionsTest::standardCurve()
{
    QFETCH(double, po2);
    QFETCH(double, saturation);
    const double computed = SeveringhausSaturation(po2);
    QVERIFY2(std::fabs(computed - saturation / 100) <= 0.0055,
             qPrintable(QString::number(computed, 'g', 6)));
}

void OxygenQuestionsTest::saturationFit_data()
{
    QTest::addColumn<double>("pao2");
    QTest::addColumn<double>("sao2");
    QTest::addColumn<int>("expected"); // 1 fits, 0 raises the flag, -1 no section
    QTest::addColumn<QString>("span"); // as printed; empty: not looked at
    QTest::newRow("0.98 cannot come with a PaO2 of 40") << 40.0 << 0.98 << 0 << "";
    QTest::newRow("a usual arterial gas") << 95.0 << 0.97 << 1 << "";
    QTest::newRow("on the standard curve at 40") << 40.0 << 0.75 << 1 << "";
    QTest::newRow("a venous saturation with an arterial PaO2") << 95.0 << 0.75 << 0 << "";
    QTest::newRow("full saturation on oxygen") << 300.0 << 1.0 << 1 << "";
    QTest::newRow("no PaO2") << 0.0 << 0.97 << -1 << "";
    QTest::newRow("a saturation above 1") << 95.0 << 1.2 << -1 << "";
    // Near a bound, it is printed with the digits that keep the entry on its side: the
    // lowest at 35 mmHg is 0.52923, which 0.529 is below and 0.53 is not.
    QTest::newRow("just below the lowest") << 35.0 << 0.529 << 0 << "0.5292 to 0.91";
    QTest::newRow("just inside the lowest") << 35.0 << 0.53 << 1 << "0.529 to 0.91";
    // The highest at 30 mmHg is 0.8625021.
    QTest::newRow("just above the highest") << 30.0 << 0.863 << 0 << "0.428 to 0.8625";
    QTest::newRow("just inside the highest") << 30.0 << 0.862 << 1 << "0.428 to 0.863";
    // Where the curve is flat at 1, the lowest is exactly 1 − 0.01: the bounds lie within.
    QTest::newRow("on the lowest, the curve flat") << 1e7 << 0.99 << 1 << "0.99 to 1";
    QTest::newRow("just below it") << 1e7 << 0.989 << 0 << "0.99 to 1";
    // Where it is flat at 0, the highest is exactly 0.01.
    QTest::newRow("on the highest, the curve flat") << 1e-30 << 0.01 << 1 << "0 to 0.01";
    QTest::newRow("just above it") << 1e-30 << 0.011 << 0 << "0 to 0.01";
}

void OxygenQuestionsTest::saturationFit()
{
    QFETCH(double, pao2);
    QFETCH(double, sao2);
    QFETCH(int, expected);
    QFETCH(QString, span);
    std::string warning;
    const auto section = SaturationSection(pao2, sao2, &warning);
    QCOMPARE(section.has_value(), expected >= 0);
    if (!section)
        return;
    QCOMPARE(section->title, std::string("Saturation against PaO2"));
    QCOMPARE(warning.empty(), expected == 1);
    bool namesCauses = false;
    for (const std::string& line : section->lines)
        namesCauses = namesCauses || line.find("a venous sample") != std::string::npos;
    QCOMPARE(namesCauses, expected == 0);
    // The standard curve worked at the PaO2, and rounded to 3 decimals.
    const QString at = QString::fromStdString(NumberText(pao2));
    const QString curve = "S = 1 ÷ (23400 ÷ (" + at + "³ + 150 × " + at + ") + 1) = ";
    QString allows;
    QString worked;
    QString rounded;
    for (const std::string& text : section->lines) {
        const QString line = QString::fromStdString(text);
        if (line.startsWith("With its P50 moved"))
            allows = line;
        if (line.startsWith(curve))
            worked = line;
        if (line.startsWith("Rounded to 3 decimals: ") && rounded.isEmpty())
            rounded = line.section(": ", 1).section(',', 0, 0);
    }
    QVERIFY2(!worked.isEmpty(), qPrintable(curve));
    QCOMPARE(rounded.toDouble(), std::round(SeveringhausSaturation(pao2) * 1000) / 1000);
    // The standard curve's P50, where P³ + 150 P = 23400: 26.86 mmHg.
    QVERIFY2(allows.startsWith("With its P50 moved from 26.9 mmHg (to 1 decimal) to anywhere "
                               "from 16 to 33 mmHg, and 0.01 either side, the curve allows "),
             qPrintable(allows));
    if (span.isEmpty())
        return;
    QVERIFY2(allows.endsWith("the curve allows " + span), qPrintable(allows));
    if (expected == 0)
        QVERIFY2(QString::fromStdString(warning).endsWith(" mmHg, " + span), warning.c_str());
}

void OxygenQuestionsTest::extraction_data()
{
    QTest::addColumn<double>("difference");
    QTest::addColumn<double>("cao2");
    QTest::addColumn<double>("percent"); // NaN: left out
    QTest::addColumn<QString>("worked"); // by hand, rounded by the results' rule
    QTest::newRow("a quarter") << 5.0 << 20.0 << 25.0
                               << "= 5 ÷ 20 × 100 = 0.25 × 100 = 25 %\nRounded to 1 decimal: "
                                  "25.0, shown as 25 %";
    QTest::newRow("a low output") << 8.0 << 16.0 << 50.0
                                  << "= 8 ÷ 16 × 100 = 0.5 × 100 = 50 %\nRounded to 1 decimal: "
                                     "50.0, shown as 50 %";
    QTest::newRow("a half at a tenth")
        << 1.0 << 16.0 << 1 / 16.0 * 100
        << "= 1 ÷ 16 × 100 = 0.0625 × 100 = 6.25 %\n6.25 lies exactly halfway between 6.2 and "
           "6.3: rounding to 1 decimal takes a half to the even digit, 6.2 (rounding halves away "
           "from zero, as taught at school, would give 6.3)\nRounded to 1 decimal: 6.2 %";
    QTest::newRow("no CaO2") << 5.0 << 0.0 << std::nan("") << "";
}

void OxygenQuestionsTest::extraction()
{
    QFETCH(double, difference);
    QFETCH(double, cao2);
    QFETCH(double, percent);
    QFETCH(QString, worked);
    const auto computed = ExtractionPercent(difference, cao2);
    const auto section = ExtractionSection(difference, cao2);
    QCOMPARE(computed.has_value(), !std::isnan(percent));
    QCOMPARE(section.has_value(), !std::isnan(percent));
    if (!computed)
        return;
    QCOMPARE(*computed, percent);
    QStringList lines;
    for (std::size_t i = 1; i + 2 < section->lines.size(); ++i)
        lines << QString::fromStdString(section->lines[i]);
    QCOMPARE(lines.join('\n'), worked);
}

QTEST_APPLESS_MAIN(OxygenQuestionsTest)
#include "tst_oxygen_questions.moc"
