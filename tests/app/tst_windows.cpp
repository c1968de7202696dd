// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/driver.h"
#include "ui/form_design.h"
#include "ui/working_form.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

using namespace tamrel;
using namespace tamrel::testing;

namespace {

QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

QAction* action(const QString& name)
{
    return window("TamrelMainForm")->findChild<QAction*>(name);
}

} // namespace

class WindowsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { startProgram(); }
    void cleanup() { endProgram(); }

    void mainWindowAsDesigned();
    void menusHaveAccessKeysAndNoShortcuts();
    void menuBarAsTheDesktopDrawsIt();
    void showBringsTheOneWindowToFront();
    void toMainHidesAndKeepsTexts();
    void closeBoxDiscardsTheWindow();
    void exitEndsEverything_data();
    void exitEndsEverything();
    void enterAndEscapeDoNothing();
    void returnPressesTheFocusedButton_data();
    void returnPressesTheFocusedButton();
    void keysCloseMessagesAndInformation_data();
    void keysCloseMessagesAndInformation();
    void fixedWindowsCannotResize();
    void windowsFollowTheLogicalDpi();
    void labelsKeepTheirDesignedBackgrounds_data();
    void labelsKeepTheirDesignedBackgrounds();
    void designedColoursAndShapesStay();
    void designedColoursByPixel_data();
    void designedColoursByPixel();
    void designedLineAndBoxByPixel();
};

void WindowsTest::mainWindowAsDesigned()
{
    QWidget* main = window("TamrelMainForm");
    QVERIFY(main->isVisible());
    QCOMPARE(main->windowTitle(), "Tamrel Respiratory Calculator");
    QCOMPARE(main->windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    const QRect client = twipsRect(168, 636, 6372, 3960);
    const QWidget* area = qobject_cast<QMainWindow*>(main)->centralWidget();
    QCOMPARE(QRect(area->mapToGlobal(QPoint(0, 0)), area->size()), client);
    QCOMPARE(main->findChild<QLabel*>("Label1")->text(), "The Tamrel Respiratory Calculator");
    QCOMPARE(button(main, "ExitSelect")->geometry(), twipsRect(4440, 3480, 1335, 375));
    const QStringList captions = {"Airway", "Gas Physics", "Blood Gases", "Documentation",
                                  "Exit TamrelCalc"};
    const QStringList names = {"AirwaySelect", "GasPhysicsSelect", "BloodGasesSelect", "DocSelect",
                               "ExitSelect"};
    for (qsizetype i = 0; i < names.size(); ++i)
        QCOMPARE(button(main, names[i])->text(), captions[i]);
    QCOMPARE(main->focusWidget(), button(main, "AirwaySelect"));
    // Tab follows the design's order.
    for (qsizetype i = 1; i < names.size(); ++i) {
        QTest::keyClick(main->focusWidget(), Qt::Key_Tab);
        QCOMPARE(main->focusWidget(), button(main, names[i]));
    }
}

void WindowsTest::menusHaveAccessKeysAndNoShortcuts()
{
    const QStringList names = {"mnuFile", "mnuFileExit", "mnuHelp", "mnuHelpDocumentation",
                               "mnuHelpAbout"};
    const QStringList captions = {"&File", "&Exit", "&Help", "&Documentation", "&About"};
    for (qsizetype i = 0; i < names.size(); ++i) {
        QAction* item = action(names[i]);
        QVERIFY2(item, qPrintable(names[i]));
        QCOMPARE(item->text(), captions[i]);
        QVERIFY(item->shortcut().isEmpty());
    }
    const QList<QAction*> bar = window("TamrelMainForm")->findChild<QMenuBar*>()->actions();
    QCOMPARE(bar, (QList<QAction*>{action("mnuFile"), action("mnuHelp")}));
}

// The menu bar is the desktop's, not the window's: past its menus, it is painted as the
// same bar on its own would be, with none of the window's cyan showing through.
void WindowsTest::menuBarAsTheDesktopDrawsIt()
{
    auto* main = qobject_cast<QMainWindow*>(window("TamrelMainForm"));
    const QMenuBar* bar = main->menuBar();
    QMenuBar alone;
    for (const QAction* menu : bar->actions())
        alone.addMenu(menu->text());
    alone.resize(bar->size());
    const QPoint empty(bar->width() - 3, bar->height() / 2);
    QCOMPARE(QColor(main->grab(bar->geometry()).toImage().pixel(empty)),
             QColor(alone.grab().toImage().pixel(empty)));
}

void WindowsTest::showBringsTheOneWindowToFront()
{
    QWidget* gas = open("GasPhysicsSelect", "GasForm");
    QVERIFY(gas && gas->isVisible());
    QVERIFY(!gas->isMinimized());
    QVERIFY(QTest::qWaitForWindowActive(gas));
    QCOMPARE(gas->windowTitle(), "Gas Physics");
    QCOMPARE(gas->geometry(), twipsRect(36, 324, 7620, 4476));
    type(gas, "PSI", "2000");
    QCOMPARE(open("GasPhysicsSelect", "GasForm"), gas);
    QCOMPARE(instances("GasForm"), 1);
    QCOMPARE(text(gas, "PSI"), "2000");
    QVERIFY(QTest::qWaitForWindowActive(gas));

    // A minimised window comes back restored and active.
    gas->showMinimized();
    window("TamrelMainForm")->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window("TamrelMainForm")));
    QCOMPARE(open("GasPhysicsSelect", "GasForm"), gas);
    QVERIFY(!gas->isMinimized());
    QVERIFY(QTest::qWaitForWindowActive(gas));
}

