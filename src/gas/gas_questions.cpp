// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gas/gas_questions.h"

#include <cmath>

namespace tamrel {

Expr PaO2OverFiO2(const Expr& pao2, const Expr& fio2)
{
    return pao2 / fio2;
}

std::optional<double> PaO2OverFiO2(double pao2, double fio2)
{
    if (!(fio2 > 0 && fio2 <= 1) || !std::isfinite(pao2))
        return std::nullopt;
    return PaO2OverFiO2(Expr::named("PaO2", pao2), Expr::named("FiO2", fio2)).computed();
}

std::optional<WorkingSection> PaO2OverFiO2Section(double pao2, double fio2)
{
    const auto ratio = PaO2OverFiO2(pao2, fio2);
    if (!ratio)
        return std::nullopt;
    WorkingSection section{"P/F ratio", {}, {sources::kBerlin}};
    const Expr expression = PaO2OverFiO2(Expr::named("PaO2", pao2), Expr::named("FiO2", fio2));
    section.lines.push_back("P/F = " + expression.formula() +
                            ", with the FiO2 of the alveolar entries");
    const Answer answer = WorkedAnswer(expression, kPaO2OverFiO2Decimals, "mmHg");
    section.lines.insert(section.lines.end(), answer.lines.begin(), answer.lines.end());
    section.lines.push_back(std::string(sources::kBerlinBands) + " (" + sources::kBerlin.shortName +
                            ")");
    return section;
}

} // namespace tamrel
