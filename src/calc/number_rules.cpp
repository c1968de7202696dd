// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/number_rules.h"

#include <fast_float/fast_float.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace tamrel {

const char* CalcFailure::what() const noexcept
{
    switch (kind_) {
    case Kind::TypeMismatch:
        return "type mismatch";
    case Kind::ZeroDivisor:
        return "zero divisor";
    case Kind::Overflow:
        return "overflow";
    }
    return "calculation failure";
}

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool isSign(char c)
{
    return c == '+' || c == '-';
}
bool isExponentMark(char c)
{
    return c == 'e' || c == 'E';
}

[[noreturn]] void fail(CalcFailure::Kind kind)
{
    throw CalcFailure(kind);
}

// Where a number's bounds lie within a text, once its grammar is known to hold.
struct NumberSpan {
    bool negative = false;
    std::size_t begin = 0; // first mantissa character, after the sign
    std::size_t end = 0;   // one past the last character of the number
    bool hasDigits = false;
};

// Reads [+|-]digits[.digits][(E|e)[+|-]digits] from `at`; an exponent mark without digits
// after it is not part of the number.
NumberSpan scanNumber(std::string_view text, std::size_t at)
{
    NumberSpan span;
    if (at < text.size() && isSign(text[at])) {
        span.negative = text[at] == '-';
        ++at;
    }
    span.begin = at;
    bool point = false;
    for (; at < text.size(); ++at) {
        if (isDigit(text[at]))
            span.hasDigits = true;
        else if (text[at] == '.' && !point)
            point = true;
        else
            break;
    }
    span.end = at;
    if (span.hasDigits && at < text.size() && isExponentMark(text[at])) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && isSign(text[exponent]))
            ++exponent;
        if (exponent < text.size() && isDigit(text[exponent])) {
            while (exponent < text.size() && isDigit(text[exponent]))
                ++exponent;
            span.end = exponent;
        }
    }
    return span;
}

// The double nearest to an unsigned number text of the grammar above, correctly rounded.
// Beyond the double range it gives infinity; below the smallest denormal, zero.
double nearestDouble(std::string_view number)
{
    double value = 0;
    const auto [end, error] =
        fast_float::from_chars(number.data(), number.data() + number.size(), value);
    // Beyond the range fast_float 8 (Debian 13) reports result_out_of_range where 3.9
    // (Debian 12) reports nothing; both have set the infinity or the zero.
    const bool read = error == std::errc{} || error == std::errc::result_out_of_range;
    if (!read || end != number.data() + number.size())
        fail(CalcFailure::Kind::TypeMismatch); // the grammar check above rules this out
    return value;
}

} // namespace

double ParseStrict(std::string_view text)
{
    std::size_t at = text.find_first_not_of(' ');
    if (at == std::string_view::npos)
        fail(CalcFailure::Kind::TypeMismatch);
    const NumberSpan span = scanNumber(text, at);
    if (!span.hasDigits || text.find_first_not_of(' ', span.end) != std::string_view::npos)
        fail(CalcFailure::Kind::TypeMismatch);
    const double magnitude = nearestDouble(text.substr(span.begin, span.end - span.begin));
    if (std::isinf(magnitude))
        fail(CalcFailure::Kind::Overflow);
    return span.negative ? -magnitude : magnitude;
}

double ParseLeading(std::string_view text)
{
    std::string compact;
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\n')
            compact += c;
    const NumberSpan span = scanNumber(compact, 0);
    if (!span.hasDigits)
        return 0;
    const double magnitude =
        nearestDouble(std::string_view(compact).substr(span.begin, span.end - span.begin));
    return span.negative ? -magnitude : magnitude;
}

std::string NumberText(double value)
{
    if (value == 0)
        return "0";
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";

    // The general format at 15 significant digits: plain notation from 1E-05 to below
    // 1E+15, no trailing zeros, and the point whatever the locale.
    char buffer[32];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, written.ptr);
    // The largest doubles round up past the double range at 15 digits; stay below it so
    // that the text still reads back.
    const std::size_t digits = text[0] == '-' ? 1 : 0;
    if (text.compare(digits, std::string::npos, "1.79769313486232e+308") == 0)
        text.replace(digits, std::string::npos, "1.79769313486231e+308");
    const std::size_t mark = text.find('e');
    if (mark != std::string::npos)
        text[mark] = 'E';
    return text;
}

double RoundDigits(double value, int decimals)
{
    double scale = 1; // exact: 10, 100 and 1000 are doubles
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const double scaled = value * scale;
    if (!std::isfinite(scaled))
        fail(CalcFailure::Kind::Overflow);
    const double rounded = std::nearbyint(scaled); // halves to even in the default mode
    if (rounded < kRoundedLowest || rounded > kRoundedHighest)
        fail(CalcFailure::Kind::Overflow);
    return rounded / scale;
}

std::optional<double> PercentAsFraction(double value)
{
    if (value > 1)
        return value / 100;
    return std::nullopt;
}

void RequireNonZero(double divisor)
{
    if (divisor == 0)
        fail(CalcFailure::Kind::ZeroDivisor);
}

double RequireFinite(double value)
{
    if (!std::isfinite(value))
        fail(CalcFailure::Kind::Overflow);
    return value;
}

} // namespace tamrel
