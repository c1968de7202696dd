// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The learner's arithmetic: exact decimals, each result kept to 15 significant digits as a
// pocket calculator shows it, halves to even. The program computes in binary doubles; a
// working prints this arithmetic, so that every step can be redone by hand.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tamrel {

// Wide enough for the product of two 15-digit coefficients and for aligning a sum.
__extension__ using WideInt = __int128;

class Decimal {
public:
    static constexpr int kDigits = 15;

    Decimal() = default;
    // The number a text shows, as NumberText writes it; nothing for any other text.
    static std::optional<Decimal> fromText(std::string_view text);
    // The number a double shows: NumberText of it, read back.
    static Decimal shownOf(double value);

    bool isZero() const { return coefficient_ == 0; }
    bool isNegative() const { return coefficient_ < 0; }
    double toDouble() const;
    // As NumberText would write the double nearest to it.
    std::string text() const;

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // Nothing for a divisor of 0.
    friend std::optional<Decimal> divided(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b)
    {
        return a.coefficient_ == b.coefficient_ && a.exponent_ == b.exponent_;
    }

    // Rounded to `decimals` places, halves to even, as RoundDigits rounds; nothing where
    // RoundDigits would overflow.
    std::optional<Decimal> rounded(int decimals) const;
    // The same rule without the 16-bit range, for a value no field shows; nothing only past
    // the digits this arithmetic holds.
    std::optional<Decimal> nearest(int decimals) const;
    friend bool operator<(const Decimal& a, const Decimal& b) { return (a - b).isNegative(); }
    // True when the value lies exactly halfway between two numbers of `decimals` places.
    bool isHalfway(int decimals) const;
    // numerator ÷ denominator kept to 15 significant digits, halves to even; nothing for a
    // denominator of 0.
    static std::optional<Decimal> quotient(WideInt numerator, WideInt denominator);

private:
    friend class Fraction;
    Decimal(WideInt coefficient, int exponent);
    // The value in units of 10^-decimals, halves to even.
    std::optional<WideInt> units(int decimals) const;
    // Kept to 15 significant digits; `sticky` marks digits already dropped beyond them.
    static Decimal normalised(WideInt coefficient, int exponent, bool sticky = false);

    WideInt coefficient_ = 0; // value = coefficient × 10^exponent, at most 15 digits
    int exponent_ = 0;
};

// A value held exactly, as a fraction of whole numbers in lowest terms: the formula's own
// value, with no step kept to 15 digits. Nothing where the numbers grow too large to hold.
class Fraction {
public:
    static std::optional<Fraction> of(const Decimal& value);

    friend std::optional<Fraction> operator+(const Fraction& a, const Fraction& b);
    friend std::optional<Fraction> operator-(const Fraction& a, const Fraction& b);
    friend std::optional<Fraction> operator*(const Fraction& a, const Fraction& b);
    // Nothing for a divisor of 0, too.
    friend std::optional<Fraction> divided(const Fraction& a, const Fraction& b);
    friend bool operator==(const Fraction& a, const Fraction& b) = default;

    // As a calculator would show it: to 15 significant digits.
    std::optional<Decimal> shown() const;
    // Rounded to `decimals` places, halves to even, from the exact value.
    std::optional<Decimal> rounded(int decimals) const;

private:
    Fraction(WideInt numerator, WideInt denominator);
    static std::optional<Fraction> reduced(WideInt numerator, WideInt denominator);

    WideInt numerator_ = 0;
    WideInt denominator_ = 1; // above 0
};

} // namespace tamrel
