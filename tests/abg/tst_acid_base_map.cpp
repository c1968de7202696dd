// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The acid-base map: the gas drawn where its axes put it, said in words where it lies, on
// light and dark themes; and shown by the Working window for the interpretation alone.
#include "abg/acid_base_map.h"
#include "support/driver.h"
#include "ui/form_design.h"
#include "ui/working_form.h"

#include <QApplication>
#include <QTest>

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
    void readableOnLightAndDark_data();
    void readableOnLightAndDark();
    void shownWithTheInterpretationAlone();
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
    QTest::addColumn<QString>("words");
    QTest::newRow("inside a band") << 60.0 << 30.0
                                   << "PaCO2 60, HCO3 30: inside the chronic respiratory "
                                      "acidosis band, on the pH 7.32 line";
    QTest::newRow("between the bands") << 80.0 << 33.0
                                       << "PaCO2 80, HCO3 33: between the acute and the chronic "
                                          "respiratory acidosis bands, on the pH 7.24 line";
    QTest::newRow("outside every band") << 40.0 << 40.0
                                        << "PaCO2 40, HCO3 40: outside every band, on the pH "
                                           "7.62 line";
    QTest::newRow("the normal box")
        << 40.0 << 24.0 << "PaCO2 40, HCO3 24: inside the normal box, on the pH 7.40 line";
    QTest::newRow("Winter's band") << 26.0 << 12.0
                                   << "PaCO2 26, HCO3 12: inside the metabolic acidosis band, on "
                                      "the pH 7.29 line";
    QTest::newRow("off the map") << 120.0 << 30.0
                                 << "PaCO2 120, HCO3 30: off the map, beyond its right edge, "
                                    "drawn at the edge with an arrow, on the pH 7.02 line";
}

void AcidBaseMapTest::placeInWords()
{
    QFETCH(double, paco2);
    QFETCH(double, hco3);
    QFETCH(QString, words);
    AcidBaseMap map(paco2, hco3);
    QCOMPARE(map.accessibleDescription(), words);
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
    QCOMPARE(map->accessibleDescription(), "PaCO2 60, HCO3 30: inside the chronic respiratory "
                                           "acidosis band, on the pH 7.32 line");
    // A new interpretation draws its own gas.
    play(abg, "PCO2=30;HCO3=19;PH=7.47;!InterpCalc");
    settle();
    map = window("WorkingForm")->findChild<AcidBaseMap*>();
    QVERIFY(map && map->accessibleDescription().startsWith("PaCO2 30, HCO3 19: "));
    openWorking(*field(abg, "CAO2"));
    settle();
    QVERIFY(!window("WorkingForm")->findChild<AcidBaseMap*>());
}

QTEST_MAIN(AcidBaseMapTest)
#include "tst_acid_base_map.moc"
