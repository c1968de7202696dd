// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Prints how long each calculator window takes to open (created and shown, until it is
// exposed), the first time and then as the median of later openings after an unload.
#include "abg/abg_form.h"
#include "airway/airway_form.h"
#include "app/main_form.h"
#include "gas/gas_form.h"
#include "ui/window_system.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tamrel;

template <typename Form> void measure(const char* title, int repeats)
{
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        Form& form = WindowSystem::instance().show<Form>();
        if (!QTest::qWaitForWindowExposed(&form))
            qFatal("%s was never exposed", title);
        times.push_back(timer.nsecsElapsed() / 1e6);
        WindowSystem::instance().unload(form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const double first = times.front();
    std::sort(times.begin() + 1, times.end());
    std::printf("%-18s first %6.2f ms   median of %d more %6.2f ms\n", title, first, repeats - 1,
                times[1 + (times.size() - 1) / 2]);
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    auto& main = WindowSystem::instance().show<TamrelMainForm>();
    if (!QTest::qWaitForWindowExposed(&main))
        qFatal("the main window was never exposed");
    const int repeats = argc > 1 ? atoi(argv[1]) : 21;
    measure<GasForm>("Gas Physics", repeats);
    measure<AirwayForm>("Airway Mechanics", repeats);
    measure<ABGForm>("Blood Gases", repeats);
    WindowSystem::instance().endProgram();
    return 0;
}
