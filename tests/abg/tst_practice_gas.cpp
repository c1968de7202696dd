// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Blood gases to practise on, with no window: each drawn gas against the Blood Gases
// window's own rules, case numbers pinned, how far a gas lies from the edges of its class, and
// the step checker's verdicts and lines.
#include "abg/acid_base.h"
#include "abg/practice_gas.h"
#include "calc/number_rules.h"
#include "gas/gas_rules.h"

#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <clocale>
#include <cmath>

using namespace tamrel;
using namespace tamrel::practice;

Q_DECLARE_METATYPE(tamrel::practice::Grade)
Q_DECLARE_METATYPE(tamrel::practice::Step)
Q_DECLARE_METATYPE(tamrel::practice::Level)

namespace {

// Whether any value lies on or next to an edge that decides its class, and whether any
// lies on one; the edges as the table gives them.
struct EdgeReading {
    bool onEdge = false;
    bool nearEdge = false;
};
EdgeReading readEdges(const Gas& gas, const std::string& classification)
{
    EdgeReading reading;
    const auto look = [&reading](double value, std::initializer_list<double> edges, double step) {
        for (const double edge : edges) {
            const double steps = std::fabs(value - edge) / step;
            reading.onEdge = reading.onEdge || steps < 0.5;
            reading.nearEdge = reading.nearEdge || steps < 1.5;
        }
    };
    look(gas.ph, {7.35, 7.45}, 0.01);
    if (!classification.empty() && gas.ph >= 7.35 && gas.ph <= 7.45)
        look(gas.ph, {7.4}, 0.01);
    look(gas.paco2, {35, 45}, 1);
    look(gas.hco3, {22, 28}, 1);
    if (classification.empty())
        look(gas.hco3, {21, 29}, 1);
    return reading;
}

const char* const kGradeNames[] = {"none", "mild", "moderate", "severe"};

} // namespace

class PracticeGasTest : public QObject {
    Q_OBJECT
private slots:
    // Under the user's locale, as the program runs: the draws must not depend on it.
    void initTestCase() { std::setlocale(LC_ALL, ""); }
    void drawnGas_data();
    void drawnGas();
    void pinnedCases_data();
    void pinnedCases();
    void stepsFromTheEdge_data();
    void stepsFromTheEdge();
    void numberForChoice_data();
    void numberForChoice();
    void stepChecker_data();
    void stepChecker();
    void wrongAnswerFeedback_data();
    void wrongAnswerFeedback();
    void hints_data();
    void hints();
    void hintsKeepTheChoiceBack();
};

void PracticeGasTest::drawnGas_data()
{
    QTest::addColumn<QString>("classification");
    QTest::addColumn<Grade>("grade");
    QTest::addColumn<bool>("nearEdge");
    for (const std::string& classification : Classes())
        for (const Grade grade : kGrades)
            for (const bool nearEdge : {false, true})
                QTest::addRow("%s, %s, %s",
                              classification.empty() ? "normal" : classification.c_str(),
                              kGradeNames[static_cast<int>(grade)],
                              nearEdge ? "near an edge" : "away from edges")
                    << QString::fromStdString(classification) << grade << nearEdge;
}

