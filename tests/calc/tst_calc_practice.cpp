// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The calculations to practise: drawn entries within their ranges and their fields, the
// answer checked against what the window shows, a schoolbook half accepted with its line,
// and a case number that always draws the same case.
#include "abg/anion_gap_practice.h"
#include "abg/oxygen_practice.h"
#include "airway/airway_practice.h"
#include "calc/number_rules.h"
#include "gas/gas_practice.h"

#include <QTest>
#include <cmath>
#include <optional>

using namespace tamrel;
using practice::Mark;

namespace {

std::vector<practice::SumKind> allSums()
{
    std::vector<practice::SumKind> all;
    for (const auto sums : {gas::PracticeSums(), airway::PracticeSums(), oxygen::PracticeSums(),
                            anion_gap::PracticeSums()})
        all.insert(all.end(), sums.begin(), sums.end());
    return all;
}

const practice::SumKind& kindOf(const QString& result)
{
    static const std::vector<practice::SumKind> all = allSums();
    for (const practice::SumKind& kind : all)
        if (result == QLatin1String(kind.result))
            return kind;
    qFatal("no result %s", qPrintable(result));
}

// One unit of the last digit shown: 0.1 for "12.7", 1 for "60".
double lastUnit(const std::string& shown)
{
    const auto point = shown.find('.');
    return point == std::string::npos ? 1 : std::pow(10.0, -double(shown.size() - point - 1));
}

// The characters each entry's field takes.
int limitOf(const std::string& entry)
{
    return entry == "CURPCO2" || entry == "DESPCO2" ? 3 : 4;
}

// The ranges the practice cases are drawn from, as docs/sources.md publishes them; written
// out here, not taken from the drawers, so that a drawer that strays from them is caught.
struct PublishedRange {
    const char* entry;
    double low;
    double high;
};
constexpr PublishedRange kPublished[] = {
    {"PSI", 500, 2200}, {"GASFLOW", 1, 15},  {"O2FLOW", 1, 15},  {"O2FLOW2", 1, 15},
    {"AIRFLOW", 1, 30}, {"PB", 720, 770},    {"FIO22", 0.21, 1}, {"PACO2", 25, 60},
    {"PO2", 40, 765},   {"VT", 300, 800},    {"Factor", 1, 3},   {"PIP", 20, 45},
    {"Peep", 0, 12},    {"Pause", 5, 43},    {"Flow", 30, 80},   {"CURPCO2", 30, 70},
    {"CURVE", 4, 15},   {"DESPCO2", 35, 50}, {"HB", 7, 18},      {"SAO2", 0.85, 1},
    {"PaO2", 60, 150},  {"SvO2", 0.5, 0.8},  {"PvO2", 25, 45},   {"AlvPO2", 100, 650},
    {"Na", 130, 150},   {"Cl", 85, 120},     {"K", 3, 6},        {"HCO3", 6, 28},
};

const PublishedRange* publishedRangeOf(const std::string& entry)
{
    for (const PublishedRange& range : kPublished)
        if (entry == range.entry)
            return &range;
    return nullptr;
}

void addEveryResult()
{
    QTest::addColumn<QString>("result");
    for (const practice::SumKind& kind : allSums())
        QTest::newRow(kind.result) << QString::fromLatin1(kind.result);
}

} // namespace

class CalcPracticeTest : public QObject {
    Q_OBJECT
private slots:
    void answers_data() { addEveryResult(); }
    void answers();
    void schoolbookHalf_data();
    void schoolbookHalf();
    void entriesWithinRangesAndFields_data() { addEveryResult(); }
    void entriesWithinRangesAndFields();
    void gradientCasesArePossible();
    void anionGapsAreRealistic();
    void pinnedCases_data();
    void pinnedCases();
};

