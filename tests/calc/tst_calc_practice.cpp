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
#include "calc/practice_record.h"
#include "gas/gas_practice.h"
#include "support/driver.h"
#include "support/practice_kinds.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <optional>

using namespace tamrel;
using practice::Mark;
using tamrel::LineKind;
using tamrel::WorkingLine;
using tamrel::testing::allSums;
using tamrel::testing::sumKind;

namespace {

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
    void handAnswers_data();
    void handAnswers();
    void randomHandArithmetic();
    void slips_data();
    void slips();
    void wrongAnswerNamesNoSlip_data();
    void wrongAnswerNamesNoSlip();
    void noReserveSlipAtTheReserveItself();
    void hintsKeepTheAnswerBack();
    void askedFor_data();
    void askedFor();
    void roundedText_data();
    void roundedText();
    void caseNumbers_data();
    void caseNumbers();
    void schoolbookHalf_data();
    void schoolbookHalf();
    void entriesWithinRangesAndFields_data() { addEveryResult(); }
    void entriesWithinRangesAndFields();
    void gradientCasesArePossible();
    void anionGapsAreRealistic();
    void pinnedCases_data();
    void pinnedCases();
    void recordTotals_data();
    void recordTotals();
    void recordAsCsvKeepsEachAnswerWhole();
};

// Whether the text writes the number as a number of its own: "9.4" is in "= 9.4 hours", not
// in "19.45" nor in "to 1 decimal" for 1.
bool writes(const std::string& text, const std::string& number)
{
    const QRegularExpression alone("(?<![0-9.])" +
                                   QRegularExpression::escape(QString::fromStdString(number)) +
                                   "(?![0-9]|\\.[0-9]| decimal)");
    return alone.match(QString::fromStdString(text)).hasMatch();
}

bool writesAny(const std::vector<std::string>& lines, const std::string& number)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return writes(line, number); });
}

// The entries' own values, which a hint may repeat even where one is the answer.
bool isEntry(const practice::Sum& sum, const std::string& number)
{
    return std::any_of(sum.entries.begin(), sum.entries.end(),
                       [&](const practice::Entry& entry) { return entry.text == number; });
}

void CalcPracticeTest::answers()
{
    QFETCH(QString, result);
    const practice::SumKind& kind = sumKind(result);
    for (const int number : {1, 4242, practice::kLastCase}) {
        const practice::Sum sum = kind.draw(number);
        const std::string shown = sum.shown;
        // The window's value, typed as it shows it or with a trailing zero.
        QCOMPARE(practice::CheckSum(sum, shown).mark, Mark::Right);
        if (shown.find('.') != std::string::npos)
            QCOMPARE(practice::CheckSum(sum, shown + "0").mark, Mark::Right);
        // One unit off the last digit shown is wrong, and what is said of it never gives the
        // answer away.
        const std::string off = NumberText(ParseStrict(shown) + lastUnit(shown));
        const practice::SumVerdict wrong = practice::CheckSum(sum, off);
        QVERIFY(wrong.mark == Mark::Wrong || wrong.mark == Mark::Slip);
        QVERIFY(!writesAny(wrong.lines, shown));
        QCOMPARE(practice::CheckSum(sum, "about 5").mark, Mark::NotANumber);
    }
}

void CalcPracticeTest::handAnswers_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The field shows the computer's 8.09999999999999 for 187.1 − 179.
    QTest::newRow("A-a 15227") << "A-a Gradient" << 15227 << "8.1"
                               << "8.09999999999999";
    QTest::newRow("A-a 36") << "A-a Gradient" << 36 << "7.6"
                            << "7.60000000000002";
    QTest::newRow("A-a 106") << "A-a Gradient" << 106 << "5.4"
                             << "5.39999999999998";
    // 579.05 to even is 579; the computer holds 579.05000000000007 and rounds up.
    QTest::newRow("PAO2 67856") << "PAO2" << 67856 << "579"
                                << "579.1";
    QTest::newRow("PAO2 59") << "PAO2" << 59 << "167.6"
                             << "167.5";
    QTest::newRow("PAO2 482") << "PAO2" << 482 << "326"
                              << "326.1";
    // 10 ÷ 1.06666666666667 is 9.37499999999997 by hand, 9.375 in binary.
    QTest::newRow("resistance 65870") << "Airway Resistance" << 65870 << "9.37"
                                      << "9.38";
    QTest::newRow("resistance 252") << "Airway Resistance" << 252 << "1.87"
                                    << "1.88";
    QTest::newRow("New VE 1134") << "New VE" << 1134 << "9.1"
                                 << "9.2";
    QTest::newRow("C(a-v)O2 577") << "C(a-v)O2" << 577 << "9.2"
                                  << "9.1";
    QTest::newRow("C(a-v)O2 4804") << "C(a-v)O2" << 4804 << "8.2"
                                   << "8.1";
    QTest::newRow("%Shunt 87089") << "%Shunt" << 87089 << "6.2"
                                  << "6.3";
}

