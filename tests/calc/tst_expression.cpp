// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The learner's decimal arithmetic, and expressions that compute and print themselves.
#include "calc/decimal.h"
#include "calc/expression.h"
#include "calc/number_rules.h"

#include <QTest>
#include <cmath>

using namespace tamrel;

namespace {

Decimal number(const char* text)
{
    return *Decimal::fromText(text);
}

QString text(const std::optional<Decimal>& value)
{
    return value ? QString::fromStdString(value->text()) : QString("none");
}

// The shapes of two of the program's curves, a power and a logarithm each inside arithmetic.
Expr saturationCurve(double po2)
{
    const Expr p = Expr::named("P", po2);
    return 1 / (23400 / (p.power(3) + 150 * p) + 1);
}

Expr phFromGas(double hco3, double paco2)
{
    return 6.1 + log10(Expr::named("HCO3", hco3) / (0.03 * Expr::named("PaCO2", paco2)));
}

} // namespace

class ExpressionTest : public QObject {
    Q_OBJECT
private slots:
    void readsText_data();
    void readsText();
    void arithmetic_data();
    void arithmetic();
    void exactQuotientShown_data();
    void exactQuotientShown();
    void exactSum_data();
    void exactSum();
    void rounding_data();
    void rounding();
    void printsAndComputesInOneOrder_data();
    void printsAndComputesInOneOrder();
    void newNodes_data();
    void newNodes();
    void divergenceNamesTheFirstStepThatParts_data();
    void divergenceNamesTheFirstStepThatParts();
    void exactValueKeepsEveryDigitOfAPower_data();
    void exactValueKeepsEveryDigitOfAPower();
};

void ExpressionTest::readsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    // As many digits as the exact arithmetic holds, and one more, which it refuses.
    QTest::newRow("36 digits") << "1234567890.12345678901234567890123456" << true;
    QTest::newRow("37 digits") << "1234567890.123456789012345678901234567" << false;
    // A sign typed before the number.
    QTest::newRow("a plus sign") << "+2.5" << true;
    QTest::newRow("a minus sign") << "-2.5" << true;
}

void ExpressionTest::readsText()
{
    QFETCH(QString, text);
    QFETCH(bool, read);
    const auto decimal = Decimal::fromText(text.toStdString());
    QCOMPARE(decimal.has_value(), read);
    if (read)
        QCOMPARE(decimal->toDouble(), text.toDouble());
}

void ExpressionTest::arithmetic_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("a sum binary cannot hold") << "0.1" << "+" << "0.2" << "0.3";
    QTest::newRow("a difference binary cannot hold") << "30.1" << "-" << "30" << "0.1";
    QTest::newRow("101.8 − 101") << "101.8" << "-" << "101" << "0.8";
    QTest::newRow("a third, to 15 digits") << "1" << "/" << "3" << "0.333333333333333";
    QTest::newRow("two thirds, the last digit up") << "2" << "/" << "3" << "0.666666666666667";
    QTest::newRow("14 ÷ 3") << "14" << "/" << "3" << "4.66666666666667";
    QTest::newRow("a product of two long numbers") << "1.23456789012345" << "*" << "9.87654321098765" << "12.1932631137021";
    QTest::newRow("a half at the 16th digit, to even") << "100000000000000" << "+" << "0.5" << "100000000000000";
    QTest::newRow("a half at the 16th digit, up to even") << "100000000000001" << "+" << "0.5" << "100000000000002";
    QTest::newRow("a tiny part beyond the 15 digits") << "1E+20" << "+" << "1" << "1E+20";
    QTest::newRow("a tiny part that pulls down") << "100000000000000.5" << "-" << "1E-20" << "100000000000000";
    QTest::newRow("exponent notation read whole") << "1E-05" << "+" << "1" << "1.00001";
    QTest::newRow("cancelling to the last digit") << "1.00000000000001" << "-" << "1" << "1E-14";
    QTest::newRow("two equal numbers") << "7.053" << "-" << "7.053" << "0";
    QTest::newRow("a negative second number") << "0" << "-" << "-40" << "40";
    QTest::newRow("a divisor of 0") << "5.3" << "/" << "0" << "none";
    QTest::newRow("a product beyond the double range") << "9E+200" << "*" << "9E+200" << "Infinity";
    QTest::newRow("a quotient below the smallest double") << "1E-200" << "/" << "9E+200" << "0";
    // clang-format on
}

