#pragma once

#include <QWidget>

namespace tamrel {

class ABGNotesForm : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kName = "ABGNotesForm";

    ABGNotesForm() {}
};

} // namespace tamrel
