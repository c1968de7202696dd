// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A practice case's working is its window's: the case's entries typed into the real
// calculator and its buttons pressed, the same case drawn by its number in the Practice
// window and answered there, and the two workings set side by side, part for part.
#include "abg/anion_gap_practice.h"
#include "abg/oxygen_practice.h"
#include "abg/practice_gas.h"
#include "airway/airway_practice.h"
#include "calc/calc_frame.h"
#include "calc/number_rules.h"
#include "gas/gas_practice.h"
#include "support/driver.h"
#include "support/practice_kinds.h"
#include "ui/accessibility.h"
#include "ui/working_form.h"
#include "ui/working_render.h"

#include <QAction>
#include <QCheckBox>
#include <QTest>
#include <QTextEdit>
#include <algorithm>

using namespace tamrel::testing;

namespace {

// A calculator as the learner reaches it: the main window's button that opens it, or the
// result whose key opens it, and the buttons that work the result in order.
struct Calculator {
    const char* result; // the practice's name of the result
    const char* opener;
    const char* form;
    QStringList buttons;
};

const QList<Calculator>& calculators()
{
    static const QList<Calculator> all = {
        {"Hours", "GasPhysicsSelect", "GasForm", {"HOURCALC"}},
        {"Total Flow", "GasPhysicsSelect", "GasForm", {"TFLOWCALC"}},
        {"FiO2", "GasPhysicsSelect", "GasForm", {"FIO2CALC"}},
        {"PAO2", "GasPhysicsSelect", "GasForm", {"PAO2CALC"}},
        {"A-a Gradient", "GasPhysicsSelect", "GasForm", {"PAO2CALC", "AAGRADCLICK"}},
        {"Static Compliance", "AirwaySelect", "AirwayForm", {"Command1"}},
        {"Dynamic Compliance", "AirwaySelect", "AirwayForm", {"Command1"}},
        {"Airway Resistance", "AirwaySelect", "AirwayForm", {"Command1"}},
        {"Airway Conductance", "AirwaySelect", "AirwayForm", {"Command1"}},
        {"New VE", "AirwaySelect", "AirwayForm", {"Command2"}},
        {"CaO2", "BloodGasesSelect", "ABGForm", {"CAO2Calc"}},
        {"C(a-v)O2", "BloodGasesSelect", "ABGForm", {"CAO2Calc", "AVO2Calc"}},
        {"%Shunt", "BloodGasesSelect", "ABGForm", {"CAO2Calc", "ShuntCalc"}},
        // Opened from the interpretation, by its key.
        {"Anion Gap", "ABGInterp", "AnionGapForm", {"GapCalc"}},
    };
    return all;
}

QWidget* openCalculator(const Calculator& calculator)
{
    if (QLatin1String(calculator.opener) == QLatin1String("ABGInterp")) {
        QWidget* abg = openActive("BloodGasesSelect", "ABGForm");
        field(abg, "ABGInterp")->findChild<QAction*>("AnionGapOpenKey")->trigger();
        return window(calculator.form);
    }
    return openActive(calculator.opener, calculator.form);
}

// The Practice window opened on a result, the case of that number drawn as typing its
// number draws it.
QWidget* practiseCase(QLineEdit* result, int number)
{
    tamrel::openPractice(result);
    QWidget* form = window("PracticeForm");
    if (!form)
        return nullptr;
    // Only a blood gas's own steps, the interpretation's working being the same with them.
    form->findChild<QCheckBox*>("PracticeElectrolytes")->setChecked(false);
    QLineEdit* caseNumber = field(form, "PracticeCaseNumber");
    caseNumber->setFocus();
    caseNumber->selectAll();
    QTest::keyClicks(caseNumber, QString::number(number));
    QTest::keyClick(caseNumber, Qt::Key_Return);
    return form;
}

// The parts of a working as the Working window sets them apart, each with its name.
QList<std::pair<const char*, QString>> partsOf(const tamrel::ResultWorking& working)
{
    return {{"steps", working.steps()},
            {"questions asked next", working.sections()},
            {"notes", working.notes()},
            {"references", working.references},
            {"unit", working.unit}};
}

void compareParts(const tamrel::ResultWorking& practice, const tamrel::ResultWorking& window,
                  const QStringList& apart = {})
{
    QVERIFY(!window.isEmpty());
    const auto practiceParts = partsOf(practice);
    const auto windowParts = partsOf(window);
    for (qsizetype i = 0; i < practiceParts.size(); ++i) {
        const QString part = practiceParts[i].first;
        if (apart.contains(part))
            continue;
        QVERIFY2(practiceParts[i].second == windowParts[i].second,
                 qPrintable("The " + part + " differ.\nPractice:\n" + practiceParts[i].second +
                            "\nWindow:\n" + windowParts[i].second));
    }
}

} // namespace

class PracticeEqualsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { startProgram(); }
    void cleanup() { endProgram(); }
    void bloodGas_data();
    void bloodGas();
    void calculation_data();
    void calculation();
};

