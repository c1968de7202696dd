// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/driver.h"
#include "ui/accessibility.h"
#include "ui/working_form.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

using namespace tamrel::testing;

namespace {

QString spokenName(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// The control that holds the focus, counting a list's own text part as the list.
QWidget* focusedControl(QWidget* window)
{
    QWidget* focused = window->focusWidget();
    if (focused && qobject_cast<QComboBox*>(focused->parentWidget()))
        return focused->parentWidget();
    return focused;
}

// What the window last told a screen reader wherever its focus is; empty for nothing shown.
QString announcement(QWidget* window)
{
    auto* said = window->findChild<QWidget*>("tamrelAnnouncement", Qt::FindDirectChildrenOnly);
    return said && said->isVisible() ? spokenName(said) : QString();
}

bool isField(QWidget* widget)
{
    return (qobject_cast<QLineEdit*>(widget) &&
            !qobject_cast<QComboBox*>(widget->parentWidget())) ||
           qobject_cast<QComboBox*>(widget) || qobject_cast<QPlainTextEdit*>(widget);
}

// The Working window's list of pressure units, for an interpretation worked just now.
QComboBox* workingPressureUnits()
{
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    play(abg, "PaO2Interp=95;PCO2=80;HCO3=30;PH=7.44;!InterpCalc");
    tamrel::openWorking(*field(abg, "ABGInterp"));
    return window("WorkingForm")->findChild<QComboBox*>("PressureUnits");
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void init() { startProgram(); }
    void cleanup() { endProgram(); }

    void everyFieldAndButtonIsNamedAndDescribed();
    void everyEntrySaysWhatItTakes_data();
    void everyEntrySaysWhatItTakes();
    void fieldNamesComeFromLabelsAndUnits_data();
    void fieldNamesComeFromLabelsAndUnits();
    void calculationButtonsShowTheirFormulas_data();
    void calculationButtonsShowTheirFormulas();
    void gasPhysicsIsSpokenPlainly_data();
    void gasPhysicsIsSpokenPlainly();
    void airwayMechanicsIsSpokenPlainly_data();
    void airwayMechanicsIsSpokenPlainly();
    void bloodGasesIsSpokenPlainly_data();
    void bloodGasesIsSpokenPlainly();
    void listValueIsTheShownItem();
    void windowsReportTheirRole();
    void tabReachesEveryControlInDesignedOrder();
    void menusOpenWithAltAndAccessKeys();
    void resultMenuIsAPopupMenu();
    void listsTellTheirStateAndOpenByAction();
    void openItemListIsNamedAndChoosesByAction_data();
    void openItemListIsNamedAndChoosesByAction();
    void focusComesBackAfterTryAgain_data();
    void focusComesBackAfterTryAgain();
    void keysInTheOpenListMoveWithoutChoosing();
    void textPieces_data();
    void textPieces();
    void fieldsAnswerEveryPieceAtEveryOffset_data();
    void fieldsAnswerEveryPieceAtEveryOffset();
    void openItemListIsAChildOfItsList_data();
    void openItemListIsAChildOfItsList();
    void aPressAnnouncesWhatItWrote_data();
    void aPressAnnouncesWhatItWrote();
    void toMainTakesTheWorkingWindowAlong_data();
    void toMainTakesTheWorkingWindowAlong();
    void mapAndWarningMarkAreHeard();
    void copyWorkingSaysItCopied();
    void reopenedWindowTellsNoOldResult();
    void workingWindowNamesHaveNoSigns();
    void pressuresListSaysItsChoice();
    void pressuresListIsReadPieceByPiece_data();
    void pressuresListIsReadPieceByPiece();
    void fieldsTellWhereEachCharacterStands_data() { fieldsAnswerEveryPieceAtEveryOffset_data(); }
    void fieldsTellWhereEachCharacterStands();
    void aScreenReaderSelectsAndDeselects();
};

void AccessibilityTest::everyFieldAndButtonIsNamedAndDescribed()
{
    QStringList missing;
    for (QWidget* shown : openEveryWindow()) {
        for (QWidget* control : shown->findChildren<QWidget*>()) {
            const QString where = shown->objectName() + "." + control->objectName();
            if (isField(control) &&
                (control->accessibleName().isEmpty() || spokenName(control).isEmpty()))
                missing << where + " has no accessible name";
            if (qobject_cast<QPushButton*>(control) && control->accessibleDescription().isEmpty())
                missing << where + " has no accessible description";
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable("\n" + missing.join("\n")));
}

void AccessibilityTest::everyEntrySaysWhatItTakes_data()
{
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("entryName");
    startProgram();
    for (QWidget* shown : openEveryWindow())
        if (shown->objectName().endsWith("Form") && shown->findChild<QPushButton*>("Command3"))
            for (QWidget* control : shown->findChildren<QWidget*>()) {
                const auto* edit = qobject_cast<QLineEdit*>(control);
                const bool entry = (edit && !edit->isReadOnly() && !tamrel::isResult(*edit) &&
                                    !qobject_cast<QComboBox*>(control->parentWidget())) ||
                                   qobject_cast<QComboBox*>(control);
                if (entry)
                    QTest::addRow("%s %s", qPrintable(shown->objectName()),
                                  qPrintable(control->objectName()))
                        << shown->objectName() << control->objectName();
            }
    endProgram();
}

// The pointer and a screen reader find what each entry takes: its meaning, then its unit
// ("Oxygen flow, litres per minute"), though the caption beside it seldom says the unit.
void AccessibilityTest::everyEntrySaysWhatItTakes()
{
    QFETCH(QString, windowName);
    QFETCH(QString, entryName);
    openEveryWindow();
    QWidget* entry = window(windowName)->findChild<QWidget*>(entryName);
    QVERIFY(entry);
    const QString says = entry->accessibleDescription();
    QCOMPARE(entry->toolTip(), says);
    static const QRegularExpression meaningAndUnit(
        "^[A-Z][a-z]+[ a-zA-Z0-9()-]*[,;] [a-z%]|^Cylinder size$|^Air-entrainment mask setting$");
    QVERIFY2(meaningAndUnit.match(says).hasMatch(), qPrintable(says));
}

void AccessibilityTest::fieldNamesComeFromLabelsAndUnits_data()
{
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("tidal volume") << "AirwayForm"
                                  << "VT"
                                  << "Tidal Volume, cc's";
    QTest::newRow("resistance") << "AirwayForm"
                                << "RAW"
                                << "Airway Resistance, cwp/l/s";
    QTest::newRow("wrapped label") << "AirwayForm"
                                   << "CURVE"
                                   << "Current VE";
    QTest::newRow("result by its button") << "GasForm"
                                          << "HOURS"
                                          << "Hours";
    QTest::newRow("entry in its section") << "GasForm"
                                          << "O2FLOW2"
                                          << "FIO2 CALCULATION, O2 Flow";
    QTest::newRow("haemoglobin") << "ABGForm"
                                 << "HB"
                                 << "Hemoglobin";
    QTest::newRow("interpretation") << "ABGForm"
                                    << "ABGInterp"
                                    << "Interpretation";
}

void AccessibilityTest::fieldNamesComeFromLabelsAndUnits()
{
    QFETCH(QString, windowName);
    QFETCH(QString, fieldName);
    QFETCH(QString, spoken);
    openEveryWindow();
    QCOMPARE(spokenName(field(window(windowName), fieldName)), spoken);
}

void AccessibilityTest::calculationButtonsShowTheirFormulas_data()
{
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QStringList>("constants");
    QTest::newRow("tank duration") << "GasForm"
                                   << "HOURCALC" << QStringList{"0.28", "3.14", "60"};
    QTest::newRow("total flow") << "GasForm"
                                << "TFLOWCALC" << QStringList{"14.8", "0.145"};
    QTest::newRow("blend") << "GasForm"
                           << "FIO2CALC" << QStringList{"0.209"};
    QTest::newRow("alveolar gas") << "GasForm"
                                  << "PAO2CALC" << QStringList{"47", "0.8"};
    QTest::newRow("gradient") << "GasForm"
                              << "AAGRADCLICK" << QStringList{"PAO2 − PaO2"};
    QTest::newRow("lung mechanics") << "AirwayForm"
                                    << "Command1" << QStringList{"60", "PIP − PEEP"};
    QTest::newRow("minute ventilation") << "AirwayForm"
                                        << "Command2" << QStringList{"desired"};
    QTest::newRow("CaO2") << "ABGForm"
                          << "CAO2Calc" << QStringList{"1.34", "0.003"};
    QTest::newRow("C(a-v)O2") << "ABGForm"
                              << "AVO2Calc" << QStringList{"1.34", "0.003"};
    QTest::newRow("shunt") << "ABGForm"
                           << "ShuntCalc" << QStringList{"150", "125", "0.98", "100"};
    QTest::newRow("interpretation")
        << "ABGForm"
        << "InterpCalc" << QStringList{"7.35", "45", "79", "above 21 and below 29"};
}

void AccessibilityTest::calculationButtonsShowTheirFormulas()
{
    QFETCH(QString, windowName);
    QFETCH(QString, buttonName);
    QFETCH(QStringList, constants);
    openEveryWindow();
    const QString tip = button(window(windowName), buttonName)->toolTip();
    for (const QString& constant : constants)
        QVERIFY2(tip.contains(constant), qPrintable(tip));
    // A screen reader hears one sentence at every Tab, without the formula.
    const QString said = button(window(windowName), buttonName)->accessibleDescription();
    QVERIFY2(said.startsWith("Computes ") || said.startsWith("Interprets "), qPrintable(said));
    QVERIFY2(!said.contains('.') && !said.contains('\n') && !said.contains('=') &&
                 said.split(' ').size() <= 16,
             qPrintable(said));
}

namespace {

constexpr int kList = QAccessible::ComboBox;
constexpr int kButton = QAccessible::Button;
constexpr int kText = QAccessible::EditableText;

void spokenColumns()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description"); // empty: none to check
    QTest::addColumn<int>("role");
}

// What a screen reader gets for the row's control of the window.
void checkSpoken(const QString& windowName)
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(int, role);
    openEveryWindow();
    QWidget* found = window(windowName)->findChild<QWidget*>(control);
    QVERIFY(found);
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(found);
    QVERIFY(spoken);
    QCOMPARE(spoken->text(QAccessible::Name), name);
    if (!description.isEmpty())
        QCOMPARE(spoken->text(QAccessible::Description), description);
    QCOMPARE(int(spoken->role()), role);
}

} // namespace

void AccessibilityTest::gasPhysicsIsSpokenPlainly_data()
{
    spokenColumns();
    QTest::newRow("tank list") << "TankSize"
                               << "TANK DURATION"
                               << "Cylinder size" << kList;
    QTest::newRow("mask list") << "VENTI"
                               << "TOTAL GAS FLOW"
                               << "Air-entrainment mask setting" << kList;
    QTest::newRow("cylinder pressure") << "PSI"
                                       << "TANK DURATION, PSI"
                                       << "Cylinder pressure, psi" << kText;
    QTest::newRow("oxygen flow") << "GASFLOW"
                                 << "TANK DURATION, Flow"
                                 << "Oxygen flow, litres per minute" << kText;
    QTest::newRow("tank duration") << "HOURS"
                                   << "Hours"
                                   << "Tank duration, hours" << kText;
    QTest::newRow("FiO2 entry") << "FIO22"
                                << "ALVEOLAR PO2, FiO2"
                                << "Inspired oxygen fraction; above 1 read as per cent" << kText;
    QTest::newRow("alveolar PO2") << "PAO2"
                                  << "PAO2"
                                  << "Alveolar PO2, mmHg" << kText;
    QTest::newRow("arterial PO2") << "PO2"
                                  << "PaO2"
                                  << "Arterial PO2, mmHg" << kText;
    QTest::newRow("calculation button") << "HOURCALC"
                                        << "Hours"
                                        << "" << kButton;
    QTest::newRow("gradient button") << "AAGRADCLICK"
                                     << "A-a Gradient"
                                     << "" << kButton;
}

void AccessibilityTest::gasPhysicsIsSpokenPlainly()
{
    checkSpoken("GasForm");
}

void AccessibilityTest::airwayMechanicsIsSpokenPlainly_data()
{
    spokenColumns();
    QTest::newRow("lung mechanics button") << "Command1"
                                           << "CALC, lung mechanics"
                                           << "" << kButton;
    QTest::newRow("minute ventilation button") << "Command2"
                                               << "CALC, new minute ventilation"
                                               << "" << kButton;
    QTest::newRow("tidal volume") << "VT"
                                  << "Tidal Volume, cc's"
                                  << "Tidal volume delivered, cubic centimetres" << kText;
    QTest::newRow("PEEP") << "Peep"
                          << "PEEP, cwp"
                          << "Positive end-expiratory pressure, centimetres of water" << kText;
    QTest::newRow("flow") << "Flow"
                          << "Flow Rate, l/m"
                          << "Inspiratory flow rate, litres per minute" << kText;
    QTest::newRow("static compliance")
        << "CST"
        << "Static Compliance, cc/cwp"
        << "Static compliance, cubic centimetres per centimetre of water" << kText;
    QTest::newRow("resistance") << "RAW"
                                << "Airway Resistance, cwp/l/s"
                                << "Airway resistance, centimetres of water per litre per second"
                                << kText;
    QTest::newRow("conductance") << "GAW"
                                 << "Airway Conductance, l/s/cwp"
                                 << "Airway conductance, litres per second per centimetre of water"
                                 << kText;
}

void AccessibilityTest::airwayMechanicsIsSpokenPlainly()
{
    checkSpoken("AirwayForm");
}

void AccessibilityTest::bloodGasesIsSpokenPlainly_data()
{
    spokenColumns();
    QTest::newRow("haemoglobin") << "HB"
                                 << "Hemoglobin"
                                 << "Haemoglobin, g/dL" << kText;
    QTest::newRow("oxygen content") << "CAO2"
                                    << "CaO2"
                                    << "Arterial oxygen content, mL O2 per dL" << kText;
    QTest::newRow("pH") << "PH"
                        << "pH"
                        << "Arterial pH, a number without a unit" << kText;
    QTest::newRow("bicarbonate") << "HCO3"
                                 << "HCO3"
                                 << "Bicarbonate, mmol/L" << kText;
    QTest::newRow("content difference button") << "AVO2Calc"
                                               << "C(a-v)O2"
                                               << "" << kButton;
    QTest::newRow("interpretation button") << "InterpCalc"
                                           << "Interpretation"
                                           << "" << kButton;
    QTest::newRow("interpretation") << "ABGInterp"
                                    << "Interpretation"
                                    << "Acid-base and oxygenation interpretation" << kText;
    QTest::newRow("taken-over alveolar PO2")
        << "AlvPO2"
        << "%Shunt, For %Shunt Calculation, please enter the PAO2 from Gas Physics page..."
        << "Alveolar PO2, mmHg" << kText;
    QTest::newRow("content difference") << "AVO2"
                                        << "C(a-v)O2"
                                        << "Arterial-venous oxygen content difference, mL O2 "
                                           "per dL"
                                        << kText;
    QTest::newRow("shunt") << "Shunt"
                           << "%Shunt"
                           << "Shunt fraction, per cent" << kText;
}

void AccessibilityTest::bloodGasesIsSpokenPlainly()
{
    checkSpoken("ABGForm");
}

void AccessibilityTest::listValueIsTheShownItem()
{
    QWidget* gas = open("GasPhysicsSelect", "GasForm");
    QAccessibleInterface* tank = QAccessible::queryAccessibleInterface(list(gas, "TankSize"));
    QCOMPARE(tank->text(QAccessible::Value), "Size?");
    choose(gas, "TankSize", 1);
    QCOMPARE(tank->text(QAccessible::Value), "H-Tank");
    QCOMPARE(tank->text(QAccessible::Name), "TANK DURATION");
    QVERIFY(tank->state().editable);
}

void AccessibilityTest::windowsReportTheirRole()
{
    for (QWidget* shown : openEveryWindow()) {
        const QAccessible::Role expected = shown->objectName() == "InputErrorForm"
                                               ? QAccessible::AlertMessage
                                               : QAccessible::Window;
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(shown);
        QCOMPARE(spoken->role(), expected);
        QCOMPARE(spoken->text(QAccessible::Name), shown->windowTitle());
    }
}

void AccessibilityTest::tabReachesEveryControlInDesignedOrder()
{
    for (QWidget* shown : openEveryWindow()) {
        QWidgetList designed; // the window's controls that take focus, in the table's order
        QWidget* area = shown->findChild<QWidget*>("Label1")->parentWidget();
        for (QWidget* control : area->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (control->focusPolicy() & Qt::TabFocus)
                designed << control;
        QVERIFY(!designed.isEmpty());
        designed.first()->setFocus();
        QWidgetList reached = {focusedControl(shown)};
        for (qsizetype i = 1; i < designed.size(); ++i) {
            QTest::keyClick(shown->focusWidget(), Qt::Key_Tab);
            reached << focusedControl(shown);
        }
        QCOMPARE(reached, designed);
    }
}

void AccessibilityTest::menusOpenWithAltAndAccessKeys()
{
    QWidget* main = window("TamrelMainForm");
    QVERIFY(QTest::qWaitForWindowActive(main));
    QTest::keyClick(main, Qt::Key_H, Qt::AltModifier);
    auto* help = main->findChild<QAction*>("mnuHelp")->menu();
    QTRY_VERIFY(help->isVisible());
    QTest::keyClick(help, Qt::Key_D);
    QTRY_VERIFY(isShown("DocumentForm"));
}

void AccessibilityTest::resultMenuIsAPopupMenu()
{
    QWidget* gas = open("GasPhysicsSelect", "GasForm");
    play(gas, "TankSize#0;PSI=2000;GASFLOW=2;!HOURCALC");
    QLineEdit* result = field(gas, "HOURS");
    QAccessible::Role role = QAccessible::NoRole;
    QStringList items;
    QString active;
    withResultMenu(result, [&](QMenu& menu) {
        // It opens on its first item, which a screen reader hears at once.
        QTRY_VERIFY(menu.activeAction());
        active = menu.activeAction()->objectName();
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&menu);
        role = spoken->role();
        for (int i = 0; i < spoken->childCount(); ++i)
            if (spoken->child(i)->role() == QAccessible::MenuItem)
                items << spoken->child(i)->text(QAccessible::Name);
    });
    QCOMPARE(role, QAccessible::PopupMenu);
    QVERIFY2(items.size() >= 4, qPrintable(items.join(", ")));
    QVERIFY2(items.value(0).contains("Show Working"), qPrintable(items.join(", ")));
    QCOMPARE(active, "show-working");
}

void AccessibilityTest::listsTellTheirStateAndOpenByAction()
{
    QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
    QVERIFY(gas);
    QComboBox* tank = list(gas, "TankSize");
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(tank);
    QVERIFY(spoken->state().expandable);
    QVERIFY(!spoken->state().expanded);
    QAccessibleActionInterface* actions = spoken->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(tank->view()->isVisible());
    QVERIFY(spoken->state().expanded);
    tank->hidePopup();
    QTRY_VERIFY(!spoken->state().expanded);
}

void AccessibilityTest::openItemListIsNamedAndChoosesByAction_data()
{
    QTest::addColumn<QString>("listName");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("byHand"); // used first in the open list: "key", "mouse"
    QTest::newRow("cylinder") << "TankSize"
                              << "Cylinder size" << 1 << "";
    QTest::newRow("mask") << "VENTI"
                          << "Air-entrainment mask setting" << 4 << "";
    QTest::newRow("mask, after a key") << "VENTI"
                                       << "Air-entrainment mask setting" << 4 << "key";
    QTest::newRow("mask, after the mouse") << "VENTI"
                                           << "Air-entrainment mask setting" << 2 << "mouse";
}

// A screen reader in the open item list hears which list it is, and chooses an item by the
// item's own action, as Return would choose it.
void AccessibilityTest::openItemListIsNamedAndChoosesByAction()
{
    QFETCH(QString, listName);
    QFETCH(QString, spoken);
    QFETCH(int, row);
    QFETCH(QString, byHand);
    QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
    QVERIFY(gas);
    QComboBox* choice = list(gas, listName);
    choice->showPopup();
    QTRY_VERIFY(choice->view()->isVisible());
    if (byHand == "key")
        QTest::keyClick(choice->view(), Qt::Key_Down);
    if (byHand == "mouse")
        QTest::mouseMove(choice->view()->viewport(), QPoint(5, 5));
    QTest::qWait(20);
    QVERIFY(choice->view()->isVisible());
    QAccessibleInterface* items = QAccessible::queryAccessibleInterface(choice->view());
    QCOMPARE(items->text(QAccessible::Name), spoken);
    QAccessibleInterface* item = nullptr;
    for (int i = 0; i < items->childCount() && !item; ++i)
        if (items->child(i)->text(QAccessible::Name) == choice->itemText(row))
            item = items->child(i);
    QVERIFY(item && item->actionInterface());
    item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_VERIFY(!choice->view()->isVisible());
    QCOMPARE(choice->currentIndex(), row);
    QCOMPARE(choice->currentText(), choice->itemText(row));
}

void AccessibilityTest::focusComesBackAfterTryAgain_data()
{
    QTest::addColumn<QString>("before"); // a press in the Airway window first
    QTest::addColumn<bool>("behind");    // the press made while the Airway window is active
    QTest::newRow("the first press") << "" << false;
    // An overflow shows no message, and leaves nothing for the next one to return to.
    QTest::newRow("after an overflow elsewhere")
        << "VT=1e300;PIP=30;Peep=5;Pause=25;Flow=60;Factor=3;!Command1" << false;
    // A screen reader's press reaches a window that is not the active one.
    QTest::newRow("pressed behind another window") << "" << true;
}

// After Try Again the calculator is the active window again, its focus where it was.
void AccessibilityTest::focusComesBackAfterTryAgain()
{
    QFETCH(QString, before);
    QFETCH(bool, behind);
    if (!before.isEmpty()) {
        QWidget* airway = openActive("AirwaySelect", "AirwayForm");
        play(airway, before);
        QVERIFY(!isShown("InputErrorForm"));
    }
    QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
    QVERIFY(gas);
    play(gas, "TankSize#0;PSI=2000;GASFLOW=0");
    QPushButton* hours = button(gas, "HOURCALC");
    hours->setFocus(Qt::TabFocusReason);
    if (behind)
        QVERIFY(openActive("AirwaySelect", "AirwayForm"));
    QTest::keyClick(hours, Qt::Key_Space);
    QVERIFY(isShown("InputErrorForm"));
    QWidget* error = window("InputErrorForm");
    QVERIFY(QTest::qWaitForWindowActive(error));
    click(error, "Command1");
    QTRY_COMPARE(QApplication::activeWindow(), gas);
    QCOMPARE(QApplication::focusWidget(), hours);
}

// The keys move through the open item list without choosing; Return chooses.
void AccessibilityTest::keysInTheOpenListMoveWithoutChoosing()
{
    QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
    QVERIFY(gas);
    QComboBox* tank = list(gas, "TankSize");
    tank->showPopup();
    QTRY_VERIFY(tank->view()->isVisible());
    QTest::keyClick(tank->view(), Qt::Key_Down);
    QTest::keyClick(tank->view(), Qt::Key_Down);
    QVERIFY(tank->view()->isVisible());
    QCOMPARE(tank->currentIndex(), -1);
    QTest::keyClick(tank->view(), Qt::Key_Return);
    QTRY_VERIFY(!tank->view()->isVisible());
    QVERIFY(tank->currentIndex() >= 0);
}

QTEST_MAIN(AccessibilityTest)
using Piece = tamrel::TextPiece;
Q_DECLARE_METATYPE(Piece)

void AccessibilityTest::textPieces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<int>("step");
    QTest::addColumn<Piece>("piece");
    constexpr int word = QAccessible::WordBoundary;
    constexpr int sentence = QAccessible::SentenceBoundary;
    constexpr int character = QAccessible::CharBoundary;
    constexpr int line = QAccessible::LineBoundary;
    const QString gas = "Acute Respiratory Acidosis";
    QTest::newRow("word at the end") << "2000" << 4 << word << 0 << Piece{0, 4};
    QTest::newRow("word at the start") << "2000" << 0 << word << 0 << Piece{0, 4};
    QTest::newRow("one character") << "2" << 1 << word << 0 << Piece{0, 1};
    QTest::newRow("empty text") << "" << 0 << word << 0 << Piece{0, 0};
    QTest::newRow("no word before the first") << "2000" << 4 << word << -1 << Piece{0, 0};
    QTest::newRow("no word after the last") << "2000" << 0 << word << 1 << Piece{4, 4};
    QTest::newRow("a decimal point ends no sentence")
        << "7.44" << 4 << sentence << 0 << Piece{0, 4};
    QTest::newRow("no character at the end") << "7.44" << 4 << character << 0 << Piece{4, 4};
    QTest::newRow("character before the end") << "7.44" << 4 << character << -1 << Piece{3, 4};
    QTest::newRow("word with its blank") << gas << 5 << word << 0 << Piece{0, 6};
    QTest::newRow("middle word") << gas << 6 << word << 0 << Piece{6, 18};
    QTest::newRow("last word at the end") << gas << 26 << word << 0 << Piece{18, 26};
    QTest::newRow("word before") << gas << 6 << word << -1 << Piece{0, 6};
    QTest::newRow("word after") << gas << 6 << word << 1 << Piece{18, 26};
    QTest::newRow("leading blanks") << "  12" << 0 << word << 0 << Piece{0, 2};
    QTest::newRow("second sentence") << "Fits. See F2" << 6 << sentence << 0 << Piece{6, 12};
    QTest::newRow("sentence before") << "Fits. See F2" << 12 << sentence << -1 << Piece{0, 6};
    QTest::newRow("line") << "4.7" << 3 << line << 0 << Piece{0, 3};
    QTest::newRow("past the end") << "2000" << 5 << word << 0 << Piece{-1, -1};
    QTest::newRow("before the start") << "2000" << -1 << word << 0 << Piece{-1, -1};
}

