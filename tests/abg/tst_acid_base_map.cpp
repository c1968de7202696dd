// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The acid-base map: the gas drawn where its axes put it, said in words where it lies, its
// labels clear of each other and of the lines, on light and dark themes; the same verdict
// as the working; and shown by the Working window for the interpretation alone. What only
// the picture shows is measured from it: the point's label drawn beside its point, the
// arrow's size, the axis title's place, the lines' width at a scale of 2. And the whole
// picture, its texts masked, against a reference image.
#include "abg/acid_base_map.h"
#include "abg/compensation.h"
#include "support/driver.h"
#include "support/reference_image.h"
#include "ui/form_design.h"
#include "ui/working_form.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <cmath>
#include <optional>

using namespace tamrel;
using namespace tamrel::testing;

namespace {

// The centre of the pixels painted in the point's colour.
QPointF paintedPoint(AcidBaseMap& map)
{
    const QImage image = map.grab().toImage();
    double x = 0;
    double y = 0;
    int count = 0;
    for (int row = 0; row < image.height(); ++row)
        for (int column = 0; column < image.width(); ++column)
            if (QColor(image.pixel(column, row)) == map.pointColour()) {
                x += column + 0.5;
                y += row + 0.5;
                ++count;
            }
    return count ? QPointF(x / count, y / count) : QPointF(-1, -1);
}

} // namespace

class AcidBaseMapTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        endProgram();
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    void pointLiesWhereItsAxesPutIt_data();
    void pointLiesWhereItsAxesPutIt();
    void placeInWords_data();
    void placeInWords();
    void sameVerdictAsTheWorking_data();
    void sameVerdictAsTheWorking();
    void labelsClearOfLinesAndEachOther_data();
    void labelsClearOfLinesAndEachOther();
    void inkOnEachPHLine_data();
    void inkOnEachPHLine();
    void ticksAtEachNumber();
    void numbersAtEveryTick();
    void legendSwatches();
    void metabolicAcidosisBandFromTheBottom();
    void pointLabelLines_data();
    void pointLabelLines();
    void arrowOnTheSideItPoints_data();
    void arrowOnTheSideItPoints();
    void pointLabelWordsAreDrawn_data();
    void pointLabelWordsAreDrawn();
    void pointLabelStaysBesideItsPoint();
    void atTheArrowOnlyWhereAnArrowIsDrawn_data();
    void atTheArrowOnlyWhereAnArrowIsDrawn();
    void arrowKeepsItsSize_data();
    void arrowKeepsItsSize();
    void axisTitleDrawnClearOfTheNumbers();
    void frameAndPHLinesGrowWithTheScreensScale();
    void readableOnLightAndDark_data();
    void readableOnLightAndDark();
    void shownWithTheInterpretationAlone();
    void drawnAsItsReference_data();
    void drawnAsItsReference();
};

void AcidBaseMapTest::pointLiesWhereItsAxesPutIt_data()
{
    QTest::addColumn<double>("paco2");
    QTest::addColumn<double>("hco3");
    QTest::addColumn<double>("expectedPaCO2"); // where it is drawn, on the axes
    QTest::addColumn<double>("expectedHCO3");
    QTest::newRow("chronic respiratory acidosis") << 60.0 << 30.0 << 60.0 << 30.0;
    QTest::newRow("normal") << 40.0 << 24.0 << 40.0 << 24.0;
    QTest::newRow("metabolic acidosis") << 25.0 << 12.0 << 25.0 << 12.0;
    QTest::newRow("off the right edge") << 120.0 << 30.0 << 100.0 << 30.0;
    QTest::newRow("off the top edge") << 60.0 << 80.0 << 60.0 << 50.0;
}

void AcidBaseMapTest::pointLiesWhereItsAxesPutIt()
{
    QFETCH(double, paco2);
    QFETCH(double, hco3);
    QFETCH(double, expectedPaCO2);
    QFETCH(double, expectedHCO3);
    AcidBaseMap map(paco2, hco3);
    map.resize(520, 360);
    // The axes run from 10 to 100 mmHg across and from 0 to 50 mmol/L up the plot area.
    const QRectF area = map.plotArea();
    const QPointF expected(area.left() + (expectedPaCO2 - 10) / 90 * area.width(),
                           area.bottom() - expectedHCO3 / 50 * area.height());
    const QPointF painted = paintedPoint(map);
    QVERIFY2(std::hypot(painted.x() - expected.x(), painted.y() - expected.y()) < 2.5,
             qPrintable(QString("drawn at %1,%2, expected %3,%4")
                            .arg(painted.x())
                            .arg(painted.y())
                            .arg(expected.x())
                            .arg(expected.y())));
}

