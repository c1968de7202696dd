// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Anion Gap window: the electrolytes of a metabolic acidosis, opened from the Blood
// Gases window's interpretation. The anion gap, the gap corrected for albumin, the delta
// gap and ratio, and what the ratio suggests, each with its working.
#pragma once

#include <QKeySequence>
#include <QWidget>

namespace tamrel {

class AnionGapForm : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kName = "AnionGapForm";

    AnionGapForm();

    // What an entry holds and its unit, as its tooltip says it; empty for no such entry.
    static QString fieldDescription(const char* field);

    // The HCO3 of the gas the window is opened for, as its field shows it.
    void takeBicarbonate(const QString& text);

private:
    void compute();
};

// The key on the interpretation that opens the window: F2 opens its working, F3 practice.
inline const QKeySequence kAnionGapKey{Qt::Key_F4};

// Shows the Anion Gap window, with the Blood Gases window's HCO3 in its own.
void openAnionGap(const QString& bicarbonateText);

} // namespace tamrel