void ExpressionTest::arithmetic()
{
    QFETCH(QString, a);
    QFETCH(QString, op);
    QFETCH(QString, b);
    QFETCH(QString, expected);
    const Decimal left = number(qPrintable(a));
    const Decimal right = number(qPrintable(b));
    std::optional<Decimal> result;
    if (op == "+")
        result = left + right;
    else if (op == "-")
        result = left - right;
    else if (op == "*")
        result = left * right;
    else
        result = divided(left, right);
    QCOMPARE(text(result), expected);
}

// The formula's own value, as exact fractions, shown to 15 digits: a half at the 16th digit
// goes to even only when nothing at all lies beyond it.
void ExpressionTest::exactQuotientShown_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("two thirds, the last digit up") << "2" << "3" << "0.666666666666667";
    QTest::newRow("a third, a remainder of 1 from the start") << "1" << "3" << "0.333333333333333";
    QTest::newRow("a seventh") << "1" << "7" << "0.142857142857143";
    QTest::newRow("an exact half at the 16th digit, to even") << "4000000000000.01" << "2" << "2000000000000";
    QTest::newRow("an exact half at the 16th digit, up to even") << "4000000000000.03" << "2" << "2000000000000.02";
    QTest::newRow("a half and a little more at the 16th digit, up") << "4000000000000.01" << "11" << "363636363636.365";
    // clang-format on
}

void ExpressionTest::exactQuotientShown()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, expected);
    const auto quotient =
        divided(*Fraction::of(number(qPrintable(a))), *Fraction::of(number(qPrintable(b))));
    QVERIFY(quotient);
    QCOMPARE(text(quotient->shown()), expected);
}

// An exact sum too large to hold, in its numerator or its denominator alone, is no sum.
void ExpressionTest::exactSum_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("expected"); // empty for none
    // clang-format off
    QTest::newRow("tenths") << "0.1" << "0.2" << "0.3";
    QTest::newRow("a denominator past 128 bits") << "1E-20" << "1E-19" << "";
    QTest::newRow("a numerator past 128 bits") << "900000000000000" << "1E-24" << "";
    // clang-format on
}

void ExpressionTest::exactSum()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, expected);
    const auto left = Fraction::of(number(qPrintable(a)));
    const auto right = Fraction::of(number(qPrintable(b)));
    QVERIFY(left && right);
    const auto sum = *left + *right;
    QCOMPARE(sum ? text(sum->shown()) : QString(), expected);
}

void ExpressionTest::rounding_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("halfway");
    // clang-format off
    QTest::newRow("108.05, the computer's 108.05000000000001") << "108.05" << 1 << "108" << true;
    QTest::newRow("117.45, the computer's 117.44999999999999") << "117.45" << 1 << "117.4" << true;
    QTest::newRow("0.125 to 2") << "0.125" << 2 << "0.12" << true;
    QTest::newRow("0.375 to 2") << "0.375" << 2 << "0.38" << true;
    QTest::newRow("a negative half") << "-109.75" << 1 << "-109.8" << true;
    QTest::newRow("not a half") << "4.66666666666667" << 1 << "4.7" << false;
    QTest::newRow("the last that rounds") << "3276.74" << 1 << "3276.7" << false;
    QTest::newRow("beyond the 16-bit range") << "3276.75" << 1 << "none" << true;
    QTest::newRow("its negative rounds") << "-3276.75" << 1 << "-3276.8" << true;
    QTest::newRow("far beyond") << "4997" << 1 << "none" << false;
    QTest::newRow("a tiny number") << "1E-20" << 3 << "0" << false;
    // clang-format on
}

