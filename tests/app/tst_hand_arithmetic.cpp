// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A learner redoes every step of a working by hand, at the digits printed, and must get
// the next printed number; where the computer's digits differ, the working must say why.
// First the cases that need saying, then random entries into the real windows, each
// working checked by a small hand calculator of its own (exact decimals, long double).
// Replay a failure with TAMREL_ARITHMETIC_SEED=seed.
#include "support/driver.h"

#include <QRegularExpression>
#include <QTest>
#include <charconv>
#include <cmath>
#include <optional>
#include <random>

using namespace tamrel::testing;

namespace {

using Hand = long double;

// ---- the learner's hand calculator -------------------------------------------------------

// Evaluates a printed expression: numbers, + − × ÷, parentheses and log10( ); nothing
// for anything else (words, units).
class Expression {
public:
    explicit Expression(const QString& text)
        : text_(text.trimmed())
    {
    }

    std::optional<Hand> value()
    {
        at_ = 0;
        const auto result = sum();
        skipBlanks();
        if (!result || at_ != text_.size())
            return std::nullopt;
        return result;
    }

private:
    void skipBlanks()
    {
        while (at_ < text_.size() && text_[at_] == ' ')
            ++at_;
    }
    bool take(QChar c)
    {
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    std::optional<Hand> sum()
    {
        auto left = product();
        while (left) {
            if (take('+')) {
                const auto right = product();
                left = right ? std::optional<Hand>(*left + *right) : std::nullopt;
            } else if (take(QChar(0x2212))) {
                const auto right = product();
                left = right ? std::optional<Hand>(*left - *right) : std::nullopt;
            } else {
                break;
            }
        }
        return left;
    }
    std::optional<Hand> product()
    {
        auto left = factor();
        while (left) {
            if (take(QChar(0x00d7))) {
                const auto right = factor();
                left = right ? std::optional<Hand>(*left * *right) : std::nullopt;
            } else if (take(QChar(0x00f7))) {
                const auto right = factor();
                left = right ? std::optional<Hand>(*left / *right) : std::nullopt;
            } else {
                break;
            }
        }
        return left;
    }
    std::optional<Hand> factor()
    {
        skipBlanks();
        if (text_.mid(at_).startsWith("log10(")) {
            at_ += 5;
            const auto inner = factor();
            return inner ? std::optional<Hand>(std::log10(*inner)) : std::nullopt;
        }
        if (take('(')) {
            const auto inner = sum();
            return inner && take(')') ? inner : std::nullopt;
        }
        static const QRegularExpression number("^-?[0-9]+(\\.[0-9]+)?(E[-+][0-9]+)?");
        const auto match = number.match(text_.mid(at_));
        if (!match.hasMatch())
            return std::nullopt;
        at_ += match.capturedLength();
        const QByteArray digits = match.captured().toLatin1();
        Hand parsed = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
        return parsed;
    }

    QString text_;
    qsizetype at_ = 0;
};

// A printed number without the unit after it.
QString withoutUnit(const QString& segment)
{
    static const QRegularExpression unit(" [A-Za-z%/][A-Za-z0-9 %/]*$");
    return QString(segment).remove(unit).trimmed();
}

int significantDigits(const QString& number)
{
    const QString mantissa = number.section('E', 0, 0);
    QString digits;
    for (const QChar c : mantissa)
        if (c.isDigit())
            digits += c;
    while (digits.startsWith('0'))
        digits.remove(0, 1);
    return int(digits.size());
}

QString handText(Hand value, int digits)
{
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    QString text = QString::fromLatin1(buffer, end.ptr - buffer);
    text.replace('e', 'E');
    return text;
}

// Whether the learner's value of one side agrees with the printed number on the other, at
// the digits printed. At fifteen digits the last one may differ by the rounding of the
// numbers a step was given, unless the learner's answer is short and the print is not.
bool agrees(Hand learner, const QString& printed)
{
    const auto shown = Expression(printed).value();
    if (!shown)
        return true; // not a number: nothing to redo
    const bool single = QRegularExpression("^-?[0-9.]+(E[-+][0-9]+)?$").match(printed).hasMatch();
    if (!single)
        return std::fabs(learner - *shown) <= 2e-14L * std::fabs(*shown);
    const int digits = significantDigits(printed);
    if (*shown == 0)
        return std::fabs(learner) < 1e-300L;
    // A short print is a number at its decimals: "10.00" is 9.996 to two places.
    if (digits < 12 && !printed.contains('E')) {
        const int decimals = printed.contains('.') ? int(printed.section('.', 1).size()) : 0;
        return std::fabs(learner - *shown) <= 0.5L * std::pow(10.0L, -decimals) * (1 + 1e-12L);
    }
    // A long one is a computed number to fifteen digits, trailing zeros dropped: its last
    // digit may differ by the rounding of what the step was given, unless the learner's
    // answer is short and the print is not.
    const QString learnersOwn = handText(learner, 15);
    if (significantDigits(learnersOwn) <= 10)
        return learnersOwn.toDouble() == printed.toDouble();
    return std::fabs(learner - *shown) <= 2e-14L * std::fabs(*shown);
}

// Schoolbook rounding of a printed decimal: the digit after the last kept one decides,
// 5 and above away from zero.
QString schoolbook(const QString& printed, int decimals)
{
    const Hand value = *Expression(printed).value();
    const Hand scale = std::pow(10.0L, decimals);
    const QString fraction = printed.section('.', 1);
    if (fraction.size() > decimals && fraction[decimals] == '5' &&
        fraction.mid(decimals + 1).count('0') == fraction.size() - decimals - 1) {
        const Hand away = std::ceil(std::fabs(value) * scale) / scale;
        return handText(value < 0 ? -away : away, 15);
    }
    return handText(std::round(value * scale) / scale, 15);
}

// What a working's steps do not add up to, for the learner: empty when they all agree.
QString handMismatch(const QString& steps)
{
    static const QRegularExpression name("^[%A-Za-z][A-Za-z0-9%()\\- ]*$");
    static const QRegularExpression rounded(
        "^Rounded to ([0-9]) decimals?: ([-0-9.E+]+)(, shown as [-0-9.E+]+)?");
    QStringList explained; // every line that says why a digit is not the learner's
    for (const QString& line : steps.split('\n'))
        if (line.startsWith("By hand") || line.contains("print as") || line.contains("kept ") ||
            line.contains("is held as") || line.contains("exactly halfway") ||
            line.contains("only in its last digits"))
            explained << line;
    QStringList chain; // the sides of the step being followed
    for (const QString& line : steps.split('\n')) {
        QStringList sides;
        if (line.startsWith("= ")) {
            sides = line.mid(2).split(" = ");
        } else if (const auto match = rounded.match(line); match.hasMatch()) {
            const QString last = withoutUnit(chain.value(chain.size() - 1));
            const int decimals = match.captured(1).toInt();
            const QString shown = match.captured(2);
            if (!Expression(last).value())
                continue;
            if (schoolbook(last, decimals).toDouble() == shown.toDouble())
                continue;
            bool said = false;
            for (const QString& why : explained) {
                const auto held = QRegularExpression(" is held as ([-0-9.E+]+),").match(why);
                if (why.startsWith(last + " is held as") && held.hasMatch())
                    said = schoolbook(held.captured(1), decimals).toDouble() == shown.toDouble();
                if (why.startsWith(last + " lies exactly halfway"))
                    said = why.contains("to the even digit, " + QString::number(shown.toDouble()));
            }
            if (!said)
                return QString("%1 rounded to %2 decimals by hand is %3, but the working shows "
                               "%4 and does not say why")
                    .arg(last)
                    .arg(decimals)
                    .arg(schoolbook(last, decimals), shown);
            continue;
        } else if (const qsizetype equals = line.indexOf(" = "); equals > 0) {
            if (!name.match(line.left(equals)).hasMatch())
                continue; // prose that holds an equation, not a step
            chain.clear();
            sides = line.mid(equals + 3).split(" = ");
        } else {
            continue;
        }
        for (const QString& side : sides) {
            const QString previous = chain.isEmpty() ? QString() : chain.last();
            chain << side;
            const auto learner = Expression(withoutUnit(previous)).value();
            if (!learner)
                continue;
            const QString printed = withoutUnit(side);
            if (agrees(*learner, printed))
                continue;
            bool said = false;
            static const QRegularExpression number("-?[0-9]+(\\.[0-9]+)?(E[-+][0-9]+)?");
            for (const auto& each : number.globalMatch(printed)) {
                const QRegularExpression named(
                    "(?<![0-9.])" + QRegularExpression::escape(each.captured()) + "(?![0-9])");
                for (const QString& why : explained)
                    said = said || named.match(why).hasMatch();
            }
            if (!said)
                return QString("by hand %1 = %2, but the working shows %3")
                    .arg(withoutUnit(previous), handText(*learner, 15), printed);
        }
    }
    return {};
}

// ---- random entries into the real windows ------------------------------------------------

struct Calculation {
    QString window;
    QString select;
    QString button;
    QStringList entries;
    QStringList results;
    QString lists; // list choices, "NAME#count"
};

const QList<Calculation> kCalculations = {
    {"GasForm", "GasPhysicsSelect", "HOURCALC", {"PSI", "GASFLOW"}, {"HOURS"}, "TankSize#2"},
    {"GasForm", "GasPhysicsSelect", "TFLOWCALC", {"O2FLOW"}, {"TOTALFLOW"}, "VENTI#12"},
    {"GasForm", "GasPhysicsSelect", "FIO2CALC", {"O2FLOW2", "AIRFLOW"}, {"FIO2"}, {}},
    {"GasForm", "GasPhysicsSelect", "PAO2CALC", {"PB", "FIO22", "PACO2"}, {"PAO2"}, {}},
    {"GasForm", "GasPhysicsSelect", "AAGRADCLICK", {"PO2"}, {"AAGRAD"}, {}},
    {"AirwayForm",
     "AirwaySelect",
     "Command1",
     {"VT", "PIP", "Peep", "Pause", "Flow", "Factor"},
     {"CST", "CDY", "RAW", "GAW"},
     {}},
    {"AirwayForm", "AirwaySelect", "Command2", {"CURPCO2", "CURVE", "DESPCO2"}, {"NEWVE"}, {}},
    {"ABGForm", "BloodGasesSelect", "CAO2Calc", {"HB", "SAO2", "PaO2"}, {"CAO2"}, {}},
    {"ABGForm", "BloodGasesSelect", "AVO2Calc", {"SvO2", "PvO2"}, {"AVO2"}, {}},
    {"ABGForm", "BloodGasesSelect", "ShuntCalc", {"AlvPO2"}, {"Shunt"}, {}},
    {"ABGForm",
     "BloodGasesSelect",
     "InterpCalc",
     {"PaO2Interp", "PCO2", "HCO3", "PH"},
     {"ABGInterp"},
     {}},
};

// A bedside-looking entry of at most four characters: whole numbers, decimals and
// fractions, now and then a zero or a negative number.
QString randomEntry(std::mt19937_64& random)
{
    const int kind = int(random() % 10);
    const auto digits = [&random](int count) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QChar('0' + int(random() % 10));
        return text;
    };
    switch (kind) {
    case 0:
        return "0";
    case 1:
        return "-" + digits(1 + int(random() % 2));
    case 2:
    case 3:
        return "." + digits(1 + int(random() % 3));
    case 4:
    case 5:
        return digits(1) + "." + digits(1 + int(random() % 2));
    case 6:
        return digits(2) + "." + digits(1);
    default:
        return QString::number(1 + random() % 999);
    }
}

} // namespace