// A hand answer the window shows otherwise is right, with the one line that says why.
void CalcPracticeTest::handAnswers()
{
    QFETCH(QString, result);
    QFETCH(int, number);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    const practice::Sum sum = sumKind(result).draw(number);
    QCOMPARE(QString::fromStdString(sum.shown), shown);
    const practice::SumVerdict verdict = practice::CheckSum(sum, typed.toStdString());
    QVERIFY(verdict.mark == Mark::Hand || verdict.mark == Mark::Schoolbook);
    QVERIFY(!verdict.lines.empty());
    const QString why = QString::fromStdString(verdict.lines.back());
    QVERIFY2(why.startsWith("The field shows " + shown) || why.contains("exactly halfway"),
             qPrintable(why));
}

// The learner's value is the last "=" line of the working, as the learner writes it on
// paper; rounded by hand to the window's decimals, halves to even or away from zero.
QString roundedByHand(const QString& exact, int decimals, bool halfUp)
{
    const bool negative = exact.startsWith('-');
    QString digits = negative ? exact.mid(1) : exact;
    if (!digits.contains('.'))
        digits += '.';
    QString whole = digits.section('.', 0, 0);
    QString fraction = digits.section('.', 1);
    if (fraction.size() <= decimals)
        return exact;
    const QChar next = fraction[decimals];
    const bool exactHalf =
        next == '5' && fraction.mid(decimals + 1).count('0') == fraction.size() - decimals - 1;
    QString kept = whole + fraction.left(decimals);
    const bool odd = (kept.back().digitValue() % 2) == 1;
    const bool up = next > '5' || (next == '5' && (!exactHalf || halfUp || odd));
    qlonglong value = kept.toLongLong() + (up ? 1 : 0);
    double scaled = value;
    for (int i = 0; i < decimals; ++i)
        scaled /= 10;
    return QString::number(negative ? -scaled : scaled, 'f', decimals);
}

void CalcPracticeTest::randomHandArithmetic()
{
    const std::vector<practice::SumKind> kinds = allSums();
    QRandomGenerator draws(tamrel::testing::seedFrom("TAMREL_HAND_SEED"));
    for (int i = 0; i < 3000; ++i) {
        const practice::SumKind& kind = kinds[draws.bounded(int(kinds.size()))];
        const int number = draws.bounded(1, practice::kLastCase + 1);
        const practice::Sum sum = kind.draw(number);
        std::string last;
        for (const WorkingLine& line : sum.working.lines())
            if (line.kind == LineKind::Step)
                last = line.text;
        // "= 9.37499999999997 cwp/l/s"
        const QString exact = QString::fromStdString(last).section(' ', 1, 1);
        QStringList typed{exact};
        if (sum.decimals != practice::kUnrounded)
            typed = {roundedByHand(exact, sum.decimals, false),
                     roundedByHand(exact, sum.decimals, true)};
        for (const QString& answer : typed) {
            const Mark mark = practice::CheckSum(sum, answer.toStdString()).mark;
            QVERIFY2(mark == Mark::Right || mark == Mark::Hand || mark == Mark::Schoolbook,
                     qPrintable(QString("%1 case %2: %3 for %4")
                                    .arg(kind.result)
                                    .arg(number)
                                    .arg(answer, QString::fromStdString(sum.shown))));
        }
    }
}

