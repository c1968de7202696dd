// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The acid-base classes as values: the name table against the designed names, a gas of
// each class, the grades, and the bands at their edges.
#include "abg/acid_base.h"
#include "abg/acid_base_class.h"
#include "abg/base_excess.h"
#include "abg/practice_gas.h"

#include <QTest>

using namespace tamrel;

Q_DECLARE_METATYPE(tamrel::AcidBaseClass)
Q_DECLARE_METATYPE(tamrel::ClassStage)
Q_DECLARE_METATYPE(tamrel::PrimaryDisorder)
Q_DECLARE_METATYPE(tamrel::MetabolicMove)
Q_DECLARE_METATYPE(tamrel::OxygenationGrade)
Q_DECLARE_METATYPE(tamrel::Band)

class AcidBaseClassTest : public QObject {
    Q_OBJECT
private slots:
    void names_data();
    void names();
    void drawOrder();
    void normalGasNames();
    void grades_data();
    void grades();
    void bands_data();
    void bands();
    void bandWords();
};

void AcidBaseClassTest::names_data()
{
    using C = AcidBaseClass;
    using S = ClassStage;
    using P = PrimaryDisorder;
    using M = MetabolicMove;
    QTest::addColumn<QString>("name");
    QTest::addColumn<AcidBaseClass>("value");
    QTest::addColumn<QString>("gas"); // pH, PaCO2, HCO3 of a gas the table names so
    QTest::addColumn<ClassStage>("stage");
    QTest::addColumn<PrimaryDisorder>("primary");
    QTest::addColumn<MetabolicMove>("hco3Moved"); // as the table's class reads the HCO3
    const auto row = [](const char* name, C value, const char* gas, S stage, P primary, M move) {
        QTest::newRow(name) << QString(name) << value << QString(gas) << stage << primary << move;
    };
    // clang-format off
    row("Combined Respiratory and Metabolic Acidosis", C::CombinedAcidosis, "7.20 50 20", S::Combined, P::None, M::Down);
    row("Partially-compensated Respiratory Acidosis", C::PartlyCompensatedRespiratoryAcidosis, "7.30 60 30", S::PartlyCompensated, P::RespiratoryAcidosis, M::Up);
    row("Acute Respiratory Acidosis", C::AcuteRespiratoryAcidosis, "7.25 60 24", S::Acute, P::RespiratoryAcidosis, M::None);
    row("Partially-compensated Metabolic Acidosis", C::PartlyCompensatedMetabolicAcidosis, "7.30 30 18", S::PartlyCompensated, P::MetabolicAcidosis, M::Down);
    row("Acute Metabolic Acidosis", C::AcuteMetabolicAcidosis, "7.30 40 18", S::Acute, P::MetabolicAcidosis, M::Down);
    row("Combined Respiratory and Metabolic Alkalosis", C::CombinedAlkalosis, "7.60 25 35", S::Combined, P::None, M::Up);
    row("Partially-compensated Respiratory Alkalosis", C::PartlyCompensatedRespiratoryAlkalosis, "7.50 30 20", S::PartlyCompensated, P::RespiratoryAlkalosis, M::Down);
    row("Acute Respiratory Alkalosis", C::AcuteRespiratoryAlkalosis, "7.50 30 24", S::Acute, P::RespiratoryAlkalosis, M::None);
    row("Partially-compensated Metabolic Alkalosis", C::PartlyCompensatedMetabolicAlkalosis, "7.50 50 32", S::PartlyCompensated, P::MetabolicAlkalosis, M::Up);
    row("Acute Metabolic Alkalosis", C::AcuteMetabolicAlkalosis, "7.50 40 32", S::Acute, P::MetabolicAlkalosis, M::Up);
    row("Compensated Metabolic Alkalosis", C::CompensatedMetabolicAlkalosis, "7.42 50 30", S::Compensated, P::MetabolicAlkalosis, M::Up);
    row("Compensated Respiratory Acidosis", C::CompensatedRespiratoryAcidosis, "7.40 50 30", S::Compensated, P::RespiratoryAcidosis, M::Up);
    row("Compensated Metabolic Acidosis", C::CompensatedMetabolicAcidosis, "7.40 30 18", S::Compensated, P::MetabolicAcidosis, M::Down);
    row("Compensated Respiratory Alkalosis", C::CompensatedRespiratoryAlkalosis, "7.43 30 18", S::Compensated, P::RespiratoryAlkalosis, M::Down);
    row("ABG Error!", C::Unnamed, "7.30 30 24", S::None, P::None, M::None);
    // clang-format on
}

