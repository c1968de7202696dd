// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "abg/acid_base_map.h"

#include "abg/acid_base.h"
#include "abg/compensation.h"
#include "calc/number_rules.h"
#include "ui/form_design.h"
#include "ui/kilopascals.h"
#include "ui/working_form.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace tamrel {

namespace {

constexpr double kPHLines[] = {7.2, 7.3, 7.4, 7.5, 7.6};

// How a band is drawn: a fill, an edge that stands out from the base on either theme, and
// a hatch that tells the acute band from the chronic one without colour.
struct BandStyle {
    QColor fill;
    QColor deepEdge; // on a light base
    QColor paleEdge; // on a dark base
    Qt::BrushStyle hatch;
    int legendRow;
};

BandStyle styleOf(CompensationBand band)
{
    const QColor orange(230, 120, 0, 70);
    const QColor blue(30, 120, 230, 60);
    switch (band) {
    case CompensationBand::MetabolicAcidosis:
    case CompensationBand::MetabolicAlkalosis:
        return {orange, QColor(160, 75, 0), QColor(255, 175, 90), Qt::NoBrush, 1};
    case CompensationBand::AcuteRespiratoryAcidosis:
    case CompensationBand::AcuteRespiratoryAlkalosis:
        return {blue, QColor(0, 80, 190), QColor(130, 185, 255), Qt::BDiagPattern, 2};
    case CompensationBand::ChronicRespiratoryAcidosis:
    case CompensationBand::ChronicRespiratoryAlkalosis:
        return {blue, QColor(0, 80, 190), QColor(130, 185, 255), Qt::DiagCrossPattern, 3};
    }
    return {};
}

const char* const kLegend[] = {
    "normal region of the table, at a normal pH",
    "metabolic acidosis, metabolic alkalosis",
    "acute respiratory acidosis, acute respiratory alkalosis",
    "chronic respiratory acidosis, chronic respiratory alkalosis",
};
constexpr int kLegendRows = 4;
// Two rows more, for the point's label where the plot has no clear place for it.
constexpr int kLegendRoom = kLegendRows + 2;

QString number(double value)
{
    return QString::fromStdString(NumberText(value));
}

// An entered pH to two decimals, as the working's check rounds it.
QString phText(double ph)
{
    return QString::fromStdString(PHToTwoDecimals(ph));
}

QFont smallFont(const QWidget& widget)
{
    QFont small = widget.font();
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 0.85);
    else
        small.setPixelSize(std::max(1, int(std::lround(small.pixelSize() * 0.85))));
    return small;
}

// The height of a line of text the map was first laid out for (9 pt at 96 dpi): the map
// grows with its font beyond it.
constexpr double kDesignTextHeight = 15;
// How far an arrow at the edge reaches out of the plot, and the gap kept from it.
constexpr double kArrowReach = 14;
constexpr double kArrowRoom = kArrowReach + 4;

double scaleOf(const QWidget& widget)
{
    return std::max(1.0, QFontMetricsF(widget.font()).height() / kDesignTextHeight);
}

// The colour of the pair that stands out the more from the base.
QColor standingOut(const QColor& deep, const QColor& pale, const QColor& base)
{
    return contrastRatio(deep, base) >= contrastRatio(pale, base) ? deep : pale;
}

// The pH line as a segment within the plot, where Henderson-Hasselbalch gives that pH.
QLineF phSegment(const AcidBaseMap& map, double ph)
{
    const double slope = HCO3PerPaCO2AtPH(ph);
    const double topPaCO2 = AcidBaseMap::kHCO3To / slope;
    const QPointF end = topPaCO2 < AcidBaseMap::kPaCO2To
                            ? map.toPixel(topPaCO2, AcidBaseMap::kHCO3To)
                            : map.toPixel(AcidBaseMap::kPaCO2To, slope * AcidBaseMap::kPaCO2To);
    return {map.toPixel(AcidBaseMap::kPaCO2From, slope * AcidBaseMap::kPaCO2From), end};
}