void CalcPracticeTest::slips_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("typed"); // the value the slip gives, worked by hand
    QTest::addColumn<QString>("named"); // what the feedback calls the slip
    // E-Tank, 1380 psi, 11 L/min: 0.28 × 1380 ÷ 660 = 0.585…, shown 0.6.
    QTest::newRow("Hours: minutes") << "Hours" << 48213 << "35.1"
                                    << "the minutes, not the hours";
    QTest::newRow("Hours: the other cylinder") << "Hours" << 48213 << "6.6"
                                               << "H-Tank's factor";
    QTest::newRow("Hours: 200 psi kept") << "Hours" << 48213 << "0.5"
                                         << "with 200 psi kept back";
    QTest::newRow("Hours: 500 psi kept") << "Hours" << 48213 << "0.4"
                                         << "with 500 psi kept back";
    QTest::newRow("Hours: unrounded") << "Hours" << 48213 << "0.585"
                                      << "before its rounding";
    QTest::newRow("Hours: a whole number") << "Hours" << 48213 << "1"
                                           << "rounded to a whole number";
    // 26 % mask at 7 L/min: 7 + 7 × 14.8 = 110.6.
    QTest::newRow("Total Flow: the air alone") << "Total Flow" << 48213 << "103.6"
                                               << "the air drawn in alone";
    QTest::newRow("Total Flow: rounded") << "Total Flow" << 48213 << "111"
                                         << "shows it unrounded";
    // (7 + 0.209 × 18) ÷ 25 = 0.43048.
    QTest::newRow("FiO2: per cent") << "FiO2" << 48213 << "43"
                                    << "as a per cent";
    QTest::newRow("FiO2: unrounded") << "FiO2" << 48213 << "0.4305"
                                     << "before its rounding";
    // PB 761, FiO2 0.57, PaCO2 55: 714 × 0.57 − 55 × 1.1075 = 346.0675, shown 346.1.
    QTest::newRow("PAO2: simplified") << "PAO2" << 48213 << "338.2"
                                      << "simplified alveolar equation";
    QTest::newRow("PAO2: FiO2 as per cent") << "PAO2" << 48213 << "41413"
                                            << "FiO2 typed as a per cent";
    QTest::newRow("PAO2: no water vapour") << "PAO2" << 48213 << "372.9"
                                           << "water vapour left out";
    QTest::newRow("PAO2: two decimals") << "PAO2" << 48213 << "346.07"
                                        << "before its rounding";
    QTest::newRow("PAO2: whole") << "PAO2" << 48213 << "346"
                                 << "rounded to a whole number";
    // PB 763, FiO2 0.29, PaCO2 26, PAO2 177, PaO2 117: gradient 60.
    QTest::newRow("A-a: simplified") << "A-a Gradient" << 48213 << "58.1"
                                     << "simplified alveolar equation";
    QTest::newRow("A-a: FiO2 as per cent") << "A-a Gradient" << 48213 << "20803"
                                           << "FiO2 typed as a per cent";
    QTest::newRow("A-a: no water vapour") << "A-a Gradient" << 48213 << "73.7"
                                          << "water vapour left out";
    QTest::newRow("A-a: the wrong way round") << "A-a Gradient" << 48213 << "-60"
                                              << "wrong way round";
    // PAO2 187.1, PaO2 179: 8.1, which the field shows unrounded.
    QTest::newRow("A-a: whole") << "A-a Gradient" << 15227 << "8"
                                << "rounded to a whole number: the window shows it unrounded";
    // VT 411, PIP 40, PEEP 2, pause 38, factor 2.1: 331.2 ÷ 36 = 9.2.
    QTest::newRow("Static: the peak") << "Static Compliance" << 48213 << "8.7"
                                      << "peak in place of the pause";
    QTest::newRow("Static: PEEP kept") << "Static Compliance" << 48213 << "8.6"
                                       << "PEEP not taken off";
    QTest::newRow("Static: no tubing") << "Static Compliance" << 48213 << "11.4"
                                       << "tubing correction left out";
    QTest::newRow("Static: whole") << "Static Compliance" << 48213 << "9"
                                   << "rounded to a whole number";
    // VT 729, PIP 21, PEEP 2, pause 16, factor 2.3: 685.3 ÷ 19 = 36.07.
    QTest::newRow("Dynamic: the pause") << "Dynamic Compliance" << 48213 << "49"
                                        << "pause pressure in place of the peak";
    QTest::newRow("Dynamic: PEEP kept") << "Dynamic Compliance" << 48213 << "32.4"
                                        << "PEEP not taken off";
    QTest::newRow("Dynamic: no tubing") << "Dynamic Compliance" << 48213 << "38.4"
                                        << "tubing correction left out";
    QTest::newRow("Dynamic: two decimals") << "Dynamic Compliance" << 48213 << "36.07"
                                           << "before its rounding";
    // PIP 33, pause 21, flow 58: 12 ÷ (58 ÷ 60) = 12.41.
    QTest::newRow("Resistance: flow per minute") << "Airway Resistance" << 48213 << "0.21"
                                                 << "not turned into litres per second";
    QTest::newRow("Resistance: PEEP for the pause") << "Airway Resistance" << 48213 << "28.97"
                                                    << "PEEP in place of the pause";
    QTest::newRow("Resistance: one decimal") << "Airway Resistance" << 48213 << "12.4"
                                             << "rounded to 1 decimal";
    QTest::newRow("Conductance: two decimals") << "Airway Conductance" << 48213 << "0.51"
                                               << "rounded to 2 decimals";
    // 13.4 × 36 ÷ 47 = 10.26.
    QTest::newRow("New VE: upside down") << "New VE" << 48213 << "17.5"
                                         << "ratio the wrong way up";
    QTest::newRow("New VE: cut off") << "New VE" << 48213 << "10.2"
                                     << "cut off after 1 decimal";
    // Hb 16.9, SaO2 1, PaO2 147: 22.646 + 0.441 = 23.087.
    QTest::newRow("CaO2: SaO2 as per cent") << "CaO2" << 48213 << "2265"
                                            << "SaO2 as a per cent";
    QTest::newRow("CaO2: no dissolved") << "CaO2" << 48213 << "22.6"
                                        << "dissolved oxygen left out";
    QTest::newRow("CaO2: 1.39") << "CaO2" << 48213 << "23.9"
                                << "1.39 in place of 1.34: this window takes 1.34 mL O2 per g of "
                                   "haemoglobin; 1.39 is what a gram would bind if all of it "
                                   "were active (Dijkhuizen and others, 1977)";
    QTest::newRow("CaO2: two decimals") << "CaO2" << 48213 << "23.09"
                                        << "before its rounding";
    // CaO2 17, Hb 12.5, SvO2 0.68, PvO2 27: 17 − 11.471 = 5.529.
    QTest::newRow("C(a-v)O2: SvO2 as per cent") << "C(a-v)O2" << 48213 << "-1122.1"
                                                << "SvO2 as a per cent";
    QTest::newRow("C(a-v)O2: no dissolved") << "C(a-v)O2" << 48213 << "5.6"
                                            << "dissolved oxygen left out";
    QTest::newRow("C(a-v)O2: 1.39") << "C(a-v)O2" << 48213 << "5.1"
                                    << "1.39 in place of 1.34";
    QTest::newRow("C(a-v)O2: swapped") << "C(a-v)O2" << 48213 << "-5.5"
                                       << "contents swapped";
    QTest::newRow("C(a-v)O2: whole") << "C(a-v)O2" << 48213 << "6"
                                     << "rounded to a whole number";
    // 100 × (22.338 − 20.5) ÷ (22.338 − 12.29148) = 18.29.
    QTest::newRow("%Shunt: swapped") << "%Shunt" << 48213 << "546.6"
                                     << "contents swapped";
    QTest::newRow("%Shunt: cut off") << "%Shunt" << 48213 << "18.2"
                                     << "cut off after 1 decimal";
}