void CalcPracticeTest::answers()
{
    QFETCH(QString, result);
    const practice::SumKind& kind = kindOf(result);
    for (const int number : {1, 4242, practice::kLastCase}) {
        const practice::Sum sum = kind.draw(number);
        const std::string shown = sum.shown;
        // The window's value, typed as it shows it or with a trailing zero.
        QCOMPARE(practice::CheckSum(sum, shown).mark, Mark::Right);
        if (shown.find('.') != std::string::npos)
            QCOMPARE(practice::CheckSum(sum, shown + "0").mark, Mark::Right);
        // One unit off the last digit shown is wrong, and brings the whole working, which
        // comes to what the field shows.
        const std::string off = NumberText(ParseStrict(shown) + lastUnit(shown));
        const practice::SumVerdict wrong = practice::CheckSum(sum, off);
        QCOMPARE(wrong.mark, Mark::Wrong);
        QCOMPARE(wrong.lines, practice::StepLines(sum.working));
        QVERIFY2(std::any_of(wrong.lines.begin(), wrong.lines.end(),
                             [&](const std::string& line) {
                                 return line.ends_with(
                                     sum.unit.empty() ? " " + shown : " " + shown + " " + sum.unit);
                             }),
                 qPrintable(QString::fromStdString(shown)));
        QCOMPARE(practice::CheckSum(sum, "about 5").mark, Mark::NotANumber);
    }
}

void CalcPracticeTest::schoolbookHalf_data()
{
    // The results the window rounds, whose drawn entries can meet an exact half. The FiO2's
    // single-precision sum and the shunt's contents give no exact half in their ranges; the
    // total flow and the gradient are not rounded.
    QTest::addColumn<QString>("result");
    for (const char* result :
         {"Hours", "PAO2", "Static Compliance", "Dynamic Compliance", "Airway Resistance",
          "Airway Conductance", "New VE", "CaO2", "C(a-v)O2"})
        QTest::newRow(result) << QString::fromLatin1(result);
}

void CalcPracticeTest::schoolbookHalf()
{
    QFETCH(QString, result);
    const practice::SumKind& kind = kindOf(result);
    int number = 1;
    while (number <= 5000 && !practice::SchoolbookAnswer(kind.draw(number)))
        ++number;
    QVERIFY2(number <= 5000, "no case with a half among the first 5000");
    const practice::Sum sum = kind.draw(number);
    const std::string school = *practice::SchoolbookAnswer(sum);
    // Half away from zero lies one unit of the last digit from the window's half to even.
    QCOMPARE(std::fabs(ParseStrict(school) - ParseStrict(sum.shown)),
             std::min(lastUnit(school), lastUnit(sum.shown)));
    const practice::SumVerdict verdict = practice::CheckSum(sum, school);
    QCOMPARE(verdict.mark, Mark::Schoolbook);
    QCOMPARE(verdict.lines.size(), 1U);
    QVERIFY(QString::fromStdString(verdict.lines[0]).contains("exactly halfway"));
    QVERIFY(QString::fromStdString(verdict.lines[0]).contains("takes a half to the even digit"));
    // The other neighbour of the half is wrong.
    const double other = 2 * ParseStrict(sum.shown) - ParseStrict(school);
    QCOMPARE(practice::CheckSum(sum, NumberText(other)).mark, Mark::Wrong);
}

void CalcPracticeTest::entriesWithinRangesAndFields()
{
    QFETCH(QString, result);
    const practice::SumKind& kind = kindOf(result);
    for (int number = 1; number <= 1000; ++number) {
        const practice::Sum sum = kind.draw(number);
        // A blood that can be real: the arterial PO2 some way below the alveolar one.
        std::optional<double> arterial;
        std::optional<double> alveolar;
        for (const practice::Entry& entry : sum.entries) {
            if (entry.name == "PaO2")
                arterial = ParseStrict(entry.text);
            if (entry.name == "AlvPO2")
                alveolar = ParseStrict(entry.text);
        }
        if (arterial && alveolar)
            QVERIFY2(*arterial <= *alveolar - 5, qPrintable(QString("case %1").arg(number)));
        for (const practice::Entry& entry : sum.entries) {
            for (const practice::Range& range : kind.ranges) {
                if (entry.name != range.entry)
                    continue;
                const double value = ParseStrict(entry.text);
                QVERIFY2(value >= range.low && value <= range.high,
                         qPrintable(QString("case %1: %2 %3")
                                        .arg(number)
                                        .arg(range.entry, QString::fromStdString(entry.text))));
                QVERIFY(int(entry.text.size()) <= limitOf(entry.name));
            }
            // Within the published range too; the A-a case breathes at most 60 % oxygen.
            if (const PublishedRange* published = publishedRangeOf(entry.name)) {
                const double value = ParseStrict(entry.text);
                const double high =
                    entry.name == "FIO22" && result == "A-a Gradient" ? 0.6 : published->high;
                QVERIFY2(
                    value >= published->low && value <= high,
                    qPrintable(QString("case %1: %2 %3")
                                   .arg(number)
                                   .arg(published->entry, QString::fromStdString(entry.text))));
            }
        }
        QVERIFY(std::isfinite(ParseStrict(sum.shown)));
    }
}

