// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The rules by which a working tells a learner where the computer's digits differ from their
// own: exact halves, held values, last-digit gaps, the one line on the computer's numbers.
// Plain rules, tested without any window.
#include "calc/number_rules.h"
#include "calc/working.h"

#include <QTest>

using namespace tamrel;

Q_DECLARE_METATYPE(std::optional<std::string>)

namespace {

QString text(const std::optional<std::string>& line)
{
    return line ? QString::fromStdString(*line) : QString("(nothing)");
}

} // namespace

class WorkingTest : public QObject {
    Q_OBJECT
private slots:
    void roundingExplained_data();
    void roundingExplained();
    void roundedLine_data();
    void roundedLine();
    void heldText_data();
    void heldText();
    void lastDigitsExplained_data();
    void lastDigitsExplained();
    void stepExplainsLastDigitsOnce();
    void computerLineOnlyWhereTheFieldDiffers_data();
    void computerLineOnlyWhereTheFieldDiffers();
    void notesNameTheirSourcesOnce();
};

// The lines before a rounding: a half of the learner's value said as such, and where the
// computer's value, held a little off that half, rounds the other way, the line that says so.
void WorkingTest::roundingExplained_data()
{
    QTest::addColumn<double>("held");  // the computer's value, which the field shows
    QTest::addColumn<double>("shown"); // the learner's, as the steps reached it
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("held just below a half")
        << 4.9499999999999975 << 4.95 << 1
        << QStringList{"4.95 lies exactly halfway between 4.9 and 5: rounding to 1 decimal takes "
                       "a half to the even digit, 5 (as rounding halves away from zero, as "
                       "taught at school, would too)",
                       "The field shows 4.9, where the arithmetic above gives 5: the computer "
                       "holds numbers in binary, not as decimals, and it holds 4.95 as "
                       "4.9499999999999975, just below the half, so it rounds down to 4.9"};
    QTest::newRow("held just above a half, the same way")
        << 0.15000000000000002 << 0.15 << 1
        << QStringList{"0.15 lies exactly halfway between 0.1 and 0.2: rounding to 1 decimal "
                       "takes a half to the even digit, 0.2 (as rounding halves away from zero, "
                       "as taught at school, would too)"};
    QTest::newRow("an exact half, to the even digit")
        << 0.25 << 0.25 << 1
        << QStringList{"0.25 lies exactly halfway between 0.2 and 0.3: rounding to 1 decimal "
                       "takes a half to the even digit, 0.2 (rounding halves away from zero, "
                       "as taught at school, would give 0.3)"};
    QTest::newRow("a negative exact half")
        << -0.25 << -0.25 << 1
        << QStringList{"-0.25 lies exactly halfway between -0.3 and -0.2: rounding to 1 "
                       "decimal takes a half to the even digit, -0.2 (rounding halves away from "
                       "zero, as taught at school, would give -0.3)"};
    // Held just below 2.675, but 100 times it is 267.5 exactly: the computer's goes the same.
    QTest::newRow("a half where the even digit is schoolbook's too")
        << 2.675 << 2.675 << 2
        << QStringList{"2.675 lies exactly halfway between 2.67 and 2.68: rounding to 2 decimals "
                       "takes a half to the even digit, 2.68 (as rounding halves away from "
                       "zero, as taught at school, would too)"};
    QTest::newRow("held below a half at 2 decimals, the same way")
        << 1.005 << 1.005 << 2
        << QStringList{"1.005 lies exactly halfway between 1 and 1.01: rounding to 2 decimals "
                       "takes a half to the even digit, 1 (rounding halves away from zero, as "
                       "taught at school, would give 1.01)"};
    QTest::newRow("no half") << 4.66666666666667 << 4.66666666666667 << 1 << QStringList{};
    QTest::newRow("a half of another place") << 4.65 << 4.65 << 2 << QStringList{};
}

void WorkingTest::roundingExplained()
{
    QFETCH(double, held);
    QFETCH(double, shown);
    QFETCH(int, decimals);
    QFETCH(QStringList, expected);
    Working working;
    working.work("Result", Expr::named("x", held, shown));
    working.rounded(held, NumberText(held), decimals);
    QStringList said;
    for (const WorkingLine& line : working.lines())
        if ((line.kind == LineKind::Prose || line.kind == LineKind::Computer) &&
            line.text.rfind("Rounded to ", 0) != 0)
            said << QString::fromStdString(line.text);
    QCOMPARE(said, expected);
}

void WorkingTest::roundedLine_data()
{
    QTest::addColumn<double>("rounded");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a dropped zero") << 0.3 << 2 << ""
                                    << "Rounded to 2 decimals: 0.30, shown as 0.3";
    QTest::newRow("a whole number") << 17.0 << 1 << "cc/cwp"
                                    << "Rounded to 1 decimal: 17.0, shown as 17 cc/cwp";
    QTest::newRow("negative zero") << -0.0 << 1 << "mL O2 per dL"
                                   << "Rounded to 1 decimal: 0.0, shown as 0 mL O2 per dL";
    QTest::newRow("nothing dropped") << 12.5 << 1 << ""
                                     << "Rounded to 1 decimal: 12.5";
    QTest::newRow("three decimals") << 0.094 << 3 << "l/s/cwp"
                                    << "Rounded to 3 decimals: 0.094 l/s/cwp";
}