void AccessibilityTest::textPieces()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(int, boundary);
    QFETCH(int, step);
    QFETCH(Piece, piece);
    const Piece found =
        tamrel::textPiece(text, offset, QAccessible::TextBoundaryType(boundary), step);
    QCOMPARE(QString("%1,%2").arg(found.start).arg(found.end),
             QString("%1,%2").arg(piece.start).arg(piece.end));
}

void AccessibilityTest::fieldsAnswerEveryPieceAtEveryOffset_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("shown");
    const QString tank = "TankSize#0;PSI=2000;GASFLOW=2;!HOURCALC";
    const QString gas = "PaO2Interp=95;PCO2=80;HCO3=30;PH=7.44;!InterpCalc";
    QTest::newRow("pressure") << "GasPhysicsSelect"
                              << "GasForm" << tank << "PSI"
                              << "2000";
    QTest::newRow("one character") << "GasPhysicsSelect"
                                   << "GasForm" << tank << "GASFLOW"
                                   << "2";
    QTest::newRow("result") << "GasPhysicsSelect"
                            << "GasForm" << tank << "HOURS"
                            << "4.7";
    QTest::newRow("pH") << "BloodGasesSelect"
                        << "ABGForm" << gas << "PH"
                        << "7.44";
    QTest::newRow("interpretation") << "BloodGasesSelect"
                                    << "ABGForm" << gas << "ABGInterp"
                                    << "";
}

