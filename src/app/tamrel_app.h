// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QApplication;

namespace tamrel {

// Shows the main window and runs the program until Exit.
int runTamrel(QApplication& app);

} // namespace tamrel
