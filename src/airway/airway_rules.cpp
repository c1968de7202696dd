// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "airway/airway_rules.h"

#include "airway/mechanics_questions.h"
#include "calc/number_rules.h"

namespace tamrel::airway {

namespace {

// The compliance of the lung between PEEP and `high`, the tubing's volume taken off first.
Outcome compliance(const Lung& lung, const char* result, double high, const char* highName)
{
    Working working("cc/cwp");
    if (lung.tidalVolume < kLeastAdultTidalVolume || lung.tidalVolume > kMostAdultTidalVolume)
        working.impossible(
            Filled("a tidal volume of {} cc lies outside {} to {} cc, beyond any "
                   "adult's breath or ventilator setting",
                   {lung.tidalVolume, kLeastAdultTidalVolume, kMostAdultTidalVolume}),
            Filled("The adult tidal volume of {} to {} cc is this program's own "
                   "bound, far wider than the 6 to 8 mL per kg of predicted body "
                   "weight that healthy adults breathe",
                   {kLeastAdultTidalVolume, kMostAdultTidalVolume}));
    working.formula(
        result + std::string(" = ") +
        Compliance(CorrectedVolume(Expr::placeholder("VT"), Expr::placeholder("tubing factor"),
                                   Expr::placeholder("PIP"), Expr::placeholder("PEEP")),
                   Expr::placeholder(highName), Expr::placeholder("PEEP"))
            .formula());
    const Expr corrected =
        working.part("Corrected volume", "corrected volume",
                     CorrectedVolume(Expr::named("VT", lung.tidalVolume),
                                     Expr::named("tubing factor", lung.factor),
                                     Expr::named("PIP", lung.peak), Expr::named("PEEP", lung.peep)),
                     "cc");
    working.note("The tubing factor is the volume the circuit takes up per cwp of pressure; "
                 "it is taken off the tidal volume before either compliance");
    RequireNonZero(PressureAbovePeep(high, lung.peep).computed());
    const double value = working.work(
        result, Compliance(corrected, Expr::named(highName, high), Expr::named("PEEP", lung.peep)));
    return {value, working};
}

} // namespace

Expr CorrectedVolume(const Expr& tidalVolume, const Expr& factor, const Expr& peak,
                     const Expr& peep)
{
    return tidalVolume - factor * (peak - peep);
}

Expr PressureAbovePeep(const Expr& high, const Expr& peep)
{
    return high - peep;
}

Expr FlowPerSecond(const Expr& flow)
{
    return flow / kSecondsPerMinute;
}

Expr Compliance(const Expr& correctedVolume, const Expr& high, const Expr& peep)
{
    return correctedVolume / PressureAbovePeep(high, peep);
}

Expr Resistance(const Expr& peak, const Expr& pause, const Expr& flow)
{
    return (peak - pause) / FlowPerSecond(flow);
}

Expr Conductance(const Expr& resistance)
{
    return 1 / resistance;
}

Expr NewMinuteVentilation(const Expr& currentVE, const Expr& currentPaCO2, const Expr& desiredPaCO2)
{
    return currentVE * (currentPaCO2 / desiredPaCO2);
}

std::string LungMechanicsFormulas()
{
    const Expr corrected = Expr::placeholder("corrected volume");
    return "Corrected volume = " +
           CorrectedVolume(Expr::placeholder("VT"), Expr::placeholder("tubing factor"),
                           Expr::placeholder("PIP"), Expr::placeholder("PEEP"))
               .formula() +
           "\nStatic compliance = " +
           Compliance(corrected, Expr::placeholder("pause pressure"), Expr::placeholder("PEEP"))
               .formula() +
           "\nDynamic compliance = " +
           Compliance(corrected, Expr::placeholder("PIP"), Expr::placeholder("PEEP")).formula() +
           "\nAirway resistance = " +
           Resistance(Expr::placeholder("PIP"), Expr::placeholder("pause pressure"),
                      Expr::placeholder("flow"))
               .formula() +
           "\nAirway conductance = " +
           Conductance(Expr::placeholder("airway resistance")).formula() + "\nRounded to " +
           std::to_string(kLungResults[0].decimals) + ", " +
           std::to_string(kLungResults[1].decimals) + ", " +
           std::to_string(kLungResults[2].decimals) + " and " +
           DecimalsText(kLungResults[3].decimals) + ".";
}

std::string NewMinuteVentilationFormula()
{
    return "New VE = " + NewMinuteVentilation(Expr::placeholder("current VE"),
                                              Expr::placeholder("current PaCO2"),
                                              Expr::placeholder("desired PaCO2"))
                             .formula();
}

Outcome StaticCompliance(const Lung& lung)
{
    Outcome outcome = compliance(lung, "Static compliance", lung.pause, "pause pressure");
    outcome.working.note("Usual value in a ventilated adult with normal lungs: about 40 to 50 "
                         "cc/cwp in men and 35 to 45 in women, up to 100",
                         sources::kCairo);
    outcome.working.note("Lower with stiff lungs or chest wall (ARDS, oedema, fibrosis, "
                         "atelectasis, a distended abdomen); higher with emphysema");
    return outcome;
}

Outcome DynamicCompliance(const Lung& lung)
{
    Outcome outcome = compliance(lung, "Dynamic compliance", lung.peak, "PIP");
    outcome.working.note("Usual value: at or below the static compliance, since it takes in the "
                         "airway resistance too; it has no range of its own",
                         sources::kStaticDynamic);
    outcome.working.note("A dynamic compliance that falls while the static one holds points to "
                         "the airways (a plugged airway or tube, bronchospasm) rather than to "
                         "the lungs",
                         sources::kPeakPlateau);
    return outcome;
}

Outcome AirwayResistance(const Lung& lung, double flow)
{
    RequireNonZero(FlowPerSecond(flow).computed());
    Working working("cwp/l/s");
    working.note(Filled("The flow is set in litres per minute; dividing it by {} gives litres "
                        "per second",
                        {kSecondsPerMinute}));
    working.note("Usual value: about 0.6 to 2.4 cwp/l/s breathing without a tube; an "
                 "endotracheal tube adds to it, so intubated adults show more, often about 5 "
                 "to 10: the texts differ on how much",
                 sources::kCairo);
    working.note("Secretions can make a tube resist like one up to four sizes smaller",
                 sources::kWilson);
    const double value =
        working.work("Airway resistance", Resistance(Expr::named("PIP", lung.peak),
                                                     Expr::named("pause pressure", lung.pause),
                                                     Expr::named("flow", flow)));
    return {value, working};
}

Outcome AirwayConductance(double shownResistance)
{
    RequireNonZero(shownResistance);
    Working working("l/s/cwp");
    working.note("The resistance as its field showed it before its rounding");
    // The reciprocals of the resistance's usual values, rounded to a tenth as the sources'
    // table records them: a sentence, not a rule the program computes.
    working.note("Usual value, the reciprocal of the resistance's: about 0.4 to 1.7 l/s/cwp "
                 "breathing without a tube, about 0.1 to 0.2 intubated",
                 sources::kCairo);
    const double value = working.work(
        "Airway conductance", Conductance(Expr::named("airway resistance", shownResistance)));
    return {value, working};
}

Outcome MinuteVentilation(double currentVE, double currentPaCO2, double desiredPaCO2)
{
    RequireNonZero(desiredPaCO2);
    Working working;
    working.note("In the unit of the current VE: litres or millilitres per minute");
    const double value =
        working.work("New VE", NewMinuteVentilation(Expr::named("current VE", currentVE),
                                                    Expr::named("current PaCO2", currentPaCO2),
                                                    Expr::named("desired PaCO2", desiredPaCO2)));
    return {value, working};
}

void PressLungMechanics(const Sheet& sheet)
{
    // Equal texts would make the static compliance divide by zero: this test of the texts
    // comes before any conversion, and the compliance still tests its divisor's value,
    // which "5.0" against "5" passes here.
    if (sheet.read("Pause") == sheet.read("Peep"))
        throw CalcFailure(CalcFailure::Kind::ZeroDivisor);

    const Lung lung{ValueOf(sheet, "VT"), ValueOf(sheet, "Factor"), ValueOf(sheet, "PIP"),
                    ValueOf(sheet, "Peep"), ValueOf(sheet, "Pause")};
    Outcome staticCompliance = StaticCompliance(lung);
    staticCompliance.working.section(DrivingPressureSection(lung.pause, lung.peep));
    WriteResult(sheet, "CST", staticCompliance.value, staticCompliance.working);
    const Outcome dynamicCompliance = DynamicCompliance(lung);
    WriteResult(sheet, "CDY", dynamicCompliance.value, dynamicCompliance.working);
    Outcome resistance = AirwayResistance(lung, ValueOf(sheet, "Flow"));
    // The time constant takes both results as their fields will show them: each field rounds
    // its own text, which can differ from the value at a half (23.349999999999998 is written
    // "23.35", shown 23.4); one too large to round as it is.
    const auto shownAs = [](double value, int decimals) {
        try {
            return RoundDigits(ParseStrict(NumberText(value)), decimals);
        } catch (const CalcFailure&) {
            return value;
        }
    };
    if (auto tau = TimeConstantSection(shownAs(staticCompliance.value, kStaticDecimals),
                                       shownAs(resistance.value, kResistanceDecimals)))
        resistance.working.section(std::move(*tau));
    WriteResult(sheet, "RAW", resistance.value, resistance.working);
    // The conductance works from the resistance as its field shows it.
    const Outcome conductance = AirwayConductance(ValueOf(sheet, "RAW"));
    WriteResult(sheet, "GAW", conductance.value, conductance.working);

    const Working* workings[] = {&staticCompliance.working, &dynamicCompliance.working,
                                 &resistance.working, &conductance.working};
    std::vector<Rounding> roundings;
    for (std::size_t i = 0; i < std::size(kLungResults); ++i)
        roundings.push_back({kLungResults[i].field, kLungResults[i].decimals, *workings[i]});
    WriteRoundedInTurn(sheet, std::move(roundings));
}

Outcome MinuteVentilationOf(const Reads& reads)
{
    return MinuteVentilation(reads.value("CURVE"), reads.value("CURPCO2"), reads.value("DESPCO2"));
}

} // namespace tamrel::airway