// Every piece at every offset, the end included, is a piece of the text that holds the
// offset; a number is read whole; one attribute run spans the text; the value is the text
// and the name stays the caption's; a selection made by keys is told where it lies; a
// read-only result refuses an edit.
// A screen reader selects part of a field's text, and takes the selection away again.
void AccessibilityTest::aScreenReaderSelectsAndDeselects()
{
    QWidget* form = open("GasPhysicsSelect", "GasForm");
    play(form, "PSI=2000");
    QLineEdit* edit = field(form, "PSI");
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(edit)->textInterface();
    QVERIFY(text);
    text->addSelection(1, 3);
    QCOMPARE(edit->selectedText(), "00");
    QCOMPARE(text->selectionCount(), 1);
    text->removeSelection(0);
    QVERIFY(!edit->hasSelectedText());
    QCOMPARE(text->selectionCount(), 0);
}

void AccessibilityTest::fieldsAnswerEveryPieceAtEveryOffset()
{
    QFETCH(QString, select);
    QFETCH(QString, windowName);
    QFETCH(QString, script);
    QFETCH(QString, fieldName);
    QFETCH(QString, shown);
    QWidget* form = open(select, windowName);
    play(form, script);
    QLineEdit* edit = field(form, fieldName);
    const QString all = edit->text();
    QVERIFY(!all.isEmpty() && (shown.isEmpty() || all == shown));
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(edit);
    QAccessibleTextInterface* text = spoken->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), all.size());
    QStringList wrong;
    for (const auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                QAccessible::SentenceBoundary, QAccessible::LineBoundary}) {
        for (int offset = 0; offset <= all.size(); ++offset) {
            int start = -1;
            int end = -1;
            const QString piece = text->textAtOffset(offset, boundary, &start, &end);
            const bool holds =
                start <= offset && offset <= end && piece == all.mid(start, end - start);
            const bool whole =
                boundary == QAccessible::CharBoundary || all.contains(' ') || piece == all;
            if (!holds || !whole)
                wrong << QString("%1 at %2: \"%3\" (%4, %5)")
                             .arg(boundary)
                             .arg(offset)
                             .arg(piece)
                             .arg(start)
                             .arg(end);
        }
        int start = -1;
        int end = -1;
        text->attributes(all.size(), &start, &end);
        if (start != 0 || end != all.size())
            wrong << QString("attributes at the end: (%1, %2)").arg(start).arg(end);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("\n")));
    QCOMPARE(spoken->text(QAccessible::Value), all);
    QVERIFY(!edit->accessibleName().isEmpty());
    QCOMPARE(spoken->text(QAccessible::Name), edit->accessibleName());
    // Shift+Left from the end selects the last character.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(QString("%1,%2").arg(start).arg(end),
             QString("%1,%2").arg(all.size() - 1).arg(all.size()));
    // A client's edit: refused on a result, written into an entry as typing would.
    spoken->editableTextInterface()->replaceText(0, 1, "9");
    QCOMPARE(edit->text(), edit->isReadOnly() ? all : "9" + all.mid(1));
}

