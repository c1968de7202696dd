// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The standard base excess of a blood gas, a question asked next of the interpretation:
// the metabolic part as the Copenhagen view reads it, beside the Boston rules of the table.
// Information for the working only: it changes no result. Plain C++, no Qt.
#pragma once

#include "calc/decimal.h"
#include "calc/expression.h"
#include "calc/working.h"

#include <optional>
#include <string>

namespace tamrel {

// SBE = 0.93 × (HCO3 − 24.4 + 14.8 × (pH − 7.4)), in mmol/L.
inline constexpr double kSBEFactor = 0.93;
inline constexpr double kSBEBicarbonate = 24.4;
inline constexpr double kSBESlope = 14.8;
inline constexpr double kSBEPH = 7.4;
// The source's own constants, which 0.93 and 14.8 round.
inline constexpr double kSourceSBEFactor = 0.9287;
inline constexpr double kSourceSBESlope = 14.83;
// Its usual range, both ends included; another source gives 3 either side.
inline constexpr double kSBELow = -2;
inline constexpr double kSBEHigh = 2;
inline constexpr double kOtherSBESpread = 3;
inline constexpr int kSBEDecimals = 1;

Expr StandardBaseExcess(const Expr& hco3, const Expr& ph);
// The SBE as the learner works it, to 1 decimal; nothing for one too large to round.
std::optional<Decimal> StandardBaseExcessShown(double hco3, double ph);

// Which way a gas's metabolic part moves: as the table's class names it (the Boston rules of
// the Blood Gases window), or as the SBE reads it.
enum class MetabolicMove { Down, None, Up };
// Nothing for a gas the table cannot classify.
std::optional<MetabolicMove> TableMove(const std::string& acidBase);
MetabolicMove BaseExcessMove(const Decimal& shownSBE);

// The section "Standard base excess" for the gas as entered and its class.
WorkingSection BaseExcessSection(double ph, double hco3, const std::string& acidBase);

} // namespace tamrel
