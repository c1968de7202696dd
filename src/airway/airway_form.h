// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Airway Mechanics window: compliance, resistance and conductance of a ventilated
// patient, and the minute ventilation for a desired PaCO2.
#pragma once

#include <QWidget>

namespace tamrel {

class AirwayForm : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kName = "AirwayForm";

    AirwayForm();

    // What a field holds and its unit, "Cylinder pressure, psi", from the one table that
    // names the window's fields; empty for a field it does not describe.
    static QString fieldDescription(const char* field);
};

} // namespace tamrel
