// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/tamrel_app.h"

#include <QApplication>
#ifdef Q_OS_WASM
#include "app/page_fonts.h"
#endif

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
#ifdef Q_OS_WASM
    tamrel::registerPageFonts();
#endif
    return tamrel::runTamrel(app);
}
