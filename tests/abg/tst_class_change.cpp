// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What would change the class: each deciding value's distance from its band edge, and what
// the same table calls the gas just across it.
#include "abg/class_change.h"

#include <QTest>

using namespace tamrel;

class ClassChangeTest : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
};

void ClassChangeTest::lines_data()
{
    QTest::addColumn<QString>("gas"); // pH, PaCO2, HCO3, PaO2 ("-" not read)
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("present");
    QTest::newRow("pH just inside the normal band")
        << "7.37,60,30,85"
        << "pH 7.37 is 0.02 above 7.35: at 7.34, with the same PaCO2 and HCO3, the table reads "
           "Partially-compensated Respiratory Acidosis"
        << true;
    // HCO3 28 is not above 28: the edge itself lies on the other side.
    QTest::newRow("the edge on the other side")
        << "7.37,60,30,85"
        << "HCO3 30 is 2 above 28: at 28, with the same pH and PaCO2, the table has no name for "
           "these numbers: "
           "ABG Error!"
        << true;
    QTest::newRow("a pressure and its edge in mmHg")
        << "7.25,60,24,55"
        << "PaCO2 60 mmHg is 15 mmHg above 45 mmHg: at 45 mmHg, with the same pH and HCO3, the "
           "table has no name for these numbers: ABG Error!"
        << true;
    // The wider band of 21 to 29 holds only with pH and PaCO2 both normal.
    QTest::newRow("the narrow HCO3 band outside the normal region")
        << "7.25,60,24,55"
        << "HCO3 24 is 2 above 22: at 21, with the same pH and PaCO2, the table reads Combined "
           "Respiratory and Metabolic Acidosis"
        << true;
    QTest::newRow("the wide HCO3 band in the normal region")
        << "7.40,40,24,95"
        << "HCO3 24 is 3 above 21: at 21, with the same pH and PaCO2, the table has no name for "
           "these numbers: "
           "ABG Error!"
        << true;
    QTest::newRow("the grade")
        << "7.37,60,30,85"
        << "PaO2 85 mmHg is 6 mmHg above 79 mmHg: at 79 mmHg, with the same pH, PaCO2 and HCO3, "
           "the grade reads Mild Hypoxemia"
        << true;
    // 7.35 is still normal: one step below it changes the class, and so does one above 45.
    // Within the normal band 7.40 parts the two compensated readings; the table prints it
    // with its two decimals.
    QTest::newRow("the neutral pH edge")
        << "7.42,50,30,95"
        << "pH 7.42 is 0.02 above 7.40: at 7.40, with the same PaCO2 and HCO3, the table reads "
           "Compensated Respiratory Acidosis"
        << true;
    QTest::newRow("a pH on its edge")
        << "7.35,50,30,95"
        << "pH 7.35 lies on the edge 7.35: at 7.34, with the same PaCO2 and HCO3, the table reads "
           "Partially-compensated Respiratory Acidosis"
        << true;
    QTest::newRow("a PaCO2 on its edge")
        << "7.35,45,24,95"
        << "PaCO2 45 mmHg lies on the edge 45 mmHg: at 46 mmHg, with the same pH and HCO3, the "
           "table has no name for these numbers: ABG Error!"
        << true;
    QTest::newRow("a gas not graded has no grade's edge") << "7.30,30,24,-"
                                                          << "PaO2" << false;
    // Across an edge the table may still read the same: the next edge decides.
    QTest::newRow("beyond an edge that changes nothing")
        << "7.30,30,24,-"
        << "pH 7.30 is 0.15 below 7.45: at 7.46, with the same PaCO2 and HCO3, the table reads "
           "Acute Respiratory Alkalosis"
        << true;
}

void ClassChangeTest::lines()
{
    QFETCH(QString, gas);
    QFETCH(QString, line);
    QFETCH(bool, present);
    const QStringList v = gas.split(',');
    const std::optional<double> pao2 =
        v[3] == "-" ? std::nullopt : std::optional<double>(v[3].toDouble());
    const WorkingSection section =
        ClassChangeSection(v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), pao2);
    QCOMPARE(section.title, std::string("What would change the class"));
    QStringList lines;
    for (const std::string& one : section.lines)
        lines << QString::fromStdString(one);
    const bool found = present ? lines.contains(line) : !lines.filter(line).isEmpty();
    QVERIFY2(found == present, qPrintable(lines.join('\n')));
}

QTEST_APPLESS_MAIN(ClassChangeTest)
#include "tst_class_change.moc"
