// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "abg/acid_base_class.h"

#include <iterator>

namespace tamrel {

namespace {

using C = AcidBaseClass;
using S = ClassStage;
using D = Disorder;

// The one home of the names; a row's place is its value's.
const AcidBaseClassRow kRows[] = {
    {C::Normal, "", S::None, D::None, D::None},
    {C::PartlyCompensatedMetabolicAcidosis, "Partially-compensated Metabolic Acidosis",
     S::PartlyCompensated, D::None, D::Acidosis},
    {C::AcuteMetabolicAcidosis, "Acute Metabolic Acidosis", S::Acute, D::None, D::Acidosis},
    {C::CombinedAcidosis, "Combined Respiratory and Metabolic Acidosis", S::Combined, D::Acidosis,
     D::Acidosis},
    {C::AcuteRespiratoryAcidosis, "Acute Respiratory Acidosis", S::Acute, D::Acidosis, D::None},
    {C::PartlyCompensatedRespiratoryAcidosis, "Partially-compensated Respiratory Acidosis",
     S::PartlyCompensated, D::Acidosis, D::None},
    {C::PartlyCompensatedRespiratoryAlkalosis, "Partially-compensated Respiratory Alkalosis",
     S::PartlyCompensated, D::Alkalosis, D::None},
    {C::AcuteRespiratoryAlkalosis, "Acute Respiratory Alkalosis", S::Acute, D::Alkalosis, D::None},
    {C::CombinedAlkalosis, "Combined Respiratory and Metabolic Alkalosis", S::Combined,
     D::Alkalosis, D::Alkalosis},
    {C::AcuteMetabolicAlkalosis, "Acute Metabolic Alkalosis", S::Acute, D::None, D::Alkalosis},
    {C::PartlyCompensatedMetabolicAlkalosis, "Partially-compensated Metabolic Alkalosis",
     S::PartlyCompensated, D::None, D::Alkalosis},
    {C::CompensatedMetabolicAlkalosis, "Compensated Metabolic Alkalosis", S::Compensated, D::None,
     D::Alkalosis},
    {C::CompensatedRespiratoryAcidosis, "Compensated Respiratory Acidosis", S::Compensated,
     D::Acidosis, D::None},
    {C::CompensatedMetabolicAcidosis, "Compensated Metabolic Acidosis", S::Compensated, D::None,
     D::Acidosis},
    {C::CompensatedRespiratoryAlkalosis, "Compensated Respiratory Alkalosis", S::Compensated,
     D::Alkalosis, D::None},
    {C::Unnamed, kAbgError, S::None, D::None, D::None},
};
static_assert(std::size(kRows) == static_cast<std::size_t>(C::Unnamed) + 1);

} // namespace

const AcidBaseClassRow& RowOf(AcidBaseClass value)
{
    return kRows[static_cast<std::size_t>(value)];
}

std::string TextOf(AcidBaseClass value)
{
    return RowOf(value).text;
}

AcidBaseClass ClassOfText(const std::string& text)
{
    for (const AcidBaseClassRow& row : kRows)
        if (text == row.text)
            return row.value;
    return C::Unnamed;
}

std::vector<AcidBaseClass> NamedClasses()
{
    std::vector<AcidBaseClass> named;
    for (const AcidBaseClassRow& row : kRows)
        if (row.value != C::Normal && row.value != C::Unnamed)
            named.push_back(row.value);
    return named;
}

PrimaryDisorder PrimaryDisorderOf(AcidBaseClass value)
{
    const AcidBaseClassRow& row = RowOf(value);
    if (row.stage == S::Combined)
        return PrimaryDisorder::None;
    if (row.metabolic != D::None)
        return row.metabolic == D::Acidosis ? PrimaryDisorder::MetabolicAcidosis
                                            : PrimaryDisorder::MetabolicAlkalosis;
    if (row.respiratory != D::None)
        return row.respiratory == D::Acidosis ? PrimaryDisorder::RespiratoryAcidosis
                                              : PrimaryDisorder::RespiratoryAlkalosis;
    return PrimaryDisorder::None;
}

} // namespace tamrel
