// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "abg/abg_form.h"

#include "abg/acid_base.h"
#include "abg/acid_base_map.h"
#include "abg/anion_gap_form.h"
#include "abg/interpretation.h"
#include "abg/oxygen_questions.h"
#include "abg/oxygen_rules.h"
#include "calc/calc_frame.h"
#include "gas/gas_form.h"
#include "info/abg_notes_form.h"
#include "ui/accessibility.h"
#include "ui/form_design.h"
#include "ui/result_commands.h"
#include "ui/window_system.h"
#include "ui/working_form.h"

namespace tamrel {

namespace {

constexpr DesignFont kWindowFont{"MS Sans Serif", 12, true};
const WindowDesign kWindow{.caption = "ABGs",
                           .client = {36, 348, 6852, 5040},
                           .font = &kWindowFont,
                           .text = kSystemWindowText};

constexpr ControlRow label(const char* name, const char* caption, TwipsRect rect)
{
    return labelRow(name, caption, rect, kSystemWindowText, &kCalculatorFont);
}
constexpr ControlRow entry(const char* name, int left, int top)
{
    return entryRow(name, {left, top, 615, 285}, kCalcEntryLimit, &kCalculatorFont);
}
constexpr ControlRow result(const char* name, TwipsRect rect)
{
    return resultRow(name, rect, &kCalculatorFont);
}
constexpr ControlRow calcButton(const char* name, const char* caption, TwipsRect rect)
{
    return buttonRow(name, caption, rect, kSystemWindow, &kCalculatorFont);
}

const ControlRow kControls[] = {
    label("Label2", "O2 CONTENT:", {120, 600, 1335, 255}),
    entry("HB", 1200, 960),
    label("Label3", "SaO2", {2160, 960, 495, 255}),
    entry("SAO2", 2760, 960),
    label("Label4", "PaO2", {3600, 960, 495, 375}),
    entry("PaO2", 4200, 960),
    calcButton("CAO2Calc", "CaO2=", {5160, 840, 855, 495}),
    result("CAO2", {6120, 960, 615, 285}),
    label("Label5", "ABG INTERPRETATION:", {120, 1560, 2175, 255}),
    label("Label6", "PaO2", {240, 2040, 495, 255}),
    entry("PaO2Interp", 840, 2040),
    label("Label7", "PaCO2", {1680, 2040, 615, 255}),
    entry("PCO2", 2400, 2040),
    label("Label8", "HCO3-", {3240, 2040, 615, 255}),
    entry("HCO3", 3960, 2040),
    label("Label9", "PH", {4800, 2040, 255, 255}),
    entry("PH", 5160, 2040),
    calcButton("InterpCalc", "Interpretation:", {2400, 2520, 1575, 375}),
    calcButton("ABGNotesCalc", "ABG Notes", {4800, 2520, 1095, 375}),
    result("ABGInterp", {120, 3000, 6615, 285}),
    label("Label10", "Shunt and (A-V)O2 Diff.--1st do CaO2 and then enter these variables...",
          {120, 3480, 6135, 255}),
    label("Label11", "PvO2", {120, 3960, 495, 255}),
    entry("PvO2", 720, 3960),
    label("Label12", "SvO2", {1440, 3960, 495, 255}),
    entry("SvO2", 2040, 3960),
    label("Label13", "For %Shunt Calculation, please enter   the PAO2 from Gas Physics page...",
          {2880, 3840, 3255, 495}),
    entry("AlvPO2", 6120, 3960),
    calcButton("AVO2Calc", "C(a-v)O2=", {120, 4440, 1095, 495}),
    result("AVO2", {1320, 4560, 615, 285}),
    calcButton("ShuntCalc", "%Shunt=", {2160, 4440, 975, 495}),
    result("Shunt", {3240, 4560, 615, 285}),
    labelRow("Label15", "Hemoglobin", {120, 960, 1095, 255}, kDefaultPaint, &kCalculatorFont),
    titleRow("ABGs", {2640, 120, 1575, 375}),
    buttonRow("Command3", "To Main", {5400, 4560, 1095, 375}, kDefaultPaint, &kSystemFont),
};

// The window shows no units: the descriptions say them.
// The saturations' "above 1 read as per cent" says how the rows' per-cent entries are read;
// the working says it again with the numbers.
const FieldCaption kCaptions[] = {
    {"HB", {"Label15"}, "Haemoglobin, g/dL"},
    {"SAO2", {"Label3"}, "Arterial saturation, a fraction; above 1 read as per cent"},
    {"PaO2", {"Label2", "Label4"}, "Arterial PO2, mmHg"},
    {"CAO2", {"CAO2Calc"}, "Arterial oxygen content, mL O2 per dL"},
    {"PaO2Interp", {"Label5", "Label6"}, "Arterial PO2, mmHg"},
    {"PCO2", {"Label7"}, "Arterial PCO2, mmHg"},
    {"HCO3", {"Label8"}, "Bicarbonate, mmol/L"},
    {"PH", {"Label9"}, "Arterial pH, a number without a unit"},
    {"ABGInterp", {"InterpCalc"}, "Acid-base and oxygenation interpretation"},
    {"PvO2", {"Label11"}, "Mixed venous PO2, mmHg"},
    {"SvO2", {"Label12"}, "Mixed venous saturation, a fraction; above 1 read as per cent"},
    {"AlvPO2", {"ShuntCalc", "Label13"}, "Alveolar PO2, mmHg"},
    {"AVO2", {"AVO2Calc"}, "Arterial-venous oxygen content difference, mL O2 per dL"},
    {"Shunt", {"ShuntCalc"}, "Shunt fraction, per cent"},
};

void describeButtons(QWidget& window)
{
    const auto number = constantText;
    const auto text = [](const std::string& formula) { return QString::fromStdString(formula); };
    const auto rounding = [&text](const Calculation& calculation) {
        return text(RoundingWords(calculation.results.front()));
    };
    // The tooltip says the per-cent reading in words, the working with the numbers.
    describeButton(
        window, "CAO2Calc", ABGForm::tr("Computes the arterial oxygen content"),
        ABGForm::tr("%1, %2. A saturation above 1 is taken as per cent.")
            .arg(text(oxygen::ArterialContentFormula()), rounding(oxygen::kArterialContentCalc)));
    describeButton(window, "AVO2Calc",
                   ABGForm::tr("Computes the arterial-venous oxygen content difference"),
                   ABGForm::tr("%1\n%2, CaO2 as shown, %3.")
                       .arg(text(oxygen::ContentFormula("CvO2", "SvO2", "PvO2")),
                            text(oxygen::ContentDifferenceFormula()),
                            rounding(oxygen::kContentDifferenceCalc)));
    describeButton(window, "ShuntCalc", ABGForm::tr("Computes the shunt fraction in per cent"),
                   ABGForm::tr("ScO2 = %1\n%2\n%3\n%4, CaO2 as shown, %5.")
                       .arg(text(oxygen::EndCapillaryRule()),
                            text(oxygen::ContentFormula("CcO2", "ScO2", "PAO2")),
                            text(oxygen::ContentFormula("CvO2", "SvO2", "PvO2")),
                            text(oxygen::ShuntFormula()), rounding(oxygen::kShuntCalc)));
    describeButton(window, "InterpCalc",
                   ABGForm::tr("Interprets the acid-base state and the oxygenation"),
                   ABGForm::tr("Normal bands: pH %1 to %2, PaCO2 %3 to %4, HCO3 %5 to %6; "
                               "with pH and PaCO2 both normal, HCO3 above %7 and below %8.\n"
                               "Hypoxemia: none above a PaO2 of %9, mild above %10, moderate "
                               "above %11, else severe.")
                       .arg(number(kAcidaemiaBelow), number(kAlkalaemiaAbove), number(kPaCO2Low),
                            number(kPaCO2High), number(kHCO3Low), number(kHCO3High),
                            number(kNormalGasHCO3Above), number(kNormalGasHCO3Below),
                            number(kNoHypoxaemiaAbove))
                       .arg(number(kMildHypoxaemiaAbove), number(kModerateHypoxaemiaAbove)));
    describeButton(window, "ABGNotesCalc", ABGForm::tr("Opens the notes on the interpretation"));
    describeButton(window, "Command3", ABGForm::tr("Hides this window; its entries stay"));
}

} // namespace

QString ABGForm::fieldDescription(const char* field)
{
    return DescriptionOf(kCaptions, field);
}

ABGForm::ABGForm()
{
    applyWindowDesign(*this, kWindow);
    buildControls(*this, kControls);
    nameFields(*this, kCaptions);
    // The caption "PH" would be spelt out letter by letter as a name.
    nameControl(*this, "PH", tr("pH"));
    describeButtons(*this);
    // Reading the Gas Physics field creates that window, hidden, if it does not exist yet.
    const QString alveolarPO2 = WindowSystem::instance().existing<GasForm>().alveolarPO2Text();
    Fields(*this).writeText("AlvPO2", alveolarPO2);
    takenOver_ = alveolarPO2;
    takenOverKept_ = findChild<QLineEdit*>("AlvPO2")->text();

    // The interpretation's working shows a map of the gas it read.
    setWorkingFigure(*findChild<QLineEdit*>("ABGInterp"), [this]() -> QWidget* {
        return interpreted_
                   ? new AcidBaseMap(interpreted_->paco2, interpreted_->hco3, interpreted_->ph)
                   : nullptr;
    });
    // The electrolytes a metabolic acidosis asks for, from the interpretation: its menu, a
    // key and its Working page.
    addResultCommand(*findChild<QLineEdit*>("ABGInterp"),
                     {"AnionGapOpen", tr("&Anion Gap…"), kAnionGapKey,
                      tr("Opens the Anion Gap window with this window's HCO3"),
                      [this] { openAnionGap(findChild<QLineEdit*>("HCO3")->text()); }});
    nameWarning(*findChild<QLineEdit*>("CAO2"), tr("the saturation does not fit this PaO2"));
    onCalculation(*this, oxygen::kArterialContentCalc);
    onCalculation(*this, oxygen::kContentDifferenceCalc);
    onCalculation(*this, oxygen::kShuntCalc, [this] { computeShunt(); });
    onCalculation(*this, oxygen::kInterpretationCalc, [this] { interpret(); });
    onClick(*this, "ABGNotesCalc", [] { WindowSystem::instance().show<ABGNotesForm>(); });
    onClick(*this, "Command3", [this] { WindowSystem::instance().toMain(*this); });
}

void ABGForm::computeShunt()
{
    const Fields fields(*this);
    Working read(oxygen::kShuntUnit);
    // The entry's limit may have cut what the take-over brought: say so while it shows that.
    if (takenOverKept_ != takenOver_ && fields.text("AlvPO2") == takenOverKept_)
        read.prose(QString("AlvPO2 keeps %1 characters: PAO2 %2 arrived as %3, read as %4")
                       .arg(fields.limit("AlvPO2"))
                       .arg(takenOver_, takenOverKept_, constantText(fields.value("AlvPO2")))
                       .toStdString());
    oxygen::PressShunt(fields, read);
}

void ABGForm::interpret()
{
    const Fields fields(*this);
    auto& shownField = *findChild<QLineEdit*>("ABGInterp");
    interpreted_.reset();
    fields.writeText("ABGInterp", "", ClearedWorking());
    showWarningMark(shownField, {});
    const double ph = fields.value("PH");
    const double paco2 = fields.value("PCO2");
    const double hco3 = fields.value("HCO3");
    const Interpretation interpretation =
        Interpret(ph, paco2, hco3, [&fields] { return fields.value("PaO2Interp"); });
    const Consistency& check = interpretation.check;
    const std::string& shown = interpretation.shown;
    const Working& working = interpretation.working;
    interpreted_ = Gas{ph, paco2, hco3};
    fields.writeText("ABGInterp", QString::fromStdString(shown), working);
    if (!check.fits)
        showWarningMark(shownField, tr("Warning: these values do not fit each other: %1")
                                        .arg(QString::fromStdString(check.numbers)));
}

} // namespace tamrel
