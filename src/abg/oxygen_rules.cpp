// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "abg/oxygen_rules.h"

#include "abg/acid_base.h"
#include "abg/oxygen_questions.h"
#include "calc/number_rules.h"

namespace tamrel::oxygen {

namespace {

// The constants of the oxygen content, as a working's note names them.
std::string contentConvention()
{
    return Filled("Oxygen contents with {} mL O2 per g of haemoglobin and {} mL O2 per dL of "
                  "blood per mmHg dissolved",
                  {kOxygenPerGramHb, kDissolvedPerMmHg});
}

Expr content(Working& working, const char* result, double hb, const char* saturationName,
             double saturation, const char* po2Name, double po2)
{
    return working.part(result, result,
                        Content(Expr::named("Hb", hb), Expr::named(saturationName, saturation),
                                Expr::named(po2Name, po2)),
                        "");
}

} // namespace

double EndCapillarySaturation(double alveolarPO2)
{
    for (const SaturationBand& band : kEndCapillaryBands)
        if (alveolarPO2 > band.above)
            return band.saturation;
    return kEndCapillaryOtherwise;
}

std::string EndCapillaryRule()
{
    std::string rule;
    for (const SaturationBand& band : kEndCapillaryBands)
        rule +=
            (rule.empty() ? Filled("{} for an alveolar PO2 above {}", {band.saturation, band.above})
                          : Filled(", {} above {}", {band.saturation, band.above}));
    return rule + Filled(", else {}", {kEndCapillaryOtherwise});
}

Expr ArterialContent(const Expr& hb, const Expr& saturation, const Expr& po2)
{
    return hb * saturation * kOxygenPerGramHb + kDissolvedPerMmHg * po2;
}

Expr Content(const Expr& hb, const Expr& saturation, const Expr& po2)
{
    return hb * kOxygenPerGramHb * saturation + kDissolvedPerMmHg * po2;
}

Expr ContentDifference(const Expr& arterial, const Expr& venous)
{
    return arterial - venous;
}

Expr Shunt(const Expr& capillary, const Expr& arterial, const Expr& venous)
{
    return kPerCent * (capillary - arterial) / (capillary - venous);
}

std::string ArterialContentFormula()
{
    return "CaO2 = " + ArterialContent(Expr::placeholder("Hb"), Expr::placeholder("SaO2"),
                                       Expr::placeholder("PaO2"))
                           .formula();
}

std::string ContentFormula(const char* result, const char* saturation, const char* po2)
{
    return std::string(result) + " = " +
           Content(Expr::placeholder("Hb"), Expr::placeholder(saturation), Expr::placeholder(po2))
               .formula();
}

std::string ContentDifferenceFormula()
{
    return "C(a-v)O2 = " +
           ContentDifference(Expr::placeholder("CaO2"), Expr::placeholder("CvO2")).formula();
}

std::string ShuntFormula()
{
    return "%Shunt = " +
           Shunt(Expr::placeholder("CcO2"), Expr::placeholder("CaO2"), Expr::placeholder("CvO2"))
               .formula();
}

Outcome ArterialOxygen(double hb, double sao2, double pao2, Working working)
{
    CheckArterialPO2(pao2, std::nullopt, working);
    working.note(contentConvention());
    working.note("Usual value: about 20 mL O2 per dL in a healthy adult (Hb 15, SaO2 0.97); "
                 "lower with anaemia or a low saturation, which the PaO2 alone does not show",
                 sources::kWestLuks);
    const double value =
        working.work("CaO2", ArterialContent(Expr::named("Hb", hb), Expr::named("SaO2", sao2),
                                             Expr::named("PaO2", pao2)));
    return {value, working};
}

Outcome ArterialVenousDifference(double hb, double svo2, double pvo2, double shownCaO2,
                                 Working working)
{
    working.note("CaO2 as its field shows it. " + contentConvention());
    working.note("Usual value at rest: about 5 mL O2 per dL (arterial about 20, mixed venous about "
                 "15)",
                 sources::kWestLuks);
    working.note("A wider difference means the tissues take more of the oxygen brought to them, "
                 "as when the cardiac output falls; a higher output narrows it",
                 sources::kHeartFailureOutput);
    working.note("A narrower one, as in sepsis, means that the tissues take less of it",
                 sources::kSepsisExtraction);
    const Expr venous = content(working, "CvO2", hb, "SvO2", svo2, "PvO2", pvo2);
    const double value =
        working.work("C(a-v)O2", ContentDifference(Expr::named("CaO2", shownCaO2), venous));
    return {value, working};
}

Outcome ShuntFraction(double alveolarPO2, double hb, double svo2, double pvo2, double shownCaO2,
                      Working working)
{
    working.note("CaO2 as its field shows it. " + contentConvention());
    working.note("End-capillary saturation: " + EndCapillaryRule());
    working.note("Usual value: a few per cent, about 2 to 5 %, from the blood of the bronchial "
                 "and heart-muscle veins",
                 sources::kWestLuks);
    working.note("A larger shunt means blood passing alveoli that take no part in breathing "
                 "(atelectasis, pneumonia, oedema); extra oxygen then raises the PaO2 little");
    const double sco2 = EndCapillarySaturation(alveolarPO2);
    working.prose(
        Filled("End-capillary saturation {}, for an alveolar PO2 of {}", {sco2, alveolarPO2}));
    const Expr capillary = content(working, "CcO2", hb, "ScO2", sco2, "PAO2", alveolarPO2);
    const Expr venous = content(working, "CvO2", hb, "SvO2", svo2, "PvO2", pvo2);
    if (capillary.computed() == venous.computed())
        throw CalcFailure(CalcFailure::Kind::ZeroDivisor);
    const double value =
        working.work("%Shunt", Shunt(capillary, Expr::named("CaO2", shownCaO2), venous));
    return {value, working};
}

Outcome ArterialOxygenOf(const Reads& reads)
{
    const double sao2 = reads.value("SAO2");
    const double pao2 = reads.value("PaO2");
    Outcome content = ArterialOxygen(reads.value("HB"), sao2, pao2, reads.begun());
    std::string mismatch;
    if (auto fit = SaturationSection(pao2, sao2, &mismatch))
        content.working.section(std::move(*fit));
    content.warning = mismatch;
    return content;
}

Outcome ArterialVenousDifferenceOf(const Reads& reads)
{
    const double cao2 = reads.value("CAO2");
    Outcome difference = ArterialVenousDifference(reads.value("HB"), reads.value("SvO2"),
                                                  reads.value("PvO2"), cao2, reads.begun());
    if (auto extraction = ExtractionSection(difference.value, cao2))
        difference.working.section(std::move(*extraction));
    return difference;
}

void PressShunt(const Sheet& sheet, Working read)
{
    const double alveolarPO2 = ValueOf(sheet, "AlvPO2");
    NormaliseFraction(sheet, "SvO2", "SvO2", read);
    const double hb = ValueOf(sheet, "HB");
    const double svo2 = ValueOf(sheet, "SvO2");
    const double pvo2 = ValueOf(sheet, "PvO2");
    WriteAsShown(sheet, kShuntResult[0],
                 ShuntFraction(alveolarPO2, hb, svo2, pvo2, ValueOf(sheet, "CAO2"), read));
}

void PressShuntOf(const Sheet& sheet)
{
    PressShunt(sheet, Working(kShuntUnit));
}

} // namespace tamrel::oxygen
