// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The acid-base map a learner reads a gas off: PaCO2 across, HCO3 up, the pH lines that
// Henderson-Hasselbalch gives, the normal box of the table's bands, the bands the bedside
// compensation rules expect, and the user's gas as one point.
#pragma once

#include <QString>
#include <QWidget>

namespace tamrel {

class AcidBaseMap : public QWidget {
    Q_OBJECT
public:
    static constexpr double kPaCO2From = 10;
    static constexpr double kPaCO2To = 100;
    static constexpr double kHCO3From = 0;
    static constexpr double kHCO3To = 50;

    AcidBaseMap(double paco2, double hco3, QWidget* parent = nullptr);

    // Where a gas lies on the map, in the widget's pixels; the plot area within it.
    QPointF toPixel(double paco2, double hco3) const;
    QRectF plotArea() const;
    // Where the point is drawn: at the gas, or at the edge where the gas is off the map.
    QPointF pointPixel() const;
    // The colour of the point.
    QColor pointColour() const;
    // Where the point lies, in words, as a screen reader says it.
    QString placeInWords() const;

    QSize sizeHint() const override { return {520, 360}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double paco2_;
    double hco3_;
};

} // namespace tamrel
