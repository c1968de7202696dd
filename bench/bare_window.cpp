// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The yardsticks for start-up: a bare Qt Widgets program mapping one empty window of the
// main window's size, and nothing else; with "--text", the same window with a menu bar of
// two menus and one captioned button, the least a window with text and menus needs.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(425, 283);
    if (QApplication::arguments().contains("--text")) {
        window.menuBar()->addMenu("&File")->addAction("&Exit");
        window.menuBar()->addMenu("&Help")->addAction("&About");
        (new QPushButton("Airway", &window))->move(80, 115);
    }
    window.show();
    return app.exec();
}