void WindowsTest::toMainHidesAndKeepsTexts()
{
    QWidget* gas = open("GasPhysicsSelect", "GasForm");
    type(gas, "PSI", "2000");
    choose(gas, "TankSize", 1);
    click(gas, "Command3");
    QVERIFY(!gas->isVisible());
    QVERIFY(window("TamrelMainForm")->isVisible());
    QCOMPARE(open("GasPhysicsSelect", "GasForm"), gas);
    QVERIFY(gas->isVisible());
    QCOMPARE(text(gas, "PSI"), "2000");
    QCOMPARE(list(gas, "TankSize")->currentIndex(), 1);
}

void WindowsTest::closeBoxDiscardsTheWindow()
{
    QWidget* gas = open("GasPhysicsSelect", "GasForm");
    type(gas, "PSI", "2000");
    choose(gas, "VENTI", 3);
    gas->close();
    QVERIFY(!window("GasForm"));
    gas = open("GasPhysicsSelect", "GasForm");
    QCOMPARE(text(gas, "PSI"), "");
    QCOMPARE(list(gas, "VENTI")->currentIndex(), -1);
    QCOMPARE(list(gas, "VENTI")->currentText(), "VENTI %");
    QCOMPARE(list(gas, "TankSize")->currentText(), "Size?");
    QVERIFY(window("TamrelMainForm")->isVisible());
}

void WindowsTest::exitEndsEverything_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Exit TamrelCalc") << "button";
    QTest::newRow("File, Exit") << "menu";
    QTest::newRow("main window's close box") << "close box";
}