// Each slip, by the same rule with the slip made, is named, and the answer is kept back.
void CalcPracticeTest::slips()
{
    QFETCH(QString, result);
    QFETCH(int, number);
    QFETCH(QString, typed);
    QFETCH(QString, named);
    const practice::Sum sum = sumKind(result).draw(number);
    const practice::SumVerdict verdict = practice::CheckSum(sum, typed.toStdString());
    QCOMPARE(verdict.mark, Mark::Slip);
    const QString said = QString::fromStdString(verdict.lines[0]);
    // One line, or two where it names a source: that source in full.
    const sources::Source* cited = nullptr;
    for (const sources::Source* source : sources::kAll)
        if (said.endsWith(QString("(%1)").arg(source->shortName)))
            cited = source;
    QCOMPARE(verdict.lines.size(), cited ? 2U : 1U);
    if (cited)
        QCOMPARE(QString::fromStdString(verdict.lines[1]), QString(cited->citation));
    QVERIFY2(said.startsWith(typed + " is ") && said.contains(named), qPrintable(said));
    // Past the learner's own value, which it repeats.
    QVERIFY2(!writes(said.mid(typed.size()).toStdString(), sum.shown), qPrintable(said));
}

void CalcPracticeTest::wrongAnswerNamesNoSlip_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("typed");
    // PAO2 346.0675, shown 346.1; Hours 0.585…, shown 0.6: more decimals than the window
    // shows, but not its value before the rounding.
    QTest::newRow("PAO2, two decimals, wrong") << "PAO2" << 48213 << "346.99";
    QTest::newRow("Hours, three decimals, wrong") << "Hours" << 48213 << "0.999";
    QTest::newRow("PAO2, far off") << "PAO2" << 48213 << "12";
}