void ExpressionTest::rounding()
{
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QFETCH(bool, halfway);
    const Decimal decimal = number(qPrintable(value));
    QCOMPARE(text(decimal.rounded(decimals)), expected);
    QCOMPARE(decimal.isHalfway(decimals), halfway);
}

void ExpressionTest::printsAndComputesInOneOrder_data()
{
    QTest::addColumn<int>("expression");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("filled");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<double>("computed");
    QTest::newRow("a quotient of a product")
        << 0 << "tank factor × PSI ÷ (flow × 60)"
        << "0.28 × 2000 ÷ (2 × 60)"
        << "= 560 ÷ 120|= 4.66666666666667" << 0.28 * 2000 / (2 * 60.0);
    QTest::newRow("the same product in another order")
        << 1 << "Hb × SaO2 × 1.34 + 0.003 × PaO2"
        << "15 × 0.97 × 1.34 + 0.003 × 95"
        << "= 14.55 × 1.34 + 0.285|= 19.497 + 0.285|= 19.782" << 15 * 0.97 * 1.34 + 0.003 * 95;
    QTest::newRow("a quotient inside a product keeps its brackets")
        << 2 << "current VE × (current PaCO2 ÷ desired PaCO2)"
        << "10 × (50 ÷ 40)"
        << "= 10 × 1.25|= 12.5" << 10 * (50 / 40.0);
    QTest::newRow("single precision prints as itself")
        << 3 << "(O2 flow + 0.209 × air flow) ÷ (O2 flow + air flow)"
        << "(0.1 + 0.209 × 0.2) ÷ (0.1 + 0.2)"
        << "= (0.1 + 0.0418) ÷ 0.3|= 0.1418 ÷ 0.3|= "
           "0.472666666666667"
        << (double(0.1f) + 0.209 * double(0.2f)) / double(float(0.1f + 0.2f));
}

void ExpressionTest::printsAndComputesInOneOrder()
{
    QFETCH(int, expression);
    QFETCH(QString, formula);
    QFETCH(QString, filled);
    QFETCH(QString, steps);
    QFETCH(double, computed);
    const Expr pick[] = {
        Expr::named("tank factor", 0.28) * Expr::named("PSI", 2000) / (Expr::named("flow", 2) * 60),
        Expr::named("Hb", 15) * Expr::named("SaO2", 0.97) * 1.34 + 0.003 * Expr::named("PaO2", 95),
        Expr::named("current VE", 10) *
            (Expr::named("current PaCO2", 50) / Expr::named("desired PaCO2", 40)),
        (Expr::named("O2 flow", 0.1f, 0.1) + 0.209 * Expr::named("air flow", 0.2f, 0.2)) /
            (Expr::named("O2 flow", 0.1f, 0.1) + Expr::named("air flow", 0.2f, 0.2)).single(),
    };
    const Expr& chosen = pick[expression];
    QCOMPARE(QString::fromStdString(chosen.formula()), formula);
    QCOMPARE(QString::fromStdString(chosen.filled()), filled);
    const Expr::Worked worked = chosen.work();
    QStringList lines;
    for (const std::string& line : worked.steps)
        lines << QString::fromStdString(line);
    QCOMPARE(lines.join('|'), steps);
    // Bit for bit the value of the same formula written out in C++.
    QCOMPARE(worked.computed, computed);
    QCOMPARE(chosen.computed(), computed);
}