bool meets(const QLineF& line, const QRectF& rect)
{
    if (rect.contains(line.p1()) || rect.contains(line.p2()))
        return true;
    const QLineF edges[] = {{rect.topLeft(), rect.topRight()},
                            {rect.topRight(), rect.bottomRight()},
                            {rect.bottomRight(), rect.bottomLeft()},
                            {rect.bottomLeft(), rect.topLeft()}};
    for (const QLineF& edge : edges)
        if (line.intersects(edge, nullptr) == QLineF::BoundedIntersection)
            return true;
    return false;
}

double distance(const QPointF& point, const QRectF& rect)
{
    const double dx = std::max({rect.left() - point.x(), 0.0, point.x() - rect.right()});
    const double dy = std::max({rect.top() - point.y(), 0.0, point.y() - rect.bottom()});
    return std::hypot(dx, dy);
}

// The band as a shape in pixels, over the part of its stretch the map shows: its upper
// edge out, its lower edge back.
QPolygonF outline(const AcidBaseMap& map, CompensationBand band)
{
    const BandRule& rule = RuleOf(band);
    const double from =
        std::max(rule.from, rule.respiratory ? AcidBaseMap::kPaCO2From : AcidBaseMap::kHCO3From);
    const double to =
        std::min(rule.to, rule.respiratory ? AcidBaseMap::kPaCO2To : AcidBaseMap::kHCO3To);
    QPolygonF shape;
    constexpr int kSteps = 40;
    const auto at = [&](double along, double offset) {
        const double across = ExpectedBy(band, along) + offset;
        return rule.respiratory ? map.toPixel(along, across) : map.toPixel(across, along);
    };
    for (int i = 0; i <= kSteps; ++i)
        shape << at(from + (to - from) * i / kSteps, rule.margin);
    for (int i = kSteps; i >= 0; --i)
        shape << at(from + (to - from) * i / kSteps, -rule.margin);
    return shape;
}

} // namespace

AcidBaseMap::AcidBaseMap(double paco2, double hco3, double ph, QWidget* parent)
    : QWidget(parent)
    , paco2_(paco2)
    , hco3_(hco3)
    , ph_(ph)
{
    setObjectName("AcidBaseMap");
    kPa_ = pressuresShownInKPa();
    setMinimumSize(leastSize());
    setAccessibleName(tr("Acid-base map"));
    setAccessibleDescription(placeInWords());
}

QSize AcidBaseMap::sizeHint() const
{
    const double scale = scaleOf(*this);
    return QSize(int(std::ceil(520 * scale)), int(std::ceil(420 * scale))).expandedTo(leastSize());
}

QSize AcidBaseMap::leastSize() const
{
    // Room for the legend's longest row beside its swatch, and for the plot.
    const QFontMetricsF small(smallFont(*this));
    double legend = 0;
    for (const char* row : kLegend)
        legend = std::max(legend, small.horizontalAdvance(QString::fromUtf8(row)));
    const double scale = scaleOf(*this);
    const double wide = 3.5 * QFontMetricsF(font()).height() + 30 + legend + 8;
    return QSize(int(std::ceil(std::max(440 * scale, wide))), int(std::ceil(360 * scale)));
}

void AcidBaseMap::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        setMinimumSize(leastSize());
}

QRectF AcidBaseMap::plotArea() const
{
    const QFontMetricsF metrics(font());
    const double text = metrics.height();
    const double legend = kLegendRoom * (QFontMetricsF(smallFont(*this)).height() + 2) + 4;
    // Beside the plot on the right, and above it, the pH lines' names, beyond the reach
    // of an arrow at the edge; those above in two rows, where they would meet.
    const double right = kArrowRoom + metrics.horizontalAdvance("pH 7.60") + 4;
    const double top = kArrowRoom + 2 * text + 4;
    // Under the plot: the ticks' numbers (with their kPa under them, when chosen), clear
    // of the lowest HCO3 number, then the axis title and the legend.
    const double ticks = kPa_ ? QFontMetricsF(smallFont(*this)).height() + 2 : 0;
    // On the left, the HCO3 axis title and numbers, these too beyond an arrow's reach.
    const double left = 2 + text + 4 + metrics.horizontalAdvance("50") + kArrowRoom;
    return QRectF(
        QPointF(std::max(3.5 * text, left), top),
        QPointF(width() - right, height() - (kArrowRoom + 2 * text + 10) - ticks - legend));
}

