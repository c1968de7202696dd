// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The acid-base rules on their own, with no window: Henderson-Hasselbalch, the table's normal
// region, and the compensation bands with their margins taken about the rules' own values.
#include "abg/acid_base.h"
#include "abg/compensation.h"
#include "abg/interpretation.h"

#include <QTest>
#include <cmath>

using namespace tamrel;

Q_DECLARE_METATYPE(tamrel::CompensationBand)
Q_DECLARE_METATYPE(tamrel::Fit)

class AcidBaseRulesTest : public QObject {
    Q_OBJECT
private slots:
    void hendersonHasselbalch_data();
    void hendersonHasselbalch();
    void pHLineWhereTheRuleGivesItsPH_data();
    void pHLineWhereTheRuleGivesItsPH();
    void normalGas_data();
    void normalGas();
    void inBand_data();
    void inBand();
    void respiratoryFit_data();
    void respiratoryFit();
    void metabolicFit_data();
    void metabolicFit();
    void consistencyNumbers_data();
    void consistencyNumbers();
    void gradeAgainstItsSource_data();
    void gradeAgainstItsSource();
    void impossibleEntries_data();
    void impossibleEntries();
    void pHWrittenToTwoDecimalsAtLeast_data();
    void pHWrittenToTwoDecimalsAtLeast();
};

void AcidBaseRulesTest::pHWrittenToTwoDecimalsAtLeast_data()
{
    QTest::addColumn<double>("ph");
    QTest::addColumn<QString>("written");
    QTest::newRow("whole") << 7.0 << "7.00";
    QTest::newRow("one decimal") << 7.4 << "7.40";
    QTest::newRow("two decimals") << 7.35 << "7.35";
    QTest::newRow("three decimals, kept") << 7.401 << "7.401";
    QTest::newRow("typed without its 7") << 0.401 << "0.401";
    QTest::newRow("E-notation, as it is") << 1e-9 << "1E-09";
}

void AcidBaseRulesTest::pHWrittenToTwoDecimalsAtLeast()
{
    QFETCH(double, ph);
    QFETCH(QString, written);
    QCOMPARE(QString::fromStdString(PhText(ph)), written);
}

// A pH or PaO2 that no patient can have is named at the head of the working; the designed
// interpretation still shows.
void AcidBaseRulesTest::impossibleEntries_data()
{
    QTest::addColumn<QString>("gas"); // PaO2, PaCO2, HCO3, pH
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("check"); // the line's start; empty: none
    QTest::newRow("a PaO2 above any blood's") << "9999 40 24 7.40"
                                              << "Normal Gases"
                                              << "Check: a PaO2 of 9999 mmHg is more than any "
                                                 "arterial blood has: breathing pure oxygen at "
                                                 "sea level, 760 mmHg, the alveolar gas equation "
                                                 "gives an alveolar PO2 of 673 mmHg at a PaCO2 of "
                                                 "40 mmHg";
    QTest::newRow("the most at that PaCO2") << "673 40 24 7.40"
                                            << "Normal Gases"
                                            << "";
    QTest::newRow("a pH below any living blood's")
        << "95 40 2 6.7"
        << "Acute Metabolic Acidosis with No Hypoxemia"
        << "Check: a pH of 6.7 lies outside 6.8 to 7.8, the widest range blood has in life";
    QTest::newRow("a pH above") << "95 20 40 7.9"
                                << "Combined Respiratory and Metabolic Alkalosis with No Hypoxemia"
                                << "Check: a pH of 7.9 lies outside 6.8 to 7.8";
    QTest::newRow("the edges of life") << "95 40 24 6.8"
                                       << "ABG Error!"
                                       << "";
}

void AcidBaseRulesTest::impossibleEntries()
{
    QFETCH(QString, gas);
    QFETCH(QString, shown);
    QFETCH(QString, check);
    const QStringList v = gas.split(' ');
    const Interpretation interpretation = Interpret(
        v[3].toDouble(), v[1].toDouble(), v[2].toDouble(), [&] { return v[0].toDouble(); });
    QCOMPARE(QString::fromStdString(interpretation.shown), shown);
    QStringList named;
    for (const WorkingLine& line : interpretation.working.lines())
        if (line.kind == LineKind::Check && line.text.find("than any") != std::string::npos)
            named << QString::fromStdString(line.text);
        else if (line.kind == LineKind::Check && line.text.find("in life") != std::string::npos)
            named << QString::fromStdString(line.text);
    QCOMPARE(named.size(), check.isEmpty() ? 0 : 1);
    if (!check.isEmpty())
        QVERIFY2(named.first().startsWith(check), qPrintable(named.first()));
}

