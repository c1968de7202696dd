// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The acid-base map a learner reads a gas off: PaCO2 across, HCO3 up, the pH lines that
// Henderson-Hasselbalch gives, the table's normal region, the bands the bedside
// compensation rules expect, and the user's gas as one point.
#pragma once

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <limits>

namespace tamrel {

class AcidBaseMap : public QWidget {
    Q_OBJECT
public:
    static constexpr double kPaCO2From = 10;
    static constexpr double kPaCO2To = 100;
    static constexpr double kHCO3From = 0;
    static constexpr double kHCO3To = 50;

    // The entered pH, where there is one, is named at the point. With kPa chosen for the
    // Working window's pressures, the PaCO2 axis and the point's label give kPa too.
    AcidBaseMap(double paco2, double hco3, double ph = std::numeric_limits<double>::quiet_NaN(),
                QWidget* parent = nullptr);

    // Where a gas lies on the map, in the widget's pixels; the plot area within it.
    QPointF toPixel(double paco2, double hco3) const;
    QRectF plotArea() const;
    // Where the point is drawn: at the gas, or at the edge where the gas is off the map.
    QPointF pointPixel() const;
    // The colour of the point.
    QColor pointColour() const;
    // Where the point lies, in words, as a screen reader says it.
    QString placeInWords() const;

    // What is drawn, as the painter draws it: each text's rectangle, and the straight lines
    // (the plot's frame, the normal region's edges, the pH lines within the plot).
    QList<QRectF> labelRects() const;
    // Each text as drawn: its words and the font they are drawn in, one for each rectangle.
    QList<std::pair<QString, QFont>> labelTexts() const;
    QList<QLineF> lineGeometry() const;
    // Where the point's label is drawn: within the plot where a clear place is, else as the
    // legend's last row.
    QRectF pointLabelRect() const;
    // What the point's label says, a line each.
    QStringList pointLines() const;
    // The colour each band is outlined in.
    QList<QColor> bandEdgeColours() const;

    // Whether the PaCO2 axis and the point's label give kPa too.
    void setPressuresInKPa(bool kPa);

    // Where an arrow at the edge is drawn, for a gas off the map; empty for none.
    QRectF arrowBounds() const;

    // It grows with its font: room for its texts at any size of text.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* event) override;

private:
    struct Label {
        QRectF rect;
        QString text;
        bool small = false;
        bool rotated = false; // read upwards, centred on the rectangle
        bool ground = false;  // on a ground of the base, over the bands
    };
    struct Layout {
        QRectF plot;
        QList<Label> labels;
        QList<QLineF> lines;    // the frame's four, the normal region's four, then the pH lines
        QList<QPen> pens;       // one for each line
        QList<QRectF> swatches; // the legend's, one a row
        QRectF pointLabel;
    };
    Layout layout() const;
    QFont fontOf(const Label& label) const;
    QSize leastSize() const;
    QPolygonF arrowShape() const;
    // The PaCO2, with its kPa when the user chose to see kPa too.
    QString paco2Text() const;

    double paco2_;
    double hco3_;
    double ph_;
    bool kPa_ = false;
};

} // namespace tamrel