void WindowsTest::exitEndsEverything()
{
    QFETCH(QString, how);
    QWidget* gas = open("GasPhysicsSelect", "GasForm");
    click(gas, "Command3"); // hidden, still existing
    type(gas, "FIO22", "abc");
    type(gas, "PB", "760");
    type(gas, "PACO2", "40");
    click(gas, "PAO2CALC");
    QVERIFY(isShown("InputErrorForm"));

    // Exit from inside the running event loop, as a user does: the loop must return.
    QWidget* main = window("TamrelMainForm");
    QTimer::singleShot(0, main, [main, how] {
        if (how == "button")
            click(main, "ExitSelect");
        else if (how == "menu")
            action("mnuFileExit")->trigger();
        else
            main->close();
    });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    giveUp.start(10000);
    QCOMPARE(QCoreApplication::exec(), 0);
    settle();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void WindowsTest::enterAndEscapeDoNothing()
{
    QWidget* gas = open("GasPhysicsSelect", "GasForm");
    typeAll(gas, "PB=760;FIO22=21;PACO2=40");
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(field(gas, "PACO2"), key);
    QCOMPARE(text(gas, "FIO22"), "21");
    QCOMPARE(text(gas, "PAO2"), "");
    QVERIFY(gas->isVisible());
    for (QPushButton* each : gas->findChildren<QPushButton*>())
        QVERIFY(!each->isDefault() && !each->autoDefault());
    // In every entry of every calculator: nothing is pressed, nothing closes.
    for (const auto& [select, name] :
         {std::pair{"GasPhysicsSelect", "GasForm"}, std::pair{"AirwaySelect", "AirwayForm"},
          std::pair{"BloodGasesSelect", "ABGForm"}}) {
        QWidget* calculator = open(select, name);
        for (QLineEdit* entry : calculator->findChildren<QLineEdit*>()) {
            if (entry->isReadOnly())
                continue;
            std::vector<std::unique_ptr<QSignalSpy>> clicks;
            for (QPushButton* each : calculator->findChildren<QPushButton*>())
                clicks.push_back(std::make_unique<QSignalSpy>(each, &QPushButton::clicked));
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
                QTest::keyClick(entry, key);
            for (const auto& spy : clicks)
                QVERIFY2(spy->isEmpty(), qPrintable(entry->objectName()));
            QVERIFY(calculator->isVisible());
        }
    }
}

// Every window of the program, the Working window included, as a user opens them.
static QList<QWidget*> openWindowsAndWorking()
{
    QList<QWidget*> windows = openEveryWindow();
    openWorking(*field(window("GasForm"), "PAO2"));
    windows << window("WorkingForm");
    return windows;
}

void WindowsTest::returnPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<int>("key");
    startProgram();
    for (QWidget* each : openWindowsAndWorking())
        for (const QPushButton* button : each->findChildren<QPushButton*>())
            for (const auto& [keyName, key] :
                 {std::pair{"Return", Qt::Key_Return}, std::pair{"Enter", Qt::Key_Enter}})
                QTest::addRow("%s %s %s", qPrintable(each->objectName()),
                              qPrintable(button->objectName()), keyName)
                    << each->objectName() << button->objectName() << int(key);
    endProgram();
}