void PracticeGasTest::drawnGas()
{
    QFETCH(QString, classification);
    QFETCH(Grade, grade);
    QFETCH(bool, nearEdge);
    const Request request{classification.toStdString(), grade, nearEdge};
    for (const std::uint64_t seed : {1ULL, 48213ULL, 99999ULL, 0x123456789ULL}) {
        const std::optional<Gas> drawn = DrawGas(seed, request);
        // A compensated hypercapnia on room air leaves too little alveolar oxygen for a
        // PaO2 above 79 at least 5 below it.
        const bool possible = !(classification == "Partially-compensated Respiratory Acidosis" &&
                                grade == Grade::None);
        QCOMPARE(drawn.has_value(), possible);
        if (!drawn)
            return;
        const Gas gas = *drawn;
        const QString seen = QString("seed %1: PaO2 %2, PaCO2 %3, HCO3 %4, pH %5")
                                 .arg(seed)
                                 .arg(gas.pao2)
                                 .arg(gas.paco2)
                                 .arg(gas.hco3)
                                 .arg(QString::fromStdString(gas.phText));
        // As the Blood Gases window classifies and grades it.
        QCOMPARE(QString::fromStdString(AcidBaseText(gas.ph, gas.paco2, gas.hco3)), classification);
        QCOMPARE(OxygenationText(gas.pao2), GradeText(grade));
        // The pH is Henderson-Hasselbalch's, to two decimals, and the check passes.
        QCOMPARE(gas.phText.size(), std::size_t{4});
        QCOMPARE(ParseStrict(gas.phText), gas.ph);
        QVERIFY2(std::fabs(HendersonHasselbalchPH(gas.paco2, gas.hco3) - gas.ph) <= 0.005,
                 qPrintable(seen));
        const Consistency check = CheckConsistency(gas.ph, gas.paco2, gas.hco3);
        QVERIFY2(check.checked && check.fits, qPrintable(seen));
        // Possible on room air at sea level: at least 5 mmHg below the alveolar PO2.
        const double alveolar =
            gas::AlveolarOxygen(760, gas::kAirOxygenFraction, gas.paco2, Working()).value;
        QVERIFY2(gas.pao2 <= alveolar - 5, qPrintable(seen + QString(", PAO2 %1").arg(alveolar)));
        QCOMPARE(gas.pao2, std::round(gas.pao2));
        QCOMPARE(gas.paco2, std::round(gas.paco2));
        QCOMPARE(gas.hco3, std::round(gas.hco3));
        const EdgeReading edges = readEdges(gas, request.classification);
        if (nearEdge) {
            QVERIFY2(edges.nearEdge, qPrintable(seen));
        } else {
            QVERIFY2(!edges.onEdge, qPrintable(seen));
            for (const double gradeEdge : {39.0, 59.0, 79.0})
                QVERIFY2(gas.pao2 != gradeEdge, qPrintable(seen));
        }
    }
}

void PracticeGasTest::pinnedCases_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("gas"); // PaO2, PaCO2, HCO3, pH
    QTest::addColumn<QString>("interpretation");
    QTest::newRow("1") << 1 << "35, 73, 33, 7.28"
                       << "Partially-compensated Respiratory Acidosis with Severe Hypoxemia";
    QTest::newRow("48213") << 48213 << "77, 32, 19, 7.40"
                           << "Compensated Metabolic Acidosis with Mild Hypoxemia";
    // At the lowest pH drawn.
    QTest::newRow("41049") << 41049 << "36, 85, 18, 6.95"
                           << "Combined Respiratory and Metabolic Acidosis with Severe Hypoxemia";
    QTest::newRow("99999") << 99999 << "30, 28, 17, 7.41"
                           << "Compensated Respiratory Alkalosis with Severe Hypoxemia";
    // One case of every other class, a moderate grade among them, and case 30, whose drawn
    // grade, no hypoxaemia, its class cannot have on room air: the next grade is taken.
    QTest::newRow("2") << 2 << "45, 60, 45, 7.50"
                       << "Partially-compensated Metabolic Alkalosis with Moderate Hypoxemia";
    QTest::newRow("3") << 3 << "68, 63, 16, 7.03"
                       << "Combined Respiratory and Metabolic Acidosis with Mild Hypoxemia";
    QTest::newRow("4") << 4 << "102, 24, 13, 7.36"
                       << "Compensated Metabolic Acidosis with No Hypoxemia";
    QTest::newRow("5") << 5 << "82, 32, 32, 7.62"
                       << "Combined Respiratory and Metabolic Alkalosis with No Hypoxemia";
    QTest::newRow("6") << 6 << "68, 41, 9, 6.96"
                       << "Acute Metabolic Acidosis with Mild Hypoxemia";
    QTest::newRow("7") << 7 << "80, 53, 30, 7.38"
                       << "Compensated Respiratory Acidosis with No Hypoxemia";
    QTest::newRow("8") << 8 << "65, 30, 24, 7.53"
                       << "Acute Respiratory Alkalosis with Mild Hypoxemia";
    QTest::newRow("10") << 10 << "55, 33, 10, 7.10"
                        << "Partially-compensated Metabolic Acidosis with Moderate Hypoxemia";
    QTest::newRow("15") << 15 << "84, 49, 30, 7.41"
                        << "Compensated Metabolic Alkalosis with No Hypoxemia";
    QTest::newRow("19") << 19 << "45, 24, 20, 7.54"
                        << "Partially-compensated Respiratory Alkalosis with Moderate Hypoxemia";
    QTest::newRow("20") << 20 << "65, 37, 32, 7.56"
                        << "Acute Metabolic Alkalosis with Mild Hypoxemia";
    QTest::newRow("27") << 27 << "47, 80, 26, 7.13"
                        << "Acute Respiratory Acidosis with Moderate Hypoxemia";
    QTest::newRow("30") << 30 << "61, 61, 32, 7.34"
                        << "Partially-compensated Respiratory Acidosis with Mild Hypoxemia";
    QTest::newRow("34") << 34 << "78, 32, 21, 7.44"
                        << "Compensated Respiratory Alkalosis with Mild Hypoxemia";
    // Near an edge, a moderate grade's PaO2 is drawn from 40 to 59 mmHg.
    QTest::newRow("57") << 57 << "47, 31, 17, 7.36"
                        << "Compensated Metabolic Acidosis with Moderate Hypoxemia";
    // A normal gas, and one near an edge of the normal region.
    QTest::newRow("31") << 31 << "86, 41, 27, 7.44"
                        << "Normal Gases";
    QTest::newRow("47") << 47 << "37, 37, 23, 7.42"
                        << " Severe Hypoxemia";
}