void AcidBaseMapTest::placeInWords_data()
{
    QTest::addColumn<double>("paco2");
    QTest::addColumn<double>("hco3");
    QTest::addColumn<double>("ph"); // NaN: none entered
    QTest::addColumn<QString>("words");
    const double none = std::nan("");
    QTest::newRow("inside a band") << 60.0 << 30.0 << none
                                   << "PaCO2 60, HCO3 30: inside the chronic respiratory "
                                      "acidosis band, on the pH 7.32 line";
    QTest::newRow("between the bands") << 80.0 << 33.0 << none
                                       << "PaCO2 80, HCO3 33: between the acute and the chronic "
                                          "respiratory acidosis bands, on the pH 7.24 line";
    QTest::newRow("between the alkalosis bands")
        << 20.0 << 17.0 << 7.55
        << "PaCO2 20, HCO3 17, pH 7.55 entered: between the acute and the chronic respiratory "
           "alkalosis bands, on the pH 7.55 line";
    QTest::newRow("on Winter's printed upper edge")
        << 28.3 << 12.2 << 7.26
        << "PaCO2 28.3, HCO3 12.2, pH 7.26 entered: inside the metabolic acidosis band, on the pH "
           "7.26 line";
    QTest::newRow("outside every band") << 40.0 << 40.0 << none
                                        << "PaCO2 40, HCO3 40: outside every band, on the pH "
                                           "7.62 line";
    QTest::newRow("the table's normal region")
        << 40.0 << 24.0 << 7.40
        << "PaCO2 40, HCO3 24, pH 7.40 entered: inside the table's normal region, on the pH 7.40 "
           "line";
    // Normal by the table at the entered pH, though its own pH line is another.
    QTest::newRow("normal, on another pH line")
        << 40.0 << 21.5 << 7.40
        << "PaCO2 40, HCO3 21.5, pH 7.40 entered: inside the table's normal region, on the pH "
           "7.35 line, not the 7.4 entered";
    QTest::newRow("Winter's band") << 26.0 << 12.0 << none
                                   << "PaCO2 26, HCO3 12: inside the metabolic acidosis band, on "
                                      "the pH 7.29 line";
    QTest::newRow("values that cannot be real")
        << 80.0 << 30.0 << 7.44
        << "PaCO2 80, HCO3 30, pH 7.44 entered: inside the acute respiratory acidosis band, on the "
           "pH 7.20 line, not the 7.44 entered";
    QTest::newRow("off the map") << 120.0 << 30.0 << none
                                 << "PaCO2 120, HCO3 30: off the map, beyond its right edge, "
                                    "drawn at the edge with an arrow; inside the acute "
                                    "respiratory acidosis band, on the pH 7.02 line";
    // Where the bands meet and end.
    QTest::newRow("PaCO2 40, HCO3 24")
        << 40.0 << 24.0 << none
        << "PaCO2 40, HCO3 24: inside the metabolic alkalosis band and the acute respiratory "
           "acidosis band and the chronic respiratory acidosis band and the acute respiratory "
           "alkalosis band and the chronic respiratory alkalosis band, on the pH 7.40 line";
    QTest::newRow("on the acute band's upper edge")
        << 60.0 << 28.0 << none
        << "PaCO2 60, HCO3 28: inside the acute respiratory acidosis band, on the pH 7.29 line";
    QTest::newRow("just above the acute band")
        << 60.0 << 28.1 << none
        << "PaCO2 60, HCO3 28.1: between the acute and the chronic respiratory acidosis bands, on "
           "the pH 7.29 line";
    QTest::newRow("on the chronic band's lower edge")
        << 60.0 << 29.0 << none
        << "PaCO2 60, HCO3 29: inside the chronic respiratory acidosis band, on the pH 7.31 line";
    QTest::newRow("on Winter's upper edge")
        << 28.0 << 12.0 << none
        << "PaCO2 28, HCO3 12: inside the metabolic acidosis band, on the pH 7.25 line";
    QTest::newRow("just above Winter's band")
        << 28.1 << 12.0 << none << "PaCO2 28.1, HCO3 12: outside every band, on the pH 7.25 line";
    // Above both alkalosis bands at PaCO2 30 (22 ± 2 acute, 19 ± 2 chronic), not between them.
    QTest::newRow("above both alkalosis bands")
        << 30.0 << 25.0 << none << "PaCO2 30, HCO3 25: outside every band, on the pH 7.54 line";
    QTest::newRow("HCO3 1") << 40.0 << 1.0 << none
                            << "PaCO2 40, HCO3 1: outside every band, on the pH 6.02 line";
    QTest::newRow("HCO3 0.5") << 40.0 << 0.5 << none
                              << "PaCO2 40, HCO3 0.5: outside every band, on the pH 5.72 line";
    QTest::newRow("HCO3 0") << 40.0 << 0.0 << none << "PaCO2 40, HCO3 0: outside every band";
    // On each edge of the map the point is on it, not beyond.
    QTest::newRow("PaCO2 100, on the right edge")
        << 100.0 << 30.0 << none
        << "PaCO2 100, HCO3 30: inside the acute respiratory acidosis band, on the pH 7.10 line";
    QTest::newRow("PaCO2 10, on the left edge")
        << 10.0 << 10.0 << none
        << "PaCO2 10, HCO3 10: inside the chronic respiratory alkalosis band, on the pH 7.62 line";
    QTest::newRow("HCO3 50, on the top edge")
        << 60.0 << 50.0 << none
        << "PaCO2 60, HCO3 50: inside the metabolic alkalosis band, on the pH 7.54 line";
}

void AcidBaseMapTest::placeInWords()
{
    QFETCH(double, paco2);
    QFETCH(double, hco3);
    QFETCH(double, ph);
    QFETCH(QString, words);
    AcidBaseMap map(paco2, hco3, ph);
    QCOMPARE(map.accessibleDescription(), words);
}

namespace {

// The verdict of the working on the compensation, in a word.
QString workingVerdict(const QString& steps)
{
    if (steps.contains("the table finds no acid-base disorder"))
        return "normal";
    if (steps.contains(": the respiratory compensation the rule expects"))
        return "within";
    if (steps.contains("within both: "))
        return "both";
    if (steps.contains(": near what the acute rule expects"))
        return "acute";
    if (steps.contains(": near what the chronic rule expects"))
        return "chronic";
    if (steps.contains("lies between the acute and the chronic ranges"))
        return "between";
    if (steps.contains(QRegularExpression("\n(PaCO2|HCO3) [0-9.]+ is (below|above) [0-9.]+: ")))
        return "outside";
    return "none";
}

// The map's verdict on the bands of one disorder, read from what it says.
QString mapVerdict(const QString& words, const QString& disorder)
{
    if (words.contains("inside the table's normal region"))
        return "normal";
    if (disorder.startsWith("metabolic"))
        return words.contains("the " + disorder + " band") ? "within" : "outside";
    const bool acute = words.contains(QRegularExpression("the acute " + disorder + " band\\b"));
    const bool chronic = words.contains(QRegularExpression("the chronic " + disorder + " band\\b"));
    if (acute && chronic)
        return "both";
    if (acute || chronic)
        return acute ? "acute" : "chronic";
    return words.contains("between the acute and the chronic " + disorder + " bands") ? "between"
                                                                                      : "outside";
}

} // namespace

void AcidBaseMapTest::sameVerdictAsTheWorking_data()
{
    QTest::addColumn<QString>("entries"); // PaCO2, HCO3, pH
    QTest::addColumn<QString>("disorder");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("normal") << "40,24,7.40"
                            << ""
                            << "normal";
    QTest::newRow("normal at HCO3 21.5") << "40,21.5,7.40"
                                         << ""
                                         << "normal";
    QTest::newRow("normal at HCO3 28.9") << "40,28.9,7.40"
                                         << ""
                                         << "normal";
    QTest::newRow("Winter's, within") << "26,12,7.26"
                                      << "metabolic acidosis"
                                      << "within";
    QTest::newRow("Winter's, on its edge") << "24,12,7.32"
                                           << "metabolic acidosis"
                                           << "within";
    QTest::newRow("Winter's, just off its edge") << "23.9,12,7.32"
                                                 << "metabolic acidosis"
                                                 << "outside";
    QTest::newRow("Winter's, above 28.9") << "29,12.6,7.26"
                                          << "metabolic acidosis"
                                          << "outside";
    QTest::newRow("metabolic alkalosis, within") << "44,34,7.50"
                                                 << "metabolic alkalosis"
                                                 << "within";
    QTest::newRow("metabolic alkalosis, below 40.2") << "40,36,7.58"
                                                     << "metabolic alkalosis"
                                                     << "outside";
    QTest::newRow("above the chronic 29.5") << "50,30,7.40"
                                            << "respiratory acidosis"
                                            << "outside";
    QTest::newRow("acute") << "60,25,7.24"
                           << "respiratory acidosis"
                           << "acute";
    QTest::newRow("acute, on its edge") << "60,28,7.29"
                                        << "respiratory acidosis"
                                        << "acute";
    QTest::newRow("between") << "80,33,7.24"
                             << "respiratory acidosis"
                             << "between";
    QTest::newRow("chronic") << "60,31,7.33"
                             << "respiratory acidosis"
                             << "chronic";
    QTest::newRow("both, acidosis") << "50,26,7.34"
                                    << "respiratory acidosis"
                                    << "both";
    QTest::newRow("both, alkalosis") << "34,21.5,7.42"
                                     << "respiratory alkalosis"
                                     << "both";
    QTest::newRow("chronic, not the acute 20.4") << "32,20,7.42"
                                                 << "respiratory alkalosis"
                                                 << "chronic";
    QTest::newRow("acute alkalosis") << "30,22,7.50"
                                     << "respiratory alkalosis"
                                     << "acute";
}