void AccessibilityTest::openItemListIsAChildOfItsList_data()
{
    QTest::addColumn<QString>("listName");
    QTest::newRow("cylinder") << "TankSize";
    QTest::newRow("mask") << "VENTI";
}

// A screen reader that finds the open item list among its list's children keeps it.
void AccessibilityTest::openItemListIsAChildOfItsList()
{
    QFETCH(QString, listName);
    QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
    QVERIFY(gas);
    QComboBox* choice = list(gas, listName);
    choice->showPopup();
    QTRY_VERIFY(choice->view()->isVisible());
    QAccessibleInterface* items = QAccessible::queryAccessibleInterface(choice->view());
    QAccessibleInterface* parent = items->parent();
    QVERIFY(parent);
    QCOMPARE(parent->object(), choice);
    const int index = parent->indexOfChild(items);
    QVERIFY(index >= 0 && index < parent->childCount());
    QCOMPARE(parent->child(index)->object(), choice->view());
    choice->hidePopup();
}

void AccessibilityTest::aPressAnnouncesWhatItWrote_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("heard"); // empty: nothing
    QTest::newRow("tank") << "GasPhysicsSelect"
                          << "GasForm"
                          << "TankSize#0;PSI=2000;GASFLOW=2"
                          << "HOURCALC"
                          << "Hours, 4.7 hours";
    QTest::newRow("interpretation") << "BloodGasesSelect"
                                    << "ABGForm"
                                    << "PaO2Interp=95;PCO2=40;HCO3=24;PH=7.4"
                                    << "InterpCalc"
                                    << "Interpretation, Normal Gases";
    // A warning is heard with the value it comes with, shortly; the unit once.
    QTest::newRow("CaO2's warning")
        << "BloodGasesSelect"
        << "ABGForm"
        << "HB=15;SAO2=0.98;PaO2=40"
        << "CAO2Calc"
        << "CaO2, 19.8 mL O2 per dL. Warning, the saturation does not fit this PaO2";
    QTest::newRow("the interpretation's warning")
        << "BloodGasesSelect"
        << "ABGForm"
        << "PaO2Interp=95;PCO2=80;HCO3=30;PH=7.44"
        << "InterpCalc"
        << "Interpretation, Compensated Metabolic Alkalosis with No Hypoxemia. Warning, these "
           "values do not fit each other";
    QTest::newRow("a stale result read")
        << "GasPhysicsSelect"
        << "GasForm"
        << "PB=760;FIO22=21;PACO2=40;!PAO2CALC;FIO22=40;PO2=90"
        << "AAGRADCLICK"
        << "A-a Gradient, 11.8 mmHg. Warning, PAO2 was worked for FiO2 0.21, the FiO2 field now "
           "holds 40, press PAO2 again";
    QTest::newRow("lung mechanics, four results")
        << "AirwaySelect"
        << "AirwayForm"
        << "VT=500;PIP=30;Peep=5;Pause=25;Flow=60;Factor=3"
        << "Command1"
        << "Static Compliance 21.2 cc per cwp, Dynamic Compliance 17 cc per cwp, Airway "
           "Resistance 5 cwp per l per s, Airway Conductance 0.2 l per s per cwp";
    QTest::newRow("Input Error") << "GasPhysicsSelect"
                                 << "GasForm"
                                 << "TankSize#0;PSI=2000;GASFLOW=0"
                                 << "HOURCALC"
                                 << "";
    // The press wrote both compliances before a flow of 0 stopped it: the Input Error window
    // speaks, and no notification of the two comes with it.
    QTest::newRow("Input Error after two results")
        << "AirwaySelect"
        << "AirwayForm"
        << "VT=500;PIP=30;Peep=5;Pause=25;Flow=0;Factor=3"
        << "Command1"
        << "";
    QTest::newRow("blank entry") << "GasPhysicsSelect"
                                 << "GasForm"
                                 << "TankSize#0;PSI=2000"
                                 << "HOURCALC"
                                 << "";
}

