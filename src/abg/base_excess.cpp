// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "abg/base_excess.h"

#include "abg/acid_base.h"
#include "calc/number_rules.h"
#include "calc/sources.h"

namespace tamrel {

namespace {

// The range as the section prints it: "-2 to +2 mmol/L".
std::string rangeText(double low, double high)
{
    return Filled("{} to +{} mmol/L", {low, high});
}

std::string tableWords(const std::string& acidBase, MetabolicMove move)
{
    const bool metabolic = RowOf(ClassOfText(acidBase)).metabolic != Disorder::None;
    switch (move) {
    case MetabolicMove::Down:
        return metabolic ? "a metabolic acidosis, by its low HCO3"
                         : "an HCO3 lowered to compensate a respiratory alkalosis";
    case MetabolicMove::Up:
        return metabolic ? "a metabolic alkalosis, by its high HCO3"
                         : "an HCO3 raised to compensate a respiratory acidosis";
    case MetabolicMove::None:
        break;
    }
    return "no metabolic change, its HCO3 within the band";
}

std::string baseExcessWords(MetabolicMove move)
{
    switch (move) {
    case MetabolicMove::Down:
        return "a metabolic acidosis, or the kidneys' answer to a chronic respiratory alkalosis";
    case MetabolicMove::Up:
        return "a metabolic alkalosis, or the kidneys' answer to a chronic respiratory acidosis";
    case MetabolicMove::None:
        break;
    }
    return "no metabolic change";
}

} // namespace

Expr StandardBaseExcess(const Expr& hco3, const Expr& ph)
{
    return kSBEFactor * (hco3 - kSBEBicarbonate + kSBESlope * (ph - kSBEPH));
}

std::optional<Decimal> StandardBaseExcessShown(double hco3, double ph)
{
    const Expr::Worked worked =
        StandardBaseExcess(Expr::named("HCO3", hco3), Expr::named("pH", ph)).work();
    return worked.learner ? worked.learner->rounded(kSBEDecimals) : std::nullopt;
}

std::optional<MetabolicMove> TableMove(const std::string& acidBase)
{
    const AcidBaseClass found = ClassOfText(acidBase);
    if (found == AcidBaseClass::Unnamed)
        return std::nullopt;
    const AcidBaseClassRow& row = RowOf(found);
    // A compensated respiratory disorder has its HCO3 moved by the kidneys; an acute one not.
    const bool compensated =
        row.stage == ClassStage::PartlyCompensated || row.stage == ClassStage::Compensated;
    if (row.metabolic == Disorder::Acidosis ||
        (compensated && row.respiratory == Disorder::Alkalosis))
        return MetabolicMove::Down;
    if (row.metabolic == Disorder::Alkalosis ||
        (compensated && row.respiratory == Disorder::Acidosis))
        return MetabolicMove::Up;
    return MetabolicMove::None;
}

MetabolicMove BaseExcessMove(const Decimal& shownSBE)
{
    const double value = shownSBE.toDouble();
    if (value < kSBELow)
        return MetabolicMove::Down;
    if (value > kSBEHigh)
        return MetabolicMove::Up;
    return MetabolicMove::None;
}

WorkingSection BaseExcessSection(double ph, double hco3, const std::string& acidBase)
{
    WorkingSection section{"Standard base excess", {}, {}};
    auto& lines = section.lines;
    const Expr sbe = StandardBaseExcess(Expr::named("HCO3", hco3), Expr::named("pH", ph));
    const Expr::Worked worked = sbe.work();
    const auto shown = worked.learner ? worked.learner->rounded(kSBEDecimals) : std::nullopt;
    if (!shown) {
        lines.push_back("No standard base excess: these values give none that can be shown");
        return section;
    }
    lines.push_back("SBE = " + sbe.formula());
    lines.push_back("= " + sbe.filled());
    for (std::size_t i = 0; i < worked.steps.size(); ++i)
        lines.push_back(worked.steps[i] + (i + 1 == worked.steps.size() ? " mmol/L" : ""));
    lines.push_back(RoundedLine(shown->toDouble(), kSBEDecimals, "mmol/L"));
    lines.push_back(Filled("The Van Slyke equation gives {} and {}; rounded to {} and {} they "
                           "move the SBE by less than 0.1 mmol/L at any HCO3 from 0 to 60 and "
                           "pH from 6.8 to 7.8",
                           {kSourceSBEFactor, kSourceSBESlope, kSBEFactor, kSBESlope}) +
                    " (" + sources::kSiggaardAndersen.shortName + ")");
    lines.push_back("Usual range: " + rangeText(kSBELow, kSBEHigh) +
                    "; below it a metabolic acidosis, above it a metabolic alkalosis (" +
                    sources::kMedschool.shortName + ")");
    lines.push_back(std::string("A low SBE may also be the kidneys' answer to a chronic "
                                "respiratory alkalosis, a high one their answer to a chronic "
                                "respiratory acidosis (") +
                    sources::kGeekyMedics.shortName + ")");
    lines.push_back("Sources differ: another gives " +
                    rangeText(-kOtherSBESpread, kOtherSBESpread) + "; this program takes " +
                    rangeText(kSBELow, kSBEHigh) + " (" + sources::kLITFL.shortName + ")");
    const MetabolicMove byBase = BaseExcessMove(*shown);
    const std::string where = byBase == MetabolicMove::Down ? "below " + NumberText(kSBELow)
                              : byBase == MetabolicMove::Up
                                  ? "above +" + NumberText(kSBEHigh)
                                  : "within " + rangeText(kSBELow, kSBEHigh);
    lines.push_back("This SBE, " + shown->text() + " mmol/L, lies " + where + ": " +
                    baseExcessWords(byBase));
    const auto byTable = TableMove(acidBase);
    if (!byTable) {
        lines.push_back(std::string("The table names no class for this gas (") + kAbgError +
                        "), so there is no reading by the Boston rules to set beside the SBE");
    } else {
        std::string compared = "The Boston rules of the table read " +
                               tableWords(acidBase, *byTable) + "; the Copenhagen view reads " +
                               baseExcessWords(byBase) + ": ";
        if (*byTable == byBase)
            compared += "the two agree for this gas";
        else
            compared += "the two differ for this gas, since the HCO3 moves with the PaCO2 as "
                        "well and the SBE does not, and the table's HCO3 band is not the SBE's "
                        "range";
        lines.push_back(compared);
    }
    lines.push_back(std::string("The SBE gives the metabolic part apart from the PaCO2 (") +
                    sources::kSchlichtig.shortName + ")");
    lines.push_back(std::string("The table of this window follows the Boston approach; the "
                                "Copenhagen one reads the base excess (") +
                    sources::kBrandis.shortName + ")");
    section.sources = {sources::kSiggaardAndersen, sources::kMedschool,
                       sources::kGeekyMedics,      sources::kLITFL,
                       sources::kSchlichtig,       sources::kBrandis};
    return section;
}

} // namespace tamrel
