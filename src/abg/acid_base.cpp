// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "abg/acid_base.h"

namespace tamrel {

namespace {

enum Band { Low = 0, Normal = 1, High = 2 };

Band bandOf(double value, double low, double high)
{
    if (value < low)
        return Low;
    if (value > high)
        return High;
    return Normal;
}

constexpr double kAcidaemiaBelow = 7.35;
constexpr double kAlkalaemiaAbove = 7.45;
constexpr double kNeutralPH = 7.4;

const char* const kError = kAbgError;

// pH below 7.35, by [PaCO2 band][HCO3 band].
const char* const kAcidaemia[3][3] = {
    /* PaCO2 low */ {"Partially-compensated Metabolic Acidosis", kError, kError},
    /* normal */ {"Acute Metabolic Acidosis", kError, kError},
    /* high */
    {"Combined Respiratory and Metabolic Acidosis", "Acute Respiratory Acidosis",
     "Partially-compensated Respiratory Acidosis"},
};

// pH above 7.45, by [PaCO2 band][HCO3 band].
const char* const kAlkalaemia[3][3] = {
    /* PaCO2 low */
    {"Partially-compensated Respiratory Alkalosis", "Acute Respiratory Alkalosis",
     "Combined Respiratory and Metabolic Alkalosis"},
    /* normal */ {kError, kError, "Acute Metabolic Alkalosis"},
    /* high */ {kError, kError, "Partially-compensated Metabolic Alkalosis"},
};

// pH from 7.35 to 7.45. At exactly 7.40 the commoner reading wins: a raised PaCO2 with a
// raised HCO3 is a compensated respiratory acidosis, lowered ones a compensated metabolic
// acidosis.
std::string normalPHText(double ph, Band paco2, double hco3)
{
    switch (paco2) {
    case High:
        if (hco3 > 28)
            return ph > kNeutralPH ? "Compensated Metabolic Alkalosis"
                                   : "Compensated Respiratory Acidosis";
        return kError;
    case Low:
        if (hco3 < 22)
            return ph <= kNeutralPH ? "Compensated Metabolic Acidosis"
                                    : "Compensated Respiratory Alkalosis";
        return kError;
    case Normal:
        break;
    }
    // With pH and PaCO2 normal, the bicarbonate band is wider: above 21 and below 29.
    return hco3 > 21 && hco3 < 29 ? "" : kError;
}

} // namespace

std::string AcidBaseText(double ph, double paco2, double hco3)
{
    const Band paco2Band = bandOf(paco2, 35, 45);
    const Band hco3Band = bandOf(hco3, 22, 28);
    if (ph < kAcidaemiaBelow)
        return kAcidaemia[paco2Band][hco3Band];
    if (ph > kAlkalaemiaAbove)
        return kAlkalaemia[paco2Band][hco3Band];
    return normalPHText(ph, paco2Band, hco3);
}

std::string OxygenationText(double pao2)
{
    if (pao2 > 79)
        return " No Hypoxemia";
    if (pao2 > 59)
        return " Mild Hypoxemia";
    if (pao2 > 39)
        return " Moderate Hypoxemia";
    return " Severe Hypoxemia";
}

std::string AssembleInterpretation(const std::string& acidBase, const std::string& oxygenation)
{
    if (acidBase.empty())
        return oxygenation == " No Hypoxemia" ? "Normal Gases" : oxygenation;
    return acidBase + " with" + oxygenation;
}

} // namespace tamrel
