// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A learner redoes every step of a working by hand, at the digits printed, and must get
// the next printed number; where the field shows other than the learner's answer, the
// working must say why, and nowhere else.
// First the cases that need saying, then random entries into the real windows, each
// working checked by a small hand calculator of its own (exact decimals, long double).
// Replay a failure with TAMREL_ARITHMETIC_SEED=seed.
#include "calc/decimal.h"
#include "support/driver.h"
#include "ui/accessibility.h"

#include <QAction>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <random>

using namespace tamrel::testing;

namespace {

using Hand = long double;

// ---- the learner's hand calculator -------------------------------------------------------

// The two ways a learner works: on paper with exact decimals, each result kept to the 15
// digits a calculator shows; and with a long double where a logarithm comes in.
struct OnPaper {
    using Number = tamrel::Decimal;
    static std::optional<Number> parse(const QByteArray& digits)
    {
        return Number::fromText(digits.toStdString());
    }
    static std::optional<Number> apply(QChar op, const Number& a, const Number& b)
    {
        if (op == '+')
            return a + b;
        if (op == QChar(0x2212))
            return a - b;
        if (op == QChar(0x00d7))
            return a * b;
        return divided(a, b); // nothing for a divisor of 0
    }
    static std::optional<Number> log10(const Number&) { return std::nullopt; }
};

// And as an exact fraction, no step cut to 15 digits: the formula's own value.
struct Exactly {
    using Number = tamrel::Fraction;
    static std::optional<Number> parse(const QByteArray& digits)
    {
        const auto value = tamrel::Decimal::fromText(digits.toStdString());
        return value ? Number::of(*value) : std::nullopt;
    }
    static std::optional<Number> apply(QChar op, const Number& a, const Number& b)
    {
        if (op == '+')
            return a + b;
        if (op == QChar(0x2212))
            return a - b;
        if (op == QChar(0x00d7))
            return a * b;
        return divided(a, b);
    }
    static std::optional<Number> log10(const Number&) { return std::nullopt; }
};

struct WithLogarithms {
    using Number = Hand;
    static std::optional<Number> parse(const QByteArray& digits)
    {
        Hand parsed = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
        return parsed;
    }
    static std::optional<Number> apply(QChar op, Hand a, Hand b)
    {
        if (op == '+')
            return a + b;
        if (op == QChar(0x2212))
            return a - b;
        if (op == QChar(0x00d7))
            return a * b;
        // A division by 0 has no number, by hand.
        return b != 0 ? std::optional<Hand>(a / b) : std::nullopt;
    }
    static std::optional<Number> log10(Hand a) { return std::log10(a); }
};

// Evaluates a printed expression: numbers, + − × ÷, parentheses, log10( ) and a power ² or
// ³ multiplied out; nothing for anything else (words, units), or where the way of working
// has no number for it.
template <typename Way> class Calculator {
public:
    using Number = typename Way::Number;
    explicit Calculator(const QString& text)
        : text_(text.trimmed())
    {
    }

    std::optional<Number> value()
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
    std::optional<Number> chain(std::optional<Number> (Calculator::*operand)(), QChar one,
                                QChar other)
    {
        auto left = (this->*operand)();
        while (left) {
            QChar op;
            if (take(one))
                op = one;
            else if (take(other))
                op = other;
            else
                break;
            const auto right = (this->*operand)();
            left = right ? Way::apply(op, *left, *right) : std::nullopt;
        }
        return left;
    }
    std::optional<Number> sum() { return chain(&Calculator::product, '+', QChar(0x2212)); }
    std::optional<Number> product()
    {
        return chain(&Calculator::factor, QChar(0x00d7), QChar(0x00f7));
    }
    std::optional<Number> factor()
    {
        auto base = primary();
        for (int times = 0; base && at_ < text_.size() && (times = powerAt()) > 0; ++at_) {
            const Number once = *base;
            for (int i = 1; i < times && base; ++i)
                base = Way::apply(QChar(0x00d7), *base, once);
        }
        return base;
    }
    // 2 for "²", 3 for "³", else 0.
    int powerAt() const
    {
        return text_[at_] == QChar(0x00b2) ? 2 : text_[at_] == QChar(0x00b3) ? 3 : 0;
    }
    std::optional<Number> primary()
    {
        skipBlanks();
        if (text_.mid(at_).startsWith("log10(")) {
            at_ += 5;
            const auto inner = factor();
            return inner ? Way::log10(*inner) : std::nullopt;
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
        return Way::parse(match.captured().toLatin1());
    }

    QString text_;
    qsizetype at_ = 0;
};

using Expression = Calculator<WithLogarithms>;
using Paper = Calculator<OnPaper>;
using Exact = Calculator<Exactly>;

// A printed number without the unit after it, nor the rounding it names.
QString withoutUnit(const QString& segment)
{
    static const QRegularExpression rounding(", to ([0-9]+ decimals?|a whole number)$");
    static const QRegularExpression unit(" [A-Za-z%/][A-Za-z0-9 %/]*$");
    return QString(segment).remove(rounding).remove(unit).trimmed();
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

// A printed decimal rounded to `decimals` places as the learner rounds: exactly, halves to
// even. Worked on its digits, so that no binary number comes between.
QString halfEven(const QString& printed, int decimals)
{
    QString mantissa = printed.section('E', 0, 0);
    const int exponent = printed.contains('E') ? printed.section('E', 1).toInt() : 0;
    const bool negative = mantissa.startsWith('-');
    if (negative)
        mantissa.remove(0, 1);
    QString whole = mantissa.section('.', 0, 0);
    QString fraction = mantissa.section('.', 1);
    // Move the point by the exponent.
    for (int i = 0; i < exponent; ++i) {
        whole += fraction.isEmpty() ? QChar('0') : fraction[0];
        fraction = fraction.mid(1);
    }
    for (int i = 0; i > exponent; --i) {
        fraction.prepend(whole.isEmpty() ? QChar('0') : whole.back());
        whole.chop(1);
    }
    fraction = fraction.leftJustified(decimals + 1, '0');
    QString kept = whole + fraction.left(decimals);
    const QString dropped = fraction.mid(decimals);
    const bool half = dropped[0] == '5' && dropped.mid(1).count('0') == dropped.size() - 1;
    const bool up = dropped[0] > '5' || (dropped[0] == '5' && !half) ||
                    (half && !kept.isEmpty() && (kept.back().digitValue() % 2) == 1);
    if (up) {
        int at = int(kept.size()) - 1;
        for (; at >= 0 && kept[at] == '9'; --at)
            kept[at] = '0';
        if (at < 0)
            kept.prepend('1');
        else
            kept[at] = QChar('0' + kept[at].digitValue() + 1);
    }
    kept = kept.rightJustified(decimals + 1, '0');
    const QString text = kept.left(kept.size() - decimals) + "." + kept.right(decimals);
    return QString::number(text.toDouble() * (negative ? -1 : 1), 'g', 15);
}

// True when a printed decimal lies exactly halfway between two numbers of `decimals` places.
bool exactlyHalf(const QString& printed, int decimals)
{
    const auto value = tamrel::Decimal::fromText(printed.toStdString());
    return value && value->isHalfway(decimals);
}

// Every band printed as "36.5 ± 2 = 34.5 to 38.5", in any line: its edges, worked on paper.
QString bandMismatch(const QStringList& lines)
{
    static const QRegularExpression band(
        "(-?[0-9.]+(?:E[-+][0-9]+)?) ± ([0-9.]+(?:E[-+][0-9]+)?) = "
        "(-?[0-9.]+(?:E[-+][0-9]+)?) to (-?[0-9.]+(?:E[-+][0-9]+)?)");
    for (const QString& line : lines) {
        for (auto match = band.globalMatch(line); match.hasNext();) {
            const auto each = match.next();
            const auto number = [&](int at) {
                return *OnPaper::parse(each.captured(at).toLatin1());
            };
            if (!(number(1) - number(2) == number(3)) || !(number(1) + number(2) == number(4)))
                return QString("on paper %1 is not %2")
                    .arg(each.captured(0).section(" = ", 0, 0), each.captured(0).section(" = ", 1));
        }
    }
    return {};
}

// What a working's steps do not add up to, for the learner, and where its line on the
// computer's numbers is missing or needless: empty when all is well. `field` is what the
// result field shows; empty for a result that is no number.
QString handMismatch(const QString& steps, const QString& field = {})
{
    static const QRegularExpression name("^[%A-Za-z0-9τΔ][A-Za-z0-9%()τΔ\\- ]*$");
    static const QRegularExpression rounded(
        "^Rounded to (?:([0-9]) decimals?|a whole number): ([-0-9.E+]+)(, shown as [-0-9.E+]+)?");
    const QStringList lines = steps.split('\n');
    if (const QString band = bandMismatch(lines); !band.isEmpty())
        return band;
    const bool computerLine = std::any_of(lines.begin(), lines.end(), [](const QString& line) {
        return line.startsWith("The field shows ");
    });
    QStringList chain; // the sides of the step being followed
    QString learners;  // the learner's own answer, as far as the steps go
    bool byHandNone = false;
    QString filled;               // the formula filled in with the entries
    std::optional<int> roundedTo; // the decimals of the result's rounding
    for (const QString& line : lines) {
        QStringList sides;
        if (line.startsWith("By hand this divides by 0")) {
            byHandNone = true;
            continue;
        }
        if (line.startsWith("= ")) {
            sides = line.mid(2).split(" = ");
            if (filled.isEmpty())
                filled = withoutUnit(sides.first());
        } else if (const auto match = rounded.match(line); match.hasMatch()) {
            const QString last = withoutUnit(chain.value(chain.size() - 1));
            if (!Expression(last).value())
                continue;
            const int decimals = match.captured(1).toInt(); // none for a whole number
            roundedTo = decimals;
            learners = halfEven(last, decimals);
            if (learners.toDouble() != match.captured(2).toDouble() && !computerLine)
                return QString("%1 rounded to %2 decimals by hand is %3, but the working shows "
                               "%4 and does not say why")
                    .arg(last, QString::number(decimals), learners, match.captured(2));
            const bool halfTold = std::any_of(lines.begin(), lines.end(), [&](const QString& why) {
                return why.startsWith(last + " lies exactly halfway between ");
            });
            if (exactlyHalf(last, decimals) && !halfTold)
                return QString("%1 lies halfway at %2 decimals, and the working does not say so")
                    .arg(last)
                    .arg(decimals);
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
            learners = withoutUnit(side);
            const auto learner = Expression(withoutUnit(previous)).value();
            if (!learner)
                continue;
            const QString printed = withoutUnit(side);
            // The interpretation still prints the computer's digits, each with a line that
            // says what they stand for.
            const bool told = std::any_of(lines.begin(), lines.end(), [&](const QString& why) {
                return why.startsWith(printed + " differs from ") &&
                       why.contains(" only in its last digits");
            });
            if (told)
                continue;
            // Where both sides can be worked on paper, they come to the very same number.
            if (const auto before = Paper(withoutUnit(previous)).value()) {
                const auto after = Paper(printed).value();
                if (!after || !(*before == *after))
                    return QString("on paper %1 = %2, but the working shows %3")
                        .arg(withoutUnit(previous), QString::fromStdString(before->text()),
                             printed);
                continue;
            }
            if (!agrees(*learner, printed))
                return QString("by hand %1 = %2, but the working shows %3")
                    .arg(withoutUnit(previous), handText(*learner, 15), printed);
        }
    }
    if (field.isEmpty() || !Expression(field).value())
        return {};
    const bool differs = byHandNone || learners.toDouble() != field.toDouble();
    if (differs && !computerLine)
        return QString("the field shows %1, the learner gets %2, and the working does not say "
                       "why")
            .arg(field, byHandNone ? QString("no number") : learners);
    if (!differs && computerLine)
        return QString("the field shows %1 as the learner gets it, yet the working speaks of the "
                       "computer's numbers")
            .arg(field);
    // Binary is to blame only where the field is not the formula's exact value.
    const bool blamesBinary = std::any_of(lines.begin(), lines.end(), [](const QString& line) {
        return line.startsWith("The field shows ") && line.contains(" in binary");
    });
    if (const auto exact = Exact(filled).value(); blamesBinary && exact) {
        const auto value = roundedTo ? exact->rounded(*roundedTo) : exact->shown();
        if (value && QString::fromStdString(value->text()) == field)
            return QString("the field shows %1, the formula's exact value, yet the working blames "
                           "binary")
                .arg(field);
    }
    return {};
}

// The same of each question asked next: every line of its arithmetic redone by hand, each
// rounding the learner's, each half said.
QString sectionsMismatch(QWidget* window, const QString& result)
{
    for (const QString& section : sections(window, result))
        if (const QString mismatch = handMismatch(section); !mismatch.isEmpty())
            return section.section('\n', 0, 0) + ": " + mismatch;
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
    // Opened from the interpretation, as its key does.
    {"AnionGapForm",
     "ABGInterp",
     "GapCalc",
     {"Na", "Cl", "K", "Albumin", "HCO3"},
     {"AnionGap", "CorrectedGap", "DeltaGap", "DeltaRatio"},
     "AlbuminUnit#2"},
};

// The window, opened as a user opens it: by the main window's button, or by the key on the
// Blood Gases window's result that `select` names.
QWidget* openFor(const QString& select, const QString& windowName)
{
    if (select != "ABGInterp")
        return open(select, windowName);
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    field(abg, select)->findChild<QAction*>("AnionGapOpenKey")->trigger();
    return window(windowName);
}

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
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("addsUp");
    QTest::newRow("a plain product") << "= 0.28 × 2000 ÷ (2 × 60)\n= 4.66666666666667 hours"
                                     << "4.66666666666667" << true;
    QTest::newRow("a wrong product") << "= 0.28 × 2000 ÷ (2 × 60)\n= 4.76666666666667 hours"
                                     << "4.76666666666667" << false;
    QTest::newRow("the computer's digits as a step") << "= 101.8 − 101\n= 0.799999999999997"
                                                     << "0.799999999999997" << false;
    QTest::newRow("a field unlike the learner's, unexplained") << "= 101.8 − 101\n= 0.8"
                                                               << "0.799999999999997" << false;
    QTest::newRow("a field unlike the learner's, explained")
        << "= 101.8 − 101\n= 0.8\nThe field shows 0.799999999999997, where the arithmetic "
           "above gives 0.8"
        << "0.799999999999997" << true;
    QTest::newRow("a needless line on the computer")
        << "= 0.1 + 0.2\n= 0.3\nThe field shows 0.3, where the arithmetic above gives 0.3"
        << "0.3" << false;
    QTest::newRow("a half rounded to even")
        << "= 21.25 cc\n21.25 lies exactly halfway between 21.2 and 21.3: rounding to 1 decimal "
           "takes a half to the even digit, 21.2\nRounded to 1 decimal: 21.2 cc"
        << "21.2" << true;
    QTest::newRow("a half rounded away from zero, unexplained")
        << "= 21.25 cc\nRounded to 1 decimal: 21.3 cc"
        << "21.3" << false;
    QTest::newRow("a division by 0 by hand, unexplained")
        << "= 5.3 ÷ 0\nBy hand this divides by 0, which gives no number"
        << "-5.9672695062659E+15" << false;
    QTest::newRow("a chain in one line") << "CvO2 = 15 × 1.34 × 0.75 + 0.003 × 40 = 15.075 + 0.12 "
                                            "= 15.195"
                                         << "" << true;
    QTest::newRow("binary blamed for an exact value")
        << "= 5 ÷ (0.01 ÷ 60)\n= 5 ÷ 0.000166666666666667\n= 29999.9999999999\nThe field shows "
           "30000, where the arithmetic above gives 29999.9999999999: the computer holds numbers "
           "in binary, not as decimals"
        << "30000" << false;
    QTest::newRow("a cut step said as such")
        << "= 5 ÷ (0.01 ÷ 60)\n= 5 ÷ 0.000166666666666667\n= 29999.9999999999\nThe field shows "
           "30000, where the arithmetic above gives 29999.9999999999: each step above keeps the "
           "15 significant digits a calculator shows"
        << "30000" << true;
    QTest::newRow("a half at a whole number, said")
        << "P/F = PaO2 ÷ FiO2\n= 49 ÷ 0.56 = 87.5 mmHg\n87.5 lies exactly halfway between 87 and "
           "88: rounding to a whole number takes a half to the even digit, 88\nRounded to a whole "
           "number: 88 mmHg"
        << "" << true;
    QTest::newRow("a half at a whole number, rounded down")
        << "= 49 ÷ 0.56 = 87.5 mmHg\nRounded to a whole number: 87 mmHg"
        << "" << false;
    QTest::newRow("a half, not said") << "= 11 ÷ 1000 × 5 = 0.011 × 5 = 0.055 s\nRounded to 2 "
                                         "decimals: 0.06 s"
                                      << "" << false;
    QTest::newRow("three of a τ not printed")
        << "= 37.5 ÷ 1000 × 3 = 0.0375 × 3 = 0.1125 s\nRounded to 2 decimals: 0.11 s\n3τ = 3 × "
           "0.11 = 0.34 s"
        << "" << false;
    QTest::newRow("a logarithm to 2 decimals")
        << "pH = 6.1 + log10(24 ÷ (0.03 × 40)) = 7.40, to 2 decimals"
        << "" << true;
    QTest::newRow("a cube multiplied out")
        << "S = 1 ÷ (23400 ÷ (60³ + 150 × 60) + 1) = 1 ÷ (23400 ÷ (216000 + 9000) + 1)"
        << "" << true;
    QTest::newRow("a wrong cube") << "S = 1 ÷ (23400 ÷ (60³ + 150 × 60) + 1) = 1 ÷ (23400 ÷ "
                                     "(21600 + 9000) + 1)"
                                  << "" << false;
    QTest::newRow("a band's edges") << "With 2 mmHg either side: 36.5 ± 2 = 34.5 to 38.5 mmHg"
                                    << "" << true;
    QTest::newRow("a band's wrong edge")
        << "With 2 mmol/L either side: 26 ± 2 = 24 to 28 acute, 31 ± 2 = 29 to 32 chronic"
        << "" << false;
    QTest::newRow("a wrong logarithm") << "pH = 6.1 + log10(24 ÷ (0.03 × 40)) = 7.44"
                                       << "" << false;
}

void HandArithmeticTest::calculatorAgreesWithALearner()
{
    QFETCH(QString, steps);
    QFETCH(QString, field);
    QFETCH(bool, addsUp);
    QCOMPARE(handMismatch(steps, field).isEmpty(), addsUp);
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
        << "The field shows 4.9, where the arithmetic above gives 5: the computer holds numbers in "
           "binary, not as decimals, and it holds 4.95 as 4.9499999999999975, just below the "
           "half, so it rounds down to 4.9";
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
                                           << "The field shows -5.9672695062659E+15, where the "
                                              "arithmetic above meets a division by 0: the "
                                              "computer holds numbers in binary, not as decimals, "
                                              "and it gets -8.88178419700125E-16 for 7.053 − "
                                              "7.053, not 0, and divides by that";
    QTest::newRow("equal-looking contents") << "BloodGasesSelect"
                                            << "ABGForm"
                                            << "HB=10;SAO2=1;PaO2=100;!CAO2Calc;SvO2=1;PvO2=100;"
                                               "!AVO2Calc"
                                            << "AVO2"
                                            << "= 0 mL O2 per dL";
    QTest::newRow("equal-looking volumes") << "AirwaySelect"
                                           << "AirwayForm"
                                           << "VT=.3;PIP=3;Peep=0;Pause=1;Flow=60;Factor=.1;"
                                              "!Command1"
                                           << "CST"
                                           << "= 0 cc/cwp";
    QTest::newRow("a digit not typed, in a difference")
        << "GasPhysicsSelect"
        << "GasForm"
        << "PB=760;FIO22=21;PACO2=40;!PAO2CALC;PO2=101;!AAGRADCLICK"
        << "AAGRAD"
        << "The field shows 0.799999999999997, where the arithmetic above gives 0.8: the computer "
           "holds numbers in binary, not as decimals, and it gets 0.799999999999997 for 101.8 − "
           "101, not 0.8";
    QTest::newRow("a digit not typed, in a flow") << "GasPhysicsSelect"
                                                  << "GasForm"
                                                  << "O2FLOW2=.1;AIRFLOW=8;!FIO2CALC"
                                                  << "FIO2"
                                                  << "= (0.1 + 0.209 × 8) ÷ (0.1 + 8)";
    QTest::newRow("a flow in single precision, below the half")
        << "GasPhysicsSelect"
        << "GasForm"
        << "O2FLOW2=.02;AIRFLOW=.05;!FIO2CALC"
        << "FIO2"
        << "The field shows 0.43, where the arithmetic above gives 0.44: the computer holds "
           "numbers in binary, not as decimals, and it keeps 0.02 in single precision, as "
           "0.0199999995529652, and rounds its own 0.434999993986317 to 0.43";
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
    // The learner's 15-digit steps cut a repeating decimal; the computer's value is exact.
    QTest::newRow("a repeating decimal cut by hand")
        << "AirwaySelect"
        << "AirwayForm"
        << "VT=500;PIP=30;Peep=5;Pause=25;Flow=.01;Factor=3;!Command1"
        << "RAW"
        << "The field shows 30000, where the arithmetic above gives 29999.9999999999: each step "
           "above keeps the 15 significant digits a calculator shows, and 0.01 ÷ 60 = "
           "0.000166666666666667 was cut to them; worked as an exact fraction, the formula gives "
           "exactly 30000, as the field shows";
    QTest::newRow("an exact half the learner's steps miss")
        << "AirwaySelect"
        << "AirwayForm"
        << "VT=425;PIP=35;Peep=7;Pause=25;Flow=64;Factor=1.1;!Command1"
        << "RAW"
        << "9.375 lies exactly halfway between 9.37 and 9.38: rounding to 2 decimals takes a half "
           "to the even digit, 9.38 (as rounding halves away from zero, as taught at school, "
           "would too)";
    // The questions asked next round as the main steps do.
    QTest::newRow("a time constant on a half")
        << "AirwaySelect"
        << "AirwayForm"
        << "VT=220;PIP=25;Peep=0;Pause=20;Flow=60;Factor=0;!Command1"
        << "RAW"
        << "0.055 lies exactly halfway between 0.05 and 0.06: rounding to 2 decimals takes a half "
           "to the even digit, 0.06 (as rounding halves away from zero, as taught at school, "
           "would too)";
    QTest::newRow("a time constant's half, down to even")
        << "AirwaySelect"
        << "AirwayForm"
        << "VT=250;PIP=23.6;Peep=0;Pause=20;Flow=60;Factor=0;!Command1"
        << "RAW"
        << "3τ = 3 × 0.04 = 0.12 s";
    QTest::newRow("a time constant's half, to a tenth")
        << "AirwaySelect"
        << "AirwayForm"
        << "VT=210;PIP=30;Peep=0;Pause=20;Flow=60;Factor=0;!Command1"
        << "RAW"
        << "Rounded to 2 decimals: 0.10, shown as 0.1 s";
    QTest::newRow("a P/F ratio on a half") << "GasPhysicsSelect"
                                           << "GasForm"
                                           << "PB=760;FIO22=.56;PACO2=40;!PAO2CALC;PO2=49;"
                                              "!AAGRADCLICK"
                                           << "AAGRAD"
                                           << "Rounded to a whole number: 88 mmHg";
    QTest::newRow("a driving pressure below a hundredth")
        << "AirwaySelect"
        << "AirwayForm"
        << "VT=500;PIP=1e-3;Peep=0;Pause=5e-4;Flow=60;Factor=0;!Command1"
        << "CST"
        << "Rounded to 2 decimals: 0.00, shown as 0 cwp";
    QTest::newRow("an anion gap the computer holds apart, rounded back")
        << "ABGInterp"
        << "AnionGapForm"
        << "Na=135.9;Cl=104.1;HCO3=22.2;!GapCalc"
        << "AnionGap"
        << "= 135.9 − 126.3";
    QTest::newRow("a corrected gap at a half") << "ABGInterp"
                                               << "AnionGapForm"
                                               << "Na=137;Cl=102;K=4.1;HCO3=12;Albumin=2.5;!GapCalc"
                                               << "CorrectedGap"
                                               << "Rounded to 1 decimal: 30.8 mmol/L";
    QTest::newRow("the standard base excess") << "BloodGasesSelect"
                                              << "ABGForm"
                                              << "PaO2Interp=95;PCO2=26;HCO3=12;PH=7.28;"
                                                 "!InterpCalc"
                                              << "ABGInterp"
                                              << "= 0.93 × -14.176";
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
    QWidget* shown = openFor(select, window);
    play(shown, script);
    const QString working = tamrel::testing::working(shown, result);
    QVERIFY2(working.split('\n').contains(line), qPrintable(working));
    const QString mismatch = handMismatch(steps(shown, result), text(shown, result));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    const QString inSections = sectionsMismatch(shown, result);
    QVERIFY2(inSections.isEmpty(), qPrintable(inSections));
}

void HandArithmeticTest::everyWorkingAddsUpByHand()
{
    const quint64 seed = seedFrom("TAMREL_ARITHMETIC_SEED");
    const int rounds = 150; // of every calculation
    std::mt19937_64 random(seed);
    int checked = 0;
    for (int round = 0; round < rounds; ++round) {
        for (const Calculation& calculation : kCalculations) {
            QWidget* shown = openFor(calculation.select, calculation.window);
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
                const QString mismatch = handMismatch(steps(shown, result), text(shown, result));
                QVERIFY2(mismatch.isEmpty(),
                         qPrintable(QString("%1 after %2: %3\n%4")
                                        .arg(result, script, mismatch, steps(shown, result))));
                const QString inSections = sectionsMismatch(shown, result);
                QVERIFY2(inSections.isEmpty(),
                         qPrintable(QString("%1 after %2: %3\n%4")
                                        .arg(result, script, inSections,
                                             sections(shown, result).join("\n\n"))));
                checked += !steps(shown, result).isEmpty();
            }
        }
    }
    QVERIFY(checked > rounds * 5);
}

QTEST_MAIN(HandArithmeticTest)
#include "tst_hand_arithmetic.moc"