void AcidBaseMapTest::sameVerdictAsTheWorking()
{
    QFETCH(QString, entries);
    QFETCH(QString, disorder);
    QFETCH(QString, verdict);
    const QStringList values = entries.split(',');
    startProgram();
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    play(abg, QString("PaO2Interp=95;PCO2=%1;HCO3=%2;PH=%3;!InterpCalc")
                  .arg(values[0], values[1], values[2]));
    const QString steps = tamrel::testing::steps(abg, "ABGInterp");
    const AcidBaseMap map(values[0].toDouble(), values[1].toDouble(), values[2].toDouble());
    const QString words = map.accessibleDescription();
    QVERIFY2(workingVerdict(steps) == verdict, qPrintable(steps));
    QVERIFY2(mapVerdict(words, disorder) == verdict, qPrintable(words));
}

namespace {

bool lineMeets(const QLineF& line, const QRectF& rect)
{
    if (rect.contains(line.p1()) || rect.contains(line.p2()))
        return true;
    const QLineF edges[] = {{rect.topLeft(), rect.topRight()},
                            {rect.topRight(), rect.bottomRight()},
                            {rect.bottomRight(), rect.bottomLeft()},
                            {rect.bottomLeft(), rect.topLeft()}};
    return std::any_of(std::begin(edges), std::end(edges), [&](const QLineF& edge) {
        return line.intersects(edge, nullptr) == QLineF::BoundedIntersection;
    });
}

} // namespace

void AcidBaseMapTest::labelsClearOfLinesAndEachOther_data()
{
    QTest::addColumn<double>("paco2");
    QTest::addColumn<double>("hco3");
    QTest::addColumn<double>("ph");
    QTest::addColumn<bool>("smallest");
    QTest::addColumn<int>("pixels"); // the font's size: its points at a DPI
    QTest::addColumn<bool>("kPa");
    struct Gas {
        const char* name;
        double paco2, hco3, ph;
        bool smallest;
    };
    const Gas gases[] = {
        {"normal", 40, 24, 7.40, false},
        {"normal, smallest", 40, 24, 7.40, true},
        {"metabolic acidosis", 26, 12, 7.26, false},
        {"metabolic alkalosis", 44, 34, 7.50, false},
        {"acute respiratory acidosis", 60, 25, 7.24, false},
        {"chronic respiratory acidosis", 60, 31, 7.33, false},
        {"acute respiratory alkalosis", 30, 22, 7.50, false},
        {"chronic respiratory alkalosis", 30, 19, 7.47, false},
        {"cannot be real", 80, 30, 7.44, false},
        {"cannot be real, smallest", 80, 30, 7.44, true},
        {"off the right and top", 120, 50, 7.32, false},
        {"off the top, smallest", 120, 50, 7.32, true},
        {"off the right", 120, 30, 7.02, false},
        {"off the left", 5, 10, 7.92, false},
        {"off the top", 60, 80, 7.75, false},
        {"off the bottom", 40, -5, 7.00, false},
    };
    // The map at its own size and its smallest, at each text size a desktop gives: 9, 11
    // and 14 pt at 96, 120 and 144 dpi.
    for (const Gas& gas : gases)
        for (const int points : {9, 11, 14})
            for (const int dpi : {96, 120, 144}) {
                const int pixels = int(std::lround(points * dpi / 72.0));
                QTest::addRow("%s, %d pt at %d dpi", gas.name, points, dpi)
                    << gas.paco2 << gas.hco3 << gas.ph << gas.smallest << pixels << false;
                if (points == 14 && dpi == 144)
                    QTest::addRow("%s, %d pt at %d dpi, kPa", gas.name, points, dpi)
                        << gas.paco2 << gas.hco3 << gas.ph << gas.smallest << pixels << true;
            }
}

void AcidBaseMapTest::labelsClearOfLinesAndEachOther()
{
    QFETCH(double, paco2);
    QFETCH(double, hco3);
    QFETCH(double, ph);
    QFETCH(bool, smallest);
    QFETCH(int, pixels);
    QFETCH(bool, kPa);
    AcidBaseMap map(paco2, hco3, ph);
    map.setPressuresInKPa(kPa);
    QCOMPARE(map.accessibleDescription().contains(" kPa)"), kPa);
    QFont font = map.font();
    font.setPixelSize(pixels);
    map.setFont(font);
    map.resize(smallest ? map.minimumSize() : map.sizeHint());
    // It grows with the text: larger than at 9 pt and 96 dpi.
    AcidBaseMap designed(paco2, hco3, ph);
    font.setPixelSize(12);
    designed.setFont(font);
    const QSize designedSize = smallest ? designed.minimumSize() : designed.sizeHint();
    QVERIFY(pixels <= 12 ||
            (map.width() > designedSize.width() && map.height() > designedSize.height()));
    const QList<QRectF> labels = map.labelRects();
    const QList<QLineF> lines = map.lineGeometry();
    const QRectF arrow = map.arrowBounds();
    const QList<std::pair<QString, QFont>> texts = map.labelTexts();
    QCOMPARE(texts.size(), labels.size());
    for (int one = 0; one < labels.size(); ++one) {
        // Its words fit the room laid out for them, in the font they are drawn in (a rotated
        // title's room is upright).
        const double longest = std::max(labels[one].width(), labels[one].height());
        const QFontMetricsF metrics(texts[one].second);
        for (const QString& line : texts[one].first.split('\n'))
            QVERIFY2(metrics.horizontalAdvance(line) <= longest + 1,
                     qPrintable(QString("label %1 (%2) overruns its room").arg(one).arg(line)));
        for (int other = one + 1; other < labels.size(); ++other)
            QVERIFY2(!labels[one].intersects(labels[other]),
                     qPrintable(QString("labels %1 and %2 meet").arg(one).arg(other)));
        for (const QLineF& line : lines)
            QVERIFY2(!lineMeets(line, labels[one]),
                     qPrintable(QString("label %1 meets a line").arg(one)));
        QVERIFY2(arrow.isNull() || !arrow.intersects(labels[one]),
                 qPrintable(QString("label %1 meets the arrow").arg(one)));
        QVERIFY2(map.rect().contains(labels[one].toAlignedRect()),
                 qPrintable(QString("label %1 is cut at the map's edge").arg(one)));
    }
    QVERIFY(map.plotArea().contains(map.pointPixel()));
    // The point's label is beside the point, in the plot, and leaves the point in sight;
    // where the plot has no clear place for it (a small map, a gas off it), it is the
    // legend's last row.
    const QRectF label = map.pointLabelRect();
    QVERIFY(labels.contains(label));
    if (!map.plotArea().contains(label)) {
        QVERIFY(label.top() > map.plotArea().bottom());
        QVERIFY(smallest || paco2 < 10 || paco2 > 100 || hco3 < 0 || hco3 > 50);
        return;
    }
    const QPointF point = map.pointPixel();
    const double gap =
        std::hypot(std::max({label.left() - point.x(), 0.0, point.x() - label.right()}),
                   std::max({label.top() - point.y(), 0.0, point.y() - label.bottom()}));
    QVERIFY2(gap > 7, qPrintable(QString("the label covers the point, %1 px").arg(gap)));
    // On the map it sits beside its point; off it, it says "at the arrow" and may lie farther.
    const bool onMap = paco2 >= 10 && paco2 <= 100 && hco3 >= 0 && hco3 <= 50;
    QVERIFY2(!onMap || gap < map.plotArea().width() / 4,
             qPrintable(QString("the label %1 px from the point").arg(gap)));
}