// The press is answered by a notification of what it wrote, and the focus stays on the
// button; a press that writes nothing says nothing.
void AccessibilityTest::aPressAnnouncesWhatItWrote()
{
    QFETCH(QString, select);
    QFETCH(QString, windowName);
    QFETCH(QString, script);
    QFETCH(QString, pressed);
    QFETCH(QString, heard);
    QWidget* form = openActive(select, windowName);
    QVERIFY(form);
    play(form, script);
    QPushButton* calc = button(form, pressed);
    calc->setFocus(Qt::TabFocusReason);
    QTest::keyClick(calc, Qt::Key_Space);
    auto* said = form->findChild<QWidget*>("tamrelAnnouncement");
    if (heard.isEmpty()) {
        QVERIFY(!said || !said->isVisible());
        return;
    }
    QVERIFY(said && said->isVisible());
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(said);
    QCOMPARE(spoken->role(), QAccessible::Notification);
    QCOMPARE(spoken->text(QAccessible::Name), heard);
    QCOMPARE(QApplication::focusWidget(), calc);
}

void AccessibilityTest::toMainTakesTheWorkingWindowAlong_data()
{
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<bool>("workingStays");
    QTest::newRow("the window of its result") << "GasForm" << false;
    QTest::newRow("another window") << "AirwayForm" << true;
}