void PracticeGasTest::pinnedCases()
{
    QFETCH(int, number);
    QFETCH(QString, gas);
    QFETCH(QString, interpretation);
    const Case drawn = CaseOf(number);
    const Gas& g = drawn.gas;
    const QString seen = QString("%1, %2, %3, %4")
                             .arg(g.pao2)
                             .arg(g.paco2)
                             .arg(g.hco3)
                             .arg(QString::fromStdString(g.phText));
    const QString shown = QString::fromStdString(
        AssembleInterpretation(AcidBaseText(g.ph, g.paco2, g.hco3), OxygenationText(g.pao2)));
    QCOMPARE(seen, gas);
    QCOMPARE(shown, interpretation);
    const Case again = CaseOf(number);
    QCOMPARE(again.gas.phText, g.phText);
    QCOMPARE(again.gas.pao2, g.pao2);
}

void PracticeGasTest::stepsFromTheEdge_data()
{
    QTest::addColumn<double>("paco2");
    QTest::addColumn<double>("hco3");
    QTest::addColumn<QString>("ph");
    QTest::addColumn<int>("steps");
    // 7.40 parts the two compensated readings; a normal gas stays normal across it, so one
    // at 7.40 is a gas away from the edges.
    QTest::newRow("normal at 7.40: HCO3 two from 22") << 40.0 << 24.0 << "7.40" << 2;
    QTest::newRow("compensated, on 7.40") << 50.0 << 30.0 << "7.40" << 0;
    QTest::newRow("compensated, two from 7.40") << 50.0 << 31.0 << "7.42" << 2;
}

void PracticeGasTest::stepsFromTheEdge()
{
    QFETCH(double, paco2);
    QFETCH(double, hco3);
    QFETCH(QString, ph);
    QFETCH(int, steps);
    const Gas gas{95, paco2, hco3, ParseStrict(ph.toStdString()), ph.toStdString()};
    QCOMPARE(StepsFromAcidBaseEdge(gas), steps);
}

