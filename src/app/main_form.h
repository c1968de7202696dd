// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The main window: the place from which every other window is reached.
#pragma once

#include <QMainWindow>

namespace tamrel {

class TamrelMainForm : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "TamrelMainForm";

    TamrelMainForm();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
};

} // namespace tamrel