class HandArithmeticTest : public QObject {
    Q_OBJECT
private slots:
    void init() { startProgram(); }
    void cleanup() { endProgram(); }

    void calculatorAgreesWithALearner_data();
    void calculatorAgreesWithALearner();
    void digitsThatNeedSaying_data();
    void digitsThatNeedSaying();
    void everyWorkingAddsUpByHand();
};

// The checker itself, on workings made up to show each fault it must see.
void HandArithmeticTest::calculatorAgreesWithALearner_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("addsUp");
    QTest::newRow("a plain product")
        << "= 0.28 × 2000 ÷ (2 × 60)\n= 4.66666666666667 hours" << true;
    QTest::newRow("a wrong product")
        << "= 0.28 × 2000 ÷ (2 × 60)\n= 4.76666666666667 hours" << false;
    QTest::newRow("an unexplained 0.799999999999997")
        << "= 101.8 − 101\n= 0.799999999999997" << false;
    QTest::newRow("an explained 0.799999999999997")
        << "= 101.8 − 101\nBy hand 101.8 − 101 = 0.8; the computer gets 0.799999999999997\n= "
           "0.799999999999997"
        << true;
    QTest::newRow("a half rounded to even, unexplained")
        << "= 21.25 cc\nRounded to 1 decimal: 21.2 cc" << false;
    QTest::newRow("a half rounded to even, explained")
        << "= 21.25 cc\n21.25 lies exactly halfway between 21.2 and 21.3: rounding to 1 decimal "
           "takes a half to the even digit, 21.2\nRounded to 1 decimal: 21.2 cc"
        << true;
    QTest::newRow("held below a half, explained")
        << "= 4.95\n4.95 is held as 4.9499999999999993, just below the half, so it rounds down "
           "to 4.9\nRounded to 1 decimal: 4.9"
        << true;
    QTest::newRow("a chain in one line") << "CvO2 = 15 × 1.34 × 0.75 + 0.003 × 40 = 15.075 + 0.12 "
                                            "= 15.195"
                                         << true;
    QTest::newRow("a wrong logarithm") << "pH = 6.1 + log10(24 ÷ (0.03 × 40)) = 7.44" << false;
}