void PracticeGasTest::numberForChoice_data()
{
    QTest::addColumn<QString>("classification"); // "any" for any class
    QTest::addColumn<bool>("nearEdge");
    QTest::addColumn<int>("start");
    QTest::newRow("any class") << "any" << false << 1;
    QTest::newRow("any class, near an edge") << "any" << true << 500;
    QTest::newRow("normal") << "" << false << 70000;
    QTest::newRow("wraps past the last number")
        << "Compensated Respiratory Alkalosis" << true << 99999;
    QTest::newRow("combined") << "Combined Respiratory and Metabolic Acidosis" << false << 12345;
}

void PracticeGasTest::numberForChoice()
{
    QFETCH(QString, classification);
    QFETCH(bool, nearEdge);
    QFETCH(int, start);
    const std::optional<std::string> wanted =
        classification == "any" ? std::nullopt : std::optional(classification.toStdString());
    const int number = NumberFor(wanted, nearEdge, start);
    QVERIFY(number >= 1 && number <= kLastCase);
    const Case drawn = CaseOf(number);
    QCOMPARE(drawn.request.nearEdge, nearEdge);
    if (wanted)
        QCOMPARE(AcidBaseText(drawn.gas.ph, drawn.gas.paco2, drawn.gas.hco3), *wanted);
    // The first such number from the start on: the one before it is another choice.
    if (number != start) {
        const Request before = RequestOf(number == 1 ? kLastCase : number - 1);
        QVERIFY(before.nearEdge != nearEdge || (wanted && before.classification != *wanted));
    }
}