void WorkingTest::roundedLine()
{
    QFETCH(double, rounded);
    QFETCH(int, decimals);
    QFETCH(QString, unit);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(RoundedLine(rounded, decimals, unit.toStdString())), expected);
}

void WorkingTest::heldText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0.1") << 0.1 << "0.10000000000000001";
    QTest::newRow("exact") << 0.5 << "0.5";
    QTest::newRow("101.8, past 17 digits") << 101.8 << "101.799999999999997";
    QTest::newRow("a product") << 0.1 * 3 << "0.30000000000000004";
    QTest::newRow("tiny") << 5.551115123125783e-17 << "5.5511151231257827E-17";
}

void WorkingTest::heldText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(HeldText(value)), expected);
    QCOMPARE(HeldExactly(value), expected == QString::fromStdString(NumberText(value)));
}

void WorkingTest::lastDigitsExplained_data()
{
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("near"); // empty: nothing to explain
    QTest::newRow("just below a short decimal") << "-5.69499999999999"
                                                << "-5.695";
    QTest::newRow("just above one") << "0.992000000000001"
                                    << "0.992";
    QTest::newRow("with a leading zero") << "0.0937499999999997"
                                         << "0.09375";
    QTest::newRow("a long decimal") << "4.66666666666667"
                                    << "";
    QTest::newRow("a short one") << "0.5"
                                 << "";
    QTest::newRow("fourteen digits") << "0.94302434671789"
                                     << "";
    QTest::newRow("near a ten-digit decimal") << "12.3456789100001"
                                              << "12.34567891";
    QTest::newRow("near an eleven-digit one") << "123.456789010001"
                                              << "";
    QTest::newRow("exponent notation, near a short one") << "9.99999999999999E-06"
                                                         << "1E-05";
    QTest::newRow("exponent notation") << "5.55111512312578E-17"
                                       << "";
    QTest::newRow("not wholly a number") << "0.992000000000001E"
                                         << "";
}

void WorkingTest::lastDigitsExplained()
{
    QFETCH(QString, printed);
    QFETCH(QString, near);
    const auto why = LastDigitsExplained(printed.toStdString());
    QCOMPARE(text(why), near.isEmpty() ? QString("(nothing)")
                                       : printed + " differs from " + near +
                                             " only in its last digits: a tiny gap left by the "
                                             "numbers before it, which the computer holds to "
                                             "about 16 significant digits");
}

void WorkingTest::stepExplainsLastDigitsOnce()
{
    Working working("l/s/cwp");
    working.step("= 1 ÷ 10.6666666666667");
    working.step("= 0.0937499999999997 l/s/cwp");
    working.step("Again 0.0937499999999997, and 1E-05");
    const QStringList steps = QString::fromStdString(working.steps()).split('\n');
    QCOMPARE(steps.size(), 4);
    QVERIFY(steps[2].startsWith("0.0937499999999997 differs from 0.09375"));
    // A number in exponent notation is read whole, its exponent's sign included.
    Working small;
    small.step("= 9.99999999999999E-06 hours");
    QVERIFY(QString::fromStdString(small.steps())
                .contains("\n9.99999999999999E-06 differs from 1E-05"));
    // A line that opens with such a number is read from its first character.
    Working opening;
    opening.step("0.799999999999997 is what 101.8 − 101 gives");
    QVERIFY(QString::fromStdString(opening.steps())
                .contains("\n0.799999999999997 differs from 0.8 only in its last digits"));
}

