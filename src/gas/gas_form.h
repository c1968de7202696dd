// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Gas Physics window: tank duration, total flow of an air-entrainment mask, FiO2 of
// an oxygen/air blend, alveolar PO2 and the A-a gradient.
#pragma once

#include <QWidget>

namespace tamrel {

class GasForm : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kName = "GasForm";

    GasForm();

    // What a field holds and its unit, "Cylinder pressure, psi", from the one table that
    // names the window's fields; empty for a field it does not describe.
    static QString fieldDescription(const char* field);

    // The alveolar PO2 as shown, which the Blood Gases window takes over.
    QString alveolarPO2Text() const;
};

} // namespace tamrel
