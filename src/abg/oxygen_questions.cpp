// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "abg/oxygen_questions.h"

#include "abg/acid_base.h"
#include "abg/compensation.h"

#include "calc/decimal.h"
#include "calc/number_rules.h"

#include <cmath>

namespace tamrel {

namespace {

// The decimals the standard curve's P50 is printed to.
constexpr int kP50Decimals = 1;

// The P50, a root found by halving, as the learner reads it off the calculator, to
// `decimals` places by the program's one rounding rule; no root of the curve lies on a half.
std::string roundedText(double value, int decimals)
{
    const auto rounded = Decimal::shownOf(value).nearest(decimals);
    return rounded ? rounded->text() : NumberText(value);
}

// A bound of the allowed span, printed with as many decimals as it takes for the entered
// saturation to lie on the same side of the printed bound as of the bound itself; 0 and 1
// where the span reaches past them.
std::string boundText(double bound, double sao2, bool lower)
{
    if (lower ? bound <= 0 : bound >= 1)
        return lower ? "0" : "1";
    const Decimal entered = Decimal::shownOf(sao2);
    const bool outside = lower ? sao2 < bound : sao2 > bound;
    for (int decimals = kSaturationDecimals; decimals < Decimal::kDigits; ++decimals) {
        const auto printed = Decimal::shownOf(bound).nearest(decimals);
        if (printed && outside == (lower ? entered < *printed : *printed < entered))
            return printed->text();
    }
    return NumberText(bound);
}

} // namespace

Expr SeveringhausCurve(const Expr& po2)
{
    return 1 / (kSeveringhausA / (po2.power(3) + kSeveringhausB * po2) + 1);
}

double SeveringhausSaturation(double po2)
{
    if (!(po2 > 0))
        return 0;
    return SeveringhausCurve(Expr::named("P", po2)).computed();
}

double StandardP50()
{
    // The curve rises with the PO2 and passes a half once; halved until the bracket closes.
    double low = 1;
    double high = 100;
    for (int i = 0; i < 100; ++i) {
        const double middle = (low + high) / 2;
        (SeveringhausSaturation(middle) < 0.5 ? low : high) = middle;
    }
    return (low + high) / 2;
}

double ShiftedSaturation(double po2, double p50)
{
    return SeveringhausSaturation(po2 * StandardP50() / p50);
}

std::optional<SaturationFit> FitSaturation(double pao2, double sao2)
{
    if (!(pao2 > 0) || !(sao2 >= 0 && sao2 <= 1))
        return std::nullopt;
    SaturationFit fit{};
    fit.low = ShiftedSaturation(pao2, kHighestP50) - kSaturationMargin;
    fit.high = ShiftedSaturation(pao2, kLowestP50) + kSaturationMargin;
    fit.fits = sao2 >= fit.low && sao2 <= fit.high;
    return fit;
}

std::optional<WorkingSection> SaturationSection(double pao2, double sao2, std::string* warning)
{
    const auto fit = FitSaturation(pao2, sao2);
    if (!fit)
        return std::nullopt;
    const std::string curve = sources::kSeveringhaus.shortName;
    WorkingSection section{"Saturation against PaO2", {}, {sources::kSeveringhaus}};
    auto& lines = section.lines;
    const Expr standard = SeveringhausCurve(Expr::named("P", pao2));
    lines.push_back("Standard curve: S = " + standard.formula() + ", at pH " + PhText(kNeutralPH) +
                    Filled(", 37 °C and PCO2 {} mmHg (", {kNormalPaCO2}) + curve + ")");
    lines.push_back(Filled("At PaO2 {} mmHg:", {pao2}));
    const Answer answer = WorkedAnswer(standard, kSaturationDecimals, "");
    for (const std::string& line : answer.lines)
        lines.push_back(line.rfind("= ", 0) == 0 ? "S " + line : line);
    const std::string span =
        boundText(fit->low, sao2, true) + " to " + boundText(fit->high, sao2, false);
    lines.push_back("With its P50 moved from " + roundedText(StandardP50(), kP50Decimals) +
                    " mmHg (to " + DecimalsText(kP50Decimals) + ")" +
                    Filled(" to anywhere from {} to {} mmHg, and {} either side, the curve allows ",
                           {kLowestP50, kHighestP50, kSaturationMargin}) +
                    span);
    if (fit->fits) {
        lines.push_back(Filled("The entered SaO2 {} lies within it: it fits the PaO2", {sao2}));
    } else {
        const std::string side = sao2 > fit->high ? "higher" : "lower";
        const std::string line =
            Filled("The entered SaO2 {} is ", {sao2}) + side +
            Filled(" than any the curve allows at a PaO2 of {} mmHg, ", {pao2}) + span;
        lines.push_back(line + ": the two cannot come from one arterial sample as entered");
        lines.push_back("Common causes: a venous sample; a pulse-oximeter reading typed as SaO2; "
                        "carbon monoxide or methaemoglobin, which a pulse oximeter reads as "
                        "oxyhaemoglobin; a typing slip");
        if (warning)
            *warning = "Warning: " + line;
    }
    lines.push_back(std::string("The usual P50 is 24 to 28 mmHg (") +
                    sources::kDerangedPhysiology.shortName +
                    "); it rises with acidosis, fever, a high PCO2 and more 2,3-DPG, and falls "
                    "with the opposite");
    lines.push_back(Filled("The span {} to {} mmHg is this program's allowance, about three "
                           "standard deviations either side of the mean P50s measured in healthy "
                           "and in critically ill adults (",
                           {kLowestP50, kHighestP50}) +
                    sources::kP50CriticallyIll.shortName + ")");
    section.sources.push_back(sources::kDerangedPhysiology);
    section.sources.push_back(sources::kP50CriticallyIll);
    return section;
}

std::optional<double> ExtractionPercent(double contentDifference, double cao2)
{
    if (!(cao2 > 0) || !std::isfinite(contentDifference))
        return std::nullopt;
    return ExtractionPercent(Expr::named("C(a-v)O2", contentDifference), Expr::named("CaO2", cao2))
        .computed();
}

Expr ExtractionPercent(const Expr& contentDifference, const Expr& cao2)
{
    return contentDifference / cao2 * 100;
}

std::optional<WorkingSection> ExtractionSection(double contentDifference, double cao2)
{
    const auto percent = ExtractionPercent(contentDifference, cao2);
    if (!percent)
        return std::nullopt;
    WorkingSection section{"Oxygen extraction", {}, {sources::kDerangedPhysiology}};
    const Expr expression =
        ExtractionPercent(Expr::named("C(a-v)O2", contentDifference), Expr::named("CaO2", cao2));
    section.lines.push_back("O2ER = " + expression.formula());
    const Answer answer = WorkedAnswer(expression, kExtractionDecimals, "%");
    section.lines.insert(section.lines.end(), answer.lines.begin(), answer.lines.end());
    section.lines.push_back(std::string("Usual value: 20 to 30 %, about a quarter of the oxygen "
                                        "brought to the tissues (") +
                            sources::kDerangedPhysiology.shortName + ")");
    section.lines.push_back("A high extraction points to too little flow for the need: a low "
                            "cardiac output, or a raised demand; a low one to a lowered demand, "
                            "tissues that use oxygen poorly, or a cardiac output well above the "
                            "need");
    return section;
}

} // namespace tamrel