// To Main hides its window; a Working window on a result of it hides first, so that the
// focus does not land there.
void AccessibilityTest::toMainTakesTheWorkingWindowAlong()
{
    QFETCH(QString, hidden);
    QFETCH(bool, workingStays);
    open("AirwaySelect", "AirwayForm");
    QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
    QVERIFY(gas);
    play(gas, "TankSize#0;PSI=2000;GASFLOW=2;!HOURCALC");
    tamrel::openWorking(*field(gas, "HOURS"));
    QVERIFY(isShown("WorkingForm"));
    click(window(hidden), "Command3");
    QVERIFY(!isShown(hidden));
    QCOMPARE(isShown("WorkingForm"), workingStays);
}

// The warning mark of a gas that does not fit has a name; the page a screen reader reads in
// the Working window says in words where the map puts the gas.
void AccessibilityTest::mapAndWarningMarkAreHeard()
{
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    play(abg, "PaO2Interp=95;PCO2=80;HCO3=30;PH=7.44;!InterpCalc");
    QLineEdit* result = field(abg, "ABGInterp");
    auto* mark = result->findChild<QWidget*>("warning-mark");
    QVERIFY(mark && mark->isVisible());
    QCOMPARE(spokenName(mark), "Warning: these values do not fit each other");
    tamrel::openWorking(*result);
    QWidget* working = window("WorkingForm");
    auto* map = working->findChild<QWidget*>("AcidBaseMap");
    QVERIFY(map && !map->accessibleDescription().isEmpty());
    QAccessibleInterface* page =
        QAccessible::queryAccessibleInterface(working->findChild<QWidget*>("WorkingPage"));
    QAccessibleTextInterface* text = page->textInterface();
    const QString read = text->text(0, text->characterCount());
    QVERIFY2(read.contains(map->accessibleDescription()), qPrintable(read));
    // Read line by line, the map's line is its words: no object character, which a speech
    // engine says nothing for, stands for the picture.
    QVERIFY2(!read.contains(QChar::ObjectReplacementCharacter), qPrintable(read));
    int start = 0;
    int end = 0;
    const QString line = text->textAtOffset(int(read.indexOf(map->accessibleDescription())),
                                            QAccessible::LineBoundary, &start, &end);
    QVERIFY2(line.size() > 20 && map->accessibleDescription().startsWith(line.trimmed()),
             qPrintable(line));
}