void AcidBaseMap::setPressuresInKPa(bool kPa)
{
    kPa_ = kPa;
    setAccessibleDescription(placeInWords());
    update();
}

QRectF AcidBaseMap::arrowBounds() const
{
    if (paco2_ >= kPaCO2From && paco2_ <= kPaCO2To && hco3_ >= kHCO3From && hco3_ <= kHCO3To)
        return {};
    return arrowShape().boundingRect();
}

QPolygonF AcidBaseMap::arrowShape() const
{
    if (paco2_ >= kPaCO2From && paco2_ <= kPaCO2To && hco3_ >= kHCO3From && hco3_ <= kHCO3To)
        return {};
    const QPointF point = pointPixel();
    const QPointF outward(paco2_ < kPaCO2From ? -1
                          : paco2_ > kPaCO2To ? 1
                                              : 0,
                          hco3_ < kHCO3From ? 1
                          : hco3_ > kHCO3To ? -1
                                            : 0);
    const QPointF side(-outward.y() * 6, outward.x() * 6);
    return QPolygonF{point + outward * kArrowReach, point + side, point - side};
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
    return standingOut(QColor(200, 0, 110), QColor(255, 120, 200), palette().color(QPalette::Base));
}

QList<QColor> AcidBaseMap::bandEdgeColours() const
{
    QList<QColor> colours;
    for (const CompensationBand band : kCompensationBands) {
        const BandStyle style = styleOf(band);
        colours << standingOut(style.deepEdge, style.paleEdge, palette().color(QPalette::Base));
    }
    return colours;
}

// The point's label: its values with the entered pH, and where that pH is not the line
// the point sits on, the line it does sit on.
QStringList AcidBaseMap::pointLines() const
{
    QStringList lines{QString("PaCO2 %1, HCO3 %2").arg(paco2Text(), number(hco3_))};
    if (std::isfinite(ph_))
        lines << QString("pH %1 entered").arg(QString::fromStdString(PhText(ph_)));
    const QString implied = QString::fromStdString(HendersonHasselbalchText(paco2_, hco3_));
    if (std::isfinite(ph_) && !implied.isEmpty() && implied != phText(ph_))
        lines << QString("on the pH %1 line").arg(implied);
    if (paco2_ < kPaCO2From || paco2_ > kPaCO2To || hco3_ < kHCO3From || hco3_ > kHCO3To)
        lines << "off the map, at the arrow";
    return lines;
}

QString AcidBaseMap::placeInWords() const
{
    QString place = QString("PaCO2 %1, HCO3 %2").arg(paco2Text(), number(hco3_));
    if (std::isfinite(ph_))
        place += QString(", pH %1 entered").arg(QString::fromStdString(PhText(ph_)));
    place += ": ";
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
    const BandPlace among = PlaceAmongBands(ph_, paco2_, hco3_);
    QStringList within;
    if (among.normal)
        within << "the table's normal region";
    for (const CompensationBand band : among.inside)
        within << QString("the %1 band").arg(RuleOf(band).name);
    const char* between = among.betweenAcidosis    ? "acidosis"
                          : among.betweenAlkalosis ? "alkalosis"
                                                   : nullptr;
    if (!within.isEmpty())
        place += (edges.isEmpty() ? "inside " : "; inside ") + within.join(" and ");
    else if (between)
        place += QString(edges.isEmpty() ? "" : "; ") +
                 QString("between the acute and the chronic respiratory %1 bands").arg(between);
    else if (edges.isEmpty())
        place += "outside every band";
    const QString implied = QString::fromStdString(HendersonHasselbalchText(paco2_, hco3_));
    if (!implied.isEmpty()) {
        place += QString(", on the pH %1 line").arg(implied);
        if (std::isfinite(ph_) && implied != phText(ph_))
            place += QString(", not the %1 entered").arg(number(ph_));
    }
    return place;
}

