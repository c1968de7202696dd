// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "airway/airway_form.h"

#include "airway/airway_rules.h"
#include "airway/mechanics_questions.h"
#include "calc/calc_frame.h"
#include "ui/accessibility.h"
#include "ui/form_design.h"
#include "ui/window_system.h"

namespace tamrel {

using namespace airway;

namespace {

const WindowDesign kWindow{.caption = "Airway Mechanics",
                           .client = {48, 540, 7296, 5016},
                           .resizable = true,
                           .font = &kSystemFont,
                           .text = kSystemWindowText};

constexpr DesignFont kInstructionFont{"Arial", 9.6, true};

// A label of a quantity, in the calculator font and the window-text colour.
constexpr ControlRow quantity(const char* name, const char* caption, TwipsRect rect)
{
    return labelRow(name, caption, rect, kSystemWindowText, &kCalculatorFont);
}
// A unit label, in the window's font and the default label colour.
constexpr ControlRow unit(const char* name, const char* caption, TwipsRect rect)
{
    return labelRow(name, caption, rect);
}
constexpr ControlRow entry(const char* name, TwipsRect rect, int maxLength = kCalcEntryLimit)
{
    return entryRow(name, rect, maxLength, &kCalculatorFont);
}
constexpr ControlRow result(const char* name, TwipsRect rect)
{
    return resultRow(name, rect, &kCalculatorFont);
}
constexpr ControlRow calcButton(const char* name, TwipsRect rect)
{
    return buttonRow(name, "CALC", rect, kSystemWindow, &kCalculatorFont);
}

const ControlRow kControls[] = {
    titleRow("Airway Mechanics", {2280, 120, 2775, 495}),
    labelRow("Label2", "Please enter the approptiate data and click CALC...", {120, 720, 4455, 255},
             kSystemWindowText, &kInstructionFont),
    quantity("Label3", "Tidal Volume", {120, 1200, 1215, 255}),
    quantity("Label4", "Peak Pressure", {120, 1560, 1335, 255}),
    quantity("Label5", "PEEP", {120, 1920, 1335, 255}),
    entry("VT", {1680, 1200, 615, 285}),
    entry("PIP", {1680, 1560, 615, 285}),
    entry("Peep", {1680, 1920, 615, 285}),
    quantity("Label6", "Pause Pressure", {3240, 1200, 1335, 255}),
    quantity("Label7", "Flow Rate", {3240, 1560, 1455, 255}),
    quantity("Label8", "Tubing Factor", {3240, 1920, 1455, 255}),
    entry("Pause", {4800, 1200, 615, 285}),
    entry("Flow", {4800, 1560, 615, 285}),
    entry("Factor", {4800, 1920, 615, 285}),
    calcButton("Command1", {6240, 1320, 855, 735}),
    quantity("Label9", "*****Results*****", {2880, 2400, 1455, 255}),
    quantity("Label10", "Static Compliance", {120, 2640, 1575, 255}),
    result("CST", {1920, 2640, 615, 285}),
    // No character limit: cut to 4 characters, a VE in millilitres would lose a digit.
    result("NEWVE", {6360, 3720, 495, 285}),
    quantity("Label12", "Dynamic Compliance", {3840, 2640, 1815, 255}),
    result("CDY", {5760, 2640, 615, 285}),
    quantity("Label13", "Airway Resistance", {120, 3000, 1695, 255}),
    result("RAW", {1920, 3000, 615, 285}),
    quantity("Label14", "Airway Conductance", {3840, 3000, 1815, 255}),
    result("GAW", {5760, 3000, 615, 285}),
    quantity("Label15", "Current PaCO2", {240, 3600, 735, 495}),
    entry("CURPCO2", {960, 3720, 495, 285}, LimitOf(kVentilationEntries, "CURPCO2")),
    quantity("Label16", "Current    VE", {1680, 3600, 615, 375}),
    entry("CURVE", {2400, 3720, 615, 285}),
    quantity("Label17", "Desired PaCO2", {3240, 3600, 735, 375}),
    entry("DESPCO2", {4080, 3720, 495, 285}, LimitOf(kVentilationEntries, "DESPCO2")),
    calcButton("Command2", {4800, 3600, 735, 495}),
    quantity("Label18", "New    VE", {5760, 3600, 495, 375}),
    unit("Label20", "cc's", {2400, 1200, 495, 255}),
    unit("Label21", "cwp", {2400, 1560, 375, 255}),
    unit("Label22", "cwp", {2400, 1920, 375, 255}),
    unit("Label23", "cwp", {5520, 1200, 495, 255}),
    unit("Label24", "l/m", {5520, 1560, 375, 255}),
    unit("Label25", "cc/cwp", {5520, 1920, 735, 255}),
    unit("Label26", "cc/cwp", {2640, 2640, 855, 375}),
    unit("Label27", "cc/cwp", {6480, 2640, 735, 375}),
    unit("Label28", "cwp/l/s", {2640, 3000, 855, 375}),
    unit("Label29", "l/s/cwp", {6480, 3000, 735, 375}),
    buttonRow("Command3", "To Main", {5520, 4560, 1095, 375}),
    {.name = "Line1", .kind = ControlKind::Line, .rect = {120, 2280, 6960, 15}},
    {.name = "Shape2", .kind = ControlKind::Rectangle, .rect = {120, 3480, 6975, 735}},
};

// What each field holds and its unit spelled out, as a tooltip and a screen reader give it.
const FieldCaption kCaptions[] = {
    {"VT", {"Label3", "Label20"}, "Tidal volume delivered, cubic centimetres"},
    {"PIP", {"Label4", "Label21"}, "Peak inspiratory pressure, centimetres of water"},
    {"Peep", {"Label5", "Label22"}, "Positive end-expiratory pressure, centimetres of water"},
    {"Pause",
     {"Label6", "Label23"},
     "Pause (plateau) pressure at the end of inspiration, centimetres of water"},
    {"Flow", {"Label7", "Label24"}, "Inspiratory flow rate, litres per minute"},
    {"Factor",
     {"Label8", "Label25"},
     "Compliance of the ventilator tubing, cubic centimetres per centimetre of water"},
    {"CST", {"Label10", "Label26"}, "Static compliance, cubic centimetres per centimetre of water"},
    {"CDY",
     {"Label12", "Label27"},
     "Dynamic compliance, cubic centimetres per centimetre of water"},
    {"RAW", {"Label13", "Label28"}, "Airway resistance, centimetres of water per litre per second"},
    {"GAW",
     {"Label14", "Label29"},
     "Airway conductance, litres per second per centimetre of water"},
    {"CURPCO2", {"Label15"}, "Current arterial PCO2, mmHg"},
    {"CURVE", {"Label16"}, "Current minute ventilation, litres or millilitres per minute"},
    {"DESPCO2", {"Label17"}, "Desired arterial PCO2, mmHg"},
    {"NEWVE", {"Label18"}, "New minute ventilation, in the unit of the current VE"},
};

void describeButtons(QWidget& window)
{
    describeButton(window, "Command1",
                   AirwayForm::tr("Computes compliance, airway resistance and airway conductance"),
                   QString::fromStdString(LungMechanicsFormulas()));
    describeButton(
        window, "Command2", AirwayForm::tr("Computes the minute ventilation for the desired PaCO2"),
        AirwayForm::tr("%1, %2, in the unit of the current VE.")
            .arg(QString::fromStdString(NewMinuteVentilationFormula()),
                 QString::fromStdString(RoundingWords(kMinuteVentilationCalc.results.front()))));
    describeButton(window, "Command3", AirwayForm::tr("Hides this window; its entries stay"));
}

} // namespace

QString AirwayForm::fieldDescription(const char* field)
{
    return DescriptionOf(kCaptions, field);
}

AirwayForm::AirwayForm()
{
    applyWindowDesign(*this, kWindow);
    buildControls(*this, kControls);
    // The drawn shapes lie under the controls and take no part in the Tab order.
    findChild<QWidget*>("Line1")->lower();
    findChild<QWidget*>("Shape2")->lower();
    nameFields(*this, kCaptions);
    describeButtons(*this);
    // Both buttons show "CALC": the spoken names also say which calculation.
    nameControl(*this, "Command1", tr("CALC, lung mechanics"));
    nameControl(*this, "Command2", tr("CALC, new minute ventilation"));

    for (const Calculation* calculation : kCalculations)
        onCalculation(*this, *calculation);
    onClick(*this, "Command3", [this] { WindowSystem::instance().toMain(*this); });
}

} // namespace tamrel