void PracticeGasTest::stepChecker_data()
{
    QTest::addColumn<double>("pao2");
    QTest::addColumn<double>("paco2");
    QTest::addColumn<double>("hco3");
    QTest::addColumn<QString>("ph");
    QTest::addColumn<Step>("step");
    QTest::addColumn<Level>("level");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("answer"); // the right answer in words
    QTest::addColumn<QString>("line");   // one of the lines that decide the step

    const auto acute = [](const char* name) -> QTestData& {
        return QTest::newRow(name) << 55.0 << 60.0 << 26.0 << "7.26";
    };
    acute("pH right") << Step::PH << Level::Low << "" << 0.0 << true << "acidaemia"
                      << "pH 7.26 is below 7.35: acidaemia";
    acute("pH wrong") << Step::PH << Level::Normal << "" << 0.0 << false << "acidaemia"
                      << "pH 7.26 is below 7.35: acidaemia";
    acute("PaCO2 right") << Step::PaCO2 << Level::High << "" << 0.0 << true << "high"
                         << "PaCO2 60 mmHg is above 45 mmHg: high";
    acute("PaCO2 wrong") << Step::PaCO2 << Level::Low << "" << 0.0 << false << "high"
                         << "PaCO2 60 mmHg is above 45 mmHg: high";
    acute("HCO3 right") << Step::HCO3 << Level::Normal << "" << 0.0 << true << "normal"
                        << "HCO3 26 is within 22 to 28: normal";
    acute("HCO3 wrong") << Step::HCO3 << Level::High << "" << 0.0 << false << "normal"
                        << "HCO3 26 is within 22 to 28: normal";
    acute("class right") << Step::Classification << Level::Normal << "Acute Respiratory Acidosis"
                         << 0.0 << true << "Acute Respiratory Acidosis"
                         << "The table's name for acidaemia with a high PaCO2 and a normal HCO3: "
                            "Acute Respiratory Acidosis";
    acute("class wrong: taken as compensated")
        << Step::Classification << Level::Normal << "Partially-compensated Respiratory Acidosis"
        << 0.0 << false << "Acute Respiratory Acidosis"
        << "The table's name for acidaemia with a high PaCO2 and a normal HCO3: Acute "
           "Respiratory Acidosis";
    const QString acuteRule = "Acute expected HCO3 = 24 + 1 × (60 − 40) ÷ 10 = 24 + 1 × 20 ÷ 10 = "
                              "24 + 20 ÷ 10 = 24 + 2 = 26";
    const QString acuteWords = "expected 26 (acute) or 31 (chronic), and the value lies within "
                               "the range";
    acute("acute rule's value") << Step::Compensation << Level::Normal << "" << 26.0 << true
                                << acuteWords << acuteRule;
    acute("chronic rule's value") << Step::Compensation << Level::Normal << "" << 31.0 << true
                                  << acuteWords << acuteRule;
    acute("half a unit off") << Step::Compensation << Level::Normal << "" << 26.5 << true
                             << acuteWords << acuteRule;
    acute("more than half a unit off")
        << Step::Compensation << Level::Normal << "" << 26.6 << false << acuteWords << acuteRule;
    acute("right value, wrong place")
        << Step::Compensation << Level::High << "" << 26.0 << false << acuteWords
        << "HCO3 26 is within the acute 24 to 28: near what the "
           "acute rule expects";
    acute("grade right")
        << Step::Oxygenation << Level::Normal << " Moderate Hypoxemia" << 0.0 << true
        << "Moderate Hypoxemia"
        << "PaO2 55 mmHg is above 39 mmHg and not above 59 mmHg: Moderate Hypoxemia";
    acute("grade wrong")
        << Step::Oxygenation << Level::Normal << " Mild Hypoxemia" << 0.0 << false
        << "Moderate Hypoxemia"
        << "PaO2 55 mmHg is above 39 mmHg and not above 59 mmHg: Moderate Hypoxemia";

    // Winter's formula gives 30.5: a hand rounding either way is within half a unit.
    const auto metabolic = [](const char* name) -> QTestData& {
        return QTest::newRow(name) << 90.0 << 30.0 << 15.0 << "7.32";
    };
    const QString winters = "Expected PaCO2 = 1.5 × 15 + 8 = 22.5 + 8 = 30.5 mmHg";
    const QString wintersWords = "expected 30.5, and the value lies within the range";
    metabolic("Winter's value") << Step::Compensation << Level::Normal << "" << 30.5 << true
                                << wintersWords << winters;
    metabolic("Winter's rounded up")
        << Step::Compensation << Level::Normal << "" << 31.0 << true << wintersWords << winters;
    metabolic("Winter's rounded down")
        << Step::Compensation << Level::Normal << "" << 30.0 << true << wintersWords << winters;
    metabolic("Winter's without its intercept")
        << Step::Compensation << Level::Normal << "" << 22.5 << false << wintersWords << winters;
    metabolic("below, where it is within")
        << Step::Compensation << Level::Low << "" << 30.5 << false << wintersWords
        << "PaCO2 30 mmHg is within 28.5 to 32.5 mmHg: the respiratory compensation the rule "
           "expects";
    metabolic("HCO3 low") << Step::HCO3 << Level::Low << "" << 0.0 << true << "low"
                          << "HCO3 15 is below 22: low";

    // With pH and PaCO2 normal the table finds no disorder: no compensation to work.
    const auto normal = [](const char* name) -> QTestData& {
        return QTest::newRow(name) << 95.0 << 40.0 << 24.0 << "7.40";
    };
    normal("normal class") << Step::Classification << Level::Normal << "" << 0.0 << true
                           << "no acid-base disorder (Normal Gases)"
                           << "HCO3 24 is above 21 and below 29: with pH and PaCO2 both normal "
                              "the table finds no acid-base disorder";
    normal("a class for a normal gas")
        << Step::Classification << Level::Normal << "Compensated Respiratory Acidosis" << 0.0
        << false << "no acid-base disorder (Normal Gases)"
        << "PaCO2 40 mmHg is within 35 to 45 mmHg: normal";
    normal("no rule to compensate by")
        << Step::Compensation << Level::Normal << "" << 24.0 << false << ", and the value lies "
        << "No compensation rule applies: the table finds no acid-base disorder";
}

