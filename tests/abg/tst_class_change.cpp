// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What would change the class: each deciding value's distance from its band edge, and what
// the same table calls the gas just across it.
#include "abg/class_change.h"

#include "abg/acid_base.h"
#include "support/driver.h"

#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <random>

using namespace tamrel;

class ClassChangeTest : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void namedValueReadsAsNamed();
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
    // A compensated gas at pH 7.40: 7.41 already reads the other compensated class, so the
    // line names it, not 7.45.
    const char* const kAcidosisAt740[] = {"52,31", "50,30", "60,35", "46,29", "55,33"};
    for (const char* pair : kAcidosisAt740)
        QTest::addRow("pH 7.40, %s, up", pair)
            << QString("7.40,%1,94").arg(pair)
            << "pH 7.40 lies on the edge 7.40: at 7.41, with the same PaCO2 and HCO3, the table "
               "reads Compensated Metabolic Alkalosis"
            << true;
    const char* const kAlkalosisBelow740[] = {"30,18", "32,20", "25,15", "34,21", "28,19"};
    for (const char* pair : kAlkalosisBelow740)
        QTest::addRow("pH 7.40, %s, up", pair)
            << QString("7.40,%1,94").arg(pair)
            << "pH 7.40 lies on the edge 7.40: at 7.41, with the same PaCO2 and HCO3, the table "
               "reads Compensated Respiratory Alkalosis"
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

namespace {

int decimalsOf(const QString& text)
{
    return text.contains('.') ? int(text.section('.', 1).size()) : 0;
}

// What a class-change line says the table reads, worked again from the table itself.
QString readingAt(const QString& quantity, double value, double ph, double paco2, double hco3)
{
    if (quantity == "PaO2")
        return "the grade reads" + QString::fromStdString(OxygenationText(value));
    const std::string acidBase = quantity == "pH"      ? AcidBaseText(value, paco2, hco3)
                                 : quantity == "PaCO2" ? AcidBaseText(ph, value, hco3)
                                                       : AcidBaseText(ph, paco2, value);
    if (acidBase.empty())
        return "the table finds no acid-base disorder";
    if (acidBase == kAbgError)
        return QString("the table has no name for these numbers: ") + kAbgError;
    return "the table reads " + QString::fromStdString(acidBase);
}

} // namespace

// For random gases, each line's named value reads as the line says, and a value one step
// nearer the entered one, at the same digits, does not.
void ClassChangeTest::namedValueReadsAsNamed()
{
    std::mt19937_64 random(testing::seedFrom("TAMREL_CLASS_CHANGE_SEED"));
    const auto drawn = [&random](double low, double high, int decimals) {
        const double scale = std::pow(10.0, decimals);
        const auto steps = static_cast<long long>((high - low) * scale);
        return QString::number(low + double(random() % (steps + 1)) / scale, 'f', decimals)
            .toDouble();
    };
    static const QRegularExpression shape("^(pH|PaCO2|HCO3|PaO2) ([-0-9.]+)(?: mmHg)? (?:is|lies) "
                                          "[^:]*: at ([-0-9.]+)(?: mmHg)?, with the same [^,]+(?:, "
                                          "PaCO2 and HCO3)?, (.*)$");
    int checked = 0;
    for (int round = 0; round < 2000; ++round) {
        const double ph = drawn(7.0, 7.8, 2);
        const double paco2 = drawn(20, 80, int(random() % 2));
        const double hco3 = drawn(10, 45, int(random() % 2));
        const double pao2 = drawn(30, 120, int(random() % 2));
        for (const std::string& one : ClassChangeSection(ph, paco2, hco3, pao2).lines) {
            const QString line = QString::fromStdString(one);
            const auto match = shape.match(line);
            if (line.startsWith("No single edge"))
                continue;
            QVERIFY2(match.hasMatch(), qPrintable(line));
            const QString quantity = match.captured(1);
            const double entered = match.captured(2).toDouble();
            const double across = match.captured(3).toDouble();
            const QString named = match.captured(4);
            QVERIFY2(readingAt(quantity, across, ph, paco2, hco3) == named, qPrintable(line));
            const int decimals =
                std::max({decimalsOf(match.captured(2)), decimalsOf(match.captured(3)),
                          quantity == "pH" ? 2 : 0});
            const double step = std::pow(10.0, -decimals);
            const double nearer =
                QString::number(across + (entered > across ? step : -step), 'f', decimals)
                    .toDouble();
            QVERIFY2(readingAt(quantity, nearer, ph, paco2, hco3) != named,
                     qPrintable(QString("%1 (one step nearer: %2)").arg(line).arg(nearer)));
            ++checked;
        }
    }
    QVERIFY(checked > 1000);
}

QTEST_APPLESS_MAIN(ClassChangeTest)
#include "tst_class_change.moc"
