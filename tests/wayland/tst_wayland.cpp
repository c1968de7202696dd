// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The program's own start and end on a Wayland compositor: the main window maps, a
// calculator window opens, and Exit ends the program with status 0. Driven by mouse clicks
// only: a headless compositor has no keyboard. Run by check_wayland.sh, which starts one.
#include "app/tamrel_app.h"
#include "support/driver.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

using namespace tamrel::testing;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (app.platformName() != QLatin1String("wayland")) {
        qCritical("not on Wayland but on %s", qPrintable(app.platformName()));
        return 2;
    }
    QStringList faults;
    QTimer::singleShot(0, [&faults] {
        QWidget* main = window("TamrelMainForm");
        if (!main || !QTest::qWaitForWindowExposed(main))
            faults << "the main window did not map";
        click(main, "GasPhysicsSelect");
        QWidget* gas = window("GasForm");
        if (!gas || !QTest::qWaitForWindowExposed(gas))
            faults << "Gas Physics did not map";
        play(gas, "TankSize#0");
        click(main, "ExitSelect");
    });
    const int status = tamrel::runTamrel(app);
    for (const QString& fault : faults)
        qCritical("%s", qPrintable(fault));
    qInfo("on Wayland: the main window and Gas Physics mapped; Exit ended with %d", status);
    // Now and then Qt's Wayland plugin (seen with Qt 6.4 and 6.8) deadlocks in tearing its
    // display down: its event thread waits in wl_display_read_events for a read that never
    // comes. What this test checks is done, so it ends here without that teardown.
    std::fflush(nullptr);
    std::_Exit(faults.isEmpty() ? status : 1);
}