void PracticeGasTest::stepChecker()
{
    QFETCH(double, pao2);
    QFETCH(double, paco2);
    QFETCH(double, hco3);
    QFETCH(QString, ph);
    QFETCH(Step, step);
    QFETCH(Level, level);
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(bool, right);
    QFETCH(QString, answer);
    QFETCH(QString, line);
    const Gas gas{pao2, paco2, hco3, ParseStrict(ph.toStdString()), ph.toStdString()};
    const Verdict verdict = Check(gas, step, {level, text.toStdString(), value});
    QCOMPARE(verdict.right, right);
    QVERIFY2(QString::fromStdString(verdict.answer).contains(answer), verdict.answer.c_str());
    QStringList lines;
    for (const std::string& shown : verdict.lines)
        lines << QString::fromStdString(shown);
    QVERIFY2(lines.contains(line), qPrintable(lines.join('\n')));
}

void PracticeGasTest::wrongAnswerFeedback_data()
{
    QTest::addColumn<double>("pao2");
    QTest::addColumn<double>("paco2");
    QTest::addColumn<double>("hco3");
    QTest::addColumn<QString>("ph");
    QTest::addColumn<Step>("step");
    QTest::addColumn<Level>("level");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("said");   // the first line: what the answer would need
    QTest::addColumn<QString>("rule");   // a line that points to the rule
    QTest::addColumn<QString>("unsaid"); // what must not be said: the right answer
    QTest::newRow("pH") << 77.0 << 32.0 << 19.0 << "7.40" << Step::PH << Level::Low << "" << 0.0
                        << "Acidaemia needs a pH below 7.35; this pH is 7.40"
                        << "The step goes by the pH's band"
                        << "Normal";
    QTest::newRow("HCO3") << 77.0 << 40.0 << 24.0 << "7.40" << Step::HCO3 << Level::Low << "" << 0.0
                          << "Low needs an HCO3 below 22; this HCO3 is 24"
                          << "The step goes by the HCO3's band: 22 to 28"
                          << "normal";
    QTest::newRow("partially compensated with a normal HCO3")
        << 77.0 << 60.0 << 26.0 << "7.26" << Step::Classification << Level::Normal
        << "Partially-compensated Respiratory Acidosis" << 0.0
        << "Partially-compensated Respiratory Acidosis needs an HCO3 above 28 (this HCO3 is 26)"
        << "The table reads the pH's band first"
        << "Acute";
    QTest::newRow("a normal gas for a compensated one")
        << 77.0 << 32.0 << 19.0 << "7.40" << Step::Classification << Level::Normal << "" << 0.0
        << "A normal gas needs a PaCO2 from 35 to 45 mmHg (this PaCO2 is 32 mmHg) and an HCO3 "
           "above 21 and below 29 (this HCO3 is 19)"
        << "The table reads the pH's band first"
        << "Compensated Metabolic Acidosis";
    QTest::newRow("grade") << 55.0 << 40.0 << 24.0 << "7.40" << Step::Oxygenation << Level::Normal
                           << " Mild Hypoxemia" << 0.0
                           << "Mild Hypoxemia needs a PaO2 above 59 and not above 79 mmHg; this "
                              "PaO2 is 55 mmHg"
                           << "The grade goes by the PaO2 alone"
                           << "Moderate";
    QTest::newRow("compensation: the value")
        << 90.0 << 30.0 << 15.0 << "7.32" << Step::Compensation << Level::Normal << "" << 22.5
        << "The expected PaCO2 22.5 is not what the rule gives, within 0.5"
        << "Expected PaCO2 = 1.5 × 15 + 8"
        << "30.5";
    QTest::newRow("compensation: the place")
        << 90.0 << 30.0 << 15.0 << "7.32" << Step::Compensation << Level::Low << "" << 30.5
        << "The expected value is right; where the measured PaCO2 of 30 lies is not: Below the "
           "range needs it below the range that the rule expects, the expected value with its "
           "margin either side"
        << "The expected value is right"
        << "Within";
    QTest::newRow("compensation: either rule")
        << 55.0 << 60.0 << 26.0 << "7.26" << Step::Compensation << Level::Normal << "" << 20.0
        << "The expected HCO3 20 is not what the rule gives: either the acute or the chronic "
           "rule's value is taken, within 0.5"
        << "Acute expected HCO3 = 24 + 1 × (60 − 40) ÷ 10"
        << "31";
}

