#pragma once

class QApplication;

namespace tamrel {

// Shows the main window and runs the program until Exit.
int runTamrel(QApplication& app);

} // namespace tamrel