// Whether a grey of the ink is painted within two pixels of a place: a thin black line on
// the white of a light theme, smoothed, is grey.
bool inkNear(const QImage& image, QPointF at)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QColor colour(image.pixel(int(at.x()) + dx, int(at.y()) + dy));
            const int high = std::max({colour.red(), colour.green(), colour.blue()});
            const int low = std::min({colour.red(), colour.green(), colour.blue()});
            if (high < 200 && high - low < 24)
                return true;
        }
    return false;
}

// Clear of the bands and of the normal region's box, where only a pH line can put ink.
bool clearOfBands(double paco2, double hco3)
{
    for (const CompensationBand band : kCompensationBands)
        for (const double near : {-1.0, 0.0, 1.0})
            if (InBand(band, paco2 + near, hco3) || InBand(band, paco2, hco3 + near))
                return false;
    return !(paco2 > 32 && paco2 < 48 && hco3 > 18 && hco3 < 32);
}

void AcidBaseMapTest::inkOnEachPHLine_data()
{
    QTest::addColumn<double>("ph");
    QTest::newRow("7.2") << 7.2;
    QTest::newRow("7.3") << 7.3;
    QTest::newRow("7.4") << 7.4;
    QTest::newRow("7.5") << 7.5;
    QTest::newRow("7.6") << 7.6;
}

// Each line drawn where Henderson-Hasselbalch puts its pH, HCO3 = 0.03 × PaCO2 ×
// 10^(pH − 6.1), and none half-way to the next.
void AcidBaseMapTest::inkOnEachPHLine()
{
    QFETCH(double, ph);
    QApplication::setPalette(QApplication::style()->standardPalette());
    AcidBaseMap map(200, 80); // the point and its label in the top right corner
    map.resize(map.sizeHint());
    const QImage image = map.grab().toImage();
    const QRectF label = map.pointLabelRect().adjusted(-4, -4, 4, 4);
    const auto clear = [&](double paco2, double hco3) {
        return hco3 < 48 && clearOfBands(paco2, hco3) && !label.contains(map.toPixel(paco2, hco3));
    };
    bool inked = false;
    bool blank = false;
    for (double paco2 = 12; paco2 <= 98; paco2 += 1) {
        const double on = 0.03 * paco2 * std::pow(10.0, ph - 6.1);
        if (clear(paco2, on)) {
            QVERIFY2(inkNear(image, map.toPixel(paco2, on)), qPrintable(QString::number(paco2)));
            inked = true;
        }
        for (const double half : {-0.05, 0.05}) {
            const double between = 0.03 * paco2 * std::pow(10.0, ph + half - 6.1);
            // Far enough from both lines for two pixels either side to miss them.
            const double apart = map.toPixel(paco2, between).y() - map.toPixel(paco2, on).y();
            if (clear(paco2, between) && std::fabs(apart) >= 6) {
                QVERIFY2(!inkNear(image, map.toPixel(paco2, between)),
                         qPrintable(QString::number(paco2)));
                blank = true;
            }
        }
    }
    QVERIFY(inked && blank);
}

// A tick under each PaCO2 number and beside each HCO3 number, the last ones too, and none
// between them.
// Each axis numbers every tick, its first and its last: PaCO2 10 to 100, HCO3 0 to 50.
void AcidBaseMapTest::numbersAtEveryTick()
{
    AcidBaseMap map(60, 30);
    map.resize(map.sizeHint());
    QStringList texts;
    for (const auto& [text, font] : map.labelTexts())
        texts << text;
    for (int number = 0; number <= 100; number += 10) {
        const int axes = (number >= 10 ? 1 : 0) + (number <= 50 ? 1 : 0);
        QVERIFY2(texts.count(QString::number(number)) == axes,
                 qPrintable(QString("%1: %2").arg(number).arg(texts.join(" | "))));
    }
}

void AcidBaseMapTest::ticksAtEachNumber()
{
    QApplication::setPalette(QApplication::style()->standardPalette());
    AcidBaseMap map(60, 30);
    map.resize(map.sizeHint());
    const QImage image = map.grab().toImage();
    const auto dark = [&](QPointF at) {
        for (const int dx : {-1, 0, 1})
            for (const int dy : {-1, 0, 1})
                if (qGray(image.pixel(int(at.x()) + dx, int(at.y()) + dy)) < 160)
                    return true;
        return false;
    };
    for (double paco2 = 10; paco2 <= 100; paco2 += 10) {
        const QPointF under = map.toPixel(paco2, 0) + QPointF(0, 3);
        QVERIFY2(dark(under), qPrintable(QString::number(paco2)));
        if (paco2 < 100)
            QVERIFY2(!dark(map.toPixel(paco2 + 5, 0) + QPointF(0, 3)),
                     qPrintable(QString::number(paco2)));
    }
    // The plot's frame, each edge of it.
    const QRectF plot = map.plotArea();
    for (const double at : {0.25, 0.5, 0.75}) {
        QVERIFY(dark({plot.left() + at * plot.width(), plot.top()}));
        QVERIFY(dark({plot.left() + at * plot.width(), plot.bottom()}));
        QVERIFY(dark({plot.left(), plot.top() + at * plot.height()}));
        QVERIFY(dark({plot.right(), plot.top() + at * plot.height()}));
    }
    for (double hco3 = 0; hco3 <= 50; hco3 += 10) {
        const QPointF beside = map.toPixel(10, hco3) - QPointF(3, 0);
        QVERIFY2(dark(beside), qPrintable(QString::number(hco3)));
        if (hco3 < 50)
            QVERIFY2(!dark(map.toPixel(10, hco3 + 5) - QPointF(3, 0)),
                     qPrintable(QString::number(hco3)));
    }
}

// Beside each legend text its swatch, drawn as what it names is: the normal region's box
// empty, the metabolic bands' orange, the respiratory bands' blue.
// The metabolic acidosis band runs down to the map's HCO3 of 0: at HCO3 5, where Winter's
// formula expects a PaCO2 of 15.5, it is tinted as it is at HCO3 10 (PaCO2 23), where no
// other band lies, and unlike the bare map beside it.
void AcidBaseMapTest::metabolicAcidosisBandFromTheBottom()
{
    QApplication::setPalette(QApplication::style()->standardPalette());
    AcidBaseMap map(90, 45);
    map.resize(map.sizeHint());
    const QImage image = map.grab().toImage();
    const auto colourAt = [&](double paco2, double hco3) {
        return QColor(image.pixel(map.toPixel(paco2, hco3).toPoint()));
    };
    const auto apart = [](QColor one, QColor other) {
        return std::abs(one.red() - other.red()) + std::abs(one.green() - other.green()) +
               std::abs(one.blue() - other.blue());
    };
    const QColor low = colourAt(15.5, 5);
    QVERIFY2(apart(low, colourAt(23, 10)) <= 6,
             qPrintable(low.name() + " " + colourAt(23, 10).name()));
    QVERIFY2(apart(low, colourAt(60, 5)) > 30, qPrintable(low.name()));
}