QString AcidBaseMap::paco2Text() const
{
    if (!kPa_ || !std::isfinite(paco2_))
        return number(paco2_);
    return QString("%1 (%2 kPa)").arg(number(paco2_), QString::fromStdString(KPaText(paco2_)));
}

AcidBaseMap::Layout AcidBaseMap::layout() const
{
    Layout out;
    out.plot = plotArea();
    const QRectF& plot = out.plot;
    const QFontMetricsF metrics(font());
    const QFontMetricsF small(smallFont(*this));
    const auto textRect = [](const QFontMetricsF& face, const QString& text, QPointF topLeft) {
        return QRectF(topLeft, QSizeF(face.horizontalAdvance(text), face.height()));
    };

    const QColor ink = palette().color(QPalette::Text);
    const auto edges = [&](const QRectF& rect, const QPen& pen) {
        out.lines << QLineF(rect.topLeft(), rect.topRight())
                  << QLineF(rect.topRight(), rect.bottomRight())
                  << QLineF(rect.bottomRight(), rect.bottomLeft())
                  << QLineF(rect.bottomLeft(), rect.topLeft());
        out.pens << pen << pen << pen << pen;
    };
    edges(plot, QPen(ink, 1));
    edges(QRectF(toPixel(kPaCO2Low, kNormalGasHCO3Below), toPixel(kPaCO2High, kNormalGasHCO3Above)),
          QPen(ink, 1.8));

    // The axes' ticks and titles, outside the plot.
    const double tickTop = plot.bottom() + kArrowRoom;
    for (double paco2 = kPaCO2From; paco2 <= kPaCO2To; paco2 += 10) {
        const QString label = QString::number(paco2);
        const double x = toPixel(paco2, kHCO3From).x();
        out.labels << Label{
            textRect(metrics, label, {x - metrics.horizontalAdvance(label) / 2, tickTop}), label};
    }
    for (double hco3 = kHCO3From; hco3 <= kHCO3To; hco3 += 10) {
        const QString label = QString::number(hco3);
        const double y = toPixel(kPaCO2From, hco3).y();
        out.labels << Label{textRect(metrics, label,
                                     {plot.left() - kArrowRoom - metrics.horizontalAdvance(label),
                                      y - metrics.height() / 2}),
                            label};
    }
    // With kPa chosen, each tick's pressure in kPa under its mmHg.
    double titleTop = tickTop + metrics.height() + 2;
    if (kPa_) {
        for (double paco2 = kPaCO2From; paco2 <= kPaCO2To; paco2 += 10) {
            const QString label = QString::fromStdString(KPaText(paco2));
            const double x = toPixel(paco2, kHCO3From).x();
            out.labels << Label{
                textRect(small, label, {x - small.horizontalAdvance(label) / 2, titleTop}), label,
                true};
        }
        titleTop += small.height() + 2;
    }
    const QString across = kPa_ ? tr("PaCO2, mmHg, and kPa under it") : tr("PaCO2, mmHg");
    out.labels << Label{
        textRect(metrics, across,
                 {plot.center().x() - metrics.horizontalAdvance(across) / 2, titleTop}),
        across};
    const QString up = tr("HCO3, mmol/L");
    const double upWidth = metrics.horizontalAdvance(up);
    out.labels << Label{QRectF(2, plot.center().y() - upWidth / 2, metrics.height(), upWidth), up,
                        false, true};

    // Each pH line named beyond the plot, where it leaves it at the top or at the right,
    // beyond an arrow's reach; a name above that would meet the one before it goes a row up.
    QList<QRectF> above;
    for (const double ph : kPHLines) {
        const QLineF segment = phSegment(*this, ph);
        out.lines << segment;
        out.pens << QPen(ink, 1, Qt::DashLine);
        const QString label = QString("pH %1").arg(ph, 0, 'f', 2);
        const double width = metrics.horizontalAdvance(label);
        const QPointF end = segment.p2();
        if (end.y() > plot.top() + 0.5) {
            out.labels << Label{
                textRect(metrics, label,
                         {plot.right() + kArrowRoom, end.y() - metrics.height() / 2}),
                label};
            continue;
        }
        QRectF rect = textRect(metrics, label,
                               {end.x() - width / 2, plot.top() - kArrowRoom - metrics.height()});
        const auto meetsAbove = [&above](const QRectF& candidate) {
            return std::any_of(above.begin(), above.end(), [&](const QRectF& other) {
                return other.adjusted(-4, 0, 4, 0).intersects(candidate);
            });
        };
        if (meetsAbove(rect))
            rect.translate(0, -metrics.height());
        if (rect.right() > this->width() - 1)
            rect.moveRight(this->width() - 1);
        above << rect;
        out.labels << Label{rect, label};
    }

    // The legend, one row for each kind of band, under the axis title.
    double rowTop = titleTop + metrics.height() + 4;
    for (int row = 0; row < kLegendRows; ++row) {
        const QString text = kLegend[row];
        out.swatches << QRectF(plot.left(), rowTop + 3, 24, small.height() - 6);
        out.labels << Label{textRect(small, text, {plot.left() + 30, rowTop}), text, true};
        rowTop += small.height() + 2;
    }

    // The point's label, at the clear place nearest the point within the plot.
    const QStringList lines = pointLines();
    double width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const QSizeF size(width + 6, lines.size() * metrics.lineSpacing() + 6);
    const QPointF point = pointPixel();
    const QRectF disc(point - QPointF(10, 10), QSizeF(20, 20));
    const QRectF room = plot.adjusted(3, 3, -3 - size.width(), -3 - size.height());
    QRectF best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (double y = room.top(); y <= room.bottom(); y += 3)
        for (double x = room.left(); x <= room.right(); x += 3) {
            const QRectF candidate(QPointF(x, y), size);
            const double away = distance(point, candidate);
            if (away >= bestDistance || candidate.intersects(disc))
                continue;
            const QRectF clearance = candidate.adjusted(-2, -2, 2, 2);
            if (std::any_of(out.lines.begin(), out.lines.end(),
                            [&](const QLineF& line) { return meets(line, clearance); }))
                continue;
            best = candidate;
            bestDistance = away;
        }
    if (best.isNull()) {
        // In the legend's last rows: one, or two where one would be cut at the map's edge.
        QStringList rows{"The point: " + lines.join("; ")};
        if (plot.left() + small.horizontalAdvance(rows[0]) > this->width() - 2) {
            const qsizetype half = (lines.size() + 1) / 2;
            rows = {"The point: " + lines.mid(0, half).join("; "), lines.mid(half).join("; ")};
        }
        for (const QString& row : rows) {
            const QRectF rect = textRect(small, row, {plot.left(), rowTop});
            out.labels << Label{rect, row, true};
            if (best.isNull())
                best = rect;
            rowTop += small.height() + 2;
        }
    } else {
        out.labels << Label{best, lines.join('\n'), false, false, true};
    }
    out.pointLabel = best;
    return out;
}