// As Space does, and as a dialog's buttons do; yet no button is a default button, so the
// keys do nothing while the focus is on a field (enterAndEscapeDoNothing).
void WindowsTest::returnPressesTheFocusedButton()
{
    QFETCH(QString, windowName);
    QFETCH(QString, buttonName);
    QFETCH(int, key);
    openWindowsAndWorking();
    QPushButton* target = button(window(windowName), buttonName);
    QVERIFY(target);
    target->setFocus();
    QSignalSpy pressed(target, &QPushButton::clicked);
    QTest::keyClick(target, Qt::Key(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(pressed.count(), 1);
    QVERIFY(!target->isDefault() && !target->autoDefault());
}

void WindowsTest::keysCloseMessagesAndInformation_data()
{
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("unloads");
    QTest::newRow("Input Error, Return") << "InputErrorForm" << int(Qt::Key_Return) << true;
    QTest::newRow("Input Error, Enter") << "InputErrorForm" << int(Qt::Key_Enter) << true;
    QTest::newRow("Input Error, Esc") << "InputErrorForm" << int(Qt::Key_Escape) << true;
    QTest::newRow("About, Esc") << "AboutForm" << int(Qt::Key_Escape) << false;
    QTest::newRow("Documentation, Esc") << "DocumentForm" << int(Qt::Key_Escape) << true;
    QTest::newRow("ABG Notes, Esc") << "ABGNotesForm" << int(Qt::Key_Escape) << true;
}

// Wherever the focus is in the window, the key does what the window's one button does:
// Try Again and the information windows' Close, To Main and CLOSE.
void WindowsTest::keysCloseMessagesAndInformation()
{
    QFETCH(QString, windowName);
    QFETCH(int, key);
    QFETCH(bool, unloads);
    openEveryWindow();
    QWidget* shown = window(windowName);
    shown->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(shown));
    QSignalSpy pressed(button(shown, "Command1"), &QPushButton::clicked);
    QWidget* focused = shown->focusWidget() ? shown->focusWidget() : shown;
    QTest::keyClick(focused, Qt::Key(key));
    QCOMPARE(pressed.count(), 1);
    settle();
    QCOMPARE(instances(windowName), unloads ? 0 : 1);
    QVERIFY(!isShown(windowName));
}

void WindowsTest::fixedWindowsCannotResize()
{
    for (QWidget* fixed : {window("TamrelMainForm"), open("GasPhysicsSelect", "GasForm")}) {
        QCOMPARE(fixed->minimumSize(), fixed->maximumSize());
        QVERIFY(!(fixed->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(fixed->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(fixed->windowFlags() & Qt::WindowCloseButtonHint);
    }
}

// Run at 96 dpi and, as a second test, on a screen of 144 dpi (TAMREL_EXPECT_DPI names it):
// the windows and their controls grow with the fonts, 1440 twips to the inch.
void WindowsTest::windowsFollowTheLogicalDpi()
{
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    if (qEnvironmentVariableIsSet("TAMREL_EXPECT_DPI"))
        QCOMPARE(dpi, qEnvironmentVariable("TAMREL_EXPECT_DPI").toDouble());
    const auto pixels = [dpi](int twips) { return qRound(twips * dpi / 1440); };
    QWidget* gas = open("GasPhysicsSelect", "GasForm");
    QCOMPARE(gas->size(), QSize(pixels(7620), pixels(4476)));
    QCOMPARE(field(gas, "PSI")->geometry(),
             QRect(pixels(3600), pixels(840), pixels(615), pixels(285)));
    if (dpi == 144)
        QCOMPARE(gas->size(), QSize(762, 448));
}

void WindowsTest::labelsKeepTheirDesignedBackgrounds_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QColor>("background");
    QTest::newRow("the Input Error message") << "InputErrorForm"
                                             << "Label2" << QColor(255, 255, 255);
    QTest::newRow("the About text") << "AboutForm"
                                    << "Label2" << QColor(255, 255, 128);
    QTest::newRow("a caption on cyan") << "GasForm"
                                       << "Label2" << QColor(0, 255, 255);
}

void WindowsTest::labelsKeepTheirDesignedBackgrounds()
{
    QFETCH(QString, window);
    QFETCH(QString, label);
    QFETCH(QColor, background);
    openEveryWindow();
    QWidget* shown = tamrel::testing::window(window);
    auto* drawn = shown->findChild<QLabel*>(label);
    // What the label paints in its corner, where no text reaches: its own background, or
    // the window's cyan through it.
    const QImage painted = shown->grab(drawn->geometry()).toImage();
    QCOMPARE(QColor(painted.pixel(1, painted.height() - 2)), background);
}

// The designed colours are kept as they are, even where a theme's own would give way, and
// the Airway window's line and frame are drawn as designed.
void WindowsTest::designedColoursAndShapesStay()
{
    openEveryWindow();
    // Red on cyan is 3.2:1, which a theme's text colour would not be let to fall to.
    for (const char* calculator : {"GasForm", "AirwayForm", "ABGForm"})
        QCOMPARE(
            window(calculator)->findChild<QLabel*>("Label1")->palette().color(QPalette::WindowText),
            QColor(255, 0, 0));
    // Titles are centred over their windows, captions start at their left.
    QWidget* gas = window("GasForm");
    QVERIFY(gas->findChild<QLabel*>("Label1")->alignment() & Qt::AlignHCenter);
    QVERIFY(gas->findChild<QLabel*>("Label2")->alignment() & Qt::AlignLeft);
    QWidget* airway = window("AirwayForm");
    QCOMPARE(airway->findChild<QFrame*>("Line1")->frameShape(), QFrame::HLine);
    QCOMPARE(airway->findChild<QFrame*>("Shape2")->frameShape(), QFrame::Box);
}

void WindowsTest::designedColoursByPixel_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control"); // empty: the window's own background
    QTest::addColumn<QColor>("colour");
    const QColor cyan(0, 255, 255);
    const QColor red(255, 0, 0);
    // clang-format off
    QTest::newRow("the main window") << "TamrelMainForm" << "" << cyan;
    QTest::newRow("the main window's title") << "TamrelMainForm" << "Label1" << QColor(192, 64, 0);
    QTest::newRow("Gas Physics") << "GasForm" << "" << cyan;
    QTest::newRow("the Gas Physics title") << "GasForm" << "Label1" << red;
    QTest::newRow("Airway") << "AirwayForm" << "" << cyan;
    QTest::newRow("the Airway title") << "AirwayForm" << "Label1" << red;
    QTest::newRow("Blood Gases") << "ABGForm" << "" << cyan;
    QTest::newRow("the Blood Gases title") << "ABGForm" << "Label1" << red;
    QTest::newRow("Documentation") << "DocumentForm" << "" << cyan;
    QTest::newRow("the Documentation title") << "DocumentForm" << "Label1" << red;
    QTest::newRow("ABG Notes") << "ABGNotesForm" << "" << cyan;
    QTest::newRow("the ABG Notes title") << "ABGNotesForm" << "Label1" << red;
    QTest::newRow("About") << "AboutForm" << "" << cyan;
    QTest::newRow("the About title") << "AboutForm" << "Label1" << red;
    QTest::newRow("the About text") << "AboutForm" << "Label2" << QColor(0, 0, 255);
    QTest::newRow("Input Error") << "InputErrorForm" << "" << cyan;
    QTest::newRow("the Input Error title") << "InputErrorForm" << "Label1" << red;
    // A button's face, and the main window's own text colour.
    QTest::newRow("the Airway button") << "TamrelMainForm" << "AirwaySelect" << QColor(128, 128, 128);
    QTest::newRow("the main window's text") << "TamrelMainForm" << "text" << QColor(0, 0, 0);
    // clang-format on
}

// The designed colours, exactly: the window's background in its bottom left corner, where
// no control is, and a text's colour in the stems of its letters.
void WindowsTest::designedColoursByPixel()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QColor, colour);
    openEveryWindow();
    QWidget* shown = tamrel::testing::window(window);
    if (control.isEmpty()) {
        const QImage painted = shown->grab().toImage();
        QCOMPARE(QColor(painted.pixel(2, painted.height() - 3)), colour);
        return;
    }
    if (control == "text") {
        QCOMPARE(shown->palette().color(QPalette::WindowText), colour);
        return;
    }
    if (auto* button = shown->findChild<QPushButton*>(control)) {
        QCOMPARE(button->palette().color(QPalette::Button), colour);
        return;
    }
    auto* label = shown->findChild<QLabel*>(control);
    QVERIFY(label);
    QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    const QImage painted = label->grab().toImage();
    bool found = false;
    for (int row = 0; row < painted.height() && !found; ++row)
        for (int column = 0; column < painted.width() && !found; ++column)
            found = QColor(painted.pixel(column, row)) == colour;
    QVERIFY(found);
}