void AcidBaseMapTest::legendSwatches()
{
    QApplication::setPalette(QApplication::style()->standardPalette());
    AcidBaseMap map(60, 30);
    map.resize(map.sizeHint());
    const QImage image = map.grab().toImage();
    const QRectF plot = map.plotArea();
    QList<QRectF> rows;
    for (const QRectF& label : map.labelRects())
        if (qFuzzyCompare(label.left(), plot.left() + 30))
            rows << label;
    QCOMPARE(rows.size(), 4);
    const QColor base = map.palette().color(QPalette::Base);
    for (int row = 0; row < rows.size(); ++row) {
        const double middle = rows[row].center().y();
        const QColor inside(image.pixel(int(plot.left() + 12), int(middle)));
        if (row == 0) {
            QCOMPARE(inside, base);
            QVERIFY(qGray(image.pixel(int(plot.left()), int(middle))) < 160);
        } else if (row == 1) {
            QVERIFY2(inside.red() > inside.blue() + 40, qPrintable(inside.name()));
        } else {
            QVERIFY2(inside.blue() > inside.red() + 40, qPrintable(inside.name()));
        }
    }
}

void AcidBaseMapTest::pointLabelLines_data()
{
    QTest::addColumn<double>("paco2");
    QTest::addColumn<double>("hco3");
    QTest::addColumn<double>("ph");
    QTest::addColumn<int>("lines");
    const double none = std::nan("");
    // The values; the pH entered; the pH line, where not the one entered; off the map.
    QTest::newRow("no pH entered") << 40.0 << 24.0 << none << 1;
    QTest::newRow("on the line of the pH entered") << 40.0 << 24.0 << 7.40 << 2;
    QTest::newRow("on another pH line") << 80.0 << 30.0 << 7.44 << 3;
    QTest::newRow("off the map") << 120.0 << 30.0 << none << 2;
    QTest::newRow("off the map, on another pH line") << 120.0 << 30.0 << 7.30 << 4;
}

// The point's label has a line for each thing it says, and no more.
void AcidBaseMapTest::pointLabelLines()
{
    QFETCH(double, paco2);
    QFETCH(double, hco3);
    QFETCH(double, ph);
    QFETCH(int, lines);
    AcidBaseMap map(paco2, hco3, ph);
    map.resize(map.sizeHint());
    QCOMPARE(map.pointLabelRect().height(), lines * QFontMetricsF(map.font()).lineSpacing() + 6);
}

void AcidBaseMapTest::arrowOnTheSideItPoints_data()
{
    QTest::addColumn<double>("paco2");
    QTest::addColumn<double>("hco3");
    QTest::addColumn<QPoint>("outward");
    QTest::newRow("right") << 120.0 << 30.0 << QPoint(1, 0);
    QTest::newRow("left") << 5.0 << 10.0 << QPoint(-1, 0);
    QTest::newRow("top") << 60.0 << 80.0 << QPoint(0, -1);
    QTest::newRow("bottom") << 40.0 << -5.0 << QPoint(0, 1);
    QTest::newRow("on the map") << 60.0 << 30.0 << QPoint(0, 0);
}

void AcidBaseMapTest::arrowOnTheSideItPoints()
{
    QFETCH(double, paco2);
    QFETCH(double, hco3);
    QFETCH(QPoint, outward);
    AcidBaseMap map(paco2, hco3);
    map.resize(map.sizeHint());
    const QImage image = map.grab().toImage();
    const QPointF point = map.pointPixel();
    // The point's colour beyond its disc, by side.
    QPoint beyond;
    for (int row = 0; row < image.height(); ++row)
        for (int column = 0; column < image.width(); ++column) {
            if (QColor(image.pixel(column, row)) != map.pointColour())
                continue;
            const QPointF from = QPointF(column + 0.5, row + 0.5) - point;
            if (std::hypot(from.x(), from.y()) <= 8)
                continue;
            QVERIFY2(std::hypot(from.x(), from.y()) <= 15, "the point's colour far from it");
            beyond = QPoint(from.x() > 4    ? 1
                            : from.x() < -4 ? -1
                                            : 0,
                            from.y() > 4    ? 1
                            : from.y() < -4 ? -1
                                            : 0);
            QCOMPARE(beyond, outward);
        }
    QCOMPARE(beyond, outward);
}

namespace {

// How much of the ink a pixel holds over the base, from 0 to 1: smoothed edges hold part.
double inkIn(const QImage& image, int x, int y, const QColor& base, const QColor& ink)
{
    const double from = qGray(base.rgb());
    const double to = qGray(ink.rgb());
    return std::clamp((from - qGray(image.pixel(x, y))) / (from - to), 0.0, 1.0);
}

// How much of the point's colour a pixel holds over the base, from 0 to 1; none where it is
// not a blend of the two, such as the ink of a line or a text.
double pointIn(const QImage& image, int x, int y, const QColor& base, const QColor& point)
{
    const QColor seen(image.pixel(x, y));
    const double part =
        std::clamp(double(seen.green() - base.green()) / (point.green() - base.green()), 0.0, 1.0);
    const auto off = [&](int from, int to, int got) {
        return std::abs(from + part * (to - from) - got);
    };
    const bool blend = off(base.red(), point.red(), seen.red()) < 40 &&
                       off(base.blue(), point.blue(), seen.blue()) < 40;
    return blend ? part : 0;
}

double gapBetween(const QPointF& point, const QRectF& rect)
{
    return std::hypot(std::max({rect.left() - point.x(), 0.0, point.x() - rect.right()}),
                      std::max({rect.top() - point.y(), 0.0, point.y() - rect.bottom()}));
}

} // namespace

void AcidBaseMapTest::pointLabelWordsAreDrawn_data()
{
    QTest::addColumn<double>("paco2");
    QTest::addColumn<double>("hco3");
    QTest::addColumn<double>("ph");
    const double none = std::nan("");
    QTest::newRow("one line") << 60.0 << 30.0 << none;
    QTest::newRow("on another pH line") << 80.0 << 30.0 << 7.44;
    QTest::newRow("off the map") << 120.0 << 30.0 << 7.30;
}

