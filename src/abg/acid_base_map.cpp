// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "abg/acid_base_map.h"

#include "abg/compensation.h"
#include "calc/number_rules.h"
#include "ui/form_design.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <cmath>
#include <functional>

namespace tamrel {

namespace {

constexpr double kPHLines[] = {7.2, 7.3, 7.4, 7.5, 7.6};
constexpr double kSolubility = 0.03;
constexpr double kPK = 6.1;

// A band that a compensation rule expects: the value of one axis as a function of the
// other, with its margin, over a stretch of the other axis.
struct Band {
    const char* name;
    const char* label; // as the map names it, at `labelAt` along the band
    double labelAt;
    bool respiratory; // HCO3 as a function of PaCO2; else PaCO2 as a function of HCO3
    double from;
    double to;
    double margin;
    std::function<double(double)> expected;
    QColor colour;
};

const QList<Band>& bands()
{
    static const QList<Band> all = {
        {"metabolic acidosis", "metabolic acidosis", 7, false, 5, kNormalHCO3, kWintersMargin,
         WintersPaCO2, QColor(230, 120, 0, 80)},
        {"metabolic alkalosis", "metabolic alkalosis", 43, false, kNormalHCO3, 45, kAlkalosisMargin,
         AlkalosisPaCO2, QColor(230, 120, 0, 80)},
        {"acute respiratory acidosis", "acute", 88, true, kNormalPaCO2, 95, kRespiratoryMargin,
         [](double p) { return RespiratoryHCO3(p, kAcuteAcidosisRise); }, QColor(30, 120, 230, 70)},
        {"chronic respiratory acidosis", "chronic", 88, true, kNormalPaCO2, 95, kRespiratoryMargin,
         [](double p) { return RespiratoryHCO3(p, kChronicAcidosisRise); },
         QColor(30, 120, 230, 120)},
        {"acute respiratory alkalosis", "acute", 17, true, 15, kNormalPaCO2, kRespiratoryMargin,
         [](double p) { return RespiratoryHCO3(p, kAcuteAlkalosisFall); },
         QColor(30, 120, 230, 70)},
        {"chronic respiratory alkalosis", "chronic", 17, true, 15, kNormalPaCO2, kRespiratoryMargin,
         [](double p) { return RespiratoryHCO3(p, kChronicAlkalosisFall); },
         QColor(30, 120, 230, 120)},
    };
    return all;
}

bool inside(const Band& band, double paco2, double hco3)
{
    const double along = band.respiratory ? paco2 : hco3;
    const double across = band.respiratory ? hco3 : paco2;
    return along >= band.from && along <= band.to &&
           std::fabs(across - band.expected(along)) <= band.margin;
}

// The band as a shape in pixels: its upper edge out, its lower edge back.
QPolygonF outline(const AcidBaseMap& map, const Band& band)
{
    QPolygonF shape;
    constexpr int kSteps = 40;
    const auto at = [&](double along, double offset) {
        const double across = band.expected(along) + offset;
        return band.respiratory ? map.toPixel(along, across) : map.toPixel(across, along);
    };
    for (int i = 0; i <= kSteps; ++i)
        shape << at(band.from + (band.to - band.from) * i / kSteps, band.margin);
    for (int i = kSteps; i >= 0; --i)
        shape << at(band.from + (band.to - band.from) * i / kSteps, -band.margin);
    return shape;
}

// Between the acute and the chronic band of a respiratory disorder, outside both.
QString betweenBands(double paco2, double hco3)
{
    const bool acidosis = paco2 > kNormalPaCO2 && paco2 <= 95;
    const bool alkalosis = paco2 < kNormalPaCO2 && paco2 >= 15;
    if (!acidosis && !alkalosis)
        return {};
    const double acute =
        RespiratoryHCO3(paco2, acidosis ? kAcuteAcidosisRise : kAcuteAlkalosisFall);
    const double chronic =
        RespiratoryHCO3(paco2, acidosis ? kChronicAcidosisRise : kChronicAlkalosisFall);
    const double low = std::min(acute, chronic) + kRespiratoryMargin;
    const double high = std::max(acute, chronic) - kRespiratoryMargin;
    if (hco3 > low && hco3 < high)
        return QString("between the acute and the chronic respiratory %1 bands")
            .arg(acidosis ? "acidosis" : "alkalosis");
    return {};
}

double impliedPH(double paco2, double hco3)
{
    return kPK + std::log10(hco3 / (kSolubility * paco2));
}

} // namespace

AcidBaseMap::AcidBaseMap(double paco2, double hco3, QWidget* parent)
    : QWidget(parent)
    , paco2_(paco2)
    , hco3_(hco3)
{
    setObjectName("AcidBaseMap");
    setMinimumSize(360, 260);
    setAccessibleName(tr("Acid-base map"));
    setAccessibleDescription(placeInWords());
}

QRectF AcidBaseMap::plotArea() const
{
    const int text = fontMetrics().height();
    return QRectF(QPointF(3.5 * text, text), QPointF(width() - text, height() - 2.8 * text));
}

QPointF AcidBaseMap::toPixel(double paco2, double hco3) const
{
    const QRectF area = plotArea();
    return {area.left() + (paco2 - kPaCO2From) / (kPaCO2To - kPaCO2From) * area.width(),
            area.bottom() - (hco3 - kHCO3From) / (kHCO3To - kHCO3From) * area.height()};
}

QPointF AcidBaseMap::pointPixel() const
{
    const QRectF area = plotArea();
    const QPointF at =
        toPixel(std::clamp(paco2_, kPaCO2From, kPaCO2To), std::clamp(hco3_, kHCO3From, kHCO3To));
    return {std::clamp(at.x(), area.left(), area.right()),
            std::clamp(at.y(), area.top(), area.bottom())};
}

QColor AcidBaseMap::pointColour() const
{
    // A deep magenta on a light base, a pale one on a dark base: either stands out from the
    // base by more than 3:1, and from the bands and lines.
    const QColor deep(200, 0, 110);
    const QColor pale(255, 120, 200);
    const QColor base = palette().color(QPalette::Base);
    return contrastRatio(deep, base) >= contrastRatio(pale, base) ? deep : pale;
}

QString AcidBaseMap::placeInWords() const
{
    QString place = QString("PaCO2 %1, HCO3 %2: ")
                        .arg(QString::fromStdString(NumberText(paco2_)),
                             QString::fromStdString(NumberText(hco3_)));
    QStringList edges;
    if (paco2_ < kPaCO2From)
        edges << "its left edge";
    if (paco2_ > kPaCO2To)
        edges << "its right edge";
    if (hco3_ < kHCO3From)
        edges << "its bottom edge";
    if (hco3_ > kHCO3To)
        edges << "its top edge";
    if (!edges.isEmpty())
        place += "off the map, beyond " + edges.join(" and ") + ", drawn at the edge with an arrow";
    QStringList within;
    if (paco2_ >= 35 && paco2_ <= 45 && hco3_ >= 22 && hco3_ <= 28) {
        within << "the normal box"; // where every band begins: the box says it all
    } else {
        for (const Band& band : bands())
            if (inside(band, paco2_, hco3_))
                within << QString("the %1 band").arg(band.name);
    }
    const QString between = betweenBands(paco2_, hco3_);
    if (!within.isEmpty())
        place += (edges.isEmpty() ? "inside " : "; inside ") + within.join(" and ");
    else if (!between.isEmpty())
        place += (edges.isEmpty() ? "" : "; ") + between;
    else if (edges.isEmpty())
        place += "outside every band";
    if (paco2_ > 0 && hco3_ > 0 && std::isfinite(impliedPH(paco2_, hco3_)))
        place += QString(", on the pH %1 line").arg(impliedPH(paco2_, hco3_), 0, 'f', 2);
    return place;
}

void AcidBaseMap::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colours = palette();
    const QColor ink = colours.color(QPalette::Text);
    painter.fillRect(rect(), colours.color(QPalette::Base));
    const QRectF area = plotArea();
    const QFontMetrics metrics = fontMetrics();