// A wrong answer hears what it would need against this gas's own numbers, and the rule
// that decides the step, but not the right answer.
void PracticeGasTest::wrongAnswerFeedback()
{
    QFETCH(double, pao2);
    QFETCH(double, paco2);
    QFETCH(double, hco3);
    QFETCH(QString, ph);
    QFETCH(Step, step);
    QFETCH(Level, level);
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(QString, said);
    QFETCH(QString, rule);
    QFETCH(QString, unsaid);
    const Gas gas{pao2, paco2, hco3, ParseStrict(ph.toStdString()), ph.toStdString()};
    const Verdict verdict = Check(gas, step, {level, text.toStdString(), value});
    QVERIFY(!verdict.right);
    QStringList lines;
    for (const std::string& line : verdict.feedback)
        lines << QString::fromStdString(line);
    QVERIFY2(!lines.isEmpty(), "no feedback");
    QCOMPARE(lines.first(), said);
    QVERIFY2(std::any_of(lines.begin(), lines.end(),
                         [&](const QString& line) { return line.startsWith(rule); }),
             qPrintable(lines.join('\n')));
    QVERIFY2(!lines.first().contains(unsaid), qPrintable(lines.first()));
    // The value the rule gives stays back, in every line.
    if (step == Step::Compensation)
        QVERIFY2(!lines.join('\n').contains(unsaid), qPrintable(lines.join('\n')));
}

void PracticeGasTest::hints_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<Step>("step");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QString>("secondEnds"); // the second hint's last line
    // Case 48213: PaO2 77, PaCO2 32, HCO3 19, pH 7.40.
    QTest::newRow("pH") << 48213 << Step::PH
                        << QStringList{"The rule: pH 7.40 set against the band from 7.35 to "
                                       "7.45, both edges included"}
                        << "pH 7.40 is within 7.35 to 7.45";
    QTest::newRow("PaCO2") << 48213 << Step::PaCO2
                           << QStringList{"The rule: PaCO2 32 mmHg set against the band from 35 "
                                          "to 45 mmHg, both edges included"}
                           << "PaCO2 32 mmHg is below 35 mmHg";
    QTest::newRow("class at pH 7.40")
        << 48213 << Step::Classification
        << QStringList{"The rule: the table reads pH 7.40 against 7.35 to 7.45, PaCO2 32 mmHg "
                       "against 35 to 45 mmHg and HCO3 19 against 22 to 28, and names what the "
                       "three bands make together",
                       "With pH and PaCO2 both normal, an HCO3 above 21 and below 29 makes a gas "
                       "with no disorder"}
        << "At pH 7.40 the table takes the commoner reading";
    QTest::newRow("Winter's formula")
        << 48213 << Step::Compensation
        << QStringList{"Expected PaCO2 = 1.5 × HCO3 + 8 ± 2 mmHg", "Expected PaCO2 = 1.5 × 19 + 8",
                       "The rule then sets the measured PaCO2 32 mmHg against the expected "
                       "value, with the margin either side"}
        << "PaCO2 32 mmHg is below 34.5 mmHg";
    QTest::newRow("grade") << 48213 << Step::Oxygenation
                           << QStringList{"The rule: PaO2 77 mmHg set against the grades' edges, "
                                          "above 79, above 59 and above 39 mmHg; the grade reads "
                                          "the PaO2 alone"}
                           << "PaO2 77 mmHg is above 59 mmHg and not above 79 mmHg";
    // Case 1: PaCO2 73, HCO3 33, pH 7.28, a partially compensated respiratory acidosis.
    QTest::newRow("class, acidaemia") << 1 << Step::Classification
                                      << QStringList{"The rule: the table reads pH 7.28 against "
                                                     "7.35 to 7.45, PaCO2 73 mmHg against 35 to "
                                                     "45 mmHg and HCO3 33 against 22 to 28, and "
                                                     "names what the three bands make together"}
                                      << "The table's name for acidaemia with a high PaCO2 and a "
                                         "high HCO3";
    QTest::newRow("either rule") << 1 << Step::Compensation
                                 << QStringList{"Expected HCO3 = 24 + rise × (PaCO2 − 40) ÷ 10 ± 2",
                                                "Acute expected HCO3 = 24 + 1 × (73 − 40) ÷ 10",
                                                "Chronic expected HCO3 = 24 + 3.5 × (73 − 40) ÷ 10",
                                                "The rule then sets the measured HCO3 33 against "
                                                "the acute and the chronic expected values, with "
                                                "the margin either side"}
                                 << "HCO3 33 lies between the acute and the chronic ranges";
}