void AcidBaseClassTest::names()
{
    QFETCH(QString, name);
    QFETCH(AcidBaseClass, value);
    QFETCH(QString, gas);
    QFETCH(ClassStage, stage);
    QFETCH(PrimaryDisorder, primary);
    QFETCH(MetabolicMove, hco3Moved);
    const QStringList v = gas.split(' ');
    QCOMPARE(Classify(v[0].toDouble(), v[1].toDouble(), v[2].toDouble()), value);
    QCOMPARE(QString::fromStdString(TextOf(value)), name);
    QCOMPARE(ClassOfText(name.toStdString()), value);
    QCOMPARE(RowOf(value).stage, stage);
    QCOMPARE(PrimaryDisorderOf(value), primary);
    const auto move = TableMove(name.toStdString());
    QCOMPARE(move.has_value(), value != AcidBaseClass::Unnamed);
    if (move)
        QCOMPARE(*move, hco3Moved);
}

// A case number draws its class by this order: a change here changes every case.
void AcidBaseClassTest::drawOrder()
{
    const std::vector<std::string> order = {"",
                                            "Partially-compensated Metabolic Acidosis",
                                            "Acute Metabolic Acidosis",
                                            "Combined Respiratory and Metabolic Acidosis",
                                            "Acute Respiratory Acidosis",
                                            "Partially-compensated Respiratory Acidosis",
                                            "Partially-compensated Respiratory Alkalosis",
                                            "Acute Respiratory Alkalosis",
                                            "Combined Respiratory and Metabolic Alkalosis",
                                            "Acute Metabolic Alkalosis",
                                            "Partially-compensated Metabolic Alkalosis",
                                            "Compensated Metabolic Alkalosis",
                                            "Compensated Respiratory Acidosis",
                                            "Compensated Metabolic Acidosis",
                                            "Compensated Respiratory Alkalosis"};
    QCOMPARE(practice::Classes(), order);
}

// Three texts name the normal gas, all from its one name.
void AcidBaseClassTest::normalGasNames()
{
    QCOMPARE(Classify(7.40, 40, 24), AcidBaseClass::Normal);
    QCOMPARE(AcidBaseText(7.40, 40, 24), std::string());
    QCOMPARE(AssembleInterpretation("", " No Hypoxemia"), std::string("Normal Gases"));
    QCOMPARE(AssembleInterpretation("", " Mild Hypoxemia"), std::string(" Mild Hypoxemia"));
    QCOMPARE(practice::ClassListName(""), std::string("Normal Gases (no acid-base disorder)"));
    const practice::Gas normal{95, 40, 24, 7.40, "7.40"};
    QCOMPARE(practice::Check(normal, practice::Step::Classification, {}).answer,
             std::string("no acid-base disorder (Normal Gases)"));
    QCOMPARE(practice::ClassListName("Acute Respiratory Acidosis"),
             std::string("Acute Respiratory Acidosis"));
}

void AcidBaseClassTest::grades_data()
{
    using G = OxygenationGrade;
    QTest::addColumn<double>("pao2");
    QTest::addColumn<OxygenationGrade>("grade");
    QTest::addColumn<QString>("text");
    QTest::newRow("80") << 80.0 << G::None << " No Hypoxemia";
    QTest::newRow("79.5") << 79.5 << G::None << " No Hypoxemia";
    QTest::newRow("79") << 79.0 << G::Mild << " Mild Hypoxemia";
    QTest::newRow("59.5") << 59.5 << G::Mild << " Mild Hypoxemia";
    QTest::newRow("59") << 59.0 << G::Moderate << " Moderate Hypoxemia";
    QTest::newRow("39.5") << 39.5 << G::Moderate << " Moderate Hypoxemia";
    QTest::newRow("39") << 39.0 << G::Severe << " Severe Hypoxemia";
    QTest::newRow("0") << 0.0 << G::Severe << " Severe Hypoxemia";
}