    // The bands and the normal box, under everything else.
    painter.save();
    painter.setClipRect(area);
    painter.setPen(Qt::NoPen);
    for (const Band& band : bands()) {
        painter.setBrush(band.colour);
        painter.drawPolygon(outline(*this, band));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 1.5));
    painter.drawRect(QRectF(toPixel(35, 28), toPixel(45, 22)));
    // The pH lines: HCO3 = 0.03 × PaCO2 × 10^(pH − 6.1), straight through the origin.
    painter.setPen(QPen(ink, 1, Qt::DashLine));
    for (const double ph : kPHLines) {
        const double slope = kSolubility * std::pow(10.0, ph - kPK);
        painter.drawLine(toPixel(kPaCO2From, slope * kPaCO2From),
                         toPixel(kPaCO2To, slope * kPaCO2To));
    }
    // Each band named beside it, in a smaller face.
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    painter.setFont(small);
    painter.setPen(ink);
    for (const Band& band : bands()) {
        const double across = band.expected(band.labelAt);
        const QPointF at = band.respiratory ? toPixel(band.labelAt, across + band.margin)
                                            : toPixel(across + band.margin, band.labelAt);
        const double shift = QFontMetricsF(small).horizontalAdvance(band.label);
        painter.drawText(band.respiratory ? at - QPointF(shift / 2, 3) : at + QPointF(3, 4),
                         band.label);
    }
    painter.setFont(font());
    painter.restore();

    // The axes, their ticks and titles.
    painter.setPen(QPen(ink, 1));
    painter.drawRect(area);
    for (double paco2 = kPaCO2From; paco2 <= kPaCO2To; paco2 += 10) {
        const QPointF at = toPixel(paco2, kHCO3From);
        painter.drawLine(at, at + QPointF(0, 4));
        const QString label = QString::number(paco2);
        painter.drawText(
            QPointF(at.x() - metrics.horizontalAdvance(label) / 2.0, at.y() + 4 + metrics.ascent()),
            label);
    }
    for (double hco3 = kHCO3From; hco3 <= kHCO3To; hco3 += 10) {
        const QPointF at = toPixel(kPaCO2From, hco3);
        painter.drawLine(at, at - QPointF(4, 0));
        const QString label = QString::number(hco3);
        painter.drawText(QPointF(at.x() - 6 - metrics.horizontalAdvance(label),
                                 at.y() + metrics.ascent() / 2.0 - 1),
                         label);
    }
    const QString across = tr("PaCO2, mmHg");
    painter.drawText(QPointF(area.center().x() - metrics.horizontalAdvance(across) / 2.0,
                             height() - metrics.descent() - 2),
                     across);
    painter.save();
    painter.translate(metrics.ascent(), area.center().y());
    painter.rotate(-90);
    const QString up = tr("HCO3, mmol/L");
    painter.drawText(QPointF(-metrics.horizontalAdvance(up) / 2.0, 0), up);
    painter.restore();
    // Each pH line named where it leaves the plot at the top or at the right.
    for (const double ph : kPHLines) {
        const double slope = kSolubility * std::pow(10.0, ph - kPK);
        const double topPaCO2 = kHCO3To / slope;
        const QPointF end =
            topPaCO2 < kPaCO2To ? toPixel(topPaCO2, kHCO3To) : toPixel(kPaCO2To, slope * kPaCO2To);
        const QString label = QString("pH %1").arg(ph, 0, 'f', 1);
        const QPointF at =
            topPaCO2 < kPaCO2To
                ? end + QPointF(2, metrics.ascent())
                : end + QPointF(-metrics.horizontalAdvance(label) - 3, metrics.ascent() + 2);
        painter.drawText(at, label);
    }

    // The gas, one clear point with its values; off the map, at the edge with an arrow.
    const QPointF point = pointPixel();
    const bool off =
        paco2_ < kPaCO2From || paco2_ > kPaCO2To || hco3_ < kHCO3From || hco3_ > kHCO3To;
    if (off) {
        const QPointF outward(paco2_ < kPaCO2From ? -1
                              : paco2_ > kPaCO2To ? 1
                                                  : 0,
                              hco3_ < kHCO3From ? 1
                              : hco3_ > kHCO3To ? -1
                                                : 0);
        const QPointF tip = point + outward * 14;
        const QPointF side(-outward.y() * 6, outward.x() * 6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(pointColour());
        painter.drawPolygon(QPolygonF{tip, point + side, point - side});
    }
    painter.setPen(QPen(colours.color(QPalette::Base), 2));
    painter.setBrush(pointColour());
    painter.drawEllipse(point, 6, 6);
    const QString values = QString("PaCO2 %1, HCO3 %2")
                               .arg(QString::fromStdString(NumberText(paco2_)),
                                    QString::fromStdString(NumberText(hco3_)));
    const double labelWidth = metrics.horizontalAdvance(values);
    QPointF labelAt = point + QPointF(10, -8);
    if (labelAt.x() + labelWidth > area.right())
        labelAt.setX(point.x() - 10 - labelWidth);
    if (labelAt.y() - metrics.ascent() < area.top())
        labelAt.setY(point.y() + 8 + metrics.ascent());
    painter.setPen(ink);
    painter.drawText(labelAt, values);
}

} // namespace tamrel
