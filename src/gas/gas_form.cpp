// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gas/gas_form.h"

#include "calc/calc_frame.h"
#include "gas/gas_questions.h"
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

constexpr int kEntryLimit = 4;

const ControlRow kControls[] = {
    titleRow("Gas Physics", {2880, 120, 2295, 495}),
    labelRow("Label2", "TANK DURATION:", {120, 840, 1695, 255}, kSystemWindowText),
    comboRow("TankSize", "Size?", {1800, 840, 1095, 315}),
    labelRow("Label3", "PSI", {3120, 840, 375, 255}, kSystemWindowText),
    entryRow("PSI", {3600, 840, 615, 285}, kEntryLimit),
    labelRow("Label4", "Flow", {4440, 840, 495, 255}, kSystemWindowText),
    entryRow("GASFLOW", {5040, 840, 615, 285}, kEntryLimit),
    buttonRow("HOURCALC", "Hours=", {5880, 720, 855, 495}, kSystemWindow),
    resultRow("HOURS", {6840, 840, 615, 285}),
    labelRow("Label5", "TOTAL GAS FLOW:", {120, 1440, 1815, 255}),
    comboRow("VENTI", "VENTI %", {2040, 1440, 1335, 315}),
    labelRow("Label6", "O2 Flow", {3720, 1440, 855, 255}),
    entryRow("O2FLOW", {4680, 1440, 615, 285}, kEntryLimit),
    buttonRow("TFLOWCALC", "Total Flow=", {5520, 1320, 1215, 495}),
    resultRow("TOTALFLOW", {6840, 1440, 615, 285}),
    labelRow("Label7", "FIO2 CALCULATION:", {120, 2040, 1815, 255}),
    labelRow("Label8", "O2 Flow", {2160, 2040, 735, 255}),
    entryRow("O2FLOW2", {3000, 2040, 615, 285}, kEntryLimit),
    labelRow("Label9", "Air Flow", {3840, 2040, 735, 255}),
    entryRow("AIRFLOW", {4680, 2040, 615, 285}, kEntryLimit),
    buttonRow("FIO2CALC", "FiO2=", {5880, 1920, 855, 495}),
    resultRow("FIO2", {6840, 2040, 615, 285}),
    labelRow("Label10", "ALVEOLAR PO2:", {120, 2640, 1575, 255}),
    labelRow("Label11", "Bar. Pressure", {240, 3000, 1215, 255}),
    entryRow("PB", {1560, 3000, 615, 285}, kEntryLimit),
    labelRow("Label12", "FiO2", {2400, 3000, 495, 255}),
    entryRow("FIO22", {3000, 3000, 615, 285}, kEntryLimit),
    labelRow("Label13", "PaCO2", {3840, 3000, 615, 255}),
    entryRow("PACO2", {4560, 3000, 615, 285}, kEntryLimit),
    buttonRow("PAO2CALC", "PAO2=", {5880, 2880, 855, 495}),
    resultRow("PAO2", {6840, 3000, 615, 285}),
    labelRow("Label14", "PaO2", {1800, 3600, 615, 255}),
    entryRow("PO2", {2400, 3600, 615, 285}, kEntryLimit),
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

void describeButtons(QWidget& window)
{
    const auto number = constantText;
    describeButton(
        window, "HOURCALC", GasForm::tr("Computes how many hours the tank lasts"),
        GasForm::tr("%1, rounded to %2.\n"
                    "Tank factor in litres per psi: %3 %4, %5 %6. The whole pressure counts: "
                    "no reserve is taken off.")
            .arg(text(TankHoursFormula()), text(DecimalsText(kHoursDecimals)), kTankFactors[0].item,
                 number(kTankFactors[0].value), kTankFactors[1].item,
                 number(kTankFactors[1].value)));
    QStringList ratios;
    for (const ListValue& ratio : kEntrainmentRatios)
        ratios << QString("%1 %2").arg(QString(ratio.item).section(' ', 0, 0), number(ratio.value));
    describeButton(window, "TFLOWCALC",
                   GasForm::tr("Computes the total gas flow of the air-entrainment mask"),
                   GasForm::tr("%1, not rounded.\nLitres of air per litre of O2: %2.")
                       .arg(text(TotalFlowFormula()), ratios.join(", ")));
    describeButton(window, "FIO2CALC", GasForm::tr("Computes the FiO2 of the oxygen and air blend"),
                   GasForm::tr("%1, rounded to %2. The flows are read from their leading "
                               "numbers.")
                       .arg(text(BlendFiO2Formula()), text(DecimalsText(kFiO2Decimals))));
    describeButton(window, "PAO2CALC",
                   GasForm::tr("Computes the alveolar PO2 by the alveolar gas equation"),
                   GasForm::tr("%1, rounded to %2. A FiO2 above 1 is taken as per cent.")
                       .arg(text(AlveolarPO2Formula()), text(DecimalsText(kAlveolarPO2Decimals))));
    describeButton(
        window, "AAGRADCLICK", GasForm::tr("Computes the alveolar-arterial PO2 gradient"),
        GasForm::tr("%1, not rounded. PAO2 as last computed.").arg(text(AaGradientFormula())));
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

    onCalculation(*this, "HOURCALC", [this] { computeTankDuration(); }, {"HOURS"},
                  {"TankSize", "PSI", "GASFLOW"});
    onCalculation(*this, "TFLOWCALC", [this] { computeTotalFlow(); }, {"TOTALFLOW"},
                  {"VENTI", "O2FLOW"});
    onCalculation(*this, "FIO2CALC", [this] { computeBlendFiO2(); }, {"FIO2"},
                  {"O2FLOW2", "AIRFLOW"});
    onCalculation(*this, "PAO2CALC", [this] { computeAlveolarPO2(); }, {"PAO2"},
                  {"PB", "FIO22", "PACO2"});
    onCalculation(*this, "AAGRADCLICK", [this] { computeAaGradient(); }, {"AAGRAD"},
                  {"PAO2", "PO2"});
    onClick(*this, "Command3", [this] { WindowSystem::instance().toMain(*this); });
}

QString GasForm::alveolarPO2Text() const
{
    return Fields(*this).text("PAO2");
}

void GasForm::computeTankDuration()
{
    const Fields fields(*this);
    if (fields.anyBlank({"TankSize", "PSI", "GASFLOW"}))
        return;
    const Outcome hours =
        TankDuration(fields.chosen("TankSize"), fields.value("PSI"), fields.value("GASFLOW"));
    fields.write("HOURS", hours.value, hours.working);
    fields.writeRounded("HOURS", kHoursDecimals, hours.working);
}

void GasForm::computeTotalFlow()
{
    const Fields fields(*this);
    if (fields.anyBlank({"VENTI", "O2FLOW"}))
        return;
    const Outcome flow = MaskTotalFlow(fields.chosen("VENTI"), fields.value("O2FLOW"));
    fields.write("TOTALFLOW", flow.value, flow.working);
}

void GasForm::computeBlendFiO2()
{
    const Fields fields(*this);
    if (fields.anyBlank({"O2FLOW2", "AIRFLOW"}))
        return;
    const Outcome fio2 =
        BlendedFiO2(fields.text("O2FLOW2").toStdString(), fields.text("AIRFLOW").toStdString());
    fields.write("FIO2", fio2.value, fio2.working);
    fields.writeRounded("FIO2", kFiO2Decimals, fio2.working);
}

void GasForm::computeAlveolarPO2()
{
    const Fields fields(*this);
    if (fields.anyBlank({"PB", "FIO22", "PACO2"}))
        return;
    Working read("mmHg");
    fields.NormaliseFraction("FIO22", "FiO2", read);
    const Outcome pao2 =
        AlveolarOxygen(fields.value("PB"), fields.value("FIO22"), fields.value("PACO2"), read);
    // Written unrounded first, so that a value beyond the rounding range still replaces
    // the answer to earlier entries.
    fields.write("PAO2", pao2.value, pao2.working);
    fields.writeRounded("PAO2", pao2.value, kAlveolarPO2Decimals, pao2.working);
}

void GasForm::computeAaGradient()
{
    const Fields fields(*this);
    if (fields.anyBlank({"PAO2", "PO2"}))
        return;
    const double po2 = fields.value("PO2");
    Outcome gradient = AlveolarArterialGradient(fields.value("PAO2"), po2);
    // The FiO2 of the alveolar entries, when it holds a fraction or a per cent; an entry
    // that is no number gives no ratio and no Input Error.
    std::optional<double> fio2;
    try {
        const double typed = ParseStrict(fields.text("FIO22").toStdString());
        fio2 = PercentAsFraction(typed).value_or(typed);
    } catch (const CalcFailure&) {
    }
    if (auto ratio = fio2 ? PaO2OverFiO2Section(po2, *fio2) : std::nullopt)
        gradient.working.section(std::move(*ratio));
    fields.write("AAGRAD", gradient.value, gradient.working);
}

} // namespace tamrel