void HandArithmeticTest::calculatorAgreesWithALearner()
{
    QFETCH(QString, steps);
    QFETCH(bool, addsUp);
    QCOMPARE(handMismatch(steps).isEmpty(), addsUp);
}

void HandArithmeticTest::digitsThatNeedSaying_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("line"); // a whole line the working must hold

    QTest::newRow("held just below a half")
        << "BloodGasesSelect"
        << "ABGForm"
        << "HB=12;SAO2=.9;PaO2=60;!CAO2Calc;SvO2=.6;PvO2=34;!AVO2Calc"
        << "AVO2"
        << "4.95 is held as 4.9499999999999975, just below the half, so it rounds down to 4.9";
    QTest::newRow("an exact half") << "AirwaySelect"
                                   << "AirwayForm"
                                   << "CURPCO2=52;CURVE=8.5;DESPCO2=40;!Command2"
                                   << "NEWVE"
                                   << "11.05 lies exactly halfway between 11 and 11.1: rounding to "
                                      "1 decimal takes a half to the even digit, 11 (rounding "
                                      "halves away from zero, as taught at school, would give "
                                      "11.1)";
    QTest::newRow("a trailing zero") << "GasPhysicsSelect"
                                     << "GasForm"
                                     << "O2FLOW2=1;AIRFLOW=8;!FIO2CALC"
                                     << "FIO2"
                                     << "Rounded to 2 decimals: 0.30, shown as 0.3";
    QTest::newRow("equal-looking divisor") << "BloodGasesSelect"
                                           << "ABGForm"
                                           << "HB=5;SAO2=1;PaO2=100;!CAO2Calc;SvO2=.75;PvO2=676;"
                                              "AlvPO2=140;!ShuntCalc"
                                           << "Shunt"
                                           << "CcO2 and CvO2 both print as 7.053, but the computer "
                                              "holds them a little apart, as 7.0529999999999999 "
                                              "and 7.0530000000000008: 7.053 − 7.053 comes out as "
                                              "-8.88178419700125E-16, not 0, so no Input Error "
                                              "comes, and what follows is what that tiny "
                                              "difference gives";
    QTest::newRow("equal-looking contents") << "BloodGasesSelect"
                                            << "ABGForm"
                                            << "HB=10;SAO2=1;PaO2=100;!CAO2Calc;SvO2=1;PvO2=100;"
                                               "!AVO2Calc"
                                            << "AVO2"
                                            << "CaO2 and CvO2 both print as 13.7, but the computer "
                                               "holds them a little apart, as 13.699999999999999 "
                                               "and 13.700000000000001: 13.7 − 13.7 comes out as "
                                               "-1.77635683940025E-15, not 0, so no Input Error "
                                               "comes, and what follows is what that tiny "
                                               "difference gives";
    QTest::newRow("equal-looking volumes") << "AirwaySelect"
                                           << "AirwayForm"
                                           << "VT=.3;PIP=3;Peep=0;Pause=1;Flow=60;Factor=.1;"
                                              "!Command1"
                                           << "CST"
                                           << "VT and the tubing loss both print as 0.3, but the "
                                              "computer holds them a little apart, as "
                                              "0.29999999999999999 and 0.30000000000000004: 0.3 − "
                                              "0.3 comes out as -5.55111512312578E-17, not 0, so "
                                              "no Input Error comes, and what follows is what "
                                              "that tiny difference gives";
    QTest::newRow("a digit not typed, in a difference")
        << "GasPhysicsSelect"
        << "GasForm"
        << "PB=760;FIO22=21;PACO2=40;!PAO2CALC;PO2=101;!AAGRADCLICK"
        << "AAGRAD"
        << "By hand 101.8 − 101 = 0.8; the computer gets 0.799999999999997, since it keeps 101.8 "
           "as 101.799999999999997, the nearest numbers it can hold, and a difference brings "
           "that tiny gap forward";
    QTest::newRow("a digit not typed, in a flow")
        << "GasPhysicsSelect"
        << "GasForm"
        << "O2FLOW2=.1;AIRFLOW=8;!FIO2CALC"
        << "FIO2"
        << "This calculation keeps each flow to about 7 significant digits, so 0.1 is kept as "
           "0.100000001490116";
    QTest::newRow("a per-cent reading, cut") << "GasPhysicsSelect"
                                             << "GasForm"
                                             << "PB=760;FIO22=21.5;PACO2=40;!PAO2CALC"
                                             << "PAO2"
                                             << "FiO2 21.5 is above 1, so it is read as per cent: "
                                                "21.5 ÷ 100 = 0.215, cut to the field's 4 "
                                                "characters: 0.21";
    QTest::newRow("a printed gap of 0.04") << "BloodGasesSelect"
                                           << "ABGForm"
                                           << "PaO2Interp=95;PCO2=40;HCO3=26.4;PH=7.40;!InterpCalc"
                                           << "ABGInterp"
                                           << "The 7.40 entered is 0.04 from it, not more than "
                                              "0.04";
    QTest::newRow("a press stopped part-way")
        << "AirwaySelect"
        << "AirwayForm"
        << "VT=500;PIP=30;Peep=5;Pause=25;Flow=60;Factor=3;!Command1;PIP=5;!Command1"
        << "RAW"
        << "From an earlier calculation: the last press of “CALC, lung mechanics” stopped at a "
           "divisor of 0 after it wrote Static Compliance, so this result and its working are "
           "from the press before";
}