void AccessibilityTest::copyWorkingSaysItCopied()
{
    QWidget* abg = openActive("BloodGasesSelect", "ABGForm");
    QVERIFY(abg);
    play(abg, "PaO2Interp=95;PCO2=80;HCO3=30;PH=7.44;!InterpCalc");
    withResultMenu(field(abg, "ABGInterp"),
                   [](QMenu& menu) { menu.findChild<QAction*>("copy-working")->trigger(); });
    QCOMPARE(announcement(abg), "Working copied");
}

// A window hidden and shown again says nothing of the result its last press announced: a
// screen reader would take it as new.
void AccessibilityTest::reopenedWindowTellsNoOldResult()
{
    QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
    QVERIFY(gas);
    play(gas, "TankSize#0;PSI=2000;GASFLOW=2");
    button(gas, "HOURCALC")->setFocus();
    QTest::keyClick(button(gas, "HOURCALC"), Qt::Key_Space);
    QCOMPARE(announcement(gas), "Hours, 4.7 hours");
    click(gas, "Command3");
    QTRY_VERIFY(!gas->isVisible());
    QCOMPARE(open("GasPhysicsSelect", "GasForm"), gas);
    QVERIFY(gas->isVisible());
    QCOMPARE(announcement(gas), QString());
    QCOMPARE(QAccessible::queryAccessibleInterface(gas)->role(), QAccessible::Window);
}

// The Working window's own controls are heard by names with no sign a screen reader reads
// as a word, its page too when the result's name holds one ("cc/cwp").
void AccessibilityTest::workingWindowNamesHaveNoSigns()
{
    QWidget* airway = open("AirwaySelect", "AirwayForm");
    play(airway, "VT=500;PIP=30;Peep=5;Pause=25;Flow=60;Factor=3;!Command1");
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    play(abg, "PaO2Interp=95;PCO2=80;HCO3=30;PH=7.44;!InterpCalc");
    const QRegularExpression signs("[;=/]|:(\\s|$)");
    for (QLineEdit* result : {field(airway, "CST"), field(abg, "ABGInterp")}) {
        tamrel::openWorking(*result);
        QWidget* working = window("WorkingForm");
        QStringList signed_;
        for (QWidget* control : working->findChildren<QWidget*>())
            if (control->isVisibleTo(working) &&
                (qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control) ||
                 qobject_cast<QComboBox*>(control) || control->objectName() == "WorkingPage"))
                if (const QString name = spokenName(control); name.contains(signs))
                    signed_ << control->objectName() + ": " + name;
        QVERIFY2(signed_.isEmpty(), qPrintable(signed_.join("\n")));
    }
    QCOMPARE(spokenName(window("WorkingForm")->findChild<QWidget*>("PressureUnits")), "Pressures");
}

