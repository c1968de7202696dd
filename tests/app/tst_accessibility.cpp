// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/driver.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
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

bool isField(QWidget* widget)
{
    return (qobject_cast<QLineEdit*>(widget) &&
            !qobject_cast<QComboBox*>(widget->parentWidget())) ||
           qobject_cast<QComboBox*>(widget) || qobject_cast<QPlainTextEdit*>(widget);
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void init() { startProgram(); }
    void cleanup() { endProgram(); }

    void everyFieldAndButtonIsNamedAndDescribed();
    void fieldNamesComeFromLabelsAndUnits_data();
    void fieldNamesComeFromLabelsAndUnits();
    void calculationButtonsShowTheirFormulas_data();
    void calculationButtonsShowTheirFormulas();
    void tabReachesEveryControlInDesignedOrder();
    void menusOpenWithAltAndAccessKeys();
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
    QTest::newRow("interpretation") << "ABGForm"
                                    << "InterpCalc" << QStringList{"7.35", "45", "79"};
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
    QVERIFY(button(window(windowName), buttonName)->accessibleDescription().contains(tip));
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

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