// The one line on the computer's numbers comes where the field shows what the learner's
// arithmetic does not give, and nowhere else.
void WorkingTest::computerLineOnlyWhereTheFieldDiffers_data()
{
    QTest::addColumn<int>("expression");
    QTest::addColumn<int>("decimals"); // -1: not rounded
    QTest::addColumn<QString>("line"); // empty: none
    QTest::newRow("0.1 + 0.2, the field agrees") << 0 << -1 << "";
    QTest::newRow("101.8 − 101, not rounded")
        << 1 << -1
        << "The field shows 0.799999999999997, where the arithmetic above gives 0.8: the computer "
           "holds numbers in binary, not as decimals, and it gets 0.799999999999997 for 101.8 − "
           "101, not 0.8";
    QTest::newRow("101.8 − 101, rounded: the field agrees") << 1 << 1 << "";
    QTest::newRow("a flow kept in single precision, rounded") << 2 << 2 << "";
    QTest::newRow("just below the half, by the computer")
        << 3 << 1
        << "The field shows 6.1, where the arithmetic above gives 6.2: the computer holds numbers "
           "in binary, not as decimals, and it gets 6.14999999999999 for 109.68 − 103.53, not "
           "6.15, and rounds its own 6.14999999999999 to 6.1";
    QTest::newRow("a divisor of 0 by hand only")
        << 4 << -1
        << "The field shows 1.8014398509482E+16, where the arithmetic above meets a division by "
           "0: the computer holds numbers in binary, not as decimals, and it gets "
           "5.55111512312578E-17 for 0.3 − 0.3, not 0, and divides by that";
    QTest::newRow("too large to round, as by hand")
        << 5 << 1
        << "The field shows 4996.99999999993, where the arithmetic above gives 4997: the computer "
           "holds numbers in binary, not as decimals, and it gets 0.100000000000001 for 30.1 − "
           "30, not 0.1";
    // A whole flow holds in single precision: the gap comes later, and the line names it.
    // RAW of PIP 30, pause 25 at a flow of .01: the learner's 15-digit steps cut 0.01 ÷ 60,
    // and the computer's 30000 is the exact value.
    QTest::newRow("a repeating decimal cut by hand, not rounded")
        << 7 << -1
        << "The field shows 30000, where the arithmetic above gives 29999.9999999999: each step "
           "above keeps the 15 significant digits a calculator shows, and 0.01 ÷ 60 = "
           "0.000166666666666667 was cut to them; worked as an exact fraction, the formula gives "
           "exactly 30000, as the field shows";
    // RAW of PIP 35, pause 25 at a flow of 64: exactly 9.375, which rounds to even, 9.38.
    QTest::newRow("a repeating decimal cut by hand, rounded")
        << 8 << 2
        << "The field shows 9.38, where the arithmetic above gives 9.37: each step above keeps the "
           "15 significant digits a calculator shows, and 64 ÷ 60 = 1.06666666666667 was cut to "
           "them; worked as an exact fraction, the formula gives exactly 9.375, which rounds to "
           "9.38";
    QTest::newRow("a whole flow in single precision")
        << 6 << -1
        << "The field shows 0.100000000000001, where the arithmetic above gives 0.1: the computer "
           "holds numbers in binary, not as decimals, and it gets 0.100000000000001 for 30.1 − "
           "30, not 0.1";
}

void WorkingTest::computerLineOnlyWhereTheFieldDiffers()
{
    QFETCH(int, expression);
    QFETCH(int, decimals);
    QFETCH(QString, line);
    const float tenth = 0.1f;
    const Expr pick[] = {
        Expr::named("a", 0.1) + Expr::named("b", 0.2),
        Expr::named("PAO2", 101.8) - Expr::named("PaO2", 101),
        (Expr::named("O2", tenth, 0.1) + 0.209 * Expr::named("air", 0.2f, 0.2)) /
            (Expr::named("O2", tenth, 0.1) + Expr::named("air", 0.2f, 0.2)).single(),
        (Expr(504) - 47) * 0.24 - Expr(87) * (Expr(0.24) + (1 - Expr(0.24)) / 0.8),
        Expr(1) / (Expr(0.1) + 0.2 - 0.3),
        Expr(499.7) / (Expr(30.1) - 30),
        Expr::named("flow", 2).single() + 28.1 - 30,
        (Expr(30) - 25) / (Expr(0.01) / 60),
        (Expr(35) - 25) / (Expr(64) / 60),
    };
    Working working;
    const double value = working.work("Result", pick[expression]);
    const std::string shown = NumberText(value);
    if (decimals < 0)
        working.shown(shown);
    else
        working.rounded(ParseStrict(shown), shown, decimals);
    QStringList computer;
    for (const WorkingLine& each : working.lines())
        if (each.kind == LineKind::Computer)
            computer << QString::fromStdString(each.text);
    QCOMPARE(computer, line.isEmpty() ? QStringList() : QStringList{line});
}

void WorkingTest::notesNameTheirSourcesOnce()
{
    Working working;
    const sources::Source source{"Author, 2000", "Author A. A title. A journal, 2000."};
    working.note("A range", source);
    working.note("Another range", source);
    working.note("A convention");
    QStringList notes;
    for (const WorkingLine& line : working.lines())
        notes << QString::fromStdString(line.text);
    QCOMPARE(notes.join('\n'),
             "A range (Author, 2000)\nAnother range (Author, 2000)\nA convention");
    QCOMPARE(QString::fromStdString(working.references()), "Author A. A title. A journal, 2000.");
    QCOMPARE(QString::fromStdString(DecimalsText(1)), "1 decimal");
    QCOMPARE(QString::fromStdString(DecimalsText(3)), "3 decimals");
    QCOMPARE(QString::fromStdString(Filled("= {} × {}", {0.28, 2000})), "= 0.28 × 2000");
}

QTEST_MAIN(WorkingTest)
#include "tst_working.moc"