// Between 39 and 40 the table's grade and its source's part: the working says so.
void AcidBaseRulesTest::gradeAgainstItsSource_data()
{
    QTest::addColumn<double>("pao2");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("note"); // empty: none
    QTest::newRow("39.5") << 39.5 << " Moderate Hypoxemia"
                          << "The source of these grades calls a PaO2 below 40 mmHg severe, so it "
                             "would call 39.5 mmHg severe; the table, which this program follows, "
                             "calls it moderate (anesthesia.sd, n.d.)";
    QTest::newRow("39.9") << 39.9 << " Moderate Hypoxemia"
                          << "The source of these grades calls a PaO2 below 40 mmHg severe, so it "
                             "would call 39.9 mmHg severe; the table, which this program follows, "
                             "calls it moderate (anesthesia.sd, n.d.)";
    QTest::newRow("39, severe by both") << 39.0 << " Severe Hypoxemia"
                                        << "";
    QTest::newRow("40, moderate by both") << 40.0 << " Moderate Hypoxemia"
                                          << "";
}

void AcidBaseRulesTest::gradeAgainstItsSource()
{
    QFETCH(double, pao2);
    QFETCH(QString, grade);
    QFETCH(QString, note);
    Working working;
    QCOMPARE(QString::fromStdString(OxygenationText(pao2, &working)), grade);
    QStringList notes;
    for (const WorkingLine& line : working.lines())
        if (line.kind == LineKind::Note)
            notes << QString::fromStdString(line.text);
    QCOMPARE(notes.filter("The source of these grades").join('\n'), note);
}

void AcidBaseRulesTest::hendersonHasselbalch_data()
{
    QTest::addColumn<double>("paco2");
    QTest::addColumn<double>("hco3");
    QTest::addColumn<double>("ph"); // NaN: none
    // 6.1 + log10(20) and 6.1 + log10(12.5).
    QTest::newRow("normal") << 40.0 << 24.0 << 7.40102999566398;
    QTest::newRow("cannot be real at 7.44") << 80.0 << 30.0 << 7.19691001300806;
    QTest::newRow("no PaCO2") << 0.0 << 24.0 << std::nan("");
    QTest::newRow("no HCO3") << 40.0 << 0.0 << std::nan("");
    QTest::newRow("a negative PaCO2") << -40.0 << 24.0 << std::nan("");
}

void AcidBaseRulesTest::hendersonHasselbalch()
{
    QFETCH(double, paco2);
    QFETCH(double, hco3);
    QFETCH(double, ph);
    const double computed = HendersonHasselbalchPH(paco2, hco3);
    if (std::isnan(ph))
        QVERIFY(std::isnan(computed));
    else
        QVERIFY2(std::fabs(computed - ph) < 1e-12, qPrintable(QString::number(computed, 'g', 17)));
}

// The map draws each pH line at the HCO3 per PaCO2 that gives its pH, found from the rule:
// on every line the rule must give that pH back, beyond the map's own lines too.
void AcidBaseRulesTest::pHLineWhereTheRuleGivesItsPH_data()
{
    QTest::addColumn<double>("ph");
    for (const double ph : {6.8, 7.2, 7.4, 7.6, 7.8, 8.0})
        QTest::addRow("pH %.1f", ph) << ph;
}

void AcidBaseRulesTest::pHLineWhereTheRuleGivesItsPH()
{
    QFETCH(double, ph);
    const double slope = HCO3PerPaCO2AtPH(ph);
    QVERIFY2(std::fabs(HendersonHasselbalchPH(40, 40 * slope) - ph) < 1e-9,
             qPrintable(QString::number(slope, 'g', 17)));
}

void AcidBaseRulesTest::normalGas_data()
{
    QTest::addColumn<double>("ph");
    QTest::addColumn<double>("paco2");
    QTest::addColumn<double>("hco3");
    QTest::addColumn<bool>("inRegion");
    QTest::addColumn<bool>("normal");
    QTest::newRow("centre") << 7.40 << 40.0 << 24.0 << true << true;
    QTest::newRow("HCO3 21.5") << 7.40 << 40.0 << 21.5 << true << true;
    QTest::newRow("HCO3 28.9") << 7.40 << 40.0 << 28.9 << true << true;
    QTest::newRow("HCO3 21") << 7.40 << 40.0 << 21.0 << false << false;
    QTest::newRow("HCO3 29") << 7.40 << 40.0 << 29.0 << false << false;
    QTest::newRow("PaCO2 35") << 7.35 << 35.0 << 24.0 << true << true;
    QTest::newRow("PaCO2 34.9") << 7.40 << 34.9 << 24.0 << false << false;
    QTest::newRow("in the region, pH low") << 7.34 << 40.0 << 24.0 << true << false;
    QTest::newRow("in the region, no pH") << std::nan("") << 40.0 << 24.0 << true << false;
}