// A PaO2 at or above the alveolar PO2 cannot be: the gradient's cases keep 5 mmHg apart.
void CalcPracticeTest::gradientCasesArePossible()
{
    const practice::SumKind& kind = kindOf("A-a Gradient");
    for (int number = 1; number <= 1000; ++number) {
        const practice::Sum sum = kind.draw(number);
        QVERIFY2(ParseStrict(sum.shown) >= 5,
                 qPrintable(QString("case %1: %2").arg(number).arg(sum.shown.c_str())));
    }
}

void CalcPracticeTest::pinnedCases_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Gas Physics") << "Hours" << 48213 << "Size E-Tank, PSI 1380, Flow 11"
                                 << "0.6";
    QTest::newRow("Airway Mechanics")
        << "Static Compliance" << 48213
        << "Tidal Volume 411, Peak Pressure 40, PEEP 2, Pause Pressure 38, Flow Rate 69, "
           "Tubing Factor 2.1"
        << "9.2";
    // 13.4 × 36 ÷ 47 = 10.26…; the current VE is drawn in tenths of a litre.
    QTest::newRow("Airway Mechanics, minute ventilation")
        << "New VE" << 48213 << "Current PaCO2 36, Current VE 13.4, Desired PaCO2 47"
        << "10.3";
    // 16.9 × 1.34 × 1 + 0.003 × 147 = 23.087
    QTest::newRow("Blood Gases, CaO2") << "CaO2" << 48213 << "Hemoglobin 16.9, SaO2 1, PaO2 147"
                                       << "23.1";
    QTest::newRow("Blood Gases")
        << "%Shunt" << 48213
        << "Hemoglobin 16.2, SaO2 0.93, PaO2 111, CaO2 as shown 20.5, PvO2 45, SvO2 0.56, PAO2 210"
        << "18.3";
    // 137 + 3.6 − (107 + 19) = 14.6
    QTest::newRow("Anion Gap") << "Anion Gap" << 48213 << "Na 137, Cl 107, K 3.6, HCO3 19"
                               << "14.6";
}

// The anion gap's electrolytes: a gap without K from 3 to 35 mmol/L, as drawn.
void CalcPracticeTest::anionGapsAreRealistic()
{
    const practice::SumKind& kind = kindOf("Anion Gap");
    bool withK = false;
    bool withoutK = false;
    for (int number = 1; number <= 1000; ++number) {
        const practice::Sum sum = kind.draw(number);
        double gap = 0;
        bool k = false;
        for (const practice::Entry& entry : sum.entries) {
            const double value = ParseStrict(entry.text);
            gap += entry.name == "Na" ? value : entry.name == "K" ? 0 : -value;
            k = k || entry.name == "K";
        }
        withK = withK || k;
        withoutK = withoutK || !k;
        QVERIFY2(gap >= 3 && gap <= 35, qPrintable(QString("case %1: %2").arg(number).arg(gap)));
    }
    QVERIFY(withK && withoutK);
}

void CalcPracticeTest::pinnedCases()
{
    QFETCH(QString, result);
    QFETCH(int, number);
    QFETCH(QString, entries);
    QFETCH(QString, shown);
    const practice::SumKind& kind = kindOf(result);
    const practice::Sum sum = kind.draw(number);
    QCOMPARE(QString::fromStdString(practice::EntriesText(kind, sum)), entries);
    QCOMPARE(QString::fromStdString(sum.shown), shown);
}

QTEST_MAIN(CalcPracticeTest)
#include "tst_calc_practice.moc"
