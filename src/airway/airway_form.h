#pragma once

#include <QWidget>

namespace tamrel {

class AirwayForm : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kName = "AirwayForm";

    AirwayForm() {}
};

} // namespace tamrel
