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

std::optional<Decimal> Decimal::rounded(int decimals) const
{
    WideInt units = 0;
    const int shift = exponent_ + decimals;
    if (shift >= 0) {
        if (shift > 20)
            return std::nullopt;
        units = coefficient_ * power10(shift);
    } else if (-shift <= kWideDigits) {
        units = roundedQuotient(coefficient_, power10(-shift), false);
    }
    if (units < -32768 || units > 32767)
        return std::nullopt;
    return normalised(units, -decimals);
}

bool Decimal::isHalfway(int decimals) const
{
    return exponent_ == -decimals - 1 && magnitude(coefficient_) % 10 == 5;
}

} // namespace tamrel
