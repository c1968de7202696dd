// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The number rules every calculation shares: how texts become numbers, how numbers
// become texts, and the one rounding rule. Plain C++ with no Qt, so that they can be
// tested and fuzzed on their own.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace tamrel {

// The ways a calculation step can fail; each handler catches them in one place.
class CalcFailure : public std::exception {
public:
    enum class Kind { TypeMismatch, ZeroDivisor, Overflow };

    explicit CalcFailure(Kind kind)
        : kind_(kind)
    {
    }
    Kind kind() const { return kind_; }
    const char* what() const noexcept override;

private:
    Kind kind_;
};

// The whole text must be one decimal number with optional blanks around it:
// [blanks][+|-]digits[.digits][(E|e)[+|-]digits][blanks], at least one mantissa digit.
// Anything else is a TypeMismatch; a number beyond the double range is an Overflow.
double ParseStrict(std::string_view text);

// The number at the start of the text, with blanks, tabs and line feeds skipped
// anywhere; 0 when there is none. Never fails.
double ParseLeading(std::string_view text);

// At most 15 significant digits, no trailing zeros, the point as separator, no grouping;
// exponent notation ("1.5E+15", "2E-07") outside 1E-05 .. 1E+15. Negative zero is "0".
// Every text it returns for a finite value reads back with ParseStrict.
std::string NumberText(double value);

// Rounds to `decimals` places through a 16-bit signed integer, halves to even.
// A scaled value outside kRoundedLowest..kRoundedHighest raises Overflow.
inline constexpr int kRoundedLowest = -32768;
inline constexpr int kRoundedHighest = 32767;
double RoundDigits(double value, int decimals);

// A fraction typed as a percentage (a value above 1) as the fraction it stands for;
// nothing when the value is a fraction already.
std::optional<double> PercentAsFraction(double value);

// Raises ZeroDivisor for a divisor of 0 (negative zero included).
void RequireNonZero(double divisor);

// Raises Overflow for a value that has left the double range (infinite or not a number).
double RequireFinite(double value);

} // namespace tamrel
