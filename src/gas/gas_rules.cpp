// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gas/gas_rules.h"

#include "calc/number_rules.h"
#include "gas/gas_questions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <tuple>

namespace tamrel::gas {

namespace {

// A flow of the blend held in single precision; one beyond that range is no usable flow.
float singlePrecision(double value)
{
    if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
        throw CalcFailure(CalcFailure::Kind::TypeMismatch);
    return static_cast<float>(value);
}

// "That is 4.125 mmHg below the full equation's 149.275", "above", "the same as".
std::string gapLine(const Decimal& full, const Decimal& simplified)
{
    const Decimal gap = full - simplified;
    if (gap.isZero())
        return "That is the same as the full equation's " + full.text();
    const Decimal size = gap.isNegative() ? simplified - full : gap;
    return "That is " + size.text() + " mmHg " + (gap.isNegative() ? "above" : "below") +
           " the full equation's " + full.text() + ": the gap grows with the FiO2 and the PaCO2";
}

} // namespace

Expr TankFlowPerHour(const Expr& flow)
{
    return flow * kMinutesPerHour;
}

Expr TankHours(const Expr& factor, const Expr& psi, const Expr& flow)
{
    return factor * psi / TankFlowPerHour(flow);
}

Expr TotalFlow(const Expr& oxygen, const Expr& ratio)
{
    return oxygen + oxygen * ratio;
}

Expr BlendFiO2(const Expr& oxygen, const Expr& air)
{
    return (oxygen + kAirOxygenFraction * air) / (oxygen + air).single();
}

Expr AlveolarPO2(const Expr& barometric, const Expr& fio2, const Expr& paco2)
{
    return (barometric - kWaterVapourPressure) * fio2 -
           paco2 * (fio2 + (1 - fio2) / kRespiratoryQuotient);
}

Expr SimplifiedAlveolarPO2(const Expr& barometric, const Expr& fio2, const Expr& paco2)
{
    return fio2 * (barometric - kWaterVapourPressure) - paco2 / kRespiratoryQuotient;
}

Expr AaGradient(const Expr& alveolar, const Expr& arterial)
{
    return alveolar - arterial;
}

std::string TankHoursFormula()
{
    return "Hours = " + TankHours(Expr::placeholder("tank factor"), Expr::placeholder("PSI"),
                                  Expr::placeholder("flow"))
                            .formula();
}

std::string TotalFlowFormula()
{
    return "Total flow = " +
           TotalFlow(Expr::placeholder("O2 flow"), Expr::placeholder("entrainment ratio"))
               .formula();
}

std::string BlendFiO2Formula()
{
    return "FiO2 = " +
           BlendFiO2(Expr::placeholder("O2 flow"), Expr::placeholder("air flow")).formula();
}

std::string AlveolarPO2Formula()
{
    return "PAO2 = " + AlveolarPO2(Expr::placeholder("PB"), Expr::placeholder("FiO2"),
                                   Expr::placeholder("PaCO2"))
                           .formula();
}

std::string AaGradientFormula()
{
    return "A-a gradient = " +
           AaGradient(Expr::placeholder("PAO2"), Expr::placeholder("PaO2")).formula();
}

namespace {

// "0.62 hours, to 2 decimals": a value rounded by the results' rule, its rounding named.
std::string roundedWithUnit(const Decimal& value, int decimals, const char* unit)
{
    const auto near = value.nearest(decimals);
    return (near ? *near : value).text() + " " + unit + ", to " + DecimalsText(decimals);
}

} // namespace

bool InMinutesToo(const Decimal& hours)
{
    return !hours.isNegative() && hours < Decimal::shownOf(kMinutesBelowHours);
}

std::string HoursText(const Decimal& hours)
{
    if (!InMinutesToo(hours))
        return roundedWithUnit(hours, kHoursDecimals, "hours");
    if (hours.isZero())
        return "0 hours";
    const Decimal minutes = hours * Decimal::shownOf(kMinutesPerHour);
    if (minutes < Decimal::shownOf(1))
        return "under a minute";
    const auto wholeMinutes = minutes.nearest(0);
    return roundedWithUnit(hours, kShortHoursDecimals, "hours") + ": about " +
           (wholeMinutes ? *wholeMinutes : minutes).text() + " minutes, to the nearest minute";
}

Outcome TankDuration(int tank, double psi, double flow)
{
    const ListValue& chosen = tank == 0 ? kTankFactors[0] : kTankFactors[1];
    Working working("hours");
    working.note(std::string("Tank factors: ") + kTankFactors[0].item + " " +
                 NumberText(kTankFactors[0].value) + ", " + kTankFactors[1].item + " " +
                 NumberText(kTankFactors[1].value) + " L per psi");
    working.note(std::string(kWholePressureCounts) +
                 Filled(": no safe residual is kept back, as the "
                        "Documentation says (it takes off no {} psi reserve); many services keep "
                        "{} psi back",
                        {kReserves[1], kReserves[0]}));
    if (psi > kFullCylinderPSI)
        working.impossible(
            Filled("{} psi is more than any cylinder holds, full at about {} psi",
                   {psi, kFullCylinderPSI}),
            Filled("A full E cylinder is filled to about 2000 to {} psi", {kFullCylinderPSI}),
            &sources::kCylinderFill);
    RequireNonZero(TankFlowPerHour(flow).computed());
    const Expr factor = Expr::named("tank factor", chosen.value);
    const Expr hours = TankHours(factor, Expr::named("PSI", psi), Expr::named("flow", flow));
    const double value = working.work("Hours", hours,
                                      {std::string("Tank factor of the ") + chosen.item + ": " +
                                       NumberText(chosen.value) + " L per psi"});
    if (const auto learner = hours.work().learner)
        if (InMinutesToo(*learner))
            working.prose("That is " + HoursText(*learner));
    for (const double reserve : kReserves) {
        if (psi > reserve) {
            const Expr kept = TankHours(factor, Expr(psi) - reserve, Expr(flow));
            const auto learner = kept.work().learner;
            working.noteSum(Filled("With {} psi kept back: ", {reserve}) + kept.filled() + " = " +
                            HoursText(learner ? *learner : Decimal::shownOf(kept.computed())));
        } else {
            working.note(Filled("With {} psi kept back, a tank at {} psi has nothing left to give",
                                {reserve, psi}));
        }
    }
    return {value, working};
}

Outcome MaskTotalFlow(int mask, double oxygen)
{
    const ListValue& chosen = kEntrainmentRatios[mask];
    Working working("L/min");
    working.prose(std::string("Entrainment ratio of the ") + chosen.item +
                  " mask: " + NumberText(chosen.value) + " L of air per L of O2");
    working.note("The mask gives its set FiO2 only while this total flow meets the patient's "
                 "peak inspiratory flow",
                 sources::kBTS);
    working.note("For a patient breathing faster than 30 a minute, raise the oxygen flow to 50 % "
                 "above the one the mask recommends",
                 sources::kVentimask);
    working.note("Below the patient's demand the mask draws in room air and the FiO2 falls");
    const double value =
        working.work("Total flow", TotalFlow(Expr::named("O2 flow", oxygen),
                                             Expr::named("entrainment ratio", chosen.value)));
    return {value, working};
}

Outcome BlendedFiO2(const std::string& oxygenText, const std::string& airText)
{
    const double typedOxygen = ParseLeading(oxygenText);
    const double typedAir = ParseLeading(airText);
    const float oxygen = singlePrecision(typedOxygen);
    const float air = singlePrecision(typedAir);
    // The formula's divisor, tested here as the program holds it: a sum beyond single
    // precision is no usable flow, which the expression would not say.
    RequireNonZero(singlePrecision(oxygen + air));
    Working working;
    working.note(Filled("Air holds {} oxygen", {kAirOxygenFraction}));
    working.note("The FiO2 has no normal range of its own: it is set to reach a target "
                 "saturation, 94 to 98 % for most adults and 88 to 92 % for those at risk of "
                 "hypercapnic respiratory failure",
                 sources::kBTS);
    // A flow typed as a plain number is read as it stands; only one with more after its
    // number needs saying how it was read.
    std::vector<std::string> readings;
    for (const auto& [name, text, typed] : {std::tuple{"O2 flow", &oxygenText, typedOxygen},
                                            std::tuple{"Air flow", &airText, typedAir}}) {
        bool plain = true;
        try {
            plain = ParseStrict(*text) == typed;
        } catch (const CalcFailure&) {
            plain = false;
        }
        if (!plain)
            readings.push_back(std::string(name) + " \"" + *text +
                               "\" is read from the number at its start: " + NumberText(typed));
    }
    const double value = working.work("FiO2",
                                      BlendFiO2(Expr::named("O2 flow", typedOxygen).single(),
                                                Expr::named("air flow", typedAir).single()),
                                      readings);
    return {value, working};
}

Outcome AlveolarOxygen(double barometric, double fio2, double paco2, Working working)
{
    working.note(Filled("The full alveolar gas equation, with {} mmHg of water vapour at body "
                        "temperature and a respiratory quotient R of {}",
                        {kWaterVapourPressure, kRespiratoryQuotient}));
    const Expr full = AlveolarPO2(Expr::named("PB", barometric), Expr::named("FiO2", fio2),
                                  Expr::named("PaCO2", paco2));
    const double value = working.work("PAO2", full);
    const Expr simplified = SimplifiedAlveolarPO2(
        Expr::named("PB", barometric), Expr::named("FiO2", fio2), Expr::named("PaCO2", paco2));
    working.note("The simplified equation, PAO2 = " + simplified.formula() +
                 ", for these entries:");
    const Expr::Worked quick = simplified.work();
    std::string line = "Simplified PAO2 = " + simplified.filled();
    for (const std::string& step : quick.steps)
        line += " " + step;
    working.noteSum(line + " mmHg");
    if (const auto learner = full.work().learner; learner && quick.learner)
        working.note(gapLine(*learner, *quick.learner));
    working.note("Usual value: about 100 mmHg breathing room air at sea level; it falls with "
                 "altitude and a rising PaCO2, and rises with the FiO2",
                 sources::kWestLuks);
    return {value, working};
}

Outcome AlveolarArterialGradient(double alveolar, double arterial)
{
    Working working("mmHg");
    working.note(std::string(kAlveolarAsLastComputed) + ", as its field shows it");
    working.note("Usual value breathing room air: small, and rising with age",
                 sources::kMellemgaard);
    // Each quoted whole, as the sources' table records it; the ages' values are its formula's.
    working.note("Expected gradient = 2.5 + 0.21 × age, about 7 mmHg at 20 years and 17 at 70",
                 sources::kAaByRegression);
    working.note("A bedside estimate of a normal gradient: age ÷ 4 + 4, 9 mmHg at 20 years and "
                 "21.5 at 70",
                 sources::kAaBedside);
    working.note("A wide gradient points to a fault of gas exchange (mismatch of ventilation and "
                 "blood flow, shunt, diffusion); a low PaO2 with a normal gradient points to "
                 "hypoventilation or a low inspired oxygen",
                 sources::kWestLuks);
    const double value = working.work(
        "A-a gradient", AaGradient(Expr::named("PAO2", alveolar), Expr::named("PaO2", arterial)));
    return {value, working};
}

Outcome TankDurationOf(const Reads& reads)
{
    return TankDuration(reads.chosen("TankSize"), reads.value("PSI"), reads.value("GASFLOW"));
}

Outcome MaskTotalFlowOf(const Reads& reads)
{
    return MaskTotalFlow(reads.chosen("VENTI"), reads.value("O2FLOW"));
}

Outcome BlendedFiO2Of(const Reads& reads)
{
    return BlendedFiO2(reads.text("O2FLOW2"), reads.text("AIRFLOW"));
}

Outcome AlveolarOxygenOf(const Reads& reads)
{
    return AlveolarOxygen(reads.value("PB"), reads.value("FIO22"), reads.value("PACO2"),
                          reads.begun());
}

Outcome AlveolarArterialGradientOf(const Reads& reads)
{
    const double po2 = reads.value("PO2");
    Outcome gradient = AlveolarArterialGradient(reads.value("PAO2"), po2);
    // The FiO2 as the alveolar press leaves it, a per cent taken as the fraction, but
    // without rewriting the entry: the gradient writes only its own result.
    if (const auto typed = reads.valueIfAny("FIO22"))
        if (auto ratio = PaO2OverFiO2Section(po2, PercentAsFraction(*typed).value_or(*typed)))
            gradient.working.section(std::move(*ratio));
    return gradient;
}

} // namespace tamrel::gas