// The logarithm, the power and the band, each alone and inside arithmetic: what they print,
// how the learner works them and what the computer gets.
void ExpressionTest::newNodes_data()
{
    QTest::addColumn<int>("expression");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("filled");
    QTest::addColumn<QString>("steps");   // "|" between them
    QTest::addColumn<QString>("learner"); // with the band's edges after it, "centre low high"
    QTest::addColumn<double>("computed");
    // clang-format off
    QTest::newRow("a logarithm, worked inside first") << 0 << "log10(HCO3 ÷ PaCO2)" << "log10(24 ÷ 1.2)" << "= log10(20)|= 1.30102999566398" << "1.30102999566398" << std::log10(24 / 1.2);
    QTest::newRow("a logarithm below 1 is negative") << 1 << "log10(x)" << "log10(0.5)" << "= -0.301029995663981" << "-0.301029995663981" << std::log10(0.5);
    QTest::newRow("no logarithm of 0 by hand") << 2 << "log10(x)" << "log10(0)" << "" << "none" << -HUGE_VAL;
    QTest::newRow("a cube, multiplied out") << 3 << "P³ + 150 × P" << "60³ + 150 × 60" << "= 216000 + 9000|= 225000" << "225000" << 60.0 * 60 * 60 + 150 * 60;
    QTest::newRow("a square of a sum keeps its brackets") << 4 << "(a + b)²" << "(0.1 + 0.2)²" << "= 0.3²|= 0.09" << "0.09" << (0.1 + 0.2) * (0.1 + 0.2);
    QTest::newRow("a power to 15 digits") << 5 << "x³" << "1.23456789³" << "= 1.88167637178915" << "1.88167637178915" << 1.23456789 * 1.23456789 * 1.23456789;
    QTest::newRow("a band about a sum") << 6 << "1.5 × HCO3 + 8 ± 2" << "1.5 × 15 + 8 ± 2" << "= 22.5 + 8 ± 2|= 30.5 ± 2|= 28.5 to 32.5" << "30.5 28.5 32.5" << 30.5;
    QTest::newRow("a band's edges at the digits printed") << 7 << "0.7 × HCO3 + 20 ± 5" << "0.7 × 34 + 20 ± 5" << "= 23.8 + 20 ± 5|= 43.8 ± 5|= 38.8 to 48.8" << "43.8 38.8 48.8" << 0.7 * 34 + 20;
    QTest::newRow("a band about a number") << 8 << "24 ± 2" << "24 ± 2" << "= 22 to 26" << "24 22 26" << 24.0;
    // Worked up to the step that has no number by hand, though the other side of the sum
    // around it has one; the computer's 23400 ÷ 0 is infinite, and 1 ÷ (∞ + 1) is 0.
    QTest::newRow("a division by 0 inside a sum") << 9 << "1 ÷ (23400 ÷ (P³ + 150 × P) + 1)" << "1 ÷ (23400 ÷ (0³ + 150 × 0) + 1)" << "= 1 ÷ (23400 ÷ (0 + 0) + 1)|= 1 ÷ (23400 ÷ 0 + 1)" << "none" << 0.0;
    QTest::newRow("a logarithm of 0 inside a sum") << 10 << "6.1 + log10(HCO3 ÷ (0.03 × PaCO2))" << "6.1 + log10(0 ÷ (0.03 × 40))" << "= 6.1 + log10(0 ÷ 1.2)|= 6.1 + log10(0)" << "none" << -HUGE_VAL;
    // clang-format on
}

void ExpressionTest::newNodes()
{
    QFETCH(int, expression);
    QFETCH(QString, formula);
    QFETCH(QString, filled);
    QFETCH(QString, steps);
    QFETCH(QString, learner);
    QFETCH(double, computed);
    const Expr x = Expr::named("x", expression == 1 ? 0.5 : expression == 5 ? 1.23456789 : 0);
    const Expr pick[] = {
        log10(Expr::named("HCO3", 24) / Expr::named("PaCO2", 1.2)),
        log10(x),
        log10(x),
        Expr::named("P", 60).power(3) + 150 * Expr::named("P", 60),
        (Expr::named("a", 0.1) + Expr::named("b", 0.2)).power(2),
        x.power(3),
        (1.5 * Expr::named("HCO3", 15) + 8).plusMinus(2),
        (0.7 * Expr::named("HCO3", 34) + 20).plusMinus(5),
        Expr(24).plusMinus(2),
        saturationCurve(0),
        phFromGas(0, 40),
    };
    const Expr& chosen = pick[expression];
    QCOMPARE(QString::fromStdString(chosen.formula()), formula);
    QCOMPARE(QString::fromStdString(chosen.filled()), filled);
    const Expr::Worked worked = chosen.work();
    QStringList lines;
    for (const std::string& line : worked.steps)
        lines << QString::fromStdString(line);
    QCOMPARE(lines.join('|'), steps);
    QString values = text(worked.learner);
    if (worked.low || worked.high)
        values += " " + text(worked.low) + " " + text(worked.high);
    QCOMPARE(values, learner);
    // Bit for bit the value of the same formula written out in C++.
    QCOMPARE(worked.computed, computed);
    QCOMPARE(chosen.computed(), computed);
    // A band's centre is the expression without its margin.
    QCOMPARE(chosen.centre().computed(), computed);
}