// The Working window's list of pressure units gives its choice as its value, a new one on
// an arrow key, and keeps the focus (the announcement of it is heard in the Orca check).
void AccessibilityTest::pressuresListSaysItsChoice()
{
    QWidget* abg = openActive("BloodGasesSelect", "ABGForm");
    QVERIFY(abg);
    play(abg, "PaO2Interp=95;PCO2=80;HCO3=30;PH=7.44;!InterpCalc");
    tamrel::openWorking(*field(abg, "ABGInterp"));
    QWidget* working = window("WorkingForm");
    working->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(working));
    auto* units = working->findChild<QComboBox*>("PressureUnits");
    QVERIFY(units && units->isVisible());
    units->setFocus(Qt::TabFocusReason);
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(units);
    QCOMPARE(spoken->text(QAccessible::Value), "mmHg");
    QTest::keyClick(units, Qt::Key_Down);
    QCOMPARE(spoken->text(QAccessible::Value), "mmHg and kPa");
    QCOMPARE(QApplication::focusWidget(), units);
    QTest::keyClick(units, Qt::Key_Up); // this run's pages stay in mmHg
    // Esc in its open item list closes the list, not the window.
    units->showPopup();
    QTRY_VERIFY(units->view()->isVisible());
    QTest::keyClick(units->view(), Qt::Key_Escape);
    QTRY_VERIFY(!units->view()->isVisible());
    QVERIFY(working->isVisible());
}

void AccessibilityTest::pressuresListIsReadPieceByPiece_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one word") << 0 << "mmHg";
    QTest::newRow("three words") << 1 << "mmHg and kPa";
}

// A list with no text part of its own is read by a screen reader as its shown item: every
// character, word and line at every offset, the first included, is a piece of that item,
// and so is every stretch it asks for.
void AccessibilityTest::pressuresListIsReadPieceByPiece()
{
    QFETCH(int, choice);
    QFETCH(QString, shown);
    QComboBox* units = workingPressureUnits();
    QVERIFY(units);
    const int before = units->currentIndex();
    units->setCurrentIndex(choice);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(units)->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), shown.size());
    QStringList wrong;
    for (const auto boundary :
         {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::LineBoundary}) {
        for (int offset = 0; offset <= shown.size(); ++offset) {
            int start = -1;
            int end = -1;
            const QString piece = text->textAtOffset(offset, boundary, &start, &end);
            const bool holds = start <= offset && offset <= end &&
                               piece == shown.mid(start, end - start) &&
                               (offset == shown.size() || !piece.isEmpty());
            if (!holds)
                wrong << QString("%1 at %2: \"%3\" (%4, %5)")
                             .arg(boundary)
                             .arg(offset)
                             .arg(piece)
                             .arg(start)
                             .arg(end);
        }
    }
    // From the end, the character before is the last one.
    int start = -1;
    int end = -1;
    const QString last =
        text->textBeforeOffset(int(shown.size()), QAccessible::CharBoundary, &start, &end);
    if (last != shown.right(1))
        wrong << QString("character before the end: \"%1\"").arg(last);
    // Any stretch, from any start; a backwards one is nothing.
    for (int from = 0; from <= shown.size(); ++from) {
        for (int to = from; to <= shown.size(); ++to) {
            const QString stretch = text->text(from, to);
            if (stretch != shown.mid(from, to - from))
                wrong << QString("%1 to %2: \"%3\"").arg(from).arg(to).arg(stretch);
        }
        if (from > 0 && !text->text(from, from - 1).isEmpty())
            wrong << QString("%1 to %2, backwards: \"%3\"")
                         .arg(from)
                         .arg(from - 1)
                         .arg(text->text(from, from - 1));
    }
    // No selection, only the caret at the start, where the list keeps it.
    text->selection(0, &start, &end);
    const QString told = QString("selection %1,%2, %3 in all, caret at %4")
                             .arg(start)
                             .arg(end)
                             .arg(text->selectionCount())
                             .arg(text->cursorPosition());
    units->setCurrentIndex(before); // this run's pages stay as they were
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("\n")));
    QCOMPARE(told, "selection 0,0, 0 in all, caret at 0");
}

// A magnifier or a braille display finds each character of a field where the field draws
// it: inside the field, one after the other from the left; no place past the end.
void AccessibilityTest::fieldsTellWhereEachCharacterStands()
{
    QFETCH(QString, select);
    QFETCH(QString, windowName);
    QFETCH(QString, script);
    QFETCH(QString, fieldName);
    QWidget* form = open(select, windowName);
    play(form, script);
    QLineEdit* edit = field(form, fieldName);
    const QString all = edit->text();
    QVERIFY(!all.isEmpty());
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(edit)->textInterface();
    const QRect onScreen(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    QStringList wrong;
    int left = onScreen.left();
    for (int offset = 0; offset < all.size(); ++offset) {
        const QRect place = text->characterRect(offset);
        if (place.isEmpty() || !onScreen.contains(place) || place.left() < left)
            wrong << QString("%1 at %2: (%3, %4, %5 x %6)")
                         .arg(all.at(offset))
                         .arg(offset)
                         .arg(place.x())
                         .arg(place.y())
                         .arg(place.width())
                         .arg(place.height());
        left = place.right();
        // A pointer at the character's middle finds the caret place before or after it.
        const int found = text->offsetAtPoint(place.center());
        if (found != offset && found != offset + 1)
            wrong << QString("%1 at %2 is found at %3").arg(all.at(offset)).arg(offset).arg(found);
    }
    for (const int outside : {-1, int(all.size())})
        if (!text->characterRect(outside).isEmpty())
            wrong << QString("a place at %1, outside the text").arg(outside);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("\n")));
}

#include "tst_accessibility.moc"