void AcidBaseRulesTest::normalGas()
{
    QFETCH(double, ph);
    QFETCH(double, paco2);
    QFETCH(double, hco3);
    QFETCH(bool, inRegion);
    QFETCH(bool, normal);
    QCOMPARE(PaCO2Band(paco2) == Band::Normal && InNormalGasHCO3Band(hco3), inRegion);
    QCOMPARE(IsNormalGas(ph, paco2, hco3), normal);
}

void AcidBaseRulesTest::inBand_data()
{
    using B = CompensationBand;
    QTest::addColumn<CompensationBand>("band");
    QTest::addColumn<double>("paco2");
    QTest::addColumn<double>("hco3");
    QTest::addColumn<bool>("inside");
    QTest::newRow("Winter's, low edge") << B::MetabolicAcidosis << 24.0 << 12.0 << true;
    QTest::newRow("Winter's, below it") << B::MetabolicAcidosis << 23.9 << 12.0 << false;
    QTest::newRow("Winter's, 28.9 about 26.9") << B::MetabolicAcidosis << 28.9 << 12.6 << true;
    QTest::newRow("Winter's, 29 about 26.9") << B::MetabolicAcidosis << 29.0 << 12.6 << false;
    // 1.5 × 12.2 + 8 is 26.299999999999997 in binary; the edge is the 28.3 printed.
    QTest::newRow("Winter's, on the printed 28.3") << B::MetabolicAcidosis << 28.3 << 12.2 << true;
    QTest::newRow("Winter's, beyond its stretch") << B::MetabolicAcidosis << 45.0 << 25.0 << false;
    QTest::newRow("alkalosis, 38.8 about 43.8") << B::MetabolicAlkalosis << 38.8 << 34.0 << true;
    QTest::newRow("alkalosis, 38.7") << B::MetabolicAlkalosis << 38.7 << 34.0 << false;
    QTest::newRow("alkalosis, 40 about 45.2") << B::MetabolicAlkalosis << 40.0 << 36.0 << false;
    QTest::newRow("acute acidosis, high edge")
        << B::AcuteRespiratoryAcidosis << 60.0 << 28.0 << true;
    QTest::newRow("acute acidosis, above it")
        << B::AcuteRespiratoryAcidosis << 60.0 << 28.1 << false;
    QTest::newRow("acute acidosis, below 40")
        << B::AcuteRespiratoryAcidosis << 39.0 << 24.0 << false;
    QTest::newRow("chronic acidosis, 25.5 about 27.5")
        << B::ChronicRespiratoryAcidosis << 50.0 << 25.5 << true;
    QTest::newRow("chronic acidosis, 30 about 27.5")
        << B::ChronicRespiratoryAcidosis << 50.0 << 30.0 << false;
    QTest::newRow("acute alkalosis, 20.4 about 22.4")
        << B::AcuteRespiratoryAlkalosis << 32.0 << 20.4 << true;
    QTest::newRow("acute alkalosis, 20 about 22.4")
        << B::AcuteRespiratoryAlkalosis << 32.0 << 20.0 << false;
    QTest::newRow("chronic alkalosis, 18 about 20")
        << B::ChronicRespiratoryAlkalosis << 32.0 << 18.0 << true;
}

void AcidBaseRulesTest::inBand()
{
    QFETCH(CompensationBand, band);
    QFETCH(double, paco2);
    QFETCH(double, hco3);
    QFETCH(bool, inside);
    QCOMPARE(InBand(band, paco2, hco3), inside);
}

void AcidBaseRulesTest::respiratoryFit_data()
{
    QTest::addColumn<bool>("acidosis");
    QTest::addColumn<double>("paco2");
    QTest::addColumn<double>("hco3");
    QTest::addColumn<Fit>("fit");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::newRow("acute") << true << 60.0 << 25.0 << Fit::Acute << 24.0 << 33.0;
    QTest::newRow("chronic") << true << 60.0 << 31.0 << Fit::Chronic << 24.0 << 33.0;
    QTest::newRow("between") << true << 80.0 << 33.0 << Fit::Between << 26.0 << 40.0;
    QTest::newRow("both") << true << 50.0 << 26.0 << Fit::Both << 23.0 << 29.5;
    QTest::newRow("below") << true << 80.0 << 23.0 << Fit::Below << 26.0 << 40.0;
    QTest::newRow("above 29.5") << true << 50.0 << 30.0 << Fit::Above << 23.0 << 29.5;
    QTest::newRow("alkalosis, chronic only")
        << false << 32.0 << 20.0 << Fit::Chronic << 18.0 << 24.4;
    QTest::newRow("alkalosis, both") << false << 34.0 << 21.5 << Fit::Both << 19.0 << 24.8;
    QTest::newRow("alkalosis, above") << false << 20.0 << 26.0 << Fit::Above << 12.0 << 22.0;
    // PaCO2 20 expects 20 acute and 14 chronic: 17 lies above 16 and below 18.
    QTest::newRow("alkalosis, between") << false << 20.0 << 17.0 << Fit::Between << 12.0 << 22.0;
}