// The Airway window's line and box, one pixel of the window's text colour, the box empty
// within.
void WindowsTest::designedLineAndBoxByPixel()
{
    openEveryWindow();
    QWidget* airway = window("AirwayForm");
    const QColor ink = airway->palette().color(QPalette::WindowText);
    const QColor cyan(0, 255, 255);
    const QImage line = airway->findChild<QFrame*>("Line1")->grab().toImage();
    QCOMPARE(line.height(), 1);
    for (int column = 0; column < line.width(); ++column)
        QCOMPARE(QColor(line.pixel(column, 0)), ink);
    const QImage box = airway->findChild<QFrame*>("Shape2")->grab().toImage();
    const int right = box.width() - 1;
    const int bottom = box.height() - 1;
    for (const QPoint& edge : {QPoint(right / 2, 0), QPoint(right / 2, bottom),
                               QPoint(0, bottom / 2), QPoint(right, bottom / 2)})
        QCOMPARE(QColor(box.pixel(edge)), ink);
    for (const QPoint& inside :
         {QPoint(1, 1), QPoint(right / 2, bottom / 2), QPoint(right - 1, bottom - 1)})
        QCOMPARE(QColor(box.pixel(inside)), cyan);
}

QTEST_MAIN(WindowsTest)
#include "tst_windows.moc"