void HandArithmeticTest::digitsThatNeedSaying()
{
    QFETCH(QString, select);
    QFETCH(QString, window);
    QFETCH(QString, script);
    QFETCH(QString, result);
    QFETCH(QString, line);
    QWidget* shown = open(select, window);
    play(shown, script);
    const QString working = tamrel::testing::working(shown, result);
    QVERIFY2(working.split('\n').contains(line), qPrintable(working));
    QVERIFY2(handMismatch(steps(shown, result)).isEmpty(),
             qPrintable(handMismatch(steps(shown, result))));
}

void HandArithmeticTest::everyWorkingAddsUpByHand()
{
    const quint64 seed = seedFrom("TAMREL_ARITHMETIC_SEED");
    const int rounds = 150; // of every calculation
    std::mt19937_64 random(seed);
    int checked = 0;
    for (int round = 0; round < rounds; ++round) {
        for (const Calculation& calculation : kCalculations) {
            QWidget* shown = open(calculation.select, calculation.window);
            QString script;
            if (!calculation.lists.isEmpty())
                script += QString("%1#%2;")
                              .arg(calculation.lists.section('#', 0, 0))
                              .arg(random() % calculation.lists.section('#', 1).toUInt());
            for (const QString& entry : calculation.entries)
                script += entry + "=" + randomEntry(random) + ";";
            play(shown, script + "!" + calculation.button);
            if (QWidget* error = tamrel::testing::window("InputErrorForm"))
                error->close();
            for (const QString& result : calculation.results) {
                const QString mismatch = handMismatch(steps(shown, result));
                QVERIFY2(mismatch.isEmpty(),
                         qPrintable(QString("%1 after %2: %3\n%4")
                                        .arg(result, script, mismatch, steps(shown, result))));
                checked += !steps(shown, result).isEmpty();
            }
        }
    }
    QVERIFY(checked > rounds * 5);
}

QTEST_MAIN(HandArithmeticTest)
#include "tst_hand_arithmetic.moc"
