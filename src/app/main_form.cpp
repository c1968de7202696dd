// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/main_form.h"

#include "abg/abg_form.h"
#include "airway/airway_form.h"
#include "app/practice_form.h"
#include "gas/gas_form.h"
#include "info/about_form.h"
#include "info/document_form.h"
#include "ui/accessibility.h"
#include "ui/form_design.h"
#include "ui/window_system.h"
#include "ui/working_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>

#include "app/caduceus.xpm"

namespace tamrel {

namespace {

constexpr Paint kDarkOrange = fixedPaint(192, 64, 0);
constexpr Paint kGrey = fixedPaint(128, 128, 128);
constexpr Paint kBlack = fixedPaint(0, 0, 0);

const WindowDesign kWindow{.caption = "Tamrel Respiratory Calculator",
                           .client = {168, 636, 6372, 3960},
                           .font = &kCalculatorFont,
                           .text = kBlack};

const ControlRow kControls[] = {
    titleRow("The Tamrel Respiratory Calculator", {1440, 120, 3615, 735}, kDarkOrange),
    buttonRow("AirwaySelect", "Airway", {1200, 1440, 1455, 495}, kGrey),
    buttonRow("GasPhysicsSelect", "Gas Physics", {3720, 1440, 1455, 495}),
    buttonRow("BloodGasesSelect", "Blood Gases", {1200, 2160, 1455, 495}),
    buttonRow("DocSelect", "Documentation", {3720, 2160, 1455, 495}),
    buttonRow("ExitSelect", "Exit TamrelCalc", {4440, 3480, 1335, 375}),
};

} // namespace

TamrelMainForm::TamrelMainForm()
{
    auto* client = new QWidget(this);
    setCentralWidget(client);
    applyWindowDesign(*this, kWindow);
    buildControls(*client, kControls);
    setWindowIcon(QPixmap(caduceus_xpm));
    describeButton(*this, "AirwaySelect", tr("Opens the Airway Mechanics window"));
    describeButton(*this, "GasPhysicsSelect", tr("Opens the Gas Physics window"));
    describeButton(*this, "BloodGasesSelect", tr("Opens the Blood Gases window"));
    describeButton(*this, "DocSelect", tr("Opens the documentation"));
    describeButton(*this, "ExitSelect", tr("Ends the program and closes every window"));
    buildMenus();

    // The menu bar lies outside the designed client area, above it.
    // The height the window's layout gives the bar at this width, which some styles make a
    // pixel more than the bar's size hint.
    const QRect area = geometry();
    const int menuHeight =
        std::max(menuBar()->heightForWidth(area.width()), menuBar()->sizeHint().height());
    setFixedSize(area.width(), area.height() + menuHeight);
    setGeometry(QRect(QPoint(area.left(), area.top() - menuHeight), size()));

    WindowSystem& windows = WindowSystem::instance();
    onClick(*this, "AirwaySelect", [&windows] { windows.show<AirwayForm>(); });
    onClick(*this, "GasPhysicsSelect", [&windows] { windows.show<GasForm>(); });
    onClick(*this, "BloodGasesSelect", [&windows] { windows.show<ABGForm>(); });
    onClick(*this, "DocSelect", [&windows] { windows.show<DocumentForm>(); });
    onClick(*this, "ExitSelect", [&windows] { windows.endProgram(); });
    // A sitting of practice lasts the run, which the main window's start begins.
    PracticeForm::sitting().clear();
    // To Main lands here.
    windows.setHome(*this);
    // Practice draws on every calculator's rules, so the windows reach it through a hook.
    setPracticeOpener([&windows](QWidget* result) {
        PracticeForm& practice = windows.show<PracticeForm>();
        practice.practise(result ? result->objectName() : QString());
        practice.openedFrom(result);
    });

    findChild<QPushButton*>("AirwaySelect")->setFocus();
}

void TamrelMainForm::buildMenus()
{
    // The menu bar keeps the desktop's colours and font, not the window's cyan and bold.
    QPalette desktop = QApplication::palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText})
        desktop.setColor(role, desktop.color(role)); // set explicitly, so not inherited
    menuBar()->setPalette(desktop);
    menuBar()->setAutoFillBackground(true);
    QFont desktopFont = QApplication::font();
    desktopFont.setFamilies(desktopFont.families());
    desktopFont.setPointSizeF(desktopFont.pointSizeF());
    desktopFont.setWeight(desktopFont.weight());
    menuBar()->setFont(desktopFont);

    WindowSystem& windows = WindowSystem::instance();
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->menuAction()->setObjectName("mnuFile");
    QAction* exit = file->addAction(tr("&Exit"), this, [&windows] { windows.endProgram(); });
    exit->setObjectName("mnuFileExit");

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->menuAction()->setObjectName("mnuHelp");
    QAction* documentation =
        help->addAction(tr("&Documentation"), this, [&windows] { windows.show<DocumentForm>(); });
    documentation->setObjectName("mnuHelpDocumentation");
    QAction* about = help->addAction(tr("&About"), this, [&windows] { windows.show<AboutForm>(); });
    about->setObjectName("mnuHelpAbout");
}

void TamrelMainForm::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program as Exit does: hidden calculators would
    // otherwise keep a process alive with nothing on screen.
    event->accept();
    WindowSystem::instance().endProgram();
}

} // namespace tamrel