// The sentence on the computer's numbers names the first step where they part from the
// learner's, not a power or a logarithm before it that agrees; none where no step parts.
void ExpressionTest::divergenceNamesTheFirstStepThatParts_data()
{
    QTest::addColumn<int>("expression");
    QTest::addColumn<QString>("divergence");
    // clang-format off
    QTest::newRow("a cube that agrees, then a quotient that parts") << 0 << "gets 0.894769042520648 for 23400 ÷ 26152, not 0.894769042520649";
    QTest::newRow("a logarithm that agrees, then a sum that parts") << 1 << "gets 7.02081875395237 for 6.1 + 0.920818753952375, not 7.02081875395238";
    QTest::newRow("a cube, and nothing parts") << 2 << "";
    QTest::newRow("a logarithm, and nothing parts") << 3 << "";
    // clang-format on
}

void ExpressionTest::divergenceNamesTheFirstStepThatParts()
{
    QFETCH(int, expression);
    QFETCH(QString, divergence);
    const Expr pick[] = {
        saturationCurve(28),
        phFromGas(10, 40),
        Expr::named("P", 60).power(3) + 150 * Expr::named("P", 60),
        phFromGas(24, 40),
    };
    QCOMPARE(QString::fromStdString(pick[expression].work().divergence), divergence);
}

// The formula's exact value multiplies a power out in full, where the learner keeps 15
// digits of it: what a working says the formula gives "worked as an exact fraction", and
// the step it says was cut.
void ExpressionTest::exactValueKeepsEveryDigitOfAPower_data()
{
    QTest::addColumn<int>("expression");
    QTest::addColumn<QString>("learner");
    QTest::addColumn<QString>("exact"); // to 15 digits
    QTest::addColumn<bool>("whole");    // those digits are the whole exact value
    QTest::addColumn<QString>("cut");   // empty: no step cut
    // clang-format off
    QTest::newRow("the digits of a cube past the 15th") << 0 << "0" << "4.860897069E-15" << true << "1.23456789³ = 1.88167637178915";
    QTest::newRow("a cube exact by hand, nothing cut") << 1 << "225000" << "225000" << true << "";
    QTest::newRow("a square of a sum, nothing cut") << 2 << "0.09" << "0.09" << true << "";
    QTest::newRow("the saturation curve, the last digit apart") << 3 << "0.000640657670695808" << "0.000640657670695807" << false << "23400 ÷ 15.001 = 1559.89600693287";
    // clang-format on
}

void ExpressionTest::exactValueKeepsEveryDigitOfAPower()
{
    QFETCH(int, expression);
    QFETCH(QString, learner);
    QFETCH(QString, exact);
    QFETCH(bool, whole);
    QFETCH(QString, cut);
    const Expr pick[] = {
        Expr::named("x", 1.23456789).power(3) - 1.88167637178915,
        Expr::named("P", 60).power(3) + 150 * Expr::named("P", 60),
        (Expr::named("a", 0.1) + Expr::named("b", 0.2)).power(2),
        saturationCurve(0.1),
    };
    const Expr::Worked worked = pick[expression].work();
    QCOMPARE(text(worked.learner), learner);
    QVERIFY(worked.exact);
    const auto shown = worked.exact->shown();
    QCOMPARE(text(shown), exact);
    QCOMPARE(shown && Fraction::of(*shown) == worked.exact, whole);
    QCOMPARE(QString::fromStdString(worked.cut), cut);
}

QTEST_MAIN(ExpressionTest)
#include "tst_expression.moc"