// An answer that is simply wrong is told so, with no slip named for it.
void CalcPracticeTest::wrongAnswerNamesNoSlip()
{
    QFETCH(QString, result);
    QFETCH(int, number);
    QFETCH(QString, typed);
    const practice::Sum sum = sumKind(result).draw(number);
    const practice::SumVerdict verdict = practice::CheckSum(sum, typed.toStdString());
    QCOMPARE(verdict.mark, Mark::Wrong);
}

// A tank at 500 psi with 500 psi kept back has nothing to give: a 0 is no slip of keeping
// that back, where 200 psi kept back still is one. H-Tank, 500 psi, 3 L/min: 8.7 hours.
void CalcPracticeTest::noReserveSlipAtTheReserveItself()
{
    const practice::Sum sum = sumKind("Hours").draw(20063);
    QCOMPARE(QString::fromStdString(practice::EntriesText(sumKind("Hours"), sum)),
             "Size H-Tank, PSI 500, Flow 3");
    QCOMPARE(practice::CheckSum(sum, "0").mark, Mark::Wrong);
    // 3.14 × 300 ÷ (3 × 60) = 5.23…
    const practice::SumVerdict kept = practice::CheckSum(sum, "5.2");
    QCOMPARE(kept.mark, Mark::Slip);
    QVERIFY2(QString::fromStdString(kept.lines[0]).contains("with 200 psi kept back"),
             kept.lines[0].c_str());
}

// The two hints fill in the entries but keep the answer back, the second going further.
void CalcPracticeTest::hintsKeepTheAnswerBack()
{
    for (const practice::SumKind& kind : allSums()) {
        for (int number = 1; number <= 400; ++number) {
            const practice::Sum sum = kind.draw(number);
            const std::vector<std::string> first = practice::FormulaHint(sum);
            const std::vector<std::string> second = practice::WorkingBeforeAnswer(sum);
            QVERIFY(!first.empty() && second.size() >= first.size() - 1);
            const QString where = QString("%1 case %2").arg(kind.result).arg(number);
            if (!isEntry(sum, sum.shown)) {
                QVERIFY2(!writesAny(first, sum.shown), qPrintable(where));
                QVERIFY2(!writesAny(second, sum.shown), qPrintable(where));
            }
            const std::string exact = sum.working.learnerValue()->text();
            if (!isEntry(sum, exact))
                QVERIFY2(!writesAny(second, exact), qPrintable(where));
            // The second is the arithmetic alone: none of the working's notes come with it.
            for (const WorkingLine& line : sum.working.lines())
                if (line.kind == LineKind::Note || line.kind == LineKind::NoteSum)
                    QVERIFY2(std::find(second.begin(), second.end(), line.text) == second.end(),
                             qPrintable(where + ": " + QString::fromStdString(line.text)));
        }
    }
    // The first is the formula with the entries in it: PB 761, FiO2 0.57, PaCO2 55.
    const practice::Sum pao2 = sumKind("PAO2").draw(48213);
    QCOMPARE(
        practice::FormulaHint(pao2),
        (std::vector<std::string>{"PAO2 = (PB − 47) × FiO2 − PaCO2 × (FiO2 + (1 − FiO2) ÷ 0.8)",
                                  "= (761 − 47) × 0.57 − 55 × (0.57 + (1 − 0.57) ÷ 0.8)"}));
    QCOMPARE(practice::WorkingBeforeAnswer(pao2).back(), "= 406.98 − 60.9125");
}

