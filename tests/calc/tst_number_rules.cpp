// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/number_rules.h"

#include <QTest>
#include <bit>
#include <cmath>
#include <limits>
#include <random>

using tamrel::CalcFailure;
using Kind = CalcFailure::Kind;

Q_DECLARE_METATYPE(Kind)

namespace {

// The failure kind a call raised, or nothing.
template <typename F> std::optional<Kind> failureOf(F&& call)
{
    try {
        call();
    } catch (const CalcFailure& failure) {
        return failure.kind();
    }
    return std::nullopt;
}

bool sameDouble(double a, double b)
{
    return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b);
}

} // namespace

class NumberRulesTest : public QObject {
    Q_OBJECT
private slots:
    void parseStrictReadsNumbers_data();
    void parseStrictReadsNumbers();
    void parseStrictRejects_data();
    void parseStrictRejects();
    void parseLeading_data();
    void parseLeading();
    void numberText_data();
    void numberText();
    void numberTextReadsBack();
    void roundDigits_data();
    void roundDigits();
    void roundDigitsOverflows_data();
    void roundDigitsOverflows();
    void percentAsFraction();
};

void NumberRulesTest::parseStrictReadsNumbers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("integer") << QByteArray("760") << 760.0;
    QTest::newRow("leading point") << QByteArray(".98") << 0.98;
    QTest::newRow("trailing point") << QByteArray("5.") << 5.0;
    QTest::newRow("plus sign") << QByteArray("+5") << 5.0;
    QTest::newRow("minus sign") << QByteArray("-2") << -2.0;
    QTest::newRow("blanks around") << QByteArray(" 7.4 ") << 7.4;
    QTest::newRow("exponent") << QByteArray("1e2") << 100.0;
    QTest::newRow("exponent capital, signed") << QByteArray("25E-1") << 2.5;
    QTest::newRow("point then exponent") << QByteArray("5.e1") << 50.0;
    QTest::newRow("nearest double") << QByteArray("0.1") << 0.1;
    QTest::newRow("below the double range") << QByteArray("1e-400") << 0.0;
    QTest::newRow("long exponent") << QByteArray("1e-99999999999999999999") << 0.0;
    // Many digits move the exponent the other way: still below the double range.
    QTest::newRow("many zeros, then a digit and an exponent")
        << QByteArray("0." + QByteArray(399, '0') + "1e+70") << 0.0;
    QTest::newRow("smallest denormal")
        << QByteArray("4.94065645841247E-324") << std::numeric_limits<double>::denorm_min();
    // Texts whose nearest double is hard to find: every platform must read them alike.
    QTest::newRow("largest power of ten") << QByteArray("1e308") << 1e308;
    QTest::newRow("short smallest denormal")
        << QByteArray("4.9e-324") << std::numeric_limits<double>::denorm_min();
    QTest::newRow("just above half the smallest denormal")
        << QByteArray("2.4703282292062328e-324") << std::numeric_limits<double>::denorm_min();
    QTest::newRow("just below half the smallest denormal")
        << QByteArray("2.4703282292062327e-324") << 0.0;
    QTest::newRow("largest double")
        << QByteArray("1.7976931348623157e308") << std::numeric_limits<double>::max();
    QTest::newRow("halfway between two doubles, to even")
        << QByteArray("9007199254740993") << 9007199254740992.0;
    QTest::newRow("just above that halfway")
        << QByteArray("9007199254740993.00000000000000000001") << 9007199254740994.0;
    QTest::newRow("a rounding half") << QByteArray("3276.85") << 3276.85;
    QTest::newRow("a lone point's half") << QByteArray(".5") << 0.5;
}

void NumberRulesTest::parseStrictReadsNumbers()
{
    QFETCH(QByteArray, text);
    QFETCH(double, expected);
    QVERIFY(sameDouble(tamrel::ParseStrict(text.toStdString()), expected));
}