// The point's label is as wide as its longest line, and each of its lines is drawn in it,
// from its left to near its right.
void AcidBaseMapTest::pointLabelWordsAreDrawn()
{
    QFETCH(double, paco2);
    QFETCH(double, hco3);
    QFETCH(double, ph);
    QApplication::setPalette(QApplication::style()->standardPalette());
    AcidBaseMap map(paco2, hco3, ph);
    map.resize(map.sizeHint());
    const QFontMetricsF metrics(map.font());
    const QStringList lines = map.pointLines();
    const QRectF label = map.pointLabelRect();
    QVERIFY(map.plotArea().contains(label));
    double widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    QVERIFY2(
        label.width() >= widest,
        qPrintable(QString("a label %1 px wide for a line of %2").arg(label.width()).arg(widest)));
    const QImage image = map.grab().toImage();
    const QColor base = map.palette().color(QPalette::Base);
    const QColor ink = map.palette().color(QPalette::Text);
    const QRect inside = label.toAlignedRect();
    for (int line = 0; line < lines.size(); ++line) {
        const int top = int(label.top()) + 3 + int(line * metrics.lineSpacing());
        int first = image.width();
        int last = -1;
        for (int y = top; y < top + int(metrics.height()) - 1; ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (inkIn(image, x, y, base, ink) > 0.5) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        const double drawn = last - first + 1;
        const double wide = metrics.horizontalAdvance(lines[line]);
        QVERIFY2(drawn >= wide - 12 && first <= label.left() + 6,
                 qPrintable(QString("\"%1\": %2 px of ink from %3, in a label from %4")
                                .arg(lines[line])
                                .arg(drawn)
                                .arg(first)
                                .arg(label.left())));
    }
}

namespace {

// Whether a clear place for a label of that size lies nearer the point than `within`:
// inside the plot, clear of every line by 2 px, and leaving the 10 px around the point in
// sight; each margin 3 px wider, so that the label's own search, 3 px a step, has a place
// within 3 px across and 3 px down of any found here.
std::optional<double> clearPlaceWithin(const AcidBaseMap& map, const QSizeF& size, double within)
{
    const QRectF plot = map.plotArea();
    const QPointF point = map.pointPixel();
    const QRectF disc(point - QPointF(13, 13), QSizeF(26, 26));
    const QList<QLineF> lines = map.lineGeometry();
    QList<std::pair<double, QRectF>> places;
    for (double y = plot.top() + 3; y + size.height() <= plot.bottom() - 3; y += 2)
        for (double x = plot.left() + 3; x + size.width() <= plot.right() - 3; x += 2) {
            const QRectF place(QPointF(x, y), size);
            if (const double gap = gapBetween(point, place); gap < within)
                places.append({gap, place});
        }
    std::sort(places.begin(), places.end(),
              [](const auto& one, const auto& other) { return one.first < other.first; });
    for (const auto& [gap, place] : places) {
        const QRectF clearance = place.adjusted(-5, -5, 5, 5);
        if (!place.intersects(disc) &&
            std::none_of(lines.begin(), lines.end(),
                         [&](const QLineF& line) { return lineMeets(line, clearance); }))
            return gap;
    }
    return std::nullopt;
}

} // namespace

// Over a grid of gases across the whole map, every 5 mmHg and 5 mmol/L with pH 7.40 entered,
// the point's label takes the clear place nearest its point: never farther from it than a clear
// place found here, by more than the 3 px steps of its own search.
void AcidBaseMapTest::pointLabelStaysBesideItsPoint()
{
    QStringList far;
    for (double paco2 = 10; paco2 <= 100; paco2 += 5)
        for (double hco3 = 0; hco3 <= 50; hco3 += 5) {
            AcidBaseMap map(paco2, hco3, 7.40);
            map.resize(map.sizeHint());
            const QRectF label = map.pointLabelRect();
            if (!map.plotArea().contains(label))
                continue; // the legend's row, where the plot has no clear place
            // A place clear of the wider margins is 13 px or more from the point.
            const double gap = gapBetween(map.pointPixel(), label);
            if (gap <= 13 + 4.5)
                continue;
            if (const auto nearer = clearPlaceWithin(map, label.size(), gap - 4.5))
                far << QString("PaCO2 %1, HCO3 %2: %3 px from its point, a clear place at %4")
                           .arg(paco2)
                           .arg(hco3)
                           .arg(gap)
                           .arg(*nearer);
        }
    QVERIFY2(far.isEmpty(), qPrintable(far.join('\n')));
}

void AcidBaseMapTest::atTheArrowOnlyWhereAnArrowIsDrawn_data()
{
    QTest::addColumn<double>("paco2");
    QTest::addColumn<double>("hco3");
    QTest::addColumn<bool>("off");
    // On each edge of the map, and just beyond it.
    QTest::newRow("HCO3 0, on the bottom edge") << 40.0 << 0.0 << false;
    QTest::newRow("HCO3 -0.1, beyond it") << 40.0 << -0.1 << true;
    QTest::newRow("HCO3 50, on the top edge") << 40.0 << 50.0 << false;
    QTest::newRow("HCO3 50.1, beyond it") << 40.0 << 50.1 << true;
    QTest::newRow("PaCO2 10, on the left edge") << 10.0 << 24.0 << false;
    QTest::newRow("PaCO2 9.9, beyond it") << 9.9 << 24.0 << true;
    QTest::newRow("PaCO2 100, on the right edge") << 100.0 << 24.0 << false;
    QTest::newRow("PaCO2 100.1, beyond it") << 100.1 << 24.0 << true;
}

// A label that says "off the map, at the arrow" has an arrow drawn at its point, and a
// point on the map's edge has neither.
void AcidBaseMapTest::atTheArrowOnlyWhereAnArrowIsDrawn()
{
    QFETCH(double, paco2);
    QFETCH(double, hco3);
    QFETCH(bool, off);
    AcidBaseMap map(paco2, hco3, 7.40);
    map.resize(map.sizeHint());
    QCOMPARE(map.pointLines().contains("off the map, at the arrow"), off);
    QCOMPARE(map.accessibleDescription().contains("drawn at the edge with an arrow"), off);
    // The point's colour beyond its disc is the arrow.
    const QImage image = map.grab().toImage();
    const QPointF point = map.pointPixel();
    int arrow = 0;
    for (int row = 0; row < image.height(); ++row)
        for (int column = 0; column < image.width(); ++column)
            arrow += QColor(image.pixel(column, row)) == map.pointColour() &&
                     std::hypot(column + 0.5 - point.x(), row + 0.5 - point.y()) > 8;
    QCOMPARE(arrow > 0, off);
}

void AcidBaseMapTest::arrowKeepsItsSize_data()
{
    QTest::addColumn<double>("paco2");
    QTest::addColumn<double>("hco3");
    QTest::addColumn<QPoint>("outward");
    QTest::newRow("right") << 120.0 << 30.0 << QPoint(1, 0);
    QTest::newRow("left") << 5.0 << 10.0 << QPoint(-1, 0);
    QTest::newRow("top") << 60.0 << 80.0 << QPoint(0, -1);
    QTest::newRow("bottom") << 40.0 << -5.0 << QPoint(0, 1);
}

// The arrow at the edge is an arrowhead 14 px long from the point's centre and 12 px
// across at it, measured from what is painted beyond the point's disc.
void AcidBaseMapTest::arrowKeepsItsSize()
{
    QFETCH(double, paco2);
    QFETCH(double, hco3);
    QFETCH(QPoint, outward);
    QApplication::setPalette(QApplication::style()->standardPalette());
    AcidBaseMap map(paco2, hco3);
    map.resize(map.sizeHint());
    const QImage image = map.grab().toImage();
    const QColor base = map.palette().color(QPalette::Base);
    const QPointF point = map.pointPixel();
    // Across the arrow, one slice a pixel out: how wide it is painted there, against how far
    // the slice's middle lies from the point's centre. Slices from 9 px out, clear of the
    // disc and its rim, to the tip.
    QList<QPointF> slices; // (distance out, width painted)
    const bool acrossX = outward.x() != 0;
    const double start = acrossX ? point.x() : point.y();
    for (int step = 9; step <= 17; ++step) {
        const int at = int(std::floor(start + outward.x() * step + outward.y() * step));
        double width = 0;
        for (int side = -12; side <= 12; ++side) {
            const int x = acrossX ? at : int(std::floor(point.x())) + side;
            const int y = acrossX ? int(std::floor(point.y())) + side : at;
            width += pointIn(image, x, y, base, map.pointColour());
        }
        const double out = std::fabs(at + 0.5 - start);
        if (width > 0.05)
            slices << QPointF(out, width);
    }
    // The width falls in a straight line to the tip: where the line meets zero is the length,
    // where it meets the point's centre the width across. Fitted on the slices short of the
    // tip's last pixel.
    QVERIFY(slices.size() >= 4);
    slices.removeLast();
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const QPointF& slice : slices) {
        sx += slice.x();
        sy += slice.y();
        sxx += slice.x() * slice.x();
        sxy += slice.x() * slice.y();
    }
    const double n = slices.size();
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const double across = (sy - slope * sx) / n;
    const double length = -across / slope;
    QVERIFY2(std::fabs(length - 14) < 0.4 && std::fabs(across - 12) < 0.4,
             qPrintable(QString("an arrow %1 px long, %2 px across").arg(length).arg(across)));
}