// The first hint is the rule with the gas's numbers, the second the working short of its
// conclusion.
void PracticeGasTest::hints()
{
    QFETCH(int, number);
    QFETCH(Step, step);
    QFETCH(QStringList, first);
    QFETCH(QString, secondEnds);
    const Gas gas = CaseOf(number).gas;
    QStringList rule;
    for (const std::string& line : RuleHint(gas, step))
        rule << QString::fromStdString(line);
    QCOMPARE(rule.mid(0, first.size()), first);
    const std::vector<std::string> working = WorkingBeforeAnswer(gas, step);
    QVERIFY(!working.empty());
    QCOMPARE(QString::fromStdString(working.back()), secondEnds);
}

// Neither hint names the right choice, for every step of gases of every class; the first keeps
// back the value the compensation rule gives as well.
void PracticeGasTest::hintsKeepTheChoiceBack()
{
    const auto names = [](const QStringList& lines, const QString& choice) {
        return lines.join('\n').contains(
            QRegularExpression("\\b" + QRegularExpression::escape(choice) + "\\b",
                               QRegularExpression::CaseInsensitiveOption));
    };
    // Five cases of every class, on a band's edge and off it.
    std::vector<int> numbers;
    for (const std::string& classification : Classes())
        for (const bool nearEdge : {false, true})
            for (int i = 0, number = 1; i < 5; ++i, ++number)
                numbers.push_back(number = NumberFor(classification, nearEdge, number));
    for (const int number : numbers) {
        const Gas gas = CaseOf(number).gas;
        for (const Step step : kSteps) {
            if (step == Step::Compensation && !HasCompensationStep(gas))
                continue;
            const QString answer = QString::fromStdString(Check(gas, step, {}).answer);
            // The answer as the list offers it: the place alone at the compensation step.
            const QString choice =
                step == Step::Compensation ? answer.section(" lies ", 1) : answer;
            QStringList first, second;
            for (const std::string& line : RuleHint(gas, step))
                first << QString::fromStdString(line);
            for (const std::string& line : WorkingBeforeAnswer(gas, step))
                second << QString::fromStdString(line);
            const QString where =
                QString("case %1, %2: %3").arg(number).arg(StepName(step), answer);
            QVERIFY2(!first.isEmpty() && !second.isEmpty(), qPrintable(where));
            QVERIFY2(!names(first, choice), qPrintable(where + "\n" + first.join('\n')));
            QVERIFY2(!names(second, choice), qPrintable(where + "\n" + second.join('\n')));
            // A normal gas's answer is the table's words for it, kept back as well.
            if (step == Step::Classification && AcidBaseText(gas.ph, gas.paco2, gas.hco3).empty())
                QVERIFY2(!names(first, "no acid-base disorder") &&
                             !names(second, "no acid-base disorder"),
                         qPrintable(where));
            if (step == Step::Compensation)
                for (const double expected : ExpectedValues(gas))
                    QVERIFY2(!first.join('\n').contains(QRegularExpression(
                                 QString("= %1( |$)")
                                     .arg(QString::fromStdString(NumberText(expected))))),
                             qPrintable(where + "\n" + first.join('\n')));
        }
    }
}

QTEST_APPLESS_MAIN(PracticeGasTest)
#include "tst_practice_gas.moc"
