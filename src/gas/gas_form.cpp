// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gas/gas_form.h"

#include "calc/calc_frame.h"
#include "gas/gas_rules.h"
#include "ui/accessibility.h"
#include "ui/form_design.h"
#include "ui/window_system.h"

#include <QComboBox>

namespace tamrel {

namespace {

using namespace gas;

const WindowDesign kWindow{.caption = "Gas Physics",
                           .client = {36, 324, 7620, 4476},
                           .font = &kCalculatorFont,
                           .text = kSystemWindowText};

const ControlRow kControls[] = {
    titleRow("Gas Physics", {2880, 120, 2295, 495}),
    labelRow("Label2", "TANK DURATION:", {120, 840, 1695, 255}, kSystemWindowText),
    comboRow("TankSize", "Size?", {1800, 840, 1095, 315}),
    labelRow("Label3", "PSI", {3120, 840, 375, 255}, kSystemWindowText),
    entryRow("PSI", {3600, 840, 615, 285}, kCalcEntryLimit),
    labelRow("Label4", "Flow", {4440, 840, 495, 255}, kSystemWindowText),
    entryRow("GASFLOW", {5040, 840, 615, 285}, kCalcEntryLimit),
    buttonRow("HOURCALC", "Hours=", {5880, 720, 855, 495}, kSystemWindow),
    resultRow("HOURS", {6840, 840, 615, 285}),
    labelRow("Label5", "TOTAL GAS FLOW:", {120, 1440, 1815, 255}),
    comboRow("VENTI", "VENTI %", {2040, 1440, 1335, 315}),
    labelRow("Label6", "O2 Flow", {3720, 1440, 855, 255}),
    entryRow("O2FLOW", {4680, 1440, 615, 285}, kCalcEntryLimit),
    buttonRow("TFLOWCALC", "Total Flow=", {5520, 1320, 1215, 495}),
    resultRow("TOTALFLOW", {6840, 1440, 615, 285}),
    labelRow("Label7", "FIO2 CALCULATION:", {120, 2040, 1815, 255}),
    labelRow("Label8", "O2 Flow", {2160, 2040, 735, 255}),
    entryRow("O2FLOW2", {3000, 2040, 615, 285}, kCalcEntryLimit),
    labelRow("Label9", "Air Flow", {3840, 2040, 735, 255}),
    entryRow("AIRFLOW", {4680, 2040, 615, 285}, kCalcEntryLimit),
    buttonRow("FIO2CALC", "FiO2=", {5880, 1920, 855, 495}),
    resultRow("FIO2", {6840, 2040, 615, 285}),
    labelRow("Label10", "ALVEOLAR PO2:", {120, 2640, 1575, 255}),
    labelRow("Label11", "Bar. Pressure", {240, 3000, 1215, 255}),
    entryRow("PB", {1560, 3000, 615, 285}, kCalcEntryLimit),
    labelRow("Label12", "FiO2", {2400, 3000, 495, 255}),
    entryRow("FIO22", {3000, 3000, 615, 285}, kCalcEntryLimit),
    labelRow("Label13", "PaCO2", {3840, 3000, 615, 255}),
    entryRow("PACO2", {4560, 3000, 615, 285}, kCalcEntryLimit),
    buttonRow("PAO2CALC", "PAO2=", {5880, 2880, 855, 495}),
    resultRow("PAO2", {6840, 3000, 615, 285}),
    labelRow("Label14", "PaO2", {1800, 3600, 615, 255}),
    entryRow("PO2", {2400, 3600, 615, 285}, kCalcEntryLimit),
    buttonRow("AAGRADCLICK", "A-a Gradient=", {3480, 3480, 1335, 495}),
    // The user may type into the gradient; nothing reads it.
    {.name = "AAGRAD",
     .kind = ControlKind::Result,
     .rect = {4920, 3600, 615, 285},
     .editable = true},
    buttonRow("Command3", "To Main", {5760, 3960, 1095, 375}),
};

// The window shows no units: the descriptions say them.
const FieldCaption kCaptions[] = {
    {"TankSize", {"Label2"}, "Cylinder size"},
    {"PSI", {"Label2", "Label3"}, "Cylinder pressure, psi"},
    {"GASFLOW", {"Label2", "Label4"}, "Oxygen flow, litres per minute"},
    {"HOURS", {"HOURCALC"}, "Tank duration, hours"},
    {"VENTI", {"Label5"}, "Air-entrainment mask setting"},
    {"O2FLOW", {"Label5", "Label6"}, "Oxygen flow, litres per minute"},
    {"TOTALFLOW", {"TFLOWCALC"}, "Total gas flow, litres per minute"},
    {"O2FLOW2", {"Label7", "Label8"}, "Oxygen flow, litres per minute"},
    {"AIRFLOW", {"Label7", "Label9"}, "Air flow, litres per minute"},
    {"FIO2", {"Label7", "FIO2CALC"}, "Oxygen fraction of the blend"},
    {"PB", {"Label10", "Label11"}, "Barometric pressure, mmHg"},
    // Said as the row's per-cent entry is read; the working says it with the numbers.
    {"FIO22", {"Label10", "Label12"}, "Inspired oxygen fraction; above 1 read as per cent"},
    {"PACO2", {"Label10", "Label13"}, "Arterial carbon dioxide tension, mmHg"},
    {"PAO2", {"PAO2CALC"}, "Alveolar PO2, mmHg"},
    {"PO2", {"Label14"}, "Arterial PO2, mmHg"},
    {"AAGRAD", {"AAGRADCLICK"}, "Alveolar-arterial PO2 gradient, mmHg"},
};

QString text(const std::string& formula)
{
    return QString::fromStdString(formula);
}

// "rounded to 1 decimal", "not rounded": as the row writes the result.
QString rounding(const Calculation& calculation)
{
    return text(RoundingWords(calculation.results.front()));
}

void describeButtons(QWidget& window)
{
    const auto number = constantText;
    describeButton(
        window, "HOURCALC", GasForm::tr("Computes how many hours the tank lasts"),
        GasForm::tr("%1, %2.\n"
                    "Tank factor in litres per psi: %3 %4, %5 %6. %7: no reserve is taken off.")
            .arg(text(TankHoursFormula()), rounding(kTankDurationCalc), kTankFactors[0].item,
                 number(kTankFactors[0].value), kTankFactors[1].item, number(kTankFactors[1].value),
                 kWholePressureCounts));
    QStringList ratios;
    for (const ListValue& ratio : kEntrainmentRatios)
        ratios << QString("%1 %2").arg(QString(ratio.item).section(' ', 0, 0), number(ratio.value));
    describeButton(window, "TFLOWCALC",
                   GasForm::tr("Computes the total gas flow of the air-entrainment mask"),
                   GasForm::tr("%1, %2.\nLitres of air per litre of O2: %3.")
                       .arg(text(TotalFlowFormula()), rounding(kTotalFlowCalc), ratios.join(", ")));
    // The flows' reading, as each working says it for a flow with more after its number.
    describeButton(window, "FIO2CALC", GasForm::tr("Computes the FiO2 of the oxygen and air blend"),
                   GasForm::tr("%1, %2. The flows are read from their leading numbers.")
                       .arg(text(BlendFiO2Formula()), rounding(kBlendFiO2Calc)));
    // The per-cent reading in words, as the caption says it; the working with the numbers.
    describeButton(window, "PAO2CALC",
                   GasForm::tr("Computes the alveolar PO2 by the alveolar gas equation"),
                   GasForm::tr("%1, %2. A FiO2 above 1 is taken as per cent.")
                       .arg(text(AlveolarPO2Formula()), rounding(kAlveolarPO2Calc)));
    describeButton(
        window, "AAGRADCLICK", GasForm::tr("Computes the alveolar-arterial PO2 gradient"),
        GasForm::tr("%1, %2. %3.")
            .arg(text(AaGradientFormula()), rounding(kGradientCalc), kAlveolarAsLastComputed));
    describeButton(window, "Command3", GasForm::tr("Hides this window; its entries stay"));
}

template <std::size_t N> void fillList(QComboBox& list, const ListValue (&values)[N])
{
    const QString prompt = list.currentText();
    for (const ListValue& value : values)
        list.addItem(QString::fromLatin1(value.item));
    list.setCurrentIndex(-1);
    list.setEditText(prompt);
}

} // namespace

QString GasForm::fieldDescription(const char* field)
{
    return DescriptionOf(kCaptions, field);
}

GasForm::GasForm()
{
    applyWindowDesign(*this, kWindow);
    buildControls(*this, kControls);
    fillList(*findChild<QComboBox*>("TankSize"), kTankFactors);
    fillList(*findChild<QComboBox*>("VENTI"), kEntrainmentRatios);
    nameFields(*this, kCaptions);
    describeButtons(*this);

    for (const Calculation* calculation : kCalculations)
        onCalculation(*this, *calculation);
    onClick(*this, "Command3", [this] { WindowSystem::instance().toMain(*this); });
}

QString GasForm::alveolarPO2Text() const
{
    return Fields(*this).text("PAO2");
}

} // namespace tamrel
