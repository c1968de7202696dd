// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A calculation written once, as an expression of named entries and constants, that both
// computes and prints itself: the program's value in binary doubles, in exactly the order
// it prints, and the learner's value in exact decimals, step by step. The formula of a
// button's tooltip, a working's formula line, its filled-in line and each "=" line all come
// from the same expression.
#pragma once

#include "calc/decimal.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tamrel {

class Expr {
public:
    // A number printed as itself, in the formula too (60, 100).
    Expr(double value); // NOLINT: implicit, so that formulas read as written
    // An entry or a named constant: by name in the formula, by value once filled in.
    static Expr named(std::string name, double value);
    // The same, where the program holds the value otherwise than the field shows it (a
    // flow kept in single precision): the learner works with the shown one.
    static Expr named(std::string name, double held, double shown);
    // A name in a formula that is only printed ("Hours = tank factor × PSI ÷ flow"): it holds
    // no value, so that a sum made of it never passes for a number.
    static Expr placeholder(std::string name);

    friend Expr operator+(const Expr& a, const Expr& b);
    friend Expr operator-(const Expr& a, const Expr& b);
    friend Expr operator*(const Expr& a, const Expr& b);
    friend Expr operator/(const Expr& a, const Expr& b);
    // The program keeps this value in single precision; it prints as it is.
    Expr single() const;
    // "log10(x)": worked by hand as a calculator's key gives it, to 15 significant digits;
    // the learner has no number for a logarithm of 0 or below.
    friend Expr log10(const Expr& x);
    // x to a whole power of 1 or more, printed "P³". Multiplied out from the left, by the
    // computer as by hand, so that x³ is the computer's x × x × x.
    Expr power(int exponent) const;
    // The expression's value with `margin` either side: "1.5 × HCO3 + 8 ± 2". Its value is
    // the centre; its last "=" line gives the band, "34.5 to 38.5". A band is the whole of
    // an expression, never a part of a larger one.
    Expr plusMinus(const Expr& margin) const;
    // For a band, the centre without its margin; else the expression itself.
    Expr centre() const;

    // "tank factor × PSI ÷ (flow × 60)".
    std::string formula() const;
    // "0.28 × 2000 ÷ (2 × 60)".
    std::string filled() const;

    // The program's value.
    double computed() const;

    struct Worked {
        double computed = 0;
        // Nothing where the learner meets a division by 0 that the computer does not.
        std::optional<Decimal> learner;
        // The "=" lines that follow the filled-in line, each working every innermost
        // operation; the last is the learner's value.
        std::vector<std::string> steps;
        // The first operation whose computed value prints other than the learner's, as what
        // the computer does there ("gets 0.100000000000001 for 30.1 − 30, not 0.1"); empty for
        // none. Only the expression knows that operation; the working's one line on the
        // computer's numbers gives the sentence its subject, "… and it gets …".
        std::string divergence;
        // The formula's exact value, with no step kept to 15 digits; nothing where by hand
        // it divides by 0 or its numbers grow past what a fraction here holds.
        std::optional<Fraction> exact;
        // The first of the learner's steps that keeps 15 digits of a longer value, as
        // "0.01 ÷ 60 = 0.000166666666666667"; empty where every step is exact.
        std::string cut;
        // A band's edges, low then high, the learner's (nothing where the centre has no
        // number by hand) and the computer's; the centre is `learner` and `computed`.
        std::optional<Decimal> low;
        std::optional<Decimal> high;
        double computedLow = 0;
        double computedHigh = 0;
    };
    Worked work() const;

    struct Node;

private:
    explicit Expr(std::shared_ptr<const Node> node);
    std::shared_ptr<const Node> node_;
};

} // namespace tamrel