void AcidBaseRulesTest::respiratoryFit()
{
    QFETCH(bool, acidosis);
    QFETCH(double, paco2);
    QFETCH(double, hco3);
    QFETCH(Fit, fit);
    QFETCH(double, low);
    QFETCH(double, high);
    const Expectation expected = RespiratoryFit(acidosis, paco2, hco3);
    QCOMPARE(expected.fit, fit);
    QCOMPARE(expected.low, low);
    QCOMPARE(expected.high, high);
}

void AcidBaseRulesTest::metabolicFit_data()
{
    QTest::addColumn<bool>("acidosis");
    QTest::addColumn<double>("paco2");
    QTest::addColumn<double>("hco3");
    QTest::addColumn<Fit>("fit");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::newRow("Winter's, within") << true << 26.0 << 12.0 << Fit::Within << 24.0 << 28.0;
    QTest::newRow("Winter's, above 28.9") << true << 29.0 << 12.6 << Fit::Above << 24.9 << 28.9;
    QTest::newRow("Winter's, below") << true << 20.0 << 12.0 << Fit::Below << 24.0 << 28.0;
    QTest::newRow("Winter's, on the printed 28.3")
        << true << 28.3 << 12.2 << Fit::Within << 24.3 << 28.3;
    QTest::newRow("Winter's, on the printed 24.3")
        << true << 24.3 << 12.2 << Fit::Within << 24.3 << 28.3;
    QTest::newRow("alkalosis, within") << false << 44.0 << 34.0 << Fit::Within << 38.8 << 48.8;
    QTest::newRow("alkalosis, below 40.2") << false << 40.0 << 36.0 << Fit::Below << 40.2 << 50.2;
}

void AcidBaseRulesTest::metabolicFit()
{
    QFETCH(bool, acidosis);
    QFETCH(double, paco2);
    QFETCH(double, hco3);
    QFETCH(Fit, fit);
    QFETCH(double, low);
    QFETCH(double, high);
    const Expectation expected = MetabolicFit(acidosis, paco2, hco3);
    QCOMPARE(expected.fit, fit);
    QCOMPARE(expected.low, low);
    QCOMPARE(expected.high, high);
}

void AcidBaseRulesTest::consistencyNumbers_data()
{
    QTest::addColumn<double>("ph");
    QTest::addColumn<double>("paco2");
    QTest::addColumn<double>("hco3");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QString>("numbers");
    // The kind of each line: a check's sentences and its arithmetic head the page.
    QTest::addColumn<QString>("kinds");
    QTest::newRow("cannot be real")
        << 7.44 << 80.0 << 30.0 << false << "pH 7.44 entered; PaCO2 80 mmHg and HCO3 30 give 7.20"
        << "check, check step, check step, check step, check";
    QTest::newRow("a pH of three decimals")
        << 0.735 << 30.0 << 10.0 << false << "pH 0.735 entered; PaCO2 30 mmHg and HCO3 10 give 7.15"
        << "check, check step, check step, check step, check";
    QTest::newRow("fits") << 7.40 << 40.0 << 24.0 << true << ""
                          << "check, check step, check step, check step, check";
    QTest::newRow("no check without HCO3") << 7.30 << 30.0 << 0.0 << true << ""
                                           << "prose";
}

void AcidBaseRulesTest::consistencyNumbers()
{
    QFETCH(double, ph);
    QFETCH(double, paco2);
    QFETCH(double, hco3);
    QFETCH(bool, fits);
    QFETCH(QString, numbers);
    QFETCH(QString, kinds);
    const Consistency check = CheckConsistency(ph, paco2, hco3);
    QCOMPARE(check.fits, fits);
    QCOMPARE(QString::fromStdString(check.numbers), numbers);
    QStringList found;
    for (const WorkingLine& line : check.lines)
        found << (line.kind == LineKind::Check       ? "check"
                  : line.kind == LineKind::CheckStep ? "check step"
                  : line.kind == LineKind::Prose     ? "prose"
                                                     : "other");
    QCOMPARE(found.join(", "), kinds);
}

QTEST_APPLESS_MAIN(AcidBaseRulesTest)
#include "tst_acid_base_rules.moc"