// The HCO3 axis title, read upwards, is drawn in its own place left of the numbers: every
// ink left of the ticks lies in a text's place, and the title's words fill its own.
void AcidBaseMapTest::axisTitleDrawnClearOfTheNumbers()
{
    QApplication::setPalette(QApplication::style()->standardPalette());
    AcidBaseMap map(60, 30);
    map.resize(map.sizeHint());
    const QImage image = map.grab().toImage();
    const QColor base = map.palette().color(QPalette::Base);
    const QColor ink = map.palette().color(QPalette::Text);
    const QRectF plot = map.plotArea();
    const QList<QRectF> labels = map.labelRects();
    QRectF title;
    for (const QRectF& label : labels)
        if (label.right() < plot.left() && label.height() > 3 * label.width())
            title = label;
    QVERIFY(!title.isNull());
    const auto inALabel = [&](int x, int y) {
        return std::any_of(labels.begin(), labels.end(), [&](const QRectF& label) {
            return label.adjusted(-1, -1, 1, 1).contains(x + 0.5, y + 0.5);
        });
    };
    int titleInk = 0;
    int lowest = image.height();
    int highest = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < int(plot.left()) - 5; ++x) {
            if (inkIn(image, x, y, base, ink) < 0.5)
                continue;
            QVERIFY2(inALabel(x, y),
                     qPrintable(QString("ink at %1,%2 outside every text's place").arg(x).arg(y)));
            if (title.adjusted(-1, -1, 1, 1).contains(x + 0.5, y + 0.5)) {
                ++titleInk;
                lowest = std::min(lowest, y);
                highest = std::max(highest, y);
            }
        }
    QVERIFY2(titleInk > 40 && highest - lowest >= title.height() * 0.8,
             qPrintable(QString("%1 pixels of the title, from %2 to %3, in %4 to %5")
                            .arg(titleInk)
                            .arg(lowest)
                            .arg(highest)
                            .arg(title.top())
                            .arg(title.bottom())));
}

namespace {

// The map drawn at a device pixel ratio, as on a screen of that scale.
QImage paintedAt(AcidBaseMap& map, double ratio)
{
    QImage image(map.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    map.render(&image);
    return image;
}

} // namespace

// At a scale of 2 the frame and the dashed pH lines are twice as wide in the screen's
// pixels, as the rest of the drawing is: measured by the ink across each, clear of the
// bands, the ticks and the labels.
void AcidBaseMapTest::frameAndPHLinesGrowWithTheScreensScale()
{
    QApplication::setPalette(QApplication::style()->standardPalette());
    AcidBaseMap map(200, 80); // the point and its label in the top right corner
    map.resize(map.sizeHint());
    const QColor base = map.palette().color(QPalette::Base);
    const QColor ink = map.palette().color(QPalette::Text);
    const QRectF plot = map.plotArea();
    const QRectF label = map.pointLabelRect().adjusted(-4, -4, 4, 4);
    // The ink within a logical rectangle, in logical pixels' worth.
    const auto inkWithin = [&](const QImage& image, const QRectF& area) {
        const double ratio = image.devicePixelRatio();
        const QRect device = QRectF(area.topLeft() * ratio, area.size() * ratio).toAlignedRect();
        double sum = 0;
        for (int y = device.top(); y <= device.bottom(); ++y)
            for (int x = device.left(); x <= device.right(); ++x)
                sum += inkIn(image, x, y, base, ink);
        return sum / (ratio * ratio);
    };
    // The frame's left edge between HCO3 32 and 38, where no band, tick or line meets it.
    const QRectF frame(QPointF(plot.left() - 3, map.toPixel(10, 38).y()),
                       QPointF(plot.left() + 3, map.toPixel(10, 32).y()));
    // Short stretches of each pH line clear of the bands and the normal region.
    QList<QRectF> stretches;
    for (const double ph : {7.2, 7.3, 7.4, 7.5, 7.6})
        for (double paco2 = 12; paco2 <= 98; paco2 += 1) {
            const double on = 0.03 * paco2 * std::pow(10.0, ph - 6.1);
            const QPointF at = map.toPixel(paco2, on);
            const QRectF around(at - QPointF(3, 3), QSizeF(6, 6));
            if (on < 48 && clearOfBands(paco2, on) && !label.intersects(around))
                stretches << around;
        }
    QVERIFY(stretches.size() > 20);
    const QImage single = paintedAt(map, 1);
    const QImage twice = paintedAt(map, 2);
    const double frameRatio = inkWithin(twice, frame) / inkWithin(single, frame);
    double phSingle = 0, phTwice = 0;
    for (const QRectF& stretch : stretches) {
        phSingle += inkWithin(single, stretch);
        phTwice += inkWithin(twice, stretch);
    }
    // In logical pixels' worth the ink is about the same at either scale (the toolkit draws a
    // one-pixel dash at a scale of 1 a little lighter); a line kept one device pixel wide
    // would hold half of it.
    QVERIFY2(frameRatio > 0.8 && frameRatio < 1.25, qPrintable(QString::number(frameRatio)));
    QVERIFY2(phTwice / phSingle > 0.8 && phTwice / phSingle < 1.6,
             qPrintable(QString::number(phTwice / phSingle)));
}

void AcidBaseMapTest::readableOnLightAndDark_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << QApplication::style()->standardPalette();
    QTest::newRow("dark") << darkPalette();
}

