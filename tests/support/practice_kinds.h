// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Every calculation a learner can practise, from the four windows that hold them, and one of
// them found by its result's name.
#pragma once

#include "abg/anion_gap_practice.h"
#include "abg/oxygen_practice.h"
#include "airway/airway_practice.h"
#include "calc/calc_practice.h"
#include "gas/gas_practice.h"

#include <QString>
#include <vector>

namespace tamrel::testing {

inline std::vector<practice::SumKind> allSums()
{
    std::vector<practice::SumKind> all;
    for (const auto sums : {gas::PracticeSums(), airway::PracticeSums(), oxygen::PracticeSums(),
                            anion_gap::PracticeSums()})
        all.insert(all.end(), sums.begin(), sums.end());
    return all;
}

inline const practice::SumKind& sumKind(const QString& result)
{
    static const std::vector<practice::SumKind> all = allSums();
    for (const practice::SumKind& kind : all)
        if (result == QLatin1String(kind.result))
            return kind;
    qFatal("no result %s", qPrintable(result));
}

} // namespace tamrel::testing