void CalcPracticeTest::askedFor_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("asked");
    QTest::newRow("Hours") << "Hours"
                           << "in hours, to 1 decimal, as the window shows it";
    QTest::newRow("FiO2") << "FiO2"
                          << "as a fraction of 1, to 2 decimals, as the window shows it";
    QTest::newRow("New VE")
        << "New VE"
        << "in the unit of the current VE, to 1 decimal, as the window shows it";
    QTest::newRow("A-a") << "A-a Gradient"
                         << "in mmHg, unrounded, as the window shows it";
    QTest::newRow("Conductance") << "Airway Conductance"
                                 << "in l/s/cwp, to 3 decimals, as the window shows it";
}

void CalcPracticeTest::askedFor()
{
    QFETCH(QString, result);
    QFETCH(QString, asked);
    QCOMPARE(QString::fromStdString(practice::AskedFor(sumKind(result).draw(48213))), asked);
}

void CalcPracticeTest::roundedText_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("even");
    QTest::addColumn<QString>("up");
    QTest::addColumn<QString>("cut");
    QTest::newRow("a half, even below") << "579.05" << 1 << "579"
                                        << "579.1"
                                        << "579";
    QTest::newRow("a half, even above") << "0.375" << 2 << "0.38"
                                        << "0.38"
                                        << "0.37";
    QTest::newRow("just below a half") << "9.37499999999997" << 2 << "9.37"
                                       << "9.37"
                                       << "9.37";
    QTest::newRow("carried") << "9.995" << 2 << "10"
                             << "10"
                             << "9.99";
    QTest::newRow("to a whole number") << "48.95" << 0 << "49"
                                       << "49"
                                       << "48";
    QTest::newRow("negative") << "-5.529" << 1 << "-5.5"
                              << "-5.5"
                              << "-5.5";
    // A negative answer, such as a delta gap, rounds by its size and keeps its sign.
    QTest::newRow("negative, carried") << "-9.995" << 2 << "-10"
                                       << "-10"
                                       << "-9.99";
    QTest::newRow("negative half") << "-2.5" << 0 << "-2"
                                   << "-3"
                                   << "-2";
    QTest::newRow("nothing to round") << "8.1" << 2 << "8.1"
                                      << "8.1"
                                      << "8.1";
}

void CalcPracticeTest::roundedText()
{
    QFETCH(QString, number);
    QFETCH(int, decimals);
    QFETCH(QString, even);
    QFETCH(QString, up);
    QFETCH(QString, cut);
    using practice::Rounding;
    const std::string text = number.toStdString();
    QCOMPARE(QString::fromStdString(practice::RoundedText(text, decimals, Rounding::HalfEven)),
             even);
    QCOMPARE(QString::fromStdString(practice::RoundedText(text, decimals, Rounding::HalfUp)), up);
    QCOMPARE(QString::fromStdString(practice::RoundedText(text, decimals, Rounding::Cut)), cut);
}

void CalcPracticeTest::caseNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("runs"); // first+count, "d" for drawn; empty for none
    QTest::newRow("one") << "48213"
                         << "48213+1";
    QTest::newRow("a list, a range, N from K") << "7, 100-104, 5 from 200"
                                               << "7+1 100+5 200+5d";
    QTest::newRow("too large") << "123456"
                               << "";
    QTest::newRow("not whole") << "12.5"
                               << "";
    QTest::newRow("a range backwards") << "9-3"
                                       << "";
    QTest::newRow("empty") << ""
                           << "";
}

