#include "gas/gas_form.h"

#include "app/form_design.h"
#include "app/window_system.h"
#include "calc/calc_frame.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <limits>

namespace tamrel {

namespace {

struct ListValue {
    const char* item;
    double value;
};

// Litres of gas per psi of cylinder pressure.
constexpr ListValue kTankFactors[] = {{"E-Tank", 0.28}, {"H-Tank", 3.14}};

// Litres of room air drawn in per litre of oxygen, by mask setting.
constexpr ListValue kEntrainmentRatios[] = {
    {"24% Venti", 25},  {"26% Venti", 14.8}, {"28% Venti", 10},    {"30% Venti", 8},
    {"35% Venti", 5},   {"40% Venti", 3},    {"50% Venti", 1.7},   {"60% Venti", 1},
    {"70% Venti", 0.6}, {"80% Venti", 0.34}, {"90% Venti", 0.145}, {"100% Venti", 0},
};

constexpr double kAirOxygenFraction = 0.209;
constexpr double kWaterVapourPressure = 47; // mmHg, body-temperature alveolar gas
constexpr double kRespiratoryQuotient = 0.8;

const WindowDesign kWindow{.caption = "Gas Physics", .client = {36, 324, 7620, 4476},
                           .font = &kCalculatorFont, .text = kSystemWindowText};

using K = ControlKind;
const ControlRow kControls[] = {
    {.name = "Label1", .kind = K::Label, .caption = "Gas Physics", .rect = {2880, 120, 2295, 495},
     .font = &kTitleFont, .text = kRed, .centred = true},
    {.name = "Label2", .kind = K::Label, .caption = "TANK DURATION:", .rect = {120, 840, 1695, 255},
     .text = kSystemWindowText},
    {.name = "TankSize", .kind = K::Combo, .caption = "Size?", .rect = {1800, 840, 1095, 315}},
    {.name = "Label3", .kind = K::Label, .caption = "PSI", .rect = {3120, 840, 375, 255},
     .text = kSystemWindowText},
    {.name = "PSI", .kind = K::Entry, .rect = {3600, 840, 615, 285}, .maxLength = 4},
    {.name = "Label4", .kind = K::Label, .caption = "Flow", .rect = {4440, 840, 495, 255},
     .text = kSystemWindowText},
    {.name = "GASFLOW", .kind = K::Entry, .rect = {5040, 840, 615, 285}, .maxLength = 4},
    {.name = "HOURCALC", .kind = K::Button, .caption = "Hours=", .rect = {5880, 720, 855, 495},
     .background = kSystemWindow},
    {.name = "HOURS", .kind = K::Result, .rect = {6840, 840, 615, 285}},
    {.name = "Label5", .kind = K::Label, .caption = "TOTAL GAS FLOW:", .rect = {120, 1440, 1815, 255}},
    {.name = "VENTI", .kind = K::Combo, .caption = "VENTI %", .rect = {2040, 1440, 1335, 315}},
    {.name = "Label6", .kind = K::Label, .caption = "O2 Flow", .rect = {3720, 1440, 855, 255}},
    {.name = "O2FLOW", .kind = K::Entry, .rect = {4680, 1440, 615, 285}, .maxLength = 4},
    {.name = "TFLOWCALC", .kind = K::Button, .caption = "Total Flow=",
     .rect = {5520, 1320, 1215, 495}},
    {.name = "TOTALFLOW", .kind = K::Result, .rect = {6840, 1440, 615, 285}},
    {.name = "Label7", .kind = K::Label, .caption = "FIO2 CALCULATION:",
     .rect = {120, 2040, 1815, 255}},
    {.name = "Label8", .kind = K::Label, .caption = "O2 Flow", .rect = {2160, 2040, 735, 255}},
    {.name = "O2FLOW2", .kind = K::Entry, .rect = {3000, 2040, 615, 285}, .maxLength = 4},
    {.name = "Label9", .kind = K::Label, .caption = "Air Flow", .rect = {3840, 2040, 735, 255}},
    {.name = "AIRFLOW", .kind = K::Entry, .rect = {4680, 2040, 615, 285}, .maxLength = 4},
    {.name = "FIO2CALC", .kind = K::Button, .caption = "FiO2=", .rect = {5880, 1920, 855, 495}},
    {.name = "FIO2", .kind = K::Result, .rect = {6840, 2040, 615, 285}},
    {.name = "Label10", .kind = K::Label, .caption = "ALVEOLAR PO2:", .rect = {120, 2640, 1575, 255}},
    {.name = "Label11", .kind = K::Label, .caption = "Bar. Pressure", .rect = {240, 3000, 1215, 255}},
    {.name = "PB", .kind = K::Entry, .rect = {1560, 3000, 615, 285}, .maxLength = 4},
    {.name = "Label12", .kind = K::Label, .caption = "FiO2", .rect = {2400, 3000, 495, 255}},
    {.name = "FIO22", .kind = K::Entry, .rect = {3000, 3000, 615, 285}, .maxLength = 4},
    {.name = "Label13", .kind = K::Label, .caption = "PaCO2", .rect = {3840, 3000, 615, 255}},
    {.name = "PACO2", .kind = K::Entry, .rect = {4560, 3000, 615, 285}, .maxLength = 4},
    {.name = "PAO2CALC", .kind = K::Button, .caption = "PAO2=", .rect = {5880, 2880, 855, 495}},
    {.name = "PAO2", .kind = K::Result, .rect = {6840, 3000, 615, 285}},
    {.name = "Label14", .kind = K::Label, .caption = "PaO2", .rect = {1800, 3600, 615, 255}},
    {.name = "PO2", .kind = K::Entry, .rect = {2400, 3600, 615, 285}, .maxLength = 4},
    {.name = "AAGRADCLICK", .kind = K::Button, .caption = "A-a Gradient=",
     .rect = {3480, 3480, 1335, 495}},
    {.name = "AAGRAD", .kind = K::Result, .rect = {4920, 3600, 615, 285}, .editable = true},
    {.name = "Command3", .kind = K::Button, .caption = "To Main", .rect = {5760, 3960, 1095, 375}},
};

template <std::size_t N> void fillList(QComboBox& list, const ListValue (&values)[N])
{
    const QString prompt = list.currentText();
    for (const ListValue& value : values)
        list.addItem(QString::fromLatin1(value.item));
    list.setCurrentIndex(-1);
    list.setEditText(prompt);
}

// A flow of the blend held in single precision; one beyond that range is no usable flow.
float singlePrecision(double value)
{
    if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
        throw CalcFailure(CalcFailure::Kind::TypeMismatch);
    return static_cast<float>(value);
}

} // namespace

GasForm::GasForm()
{
    applyWindowDesign(*this, kWindow);
    buildControls(*this, kControls);
    fillList(*findChild<QComboBox*>("TankSize"), kTankFactors);
    fillList(*findChild<QComboBox*>("VENTI"), kEntrainmentRatios);

    const auto onClick = [this](const char* name, void (GasForm::*handler)()) {
        connect(findChild<QPushButton*>(name), &QPushButton::clicked, this,
                [this, handler] { runCalculation([this, handler] { (this->*handler)(); }); });
    };
    onClick("HOURCALC", &GasForm::computeTankDuration);
    onClick("TFLOWCALC", &GasForm::computeTotalFlow);
    onClick("FIO2CALC", &GasForm::computeBlendFiO2);
    onClick("PAO2CALC", &GasForm::computeAlveolarPO2);
    onClick("AAGRADCLICK", &GasForm::computeAaGradient);
    connect(findChild<QPushButton*>("Command3"), &QPushButton::clicked, this,
            [this] { WindowSystem::instance().hide(*this); });
}

QString GasForm::alveolarPO2Text() const { return Fields(*this).text("PAO2"); }

void GasForm::computeTankDuration()
{
    const Fields fields(*this);
    if (fields.anyBlank({"TankSize", "PSI", "GASFLOW"}))
        return;
    const double factor = fields.chosen("TankSize") == 0 ? kTankFactors[0].value : kTankFactors[1].value;
    const double volume = factor * fields.value("PSI");
    const double divisor = fields.value("GASFLOW") * 60;
    RequireNonZero(divisor);
    fields.write("HOURS", volume / divisor);
    fields.write("HOURS", RoundDigits(fields.value("HOURS"), 1));
}

void GasForm::computeTotalFlow()
{
    const Fields fields(*this);
    if (fields.anyBlank({"VENTI", "O2FLOW"}))
        return;
    const double ratio = kEntrainmentRatios[fields.chosen("VENTI")].value;
    const double oxygen = fields.value("O2FLOW");
    fields.write("TOTALFLOW", oxygen + oxygen * ratio);
}

void GasForm::computeBlendFiO2()
{
    const Fields fields(*this);
    if (fields.anyBlank({"O2FLOW2", "AIRFLOW"}))
        return;
    const float oxygen = singlePrecision(ParseLeading(fields.text("O2FLOW2").toStdString()));
    const float air = singlePrecision(ParseLeading(fields.text("AIRFLOW").toStdString()));
    const float sum = singlePrecision(oxygen + air);
    RequireNonZero(sum);
    fields.write("FIO2", (oxygen + kAirOxygenFraction * air) / sum);
    fields.write("FIO2", RoundDigits(fields.value("FIO2"), 2));
}

void GasForm::computeAlveolarPO2()
{
    const Fields fields(*this);
    if (fields.anyBlank({"PB", "FIO22", "PACO2"}))
        return;
    fields.NormaliseFraction("FIO22");
    const double barometric = fields.value("PB");
    const double fio2 = fields.value("FIO22");
    const double paco2 = fields.value("PACO2");
    const double pao2 = ((barometric - kWaterVapourPressure) * fio2) -
                        (paco2 * (fio2 + ((1 - fio2) / kRespiratoryQuotient)));
    // Written unrounded first, so that a value beyond the rounding range still replaces
    // the answer to earlier entries.
    fields.write("PAO2", pao2);
    fields.write("PAO2", RoundDigits(pao2, 1));
}

void GasForm::computeAaGradient()
{
    const Fields fields(*this);
    if (fields.anyBlank({"PAO2", "PO2"}))
        return;
    const double pao2 = fields.value("PAO2");
    fields.write("AAGRAD", pao2 - fields.value("PO2"));
}

} // namespace tamrel
