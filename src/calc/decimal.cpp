// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/decimal.h"

#include "calc/number_rules.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tamrel {

namespace {

// Room for 38 digits; aligned sums and scaled dividends stay below 10^36.
constexpr int kWideDigits = 36;

WideInt power10(int n)
{
    WideInt value = 1;
    for (int i = 0; i < n; ++i)
        value *= 10;
    return value;
}

int digitsOf(WideInt value)
{
    if (value < 0)
        value = -value;
    int digits = 0;
    for (; value != 0; value /= 10)
        ++digits;
    return digits;
}

WideInt magnitude(WideInt value)
{
    return value < 0 ? -value : value;
}

int signOf(WideInt value)
{
    return (value > 0) - (value < 0);
}

std::string digitsText(WideInt value)
{
    std::string text;
    for (WideInt rest = magnitude(value); rest != 0; rest /= 10)
        text.insert(text.begin(), char('0' + int(rest % 10)));
    return text.empty() ? "0" : text;
}

// |quotient| rounded to the nearest integer, halves to even; `sticky` marks a true value a
// little beyond |dividend| in size.
WideInt roundedQuotient(WideInt dividend, WideInt divisor, bool sticky)
{
    const WideInt size = magnitude(dividend);
    WideInt quotient = size / divisor;
    const WideInt remainder = size % divisor;
    const WideInt twice = remainder * 2;
    if (twice > divisor || (twice == divisor && (sticky || quotient % 2 != 0)))
        ++quotient;
    return signOf(dividend) * quotient;
}

} // namespace

Decimal::Decimal(WideInt coefficient, int exponent)
    : coefficient_(coefficient)
    , exponent_(exponent)
{
}

Decimal Decimal::normalised(WideInt coefficient, int exponent, bool sticky)
{
    if (coefficient == 0)
        return {};
    if (const int extra = digitsOf(coefficient) - kDigits; extra > 0) {
        coefficient = roundedQuotient(coefficient, power10(extra), sticky);
        exponent += extra;
    }
    while (coefficient % 10 == 0) {
        coefficient /= 10;
        ++exponent;
    }
    return {coefficient, exponent};
}

std::optional<Decimal> Decimal::fromText(std::string_view text)
{
    WideInt coefficient = 0;
    int exponent = 0;
    bool negative = false;
    bool point = false;
    int digits = 0;
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            if (++digits > kWideDigits)
                return std::nullopt;
            coefficient = coefficient * 10 + (c - '0');
            exponent -= point ? 1 : 0;
        } else {
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (at < text.size()) {
        if (text[at] != 'E' && text[at] != 'e')
            return std::nullopt;
        ++at;
        if (at < text.size() && text[at] == '+')
            ++at;
        int power = 0;
        const auto [end, error] =
            std::from_chars(text.data() + at, text.data() + text.size(), power);
        if (error != std::errc{} || end != text.data() + text.size())
            return std::nullopt;
        exponent += power;
    }
    return normalised(negative ? -coefficient : coefficient, exponent);
}

Decimal Decimal::shownOf(double value)
{
    // A value beyond the double range never reaches a field: writing it fails first.
    return fromText(NumberText(value)).value_or(Decimal());
}

double Decimal::toDouble() const
{
    const std::string text =
        (coefficient_ < 0 ? "-" : "") + digitsText(coefficient_) + "e" + std::to_string(exponent_);
    double value = 0;
    fast_float::from_chars(text.data(), text.data() + text.size(), value);
    // Beyond the double range that is an infinity; below it a zero, with no sign, as a
    // field shows none.
    return value == 0 ? 0.0 : value;
}

std::string Decimal::text() const
{
    return NumberText(toDouble());
}

Decimal operator+(const Decimal& a, const Decimal& b)
{
    if (a.isZero())
        return b;
    if (b.isZero())
        return a;
    const Decimal& high = a.exponent_ >= b.exponent_ ? a : b;
    const Decimal& low = a.exponent_ >= b.exponent_ ? b : a;
    const int apart = high.exponent_ - low.exponent_;
    const int raise = std::min(apart, kWideDigits - digitsOf(high.coefficient_));
    const int drop = apart - raise;
    WideInt lowPart = low.coefficient_;
    bool sticky = false;
    if (drop > 0) {
        const WideInt divisor = power10(std::min(drop, kWideDigits));
        lowPart = drop > kWideDigits ? 0 : low.coefficient_ / divisor;
        sticky = drop > kWideDigits || low.coefficient_ % divisor != 0;
    }
    WideInt sum = high.coefficient_ * power10(raise) + lowPart;
    // A dropped part that pulls the other way: step back one, so that what was dropped
    // lies beyond the kept digits again.
    if (sticky && signOf(sum) != signOf(low.coefficient_))
        sum -= signOf(sum);
    return Decimal::normalised(sum, high.exponent_ - raise, sticky);
}

Decimal operator-(const Decimal& a, const Decimal& b)
{
    return a + Decimal(-b.coefficient_, b.exponent_);
}

Decimal operator*(const Decimal& a, const Decimal& b)
{
    return Decimal::normalised(a.coefficient_ * b.coefficient_, a.exponent_ + b.exponent_);
}

std::optional<Decimal> divided(const Decimal& a, const Decimal& b)
{
    if (b.isZero())
        return std::nullopt;
    const int raise = kWideDigits - digitsOf(a.coefficient_);
    const WideInt dividend = a.coefficient_ * power10(raise);
    const WideInt quotient = dividend / b.coefficient_;
    return Decimal::normalised(quotient, a.exponent_ - raise - b.exponent_,
                               dividend % b.coefficient_ != 0);
}