void CalcPracticeTest::caseNumbers()
{
    QFETCH(QString, text);
    QFETCH(QString, runs);
    const auto parsed = practice::ParseCaseNumbers(text.toStdString());
    QStringList got;
    if (parsed)
        for (const practice::NumberRun& run : *parsed)
            got << QString("%1+%2%3").arg(run.first).arg(run.count).arg(run.drawn ? "d" : "");
    QCOMPARE(got.join(' '), runs);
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
    const practice::SumKind& kind = sumKind(result);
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
    QVERIFY(!verdict.lines.empty());
    QVERIFY(QString::fromStdString(verdict.lines[0]).contains("exactly halfway"));
    QVERIFY(QString::fromStdString(verdict.lines[0]).contains("takes a half to the even digit"));
    // The other neighbour of the half is wrong.
    const double other = 2 * ParseStrict(sum.shown) - ParseStrict(school);
    const Mark otherMark = practice::CheckSum(sum, NumberText(other)).mark;
    QVERIFY(otherMark == Mark::Wrong || otherMark == Mark::Slip);
}

void CalcPracticeTest::entriesWithinRangesAndFields()
{
    QFETCH(QString, result);
    const practice::SumKind& kind = sumKind(result);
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
    const practice::SumKind& kind = sumKind("A-a Gradient");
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
    // One case of every other kind, so that a change to any drawer changes a pinned case.
    QTest::newRow("Total Flow") << "Total Flow" << 48213 << "Mask 26% Venti, O2 Flow 7"
                                << "110.6";
    QTest::newRow("FiO2") << "FiO2" << 48213 << "O2 Flow 7, Air Flow 18"
                          << "0.43";
    QTest::newRow("PAO2") << "PAO2" << 48213 << "Bar. Pressure 761, FiO2 0.57, PaCO2 55"
                          << "346.1";
    // The gradient's PaCO2 is drawn in whole mmHg.
    QTest::newRow("A-a Gradient")
        << "A-a Gradient" << 48213
        << "Bar. Pressure 763, FiO2 0.29, PaCO2 26, PAO2 as shown 177, PaO2 117"
        << "60";
    // The PaO2 at its highest, 189, the last whole mmHg at least 5 below 194.5.
    QTest::newRow("A-a Gradient, its least gap")
        << "A-a Gradient" << 261
        << "Bar. Pressure 756, FiO2 0.34, PaCO2 40, PAO2 as shown 194.5, PaO2 189"
        << "5.5";
    QTest::newRow("Dynamic Compliance")
        << "Dynamic Compliance" << 48213
        << "Tidal Volume 729, Peak Pressure 21, PEEP 2, Pause Pressure 16, Flow Rate 50, "
           "Tubing Factor 2.3"
        << "36.1";
    QTest::newRow("Airway Resistance")
        << "Airway Resistance" << 48213
        << "Tidal Volume 626, Peak Pressure 33, PEEP 5, Pause Pressure 21, Flow Rate 58, "
           "Tubing Factor 2.2"
        << "12.41";
    QTest::newRow("Airway Conductance")
        << "Airway Conductance" << 48213
        << "Tidal Volume 301, Peak Pressure 30, PEEP 5, Pause Pressure 28, Flow Rate 61, "
           "Tubing Factor 2.4, Airway Resistance before its rounding 1.9672131147541"
        << "0.508";
    // 6.6 × 36 ÷ 48 = 4.95, rounded from the field's "4.95" to the even 5; the computer's
    // 4.9499… rounded as a value would be 4.9.
    QTest::newRow("New VE, a half from the field's text")
        << "New VE" << 641 << "Current PaCO2 36, Current VE 6.6, Desired PaCO2 48"
        << "5";
    // 574.7 ÷ 14 = 41.05 and 1 ÷ 6.15384615384615 = 0.1625, each rounded from its field's
    // text to the even digit.
    QTest::newRow("Static Compliance, a half from the field's text")
        << "Static Compliance" << 53
        << "Tidal Volume 623, Peak Pressure 25, PEEP 2, Pause Pressure 16, Flow Rate 70, "
           "Tubing Factor 2.1"
        << "41";
    QTest::newRow("Airway Conductance, a half from the field's text")
        << "Airway Conductance" << 162
        << "Tidal Volume 396, Peak Pressure 26, PEEP 0, Pause Pressure 22, Flow Rate 39, "
           "Tubing Factor 1.2, Airway Resistance before its rounding 6.15384615384615"
        << "0.162";
    // Without K; Na 144 less HCO3 14 leaves 130, so its Cl is drawn from 95 (the most gap,
    // 35) to 120, the top of the Cl range.
    QTest::newRow("Anion Gap, without K") << "Anion Gap" << 24 << "Na 144, Cl 120, HCO3 14"
                                          << "10";
    // Its own blood, not the %Shunt case's of the same number.
    QTest::newRow("C(a-v)O2")
        << "C(a-v)O2" << 48213
        << "Hemoglobin 12.5, SaO2 1, PaO2 89, CaO2 as shown 17, PvO2 27, SvO2 0.68"
        << "5.5";
    // Bloods drawn with an alveolar PO2 of 155 or less, which bounds the PaO2 and the SaO2:
    // 140 for this CaO2 case, 117 for this C(a-v)O2 case, and 100, shown, for the shunt's.
    QTest::newRow("CaO2, a low alveolar PO2")
        << "CaO2" << 10 << "Hemoglobin 10.6, SaO2 0.85, PaO2 106"
        << "12.4";
    QTest::newRow("C(a-v)O2, a low alveolar PO2")
        << "C(a-v)O2" << 10
        << "Hemoglobin 9.2, SaO2 0.9, PaO2 103, CaO2 as shown 11.4, PvO2 38, SvO2 0.68"
        << "2.9";
    QTest::newRow("%Shunt, a low alveolar PO2")
        << "%Shunt" << 24
        << "Hemoglobin 7.6, SaO2 0.88, PaO2 67, CaO2 as shown 9.2, PvO2 41, SvO2 0.79, PAO2 100"
        << "51.2";
}

