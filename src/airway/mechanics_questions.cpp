// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "airway/mechanics_questions.h"

#include "calc/number_rules.h"

#include <cmath>

namespace tamrel {

Expr DrivingPressure(const Expr& pause, const Expr& peep)
{
    return pause - peep;
}

Expr TimeConstant(const Expr& compliance, const Expr& resistance)
{
    return compliance / 1000 * resistance;
}

WorkingSection DrivingPressureSection(double pause, double peep)
{
    const Expr expression =
        DrivingPressure(Expr::named("pause pressure", pause), Expr::named("PEEP", peep));
    WorkingSection section{"Driving pressure", {}, {sources::kAmato}};
    section.lines.push_back("ΔP = " + expression.formula());
    const Answer answer = WorkedAnswer(expression, kDrivingPressureDecimals, "cwp");
    section.lines.insert(section.lines.end(), answer.lines.begin(), answer.lines.end());
    // The verdict reads the pressure as printed.
    const double pressure = answer.value ? answer.value->toDouble() : expression.computed();
    section.lines.push_back(
        std::string(pressure > kDrivingPressureLimit ? "Above" : "Not above") +
        Filled(" {} cwp, the limit often drawn from the analysis of the ventilation trials in "
               "ARDS that found the driving pressure, more than the tidal volume or the PEEP, "
               "the setting best tied to survival (",
               {kDrivingPressureLimit}) +
        sources::kAmato.shortName + ")");
    section.lines.push_back("The pause pressure is read as the plateau pressure, in a patient not "
                            "breathing against the ventilator");
    return section;
}

std::optional<double> TimeConstantSeconds(double compliance, double resistance)
{
    const double tau = TimeConstant(Expr::named("static compliance", compliance),
                                    Expr::named("airway resistance", resistance))
                           .computed();
    if (!(compliance > 0 && resistance > 0) || !std::isfinite(tau))
        return std::nullopt;
    return tau;
}

std::optional<WorkingSection> TimeConstantSection(double compliance, double resistance)
{
    const auto tau = TimeConstantSeconds(compliance, resistance);
    if (!tau)
        return std::nullopt;
    WorkingSection section{"Time constant", {}, {sources::kTimeConstant}};
    const Expr expression = TimeConstant(Expr::named("static compliance", compliance),
                                         Expr::named("airway resistance", resistance));
    section.lines.push_back("τ = " + expression.formula());
    const Answer answer = WorkedAnswer(expression, kTimeConstantDecimals, "s");
    section.lines.insert(section.lines.end(), answer.lines.begin(), answer.lines.end());
    if (answer.value) {
        // Three of the τ printed, as the learner multiplies it.
        const Expr emptying = kEmptyingTimeConstants * Expr::named("τ", answer.value->toDouble());
        std::string line = "3τ = " + emptying.filled();
        for (const std::string& step : emptying.work().steps)
            line += " " + step;
        section.lines.push_back(line + " s");
        section.lines.push_back("3τ is the time to empty 95 % of the breath");
    }
    section.lines.push_back(std::string("One time constant empties 63 % of the volume, three "
                                        "about 95 % (") +
                            sources::kTimeConstant.shortName + ")");
    return section;
}

} // namespace tamrel