std::optional<WideInt> Decimal::units(int decimals) const
{
    const int shift = exponent_ + decimals;
    if (shift >= 0) {
        if (shift > 20)
            return std::nullopt;
        return coefficient_ * power10(shift);
    }
    if (-shift > kWideDigits)
        return 0;
    return roundedQuotient(coefficient_, power10(-shift), false);
}

std::optional<Decimal> Decimal::nearest(int decimals) const
{
    const auto scaled = units(decimals);
    if (!scaled)
        return std::nullopt;
    return normalised(*scaled, -decimals);
}

std::optional<Decimal> Decimal::rounded(int decimals) const
{
    // RoundDigits holds the scaled value in 16 bits.
    const auto scaled = units(decimals);
    if (!scaled || *scaled < kRoundedLowest || *scaled > kRoundedHighest)
        return std::nullopt;
    return normalised(*scaled, -decimals);
}

bool Decimal::isHalfway(int decimals) const
{
    return exponent_ == -decimals - 1 && magnitude(coefficient_) % 10 == 5;
}

std::optional<Decimal> Decimal::quotient(WideInt numerator, WideInt denominator)
{
    if (denominator == 0)
        return std::nullopt;
    const int sign = signOf(numerator) * signOf(denominator);
    const WideInt divisor = magnitude(denominator);
    WideInt digits = magnitude(numerator) / divisor;
    WideInt rest = magnitude(numerator) % divisor;
    int exponent = 0;
    // Long division, one digit at a time, to a digit beyond the 15 kept.
    while (rest != 0 && digitsOf(digits) <= kDigits) {
        rest *= 10;
        digits = digits * 10 + rest / divisor;
        rest %= divisor;
        --exponent;
    }
    return normalised(sign * digits, exponent, rest != 0);
}

namespace {

constexpr int kFractionDigits = 36;

// A product or sum of wide integers; nothing where it would overflow.
std::optional<WideInt> product(WideInt a, WideInt b)
{
    WideInt result = 0;
    if (__builtin_mul_overflow(a, b, &result))
        return std::nullopt;
    return result;
}

std::optional<WideInt> sum(std::optional<WideInt> a, std::optional<WideInt> b)
{
    WideInt result = 0;
    if (!a || !b || __builtin_add_overflow(*a, *b, &result))
        return std::nullopt;
    return result;
}

WideInt greatestCommonDivisor(WideInt a, WideInt b)
{
    a = magnitude(a);
    b = magnitude(b);
    while (b != 0) {
        const WideInt rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

bool fits(WideInt value)
{
    return digitsOf(value) <= kFractionDigits;
}

} // namespace

Fraction::Fraction(WideInt numerator, WideInt denominator)
    : numerator_(numerator)
    , denominator_(denominator)
{
}

std::optional<Fraction> Fraction::reduced(WideInt numerator, WideInt denominator)
{
    if (denominator == 0)
        return std::nullopt;
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const WideInt common = greatestCommonDivisor(numerator, denominator);
    if (common > 1) {
        numerator /= common;
        denominator /= common;
    }
    if (!fits(numerator) || !fits(denominator))
        return std::nullopt;
    return Fraction(numerator, denominator);
}

std::optional<Fraction> Fraction::of(const Decimal& value)
{
    const int exponent = value.exponent_;
    if (exponent >= 0) {
        if (exponent > kFractionDigits)
            return std::nullopt;
        const auto whole = product(value.coefficient_, power10(exponent));
        return whole ? reduced(*whole, 1) : std::nullopt;
    }
    if (-exponent > kFractionDigits)
        return std::nullopt;
    return reduced(value.coefficient_, power10(-exponent));
}

std::optional<Fraction> operator+(const Fraction& a, const Fraction& b)
{
    const auto numerator =
        sum(product(a.numerator_, b.denominator_), product(b.numerator_, a.denominator_));
    const auto denominator = product(a.denominator_, b.denominator_);
    if (!numerator || !denominator)
        return std::nullopt;
    return Fraction::reduced(*numerator, *denominator);
}

std::optional<Fraction> operator-(const Fraction& a, const Fraction& b)
{
    return a + Fraction(-b.numerator_, b.denominator_);
}

std::optional<Fraction> operator*(const Fraction& a, const Fraction& b)
{
    // Cross-cancelled first, so that the products stay small.
    const WideInt one = greatestCommonDivisor(a.numerator_, b.denominator_);
    const WideInt other = greatestCommonDivisor(b.numerator_, a.denominator_);
    const WideInt first = one == 0 ? 1 : one;
    const WideInt second = other == 0 ? 1 : other;
    const auto numerator = product(a.numerator_ / first, b.numerator_ / second);
    const auto denominator = product(a.denominator_ / second, b.denominator_ / first);
    if (!numerator || !denominator)
        return std::nullopt;
    return Fraction::reduced(*numerator, *denominator);
}

std::optional<Fraction> divided(const Fraction& a, const Fraction& b)
{
    if (b.numerator_ == 0)
        return std::nullopt;
    return a * Fraction(b.denominator_, b.numerator_);
}

std::optional<Decimal> Fraction::shown() const
{
    return Decimal::quotient(numerator_, denominator_);
}

std::optional<Decimal> Fraction::rounded(int decimals) const
{
    if (decimals < 0 || decimals > 6)
        return std::nullopt;
    const auto scaled = product(numerator_, power10(decimals));
    if (!scaled)
        return std::nullopt;
    const WideInt units = roundedQuotient(*scaled, denominator_, false);
    return Decimal::quotient(units, power10(decimals));
}

} // namespace tamrel