// The anion gap's electrolytes: a gap without K from 3 to 35 mmol/L, as drawn.
void CalcPracticeTest::anionGapsAreRealistic()
{
    const practice::SumKind& kind = sumKind("Anion Gap");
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
    const practice::SumKind& kind = sumKind(result);
    const practice::Sum sum = kind.draw(number);
    QCOMPARE(QString::fromStdString(practice::EntriesText(kind, sum)), entries);
    QCOMPARE(QString::fromStdString(sum.shown), shown);
}

// A kind's line of the record: each outcome with its whole per cent of the kind's steps.
void CalcPracticeTest::recordTotals_data()
{
    QTest::addColumn<int>("firstTry");
    QTest::addColumn<int>("afterHint");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("missed");
    QTest::addColumn<QString>("line");
    // A case begun and left before its first step still has its kind's line.
    QTest::newRow("nothing answered") << 0 << 0 << 0 << 0
                                      << "0 steps: 0 right at the first try (0 %), 0 right after "
                                         "a hint (0 %), 0 shown (0 %)";
    QTest::newRow("thirds, to the nearest per cent")
        << 2 << 0 << 1 << 0
        << "3 steps: 2 right at the first try (67 %), 0 right after a hint (0 %), 1 shown (33 %)";
    QTest::newRow("one missed") << 0 << 1 << 0 << 1
                                << "2 steps: 0 right at the first try (0 %), 1 right after a hint "
                                   "(50 %), 0 shown (0 %), 1 missed (50 %)";
}

void CalcPracticeTest::recordTotals()
{
    QFETCH(int, firstTry);
    QFETCH(int, afterHint);
    QFETCH(int, shown);
    QFETCH(int, missed);
    QFETCH(QString, line);
    const practice::KindTotals totals{"Hours", firstTry, afterHint, shown, missed};
    QCOMPARE(QString::fromStdString(practice::TotalsText(totals)), line);
}

// The saved record opens in a spreadsheet with each answer in its own cell, whatever was
// typed: a comma or a quote in an answer is quoted, the quote doubled.
void CalcPracticeTest::recordAsCsvKeepsEachAnswerWhole()
{
    practice::Sitting sitting;
    sitting.begin("Hours", 7);
    sitting.record({"Hours", practice::Outcome::Missed, "4,7 \"h\"", "4.7"});
    const QStringList rows = QString::fromStdString(sitting.csv()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(rows.value(1), "Hours,7,Hours,missed,\"4,7 \"\"h\"\"\",4.7");
}

QTEST_MAIN(CalcPracticeTest)
#include "tst_calc_practice.moc"
