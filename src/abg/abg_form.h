#pragma once

#include <QWidget>

namespace tamrel {

class ABGForm : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kName = "ABGForm";

    ABGForm() {}
};

} // namespace tamrel