void NumberRulesTest::parseStrictRejects_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Kind>("kind");
    const Kind mismatch = Kind::TypeMismatch;
    for (const char* text :
         {"",    " ",   "abc", "2L",    "--5", ".",        "1.2.3",    "+",           "-",
          "1e",  "1e+", "e5",  "inf",   "nan", "Infinity", "0x1p3",    "1,5",         "1 000",
          "5 .", "\t5", "5\n", "1e2.5", "+-1", "1_000",    "\xd9\xa3", "\xef\xbc\x95"}) {
        QTest::newRow(text) << QByteArray(text) << mismatch;
    }
    QTest::newRow("beyond the double range") << QByteArray("1e400") << Kind::Overflow;
    QTest::newRow("just past the largest double")
        << QByteArray("1.7976931348623159e308") << Kind::Overflow;
    QTest::newRow("beyond it by its digits")
        << QByteArray("1" + QByteArray(309, '0')) << Kind::Overflow;
    QTest::newRow("long exponent") << QByteArray("-2e99999999999999999999") << Kind::Overflow;
}

void NumberRulesTest::parseStrictRejects()
{
    QFETCH(QByteArray, text);
    QFETCH(Kind, kind);
    QCOMPARE(failureOf([&] { tamrel::ParseStrict(text.toStdString()); }), kind);
}

void NumberRulesTest::parseLeading_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("trailing letter") << QByteArray("2L") << 2.0;
    QTest::newRow("lone exponent mark") << QByteArray("2ex") << 2.0;
    QTest::newRow("no number") << QByteArray("abc") << 0.0;
    QTest::newRow("empty") << QByteArray("") << 0.0;
    QTest::newRow("negative") << QByteArray("-3x") << -3.0;
    QTest::newRow("leading point") << QByteArray(".5") << 0.5;
    QTest::newRow("blank inside") << QByteArray("1 0") << 10.0;
    QTest::newRow("tabs and line feeds") << QByteArray("\t1\n2 .5") << 12.5;
    QTest::newRow("second point stops") << QByteArray("1.2.3") << 1.2;
    QTest::newRow("exponent") << QByteArray("2e1x") << 20.0;
    QTest::newRow("exponent mark alone") << QByteArray("2e") << 2.0;
    QTest::newRow("exponent sign alone") << QByteArray("2e-") << 2.0;
    QTest::newRow("sign alone") << QByteArray("-") << 0.0;
    QTest::newRow("two signs") << QByteArray("--5") << 0.0;
    QTest::newRow("beyond the double range")
        << QByteArray("9e999") << std::numeric_limits<double>::infinity();
}

void NumberRulesTest::parseLeading()
{
    QFETCH(QByteArray, text);
    QFETCH(double, expected);
    QCOMPARE(tamrel::ParseLeading(text.toStdString()), expected);
}

void NumberRulesTest::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("integer") << 260.0 << "260";
    QTest::newRow("fraction") << 0.355 << "0.355";
    QTest::newRow("negative") << -6.6 << "-6.6";
    QTest::newRow("15 digits") << 14.0 / 3 << "4.66666666666667";
    QTest::newRow("difference") << 101.6 - 95 << "6.59999999999999";
    QTest::newRow("sum") << 0.1 + 0.2 << "0.3";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("rounded") << 4.7 << "4.7";
    QTest::newRow("largest plain") << 999999999999999.0 << "999999999999999";
    QTest::newRow("rounds up to exponent") << 999999999999999.6 << "1E+15";
    QTest::newRow("large") << 1.5e15 << "1.5E+15";
    QTest::newRow("huge negative") << -1.25e300 << "-1.25E+300";
    QTest::newRow("small plain") << 0.0001 << "0.0001";
    QTest::newRow("small") << 0.00001 << "1E-05";
    QTest::newRow("tiny") << 2.5e-200 << "2.5E-200";
    QTest::newRow("largest double")
        << std::numeric_limits<double>::max() << "1.79769313486231E+308";
    QTest::newRow("smallest denormal")
        << std::numeric_limits<double>::denorm_min() << "4.94065645841247E-324";
    // As a working names what the computer got where no number came out.
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "Infinity";
    QTest::newRow("negative infinity") << -std::numeric_limits<double>::infinity() << "-Infinity";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "NaN";
}