void AcidBaseMapTest::readableOnLightAndDark()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    AcidBaseMap map(60, 30);
    map.resize(520, 360);
    const QImage image = map.grab().toImage();
    // Drawn on the theme's own base, with its text colour for axes and labels, and a point
    // that stands out from the base as a graphic must.
    QCOMPARE(QColor(image.pixel(2, 2)), palette.color(QPalette::Base));
    int inked = 0;
    for (int row = 0; row < image.height(); ++row)
        for (int column = 0; column < image.width(); ++column)
            inked += QColor(image.pixel(column, row)) == palette.color(QPalette::Text);
    QVERIFY(inked > 200);
    QVERIFY(contrastRatio(map.pointColour(), palette.color(QPalette::Base)) >=
            kLeastGraphicContrast);
    // Each band is outlined in a colour a graphic needs against the base.
    for (const QColor& edge : map.bandEdgeColours())
        QVERIFY(contrastRatio(edge, palette.color(QPalette::Base)) >= kLeastGraphicContrast);
    // Where the point's label lies over a band, the text stands on the base: the band shows
    // around the label and none of its colour within it.
    AcidBaseMap over(90, 29);
    over.resize(520, 360);
    const QImage overImage = over.grab().toImage();
    const auto tinted = [&](int column, int row) {
        const QColor colour(overImage.pixel(column, row));
        return std::max({colour.red(), colour.green(), colour.blue()}) -
                   std::min({colour.red(), colour.green(), colour.blue()}) >=
               12;
    };
    const QRect label = over.pointLabelRect().toAlignedRect();
    bool around = false;
    for (int row = label.top() - 2; row <= label.bottom() + 2; ++row)
        for (int column = label.left() - 2; column <= label.right() + 2; ++column) {
            if (label.adjusted(1, 1, -1, -1).contains(column, row))
                QVERIFY2(!tinted(column, row),
                         qPrintable(QString("at %1,%2").arg(column).arg(row)));
            else if (!label.contains(column, row))
                around = around || tinted(column, row);
        }
    QVERIFY(around);
}

void AcidBaseMapTest::shownWithTheInterpretationAlone()
{
    startProgram();
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    play(abg, "HB=15;SAO2=97;PaO2=95;!CAO2Calc;PaO2Interp=95;PCO2=60;HCO3=30;PH=7.32;"
              "!InterpCalc");
    openWorking(*field(abg, "ABGInterp"));
    auto* map = window("WorkingForm")->findChild<AcidBaseMap*>();
    QVERIFY(map);
    QCOMPARE(map->accessibleDescription(), "PaCO2 60, HCO3 30, pH 7.32 entered: inside the "
                                           "chronic respiratory acidosis band, on the pH 7.32 "
                                           "line");
    // A new interpretation draws its own gas.
    play(abg, "PCO2=30;HCO3=19;PH=7.47;!InterpCalc");
    settle();
    map = window("WorkingForm")->findChild<AcidBaseMap*>();
    QVERIFY(map && map->accessibleDescription().startsWith("PaCO2 30, HCO3 19, pH 7.47 entered: "));
    // With kPa chosen, the map's PaCO2 gives kPa too, on its axis and at its point.
    QComboBox* units = list(window("WorkingForm"), "PressureUnits");
    units->setCurrentIndex(units->findText("mmHg and kPa"));
    map = window("WorkingForm")->findChild<AcidBaseMap*>();
    QVERIFY(map && map->accessibleDescription().startsWith("PaCO2 30 (4.0 kPa), HCO3 19"));
    QVERIFY(window("WorkingForm")
                ->findChild<QTextEdit*>("WorkingPage")
                ->toPlainText()
                .contains("PaCO2 30 (4.0 kPa), HCO3 19"));
    units->setCurrentIndex(units->findText("mmHg"));
    openWorking(*field(abg, "CAO2"));
    settle();
    QVERIFY(!window("WorkingForm")->findChild<AcidBaseMap*>());
}

void AcidBaseMapTest::drawnAsItsReference_data()
{
    QTest::addColumn<double>("paco2");
    QTest::addColumn<double>("hco3");
    QTest::addColumn<double>("ph"); // NaN: none entered
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("reference");
    const double none = std::nan("");
    QTest::newRow("normal") << 40.0 << 24.0 << 7.40 << false << "map-normal.png";
    QTest::newRow("metabolic acidosis, in its band")
        << 26.0 << 12.0 << 7.29 << false << "map-metabolic-acidosis.png";
    QTest::newRow("off the map, at its arrow")
        << 120.0 << 30.0 << none << false << "map-off-the-right-edge.png";
    // The pale edges and the pale point are drawn only on a dark base.
    QTest::newRow("metabolic acidosis, on a dark base")
        << 26.0 << 12.0 << 7.29 << true << "map-metabolic-acidosis-dark.png";
}

// The whole map against its reference image in tests/abg/reference/, its lines, fills,
// swatches, point and arrow; every text is masked with one flat grey, in the reference too,
// since the font rasteriser draws glyphs a little apart on another toolkit version. Its
// size, font and palette are set here, so that neither the desktop's theme nor its fonts
// move a pixel.
void AcidBaseMapTest::drawnAsItsReference()
{
    QFETCH(double, paco2);
    QFETCH(double, hco3);
    QFETCH(double, ph);
    QFETCH(bool, dark);
    QFETCH(QString, reference);
    AcidBaseMap map(paco2, hco3, ph);
    if (map.devicePixelRatioF() != 1)
        QSKIP("the references are drawn at a scale of 1; at another the lines and their "
              "smoothing fall on other pixels");
    // The layout hangs on the font's measures, and Liberation Mono measures the same on
    // either toolkit version (Liberation Sans's line spacing does not).
    QFont font("Liberation Mono");
    font.setPixelSize(12);
    map.setFont(font);
    QCOMPARE(QFontInfo(map.font()).family(), QString("Liberation Mono"));
    QPalette light;
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    map.setPalette(dark ? darkPalette() : light);
    map.resize(520, 420);
    QCOMPARE(map.size(), QSize(520, 420));

    QImage picture = map.grab().toImage();
    QList<QRectF> texts = map.labelRects();
    texts << map.pointLabelRect();
    QPainter painter(&picture);
    // Two pixels round each text's room: a glyph's smoothing may reach a pixel beyond it.
    for (const QRectF& text : texts)
        painter.fillRect(text.adjusted(-2, -2, 2, 2).toAlignedRect(), QColor(128, 128, 128));
    painter.end();
    // Not one level of leeway, since a band's edge a level apart changes its hatch and its
    // outline by one level only; Qt 6.4 and 6.8 paint these pictures to the same pixel. The
    // eight pixels allowed are for a smoothed pixel that another build rounds the other way:
    // the smallest fault seen, the HCO3 ticks a pixel longer, changes 22, a swatch a pixel
    // wider 84, a line moved by a pixel hundreds. A fill's colour is drawn at an alpha of
    // 60 or 70, so that a step of one level in it reaches no pixel at all.
    const QString difference = differenceFromReference(
        picture, QFileInfo(QString(__FILE__)).dir().filePath("reference/" + reference),
        {.levels = 0, .strayMost = 8});
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_MAIN(AcidBaseMapTest)
#include "tst_acid_base_map.moc"