void PracticeEqualsWindowTest::bloodGas_data()
{
    QTest::addColumn<int>("number");
    // One case of each class the practice draws, a few on a band's edge, and the ends.
    const QList<std::pair<int, const char*>> cases = {
        {31, "normal gases"},
        {10, "partially-compensated metabolic acidosis"},
        {6, "acute metabolic acidosis"},
        {3, "combined acidosis"},
        {27, "acute respiratory acidosis"},
        {1, "partially-compensated respiratory acidosis"},
        {19, "partially-compensated respiratory alkalosis"},
        {8, "acute respiratory alkalosis"},
        {5, "combined alkalosis"},
        {20, "acute metabolic alkalosis"},
        {2, "partially-compensated metabolic alkalosis"},
        {15, "compensated metabolic alkalosis"},
        {7, "compensated respiratory acidosis"},
        {4, "compensated metabolic acidosis"},
        {34, "compensated respiratory alkalosis"},
        {47, "normal gases near an edge"},
        {113, "partially-compensated metabolic acidosis near an edge"},
        {172, "partially-compensated respiratory alkalosis near an edge"},
        {48213, "an instructor's case"},
        {tamrel::practice::kLastCase, "the last case"},
    };
    for (const auto& [number, what] : cases)
        QTest::addRow("%d, %s", number, what) << number;
}

// The gas typed into the Blood Gases window and interpreted, the case worked to its end in
// the Practice window: the interpretation's workings are one.
void PracticeEqualsWindowTest::bloodGas()
{
    QFETCH(int, number);
    const tamrel::practice::Gas gas = tamrel::practice::CaseOf(number).gas;
    QWidget* abg = openActive("BloodGasesSelect", "ABGForm");
    QVERIFY(abg);
    const QList<std::pair<const char*, QString>> entries = {
        {"PaO2Interp", QString::fromStdString(tamrel::NumberText(gas.pao2))},
        {"PCO2", QString::fromStdString(tamrel::NumberText(gas.paco2))},
        {"HCO3", QString::fromStdString(tamrel::NumberText(gas.hco3))},
        {"PH", QString::fromStdString(gas.phText)}};
    for (const auto& [name, typed] : entries) {
        type(abg, name, typed);
        QCOMPARE(text(abg, name), typed);
    }
    click(abg, "InterpCalc");
    const tamrel::ResultWorking shownByWindow = tamrel::workingParts(*field(abg, "ABGInterp"));

    QWidget* form = practiseCase(field(abg, "ABGInterp"), number);
    QVERIFY(form);
    for (int step = 0; step < 8 && button(form, "PracticeShowAnswer")->isEnabled(); ++step)
        click(form, "PracticeShowAnswer");
    QVERIFY(!button(form, "PracticeCheck")->isEnabled());
    QCOMPARE(text(form, "PracticeInterp"), text(abg, "ABGInterp"));
    const tamrel::ResultWorking practised = tamrel::workingParts(*field(form, "PracticeInterp"));
    compareParts(practised, shownByWindow);
    QCOMPARE(practised.warning, shownByWindow.warning);
}

void PracticeEqualsWindowTest::calculation_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("number");
    // Parts of a working that the practice does not give yet, and why.
    QTest::addColumn<QStringList>("apart");
    for (const Calculator& calculator : calculators()) {
        QStringList apart;
        // The window's time constant takes the compliance and the resistance rounded as
        // their fields will show them, a rule its handler alone holds (airway_form.cpp); the
        // practice asks no time constant, nor cites its source, until that rule has one
        // home both can call.
        if (QLatin1String(calculator.result) == QLatin1String("Airway Resistance"))
            apart << "questions asked next"
                  << "references";
        for (const int number : {1, 48213, tamrel::practice::kLastCase})
            QTest::addRow("%s, case %d", calculator.result, number)
                << QString(calculator.result) << number << apart;
    }
}

// The case's entries typed into the real calculator, its buttons pressed; the working of
// the result there is the working of the case, and the Practice window's answer gives it
// as Copy Working does.
void PracticeEqualsWindowTest::calculation()
{
    QFETCH(QString, result);
    QFETCH(int, number);
    QFETCH(QStringList, apart);
    const auto calculator =
        std::find_if(calculators().begin(), calculators().end(), [&result](const Calculator& each) {
            return result == QLatin1String(each.result);
        });
    const tamrel::practice::SumKind& kind = sumKind(result);
    const tamrel::practice::Sum sum = kind.draw(number);
    QWidget* window = openCalculator(*calculator);
    QVERIFY(window);
    // An optional entry the case does not draw is left empty.
    if (QLatin1String(calculator->form) == QLatin1String("AnionGapForm"))
        type(window, "K", "");
    for (const tamrel::practice::Entry& entry : sum.entries) {
        const QString name = QString::fromStdString(entry.name);
        const QString typed = QString::fromStdString(entry.text);
        if (auto* choices = window->findChild<QComboBox*>(name)) {
            choices->setCurrentIndex(choices->findText(typed));
            QCOMPARE(choices->currentText(), typed);
        } else if (!field(window, name)->isReadOnly()) {
            type(window, name, typed);
            QCOMPARE(text(window, name), typed);
        }
    }
    for (const QString& pressed : calculator->buttons)
        click(window, pressed);
    QLineEdit* shown = field(window, kind.field);
    QCOMPARE(shown->text(), QString::fromStdString(sum.shown));
    const tamrel::ResultWorking shownByWindow = tamrel::workingParts(*shown);
    compareParts(tamrel::ResultWorkingOf(sum.working), shownByWindow, apart);
    if (!apart.isEmpty())
        return;

    // The Practice window's answer to the same case gives that working whole.
    QWidget* form = practiseCase(shown, number);
    QVERIFY(form);
    QCOMPARE(list(form, "PracticeKind")->currentText(), result);
    click(form, "PracticeShowAnswer");
    const QString page = form->findChild<QTextEdit*>("PracticeFeedback")->toPlainText();
    // The record of the case follows it.
    QVERIFY2(page.contains("\n\nWhy:\n" + tamrel::plainText(shownByWindow) + "\n"),
             qPrintable(page));
}

QTEST_MAIN(PracticeEqualsWindowTest)
#include "tst_practice_equals_window.moc"