void AcidBaseClassTest::grades()
{
    QFETCH(double, pao2);
    QFETCH(OxygenationGrade, grade);
    QFETCH(QString, text);
    QCOMPARE(GradeOf(pao2), grade);
    QCOMPARE(QString::fromStdString(OxygenationText(pao2)), text);
    QCOMPARE(QString::fromStdString(practice::GradeText(grade)), text);
}

void AcidBaseClassTest::bands_data()
{
    using B = Band;
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<double>("value");
    QTest::addColumn<Band>("band");
    QTest::newRow("pH 7.34") << "pH" << 7.34 << B::Low;
    QTest::newRow("pH 7.35") << "pH" << 7.35 << B::Normal;
    QTest::newRow("pH 7.45") << "pH" << 7.45 << B::Normal;
    QTest::newRow("pH 7.46") << "pH" << 7.46 << B::High;
    QTest::newRow("PaCO2 34.9") << "PaCO2" << 34.9 << B::Low;
    QTest::newRow("PaCO2 35") << "PaCO2" << 35.0 << B::Normal;
    QTest::newRow("PaCO2 45") << "PaCO2" << 45.0 << B::Normal;
    QTest::newRow("PaCO2 45.1") << "PaCO2" << 45.1 << B::High;
    QTest::newRow("HCO3 21.9") << "HCO3" << 21.9 << B::Low;
    QTest::newRow("HCO3 22") << "HCO3" << 22.0 << B::Normal;
    QTest::newRow("HCO3 28") << "HCO3" << 28.0 << B::Normal;
    QTest::newRow("HCO3 28.1") << "HCO3" << 28.1 << B::High;
    // With pH and PaCO2 both normal: above 21 and below 29, neither edge included (Low and
    // High stand for outside).
    QTest::newRow("normal gas HCO3 21") << "normal gas HCO3" << 21.0 << B::Low;
    QTest::newRow("normal gas HCO3 21.1") << "normal gas HCO3" << 21.1 << B::Normal;
    QTest::newRow("normal gas HCO3 28.9") << "normal gas HCO3" << 28.9 << B::Normal;
    QTest::newRow("normal gas HCO3 29") << "normal gas HCO3" << 29.0 << B::High;
}

void AcidBaseClassTest::bands()
{
    QFETCH(QString, quantity);
    QFETCH(double, value);
    QFETCH(Band, band);
    if (quantity == "pH")
        QCOMPARE(PHBand(value), band);
    else if (quantity == "PaCO2")
        QCOMPARE(PaCO2Band(value), band);
    else if (quantity == "HCO3")
        QCOMPARE(HCO3Band(value), band);
    else
        QCOMPARE(InNormalGasHCO3Band(value), band == Band::Normal);
}

// The answers a band step offers are in the order of the band they stand for.
void AcidBaseClassTest::bandWords()
{
    using practice::Step;
    using V = std::vector<std::string>;
    QCOMPARE(practice::LevelChoices(Step::PH), V({"Acidaemia", "Normal", "Alkalaemia"}));
    QCOMPARE(practice::LevelChoices(Step::PaCO2), V({"Low", "Normal", "High"}));
    QCOMPARE(practice::LevelChoices(Step::HCO3), V({"Low", "Normal", "High"}));
    QCOMPARE(practice::LevelChoices(Step::Compensation),
             V({"Below the range", "Within the range", "Above the range"}));
}

QTEST_APPLESS_MAIN(AcidBaseClassTest)
#include "tst_acid_base_class.moc"
