// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the desktop program shows, for the browser tests to hold the page to: the texts of
// every field after each worked case, played through the real windows, and the accessible
// name of each control a user operates in every window. Writes JSON to standard output:
// page_reference > reference.json
#include "support/driver.h"

#include "ui/accessibility.h"
#include "ui/working_form.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenuBar>
#include <QMetaEnum>
#include <QMimeData>
#include <QTest>
#include <cstdio>
#include <memory>

using namespace tamrel::testing;

namespace {

struct Case {
    const char* title;
    const char* select; // the main window's button that opens the window
    const char* window;
    const char* script; // as the test driver plays it
};

const QString kArterial = "HB=15;SAO2=97;PaO2=95;!CAO2Calc;";
const QString kVenous = "SvO2=75;PvO2=40;";

// One or more of each calculation, with the roundings, single precision, limits and
// errors that a different C++ library or number parser would show first.
const Case kCases[] = {
    {"E-Tank 1380 psi at 11", "GasPhysicsSelect", "GasForm",
     "TankSize#0;PSI=1380;GASFLOW=11;!HOURCALC"},
    {"H-Tank 2200 psi at 10", "GasPhysicsSelect", "GasForm",
     "TankSize#1;PSI=2200;GASFLOW=10;!HOURCALC"},
    {"hours half to even", "GasPhysicsSelect", "GasForm",
     "TankSize#1;PSI=75;GASFLOW=3.14;!HOURCALC"},
    {"hours beyond rounding", "GasPhysicsSelect", "GasForm",
     "TankSize#1;PSI=9999;GASFLOW=.01;!HOURCALC"},
    {"hours of a pressure not a number", "GasPhysicsSelect", "GasForm",
     "TankSize#0;PSI=abc;GASFLOW=2;!HOURCALC"},
    {"28% Venti at 2", "GasPhysicsSelect", "GasForm", "VENTI#2;O2FLOW=2;!TFLOWCALC"},
    {"90% Venti unrounded", "GasPhysicsSelect", "GasForm", "VENTI#10;O2FLOW=3;!TFLOWCALC"},
    {"FiO2 in single precision", "GasPhysicsSelect", "GasForm",
     "O2FLOW2=0.1;AIRFLOW=0.2;!FIO2CALC"},
    {"FiO2 sum beyond single precision", "GasPhysicsSelect", "GasForm",
     "O2FLOW2=3e38;AIRFLOW=3e38;!FIO2CALC"},
    {"FiO2 of a leading number", "GasPhysicsSelect", "GasForm", "O2FLOW2=2L;AIRFLOW=8;!FIO2CALC"},
    {"alveolar PO2 at 21.5 per cent", "GasPhysicsSelect", "GasForm",
     "PB=760;FIO22=21.5;PACO2=40;!PAO2CALC"},
    {"A-a gradient", "GasPhysicsSelect", "GasForm",
     "PB=760;FIO22=.21;PACO2=40;!PAO2CALC;PO2=90;!AAGRADCLICK"},
    {"lung mechanics", "AirwaySelect", "AirwayForm",
     "VT=450;PIP=28;Peep=8;Pause=22;Flow=50;Factor=3;!Command1"},
    {"lung mechanics half to even", "AirwaySelect", "AirwayForm",
     "VT=500;PIP=30;Peep=5;Pause=25;Flow=60;Factor=3;!Command1"},
    {"conductance beyond rounding", "AirwaySelect", "AirwayForm",
     "VT=500;PIP=31;Peep=5;Pause=30;Flow=3000;Factor=3;!Command1"},
    {"pause typed as PEEP", "AirwaySelect", "AirwayForm",
     "VT=500;PIP=30;Peep=5;Pause=5.0;Flow=60;Factor=3;!Command1"},
    {"minute ventilation", "AirwaySelect", "AirwayForm", "CURPCO2=50;CURVE=8;DESPCO2=40;!Command2"},
    {"CaO2", "BloodGasesSelect", "ABGForm", "HB=15;SAO2=97;PaO2=95;!CAO2Calc"},
    {"CaO2 beyond rounding", "BloodGasesSelect", "ABGForm", "HB=9999;SAO2=1;PaO2=9999;!CAO2Calc"},
    {"C(a-v)O2 and shunt", "BloodGasesSelect", "ABGForm", nullptr},
    {"combined acidosis", "BloodGasesSelect", "ABGForm",
     "PaO2Interp=80;PCO2=50;HCO3=20;PH=7.20;!InterpCalc"},
    {"acute respiratory alkalosis", "BloodGasesSelect", "ABGForm",
     "PaO2Interp=95;PCO2=30;HCO3=24;PH=7.46;!InterpCalc"},
    {"ABG error", "BloodGasesSelect", "ABGForm",
     "PaO2Interp=90;PCO2=30;HCO3=24;PH=7.30;!InterpCalc"},
};

QString scriptOf(const Case& row)
{
    if (row.script)
        return QString::fromUtf8(row.script);
    return kArterial + kVenous + "!AVO2Calc;AlvPO2=100;!ShuntCalc";
}

// Every named one-line field of the window, entries and results, with its text.
QJsonObject fieldTexts(QWidget* window)
{
    QJsonObject texts;
    for (const QLineEdit* edit : window->findChildren<QLineEdit*>())
        if (!edit->objectName().isEmpty())
            texts[edit->objectName()] = edit->text();
    return texts;
}

// Each result's working as Copy Working gives it, for the results that have one.
QJsonObject workingTexts(QWidget* window)
{
    QJsonObject texts;
    for (const QLineEdit* edit : window->findChildren<QLineEdit*>())
        if (!edit->objectName().isEmpty() && !tamrel::workingOf(*edit).isEmpty()) {
            const std::unique_ptr<QMimeData> copied(tamrel::workingAsMimeData(*edit));
            texts[edit->objectName()] = copied->text();
        }
    return texts;
}

QJsonArray cases()
{
    QJsonArray rows;
    for (const Case& row : kCases) {
        startProgram();
        QWidget* shown = open(row.select, row.window);
        const QString script = scriptOf(row);
        play(shown, script);
        rows.append(QJsonObject{{"title", row.title},
                                {"select", row.select},
                                {"window", row.window},
                                {"script", script},
                                {"fields", fieldTexts(shown)},
                                {"workings", workingTexts(shown)},
                                {"inputError", isShown("InputErrorForm")}});
    }
    return rows;
}

QString roleName(QAccessible::Role role)
{
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

// The controls a user operates: each that takes the focus by Tab or a click, and the menu
// bar's menus; a list's text part goes with its list.
QJsonArray operatedControls(QWidget* window)
{
    QJsonArray controls;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(window) || child->objectName().isEmpty() ||
            !(child->focusPolicy() & Qt::TabFocus))
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(child);
        controls.append(QJsonObject{{"name", child->objectName()},
                                    {"role", roleName(accessible->role())},
                                    {"accessibleName", accessible->text(QAccessible::Name)}});
    }
    if (const auto* bar = window->findChild<QMenuBar*>())
        for (const QAction* menu : bar->actions())
            controls.append(QJsonObject{{"name", menu->objectName()},
                                        {"role", "MenuItem"},
                                        {"accessibleName", menu->text().remove('&')}});
    return controls;
}

