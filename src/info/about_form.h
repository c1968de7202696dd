// The About window: who makes the program and how to reach them.
#pragma once

#include <QWidget>

namespace tamrel {

class AboutForm : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kName = "AboutForm";

    AboutForm();
};

} // namespace tamrel
