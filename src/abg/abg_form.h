// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Blood Gases window: oxygen contents, shunt fraction and the worded interpretation
// of an arterial blood gas.
#pragma once

#include <QWidget>
#include <optional>

namespace tamrel {

class ABGForm : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kName = "ABGForm";

    // Creating the window takes over the alveolar PO2 that the Gas Physics window shows.
    ABGForm();

    // What a field holds and its unit, "Cylinder pressure, psi", from the one table that
    // names the window's fields; empty for a field it does not describe.
    static QString fieldDescription(const char* field);

private:
    void computeShunt();
    void interpret();

    // The PaCO2 and HCO3 of the interpretation the field shows, for the map of its working.
    struct Gas {
        double ph;
        double paco2;
        double hco3;
    };
    std::optional<Gas> interpreted_;
    // What the take-over brought from the Gas Physics window, and what the entry kept of it.
    QString takenOver_;
    QString takenOverKept_;
};

} // namespace tamrel