QJsonObject windows()
{
    startProgram();
    QJsonObject all;
    for (QWidget* shown : openEveryWindow())
        all[shown->objectName()] =
            QJsonObject{{"title", shown->windowTitle()}, {"controls", operatedControls(shown)}};
    // The Working window and Practice, as F2 and F3 on a result open them.
    for (const auto& [key, name] :
         {std::pair{Qt::Key_F2, "WorkingForm"}, std::pair{Qt::Key_F3, "PracticeForm"}}) {
        QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
        play(gas, "PB=760;FIO22=.21;PACO2=40;!PAO2CALC");
        QLineEdit* result = field(gas, "PAO2");
        result->setFocus();
        QTest::keyClick(result, key);
        if (QWidget* opened = window(name))
            all[name] = QJsonObject{{"title", opened->windowTitle()},
                                    {"controls", operatedControls(opened)}};
    }
    return all;
}

// What a control shows, as the accessibility layer gives it to the page.
QString shownValue(QWidget* window, const char* name)
{
    auto* control = window->findChild<QWidget*>(QLatin1String(name));
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Value);
}

// Practice as F3 on the alveolar PO2 opens it: case 48213 typed and drawn (its entries,
// then the answer's working that Show Answer gives), and the item that its list of kinds
// chooses at a typed letter.
QJsonObject practice()
{
    startProgram();
    QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
    play(gas, "PB=760;FIO22=.21;PACO2=40;!PAO2CALC");
    QLineEdit* result = field(gas, "PAO2");
    result->setFocus();
    QTest::keyClick(result, Qt::Key_F3);
    QWidget* form = window("PracticeForm");
    form->activateWindow();
    QLineEdit* number = field(form, "PracticeCaseNumber");
    number->setFocus();
    number->selectAll();
    QTest::keyClicks(number, "48213");
    QTest::keyClick(number, Qt::Key_Return);
    const QString entries = shownValue(form, "PracticeEntries");
    click(form, "PracticeShowAnswer");
    const QString why = shownValue(form, "PracticeFeedback");
    QComboBox* kinds = list(form, "PracticeKind");
    const QString before = kinds->currentText();
    kinds->setFocus();
    QTest::keyClick(kinds, Qt::Key_C);
    return {{"entries", entries},
            {"why", why},
            {"PracticeKind", before},
            {"PracticeKind c", kinds->currentText()}};
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QJsonObject reference{
        {"cases", cases()}, {"windows", windows()}, {"practice", practice()}};
    endProgram();
    const QByteArray json = QJsonDocument(reference).toJson();
    std::fwrite(json.constData(), 1, json.size(), stdout);
    return 0;
}