QList<QRectF> AcidBaseMap::labelRects() const
{
    QList<QRectF> rects;
    for (const Label& label : layout().labels)
        rects << label.rect;
    return rects;
}

QList<std::pair<QString, QFont>> AcidBaseMap::labelTexts() const
{
    QList<std::pair<QString, QFont>> texts;
    for (const Label& label : layout().labels)
        texts.append({label.text, fontOf(label)});
    return texts;
}

QFont AcidBaseMap::fontOf(const Label& label) const
{
    return label.small ? smallFont(*this) : font();
}

QRectF AcidBaseMap::pointLabelRect() const
{
    return layout().pointLabel;
}

QList<QLineF> AcidBaseMap::lineGeometry() const
{
    return layout().lines;
}

void AcidBaseMap::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colours = palette();
    const QColor ink = colours.color(QPalette::Text);
    const QColor base = colours.color(QPalette::Base);
    painter.fillRect(rect(), base);
    const Layout drawn = layout();
    const QRectF& area = drawn.plot;
    const QList<QColor> edges = bandEdgeColours();

    // The bands and the normal region, under everything else.
    painter.save();
    painter.setClipRect(area);
    for (int i = 0; i < int(std::size(kCompensationBands)); ++i) {
        const BandStyle style = styleOf(kCompensationBands[i]);
        const QPolygonF shape = outline(*this, kCompensationBands[i]);
        painter.setPen(Qt::NoPen);
        painter.setBrush(style.fill);
        painter.drawPolygon(shape);
        painter.setBrush(QBrush(edges[i], style.hatch));
        painter.setPen(QPen(edges[i], 1.2));
        painter.drawPolygon(shape);
    }
    painter.restore();

    // The frame, the normal region and the pH lines.
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < int(drawn.lines.size()); ++i) {
        painter.setPen(drawn.pens[i]);
        painter.drawLine(drawn.lines[i]);
    }
    painter.setPen(QPen(ink, 1));
    for (double paco2 = kPaCO2From; paco2 <= kPaCO2To; paco2 += 10) {
        const QPointF at = toPixel(paco2, kHCO3From);
        painter.drawLine(at, at + QPointF(0, 4));
    }
    for (double hco3 = kHCO3From; hco3 <= kHCO3To; hco3 += 10) {
        const QPointF at = toPixel(kPaCO2From, hco3);
        painter.drawLine(at, at - QPointF(4, 0));
    }

    // The legend's swatches, drawn as their bands are.
    for (int row = 0; row < int(drawn.swatches.size()); ++row) {
        const QRectF swatch = drawn.swatches[row];
        if (row == 0) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(ink, 1.8));
            painter.drawRect(swatch);
            continue;
        }
        for (int i = 0; i < int(std::size(kCompensationBands)); ++i) {
            const BandStyle style = styleOf(kCompensationBands[i]);
            if (style.legendRow != row)
                continue;
            painter.setPen(Qt::NoPen);
            painter.setBrush(style.fill);
            painter.drawRect(swatch);
            painter.setBrush(QBrush(edges[i], style.hatch));
            painter.setPen(QPen(edges[i], 1.2));
            painter.drawRect(swatch);
            break;
        }
    }

    // The gas, one clear point; off the map, at the edge with an arrow.
    const QPointF point = pointPixel();
    const bool off =
        paco2_ < kPaCO2From || paco2_ > kPaCO2To || hco3_ < kHCO3From || hco3_ > kHCO3To;
    if (off) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(pointColour());
        painter.drawPolygon(arrowShape());
    }
    painter.setPen(QPen(base, 2));
    painter.setBrush(pointColour());
    painter.drawEllipse(point, 6, 6);

    // The texts last, the point's on a ground of the base so that the bands do not show
    // through it.
    for (const Label& label : drawn.labels) {
        painter.setFont(fontOf(label));
        painter.setPen(ink);
        if (label.rotated) {
            painter.save();
            painter.translate(label.rect.center());
            painter.rotate(-90);
            const QRectF upright(-label.rect.height() / 2, -label.rect.width() / 2,
                                 label.rect.height(), label.rect.width());
            painter.drawText(upright, Qt::AlignCenter, label.text);
            painter.restore();
        } else if (label.ground) {
            painter.fillRect(label.rect, base);
            painter.drawText(label.rect.adjusted(3, 2, -3, -2), Qt::AlignLeft | Qt::AlignTop,
                             label.text);
        } else {
            painter.drawText(label.rect, Qt::AlignLeft | Qt::AlignVCenter, label.text);
        }
    }
}

} // namespace tamrel