void NumberRulesTest::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(tamrel::NumberText(value)), expected);
}

void NumberRulesTest::numberTextReadsBack()
{
    std::mt19937_64 random(20261220);
    std::vector<double> values = {std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  -std::numeric_limits<double>::max(),
                                  1e15,
                                  1e-5,
                                  0.1,
                                  1.0 / 3};
    std::uniform_real_distribution<double> ordinary(-5000, 5000);
    for (int i = 0; i < 100000; ++i) {
        double any = std::bit_cast<double>(random());
        if (std::isfinite(any))
            values.push_back(any);
        values.push_back(ordinary(random));
    }
    for (const double value : values) {
        const std::string text = tamrel::NumberText(value);
        double back = 0;
        QVERIFY2(!failureOf([&] { back = tamrel::ParseStrict(text); }), text.c_str());
        QCOMPARE(tamrel::NumberText(back), text);
        QVERIFY2(std::fabs(back - value) <= std::fabs(value) * 1e-14, text.c_str());
    }
}

void NumberRulesTest::roundDigits_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("expected");
    QTest::newRow("0.25 to even") << 0.25 << 1 << 0.2;
    QTest::newRow("just above a half") << 0.2501 << 1 << 0.3;
    QTest::newRow("0.75 to even") << 0.75 << 1 << 0.8;
    QTest::newRow("1.25 to even") << 1.25 << 1 << 1.2;
    QTest::newRow("1.75 to even") << 1.75 << 1 << 1.8;
    QTest::newRow("below the upper end") << 3276.74 << 1 << 3276.7;
    QTest::newRow("lower end") << -3276.75 << 1 << -3276.8;
    QTest::newRow("lowest half") << -3276.85 << 1 << -3276.8;
    QTest::newRow("0.125 to even") << 0.125 << 2 << 0.12;
    QTest::newRow("0.375 to even") << 0.375 << 2 << 0.38;
    QTest::newRow("three decimals") << 1 / 7.2 << 3 << 0.139;
    QTest::newRow("top of three decimals") << 32.7674 << 3 << 32.767;
    QTest::newRow("negative half") << -0.25 << 1 << -0.2;
}

void NumberRulesTest::roundDigits()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, expected);
    QCOMPARE(tamrel::RoundDigits(value, decimals), expected);
    QCOMPARE(QString::fromStdString(tamrel::NumberText(tamrel::RoundDigits(value, decimals))),
             QString::fromStdString(tamrel::NumberText(expected)));
}

void NumberRulesTest::percentAsFraction()
{
    QCOMPARE(tamrel::PercentAsFraction(21), 0.21);
    QCOMPARE(tamrel::PercentAsFraction(150), 1.5);
    QCOMPARE(tamrel::PercentAsFraction(1), std::nullopt);
    QCOMPARE(tamrel::PercentAsFraction(0.5), std::nullopt);
    QCOMPARE(tamrel::PercentAsFraction(-40), std::nullopt);
}

void NumberRulesTest::roundDigitsOverflows_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::newRow("half above the top") << 3276.75 << 1;
    QTest::newRow("below the bottom") << -3276.86 << 1;
    QTest::newRow("two decimals") << 327.68 << 2;
    QTest::newRow("three decimals") << 32.768 << 3;
    QTest::newRow("huge") << 1e300 << 1;
    QTest::newRow("not a number") << std::nan("") << 1;
    QTest::newRow("infinite") << -std::numeric_limits<double>::infinity() << 2;
}

void NumberRulesTest::roundDigitsOverflows()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QCOMPARE(failureOf([&] { tamrel::RoundDigits(value, decimals); }), Kind::Overflow);
}

QTEST_APPLESS_MAIN(NumberRulesTest)
#include "tst_number_rules.moc"
