// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/sources.h"
#include "support/driver.h"
#include "ui/accessibility.h"

#include <QTest>

using namespace tamrel;
using namespace tamrel::testing;

namespace {

const QString kArterial = "HB=15;SAO2=97;PaO2=95;!CAO2Calc;";
const QString kVenous = "SvO2=75;PvO2=40;";

// Entries in the order PaO2, PaCO2, HCO3, pH, then "Interpretation:".
QString gas(const QString& pao2, const QString& paco2, const QString& hco3, const QString& ph)
{
    return QString("PaO2Interp=%1;PCO2=%2;HCO3=%3;PH=%4;!InterpCalc").arg(pao2, paco2, hco3, ph);
}

} // namespace

class ABGFormTest : public QObject {
    Q_OBJECT
private slots:
    void init() { startProgram(); }
    void cleanup() { endProgram(); }

    void contents_data();
    void contents();
    void interpretation_data();
    void interpretation();
    void takeOverWithoutGasPhysics();
    void takeOverCutsToTheEntry_data();
    void takeOverCutsToTheEntry();
    void takeOverOnlyAtCreation();
    void windowAsDesigned();
    void longTextsShowTheirStart();
    void workings_data();
    void workings();
    void consistencyCheck_data();
    void consistencyCheck();
    void expectedCompensation_data();
    void expectedCompensation();
    void tableRulesAtBandEdges_data();
    void tableRulesAtBandEdges();
    void interpretationNotes();
    void questionSections_data();
    void questionSections();
};

void ABGFormTest::contents_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected"); // "NAME=text"; "a>b": the field showed a, then b
    QTest::addColumn<bool>("inputError");

    QTest::newRow("CaO2") << kArterial << "SAO2=0.97;CAO2=19.782>19.8" << false;
    QTest::newRow("then C(a-v)O2") << kArterial + kVenous + "!AVO2Calc"
                                   << "SAO2=0.97;CAO2=19.8;SvO2=0.75;AVO2=4.6" << false;
    QTest::newRow("then shunt at 100") << kArterial + kVenous + "AlvPO2=100;!ShuntCalc"
                                       << "CAO2=19.8;SvO2=0.75;Shunt=4.12242348532168>4.1" << false;
    QTest::newRow("then shunt at 600")
        << kArterial + kVenous + "AlvPO2=100;!ShuntCalc;AlvPO2=600;!ShuntCalc"
        << "CAO2=19.8;SvO2=0.75;Shunt=31.3" << false;
    QTest::newRow("saturation 150 twice") << "HB=15;SAO2=150;PaO2=95;!CAO2Calc;!CAO2Calc"
                                          << "SAO2=0.01;CAO2=0.5" << false;
    QTest::newRow("saturation cut to 4 characters") << "HB=15;SAO2=97.5;PaO2=95;!CAO2Calc"
                                                    << "SAO2=0.97;CAO2=19.8" << false;
    QTest::newRow("saturation 1 is 100 %") << "HB=15;SAO2=1;PaO2=95;!CAO2Calc"
                                           << "SAO2=1;CAO2=20.4" << false;
    QTest::newRow("CaO2 beyond rounding") << "HB=9999;SAO2=1;PaO2=9999;!CAO2Calc"
                                          << "CAO2=13428.657" << false;
    QTest::newRow("PaO2 not a number") << "HB=15;SAO2=97;PaO2=abc;!CAO2Calc"
                                       << "SAO2=0.97" << true;
    QTest::newRow("blank haemoglobin for CaO2") << "SAO2=97;PaO2=95;!CAO2Calc"
                                                << "SAO2=97" << false;
    QTest::newRow("no CaO2 yet") << kVenous + "HB=15;AlvPO2=100;!AVO2Calc;!ShuntCalc"
                                 << "SvO2=75" << false;
    QTest::newRow("blank haemoglobin for C(a-v)O2") << kArterial + "HB=;" + kVenous + "!AVO2Calc"
                                                    << "CAO2=19.8;SvO2=0.75" << true;
    QTest::newRow("blank haemoglobin for shunt")
        << kArterial + "HB=;" + kVenous + "AlvPO2=100;!ShuntCalc"
        << "CAO2=19.8;SvO2=0.75" << true;
    // The arterial content takes Hb × SaO2 first, the venous Hb × 1.34 first: the two
    // orders differ in the last digit, and here that digit decides the rounding.
    QTest::newRow("contents that round on their last digit")
        << "HB=11;SAO2=.9;PaO2=11;!CAO2Calc;SvO2=.9;PvO2=28;!AVO2Calc"
        << "CAO2=13.3;SvO2=.9;AVO2=0" << false;
    QTest::newRow("negative C(a-v)O2")
        << "HB=15;SAO2=0.7;PaO2=95;!CAO2Calc;" + kVenous + "!AVO2Calc"
        << "CAO2=14.4;SvO2=0.75;AVO2=-0.8" << false;
    QTest::newRow("negative shunt")
        << "HB=15;SAO2=1;PaO2=95;!CAO2Calc;" + kVenous + "AlvPO2=100;!ShuntCalc"
        << "CAO2=20.4;SvO2=0.75;Shunt=-8.4" << false;
    QTest::newRow("C(a-v)O2 beyond rounding")
        << "HB=9999;SAO2=1;PaO2=9999;!CAO2Calc;SvO2=0;PvO2=0;!AVO2Calc"
        << "CAO2=13428.657;AVO2=13428.657" << false;
    QTest::newRow("old CaO2 with new haemoglobin") << kArterial + "HB=10;" + kVenous + "!AVO2Calc"
                                                   << "CAO2=19.8;SvO2=0.75;AVO2=9.6" << false;
    QTest::newRow("CcO2 equal to CvO2") << kArterial + "SvO2=0.98;PvO2=100;AlvPO2=100;!ShuntCalc"
                                        << "CAO2=19.8" << true;
    QTest::newRow("ScO2 0.98 at 125") << kArterial + kVenous + "AlvPO2=125;!ShuntCalc"
                                      << "CAO2=19.8;SvO2=0.75;Shunt=5.6" << false;
    QTest::newRow("ScO2 0.99 above 125") << kArterial + kVenous + "AlvPO2=126;!ShuntCalc"
                                         << "CAO2=19.8;SvO2=0.75;Shunt=9.4" << false;
    QTest::newRow("ScO2 0.99 at 150") << kArterial + kVenous + "AlvPO2=150;!ShuntCalc"
                                      << "CAO2=19.8;SvO2=0.75;Shunt=10.7" << false;
    QTest::newRow("ScO2 1 above 150") << kArterial + kVenous + "AlvPO2=151;!ShuntCalc"
                                      << "CAO2=19.8;SvO2=0.75;Shunt=14.1" << false;
    QTest::newRow("alveolar PO2 not a number") << kArterial + kVenous + "AlvPO2=x;!ShuntCalc"
                                               << "CAO2=19.8;SvO2=75" << true;
}

void ABGFormTest::contents()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);
    QFETCH(bool, inputError);

    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    // Empty results, as in a new window: the later buttons need a CaO2 first.
    const ResultWatch watch(abg, {"CAO2", "AVO2", "Shunt"}, "");
    play(abg, script);
    const QString mismatch = watch.mismatch(expected);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(isShown("InputErrorForm"), inputError);
}

void ABGFormTest::interpretation_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("inputError");
    const auto row = [](const char* name, const QString& script, const QString& shown,
                        bool inputError = false) {
        QTest::newRow(name) << script << "ABGInterp=" + shown << inputError;
    };

    // pH below 7.35, each cell of PaCO2 high, low, normal by HCO3 low, normal, high.
    row("acid, CO2 high, HCO3 low", gas("80", "50", "20", "7.20"),
        "Combined Respiratory and Metabolic Acidosis with No Hypoxemia");
    row("acid, CO2 high, HCO3 normal", gas("55", "60", "24", "7.25"),
        "Acute Respiratory Acidosis with Moderate Hypoxemia");
    row("acid, CO2 high, HCO3 high", gas("95", "60", "30", "7.30"),
        "Partially-compensated Respiratory Acidosis with No Hypoxemia");
    row("acid, CO2 low, HCO3 low", gas("95", "30", "18", "7.30"),
        "Partially-compensated Metabolic Acidosis with No Hypoxemia");
    row("acid, CO2 low, HCO3 normal", gas("90", "30", "24", "7.30"), "ABG Error!");
    row("acid, CO2 low, HCO3 high", gas("90", "30", "30", "7.30"), "ABG Error!");
    row("acid, CO2 normal, HCO3 low", gas("95", "40", "18", "7.30"),
        "Acute Metabolic Acidosis with No Hypoxemia");
    row("acid, CO2 normal, HCO3 normal", gas("95", "40", "24", "7.34"), "ABG Error!");
    row("acid, CO2 normal, HCO3 high", gas("95", "40", "30", "7.30"), "ABG Error!");
    row("acid, HCO3 just above 28", gas("95", "60", "28.5", "7.30"),
        "Partially-compensated Respiratory Acidosis with No Hypoxemia");
    row("acid, HCO3 28", gas("95", "60", "28", "7.30"),
        "Acute Respiratory Acidosis with No Hypoxemia");
    row("acid, HCO3 just below 22", gas("95", "40", "21.5", "7.30"),
        "Acute Metabolic Acidosis with No Hypoxemia");
    row("acid, HCO3 22", gas("95", "40", "22", "7.30"), "ABG Error!");
    row("acid, implausible but classified", gas("60", "1000", "26", "7.34"),
        "Acute Respiratory Acidosis with Mild Hypoxemia");

    // pH above 7.45.
    row("alkaline, CO2 low, HCO3 low", gas("95", "30", "18", "7.50"),
        "Partially-compensated Respiratory Alkalosis with No Hypoxemia");
    row("alkaline, CO2 low, HCO3 normal", gas("95", "30", "24", "7.46"),
        "Acute Respiratory Alkalosis with No Hypoxemia");
    row("alkaline, CO2 low, HCO3 high", gas("80", "25", "35", "7.60"),
        "Combined Respiratory and Metabolic Alkalosis with No Hypoxemia");
    row("alkaline, CO2 high, HCO3 low", gas("95", "50", "18", "7.50"), "ABG Error!");
    row("alkaline, CO2 high, HCO3 normal", gas("95", "50", "24", "7.50"), "ABG Error!");
    row("alkaline, CO2 high, HCO3 high", gas("95", "50", "35", "7.50"),
        "Partially-compensated Metabolic Alkalosis with No Hypoxemia");
    row("alkaline, CO2 normal, HCO3 low", gas("95", "40", "18", "7.50"), "ABG Error!");
    row("alkaline, CO2 normal, HCO3 normal", gas("95", "40", "24", "7.50"), "ABG Error!");
    row("alkaline, CO2 normal, HCO3 high", gas("95", "40", "35", "7.50"),
        "Acute Metabolic Alkalosis with No Hypoxemia");

    row("alkaline, HCO3 just above 28", gas("95", "40", "28.5", "7.50"),
        "Acute Metabolic Alkalosis with No Hypoxemia");
    row("alkaline, HCO3 28", gas("95", "40", "28", "7.50"), "ABG Error!");
    row("alkaline, HCO3 just below 22", gas("95", "30", "21.5", "7.50"),
        "Partially-compensated Respiratory Alkalosis with No Hypoxemia");
    row("alkaline, HCO3 22", gas("95", "30", "22", "7.50"),
        "Acute Respiratory Alkalosis with No Hypoxemia");

    // pH from 7.35 to 7.45, its edges and the choices at 7.40.
    row("normal", gas("95", "40", "24", "7.40"), "Normal Gases");
    row("CO2 high, HCO3 high, at 7.40", gas("85", "50", "30", "7.40"),
        "Compensated Respiratory Acidosis with No Hypoxemia");
    row("CO2 high, HCO3 high, at 7.35", gas("85", "50", "30", "7.35"),
        "Compensated Respiratory Acidosis with No Hypoxemia");
    row("CO2 high, HCO3 high, above 7.40", gas("85", "50", "30", "7.42"),
        "Compensated Metabolic Alkalosis with No Hypoxemia");
    row("CO2 high, HCO3 28", gas("85", "50", "28", "7.42"), "ABG Error!");
    row("CO2 high, HCO3 just above 28", gas("95", "50", "28.5", "7.42"),
        "Compensated Metabolic Alkalosis with No Hypoxemia");
    row("CO2 low, HCO3 low, at 7.40", gas("35", "30", "18", "7.40"),
        "Compensated Metabolic Acidosis with Severe Hypoxemia");
    row("CO2 low, HCO3 low, above 7.40", gas("79", "30", "18", "7.43"),
        "Compensated Respiratory Alkalosis with Mild Hypoxemia");
    row("CO2 low, HCO3 low, at 7.45", gas("95", "30", "18", "7.45"),
        "Compensated Respiratory Alkalosis with No Hypoxemia");
    row("CO2 low, HCO3 22", gas("95", "30", "22", "7.40"), "ABG Error!");
    row("CO2 low, HCO3 just below 22", gas("95", "30", "21.5", "7.40"),
        "Compensated Metabolic Acidosis with No Hypoxemia");
    row("edges 45, 22 and 7.35", gas("40", "45", "22", "7.35"), " Moderate Hypoxemia");
    row("edges 35, 28 and 7.45", gas("39", "35", "28", "7.45"), " Severe Hypoxemia");
    row("CO2 just above normal", gas("95", "46", "24", "7.40"), "ABG Error!");
    row("CO2 just below normal", gas("95", "34", "24", "7.40"), "ABG Error!");
    row("HCO3 21.5 counts as normal", gas("95", "40", "21.5", "7.40"), "Normal Gases");
    row("HCO3 28.5 counts as normal", gas("95", "40", "28.5", "7.40"), "Normal Gases");
    row("HCO3 21", gas("95", "40", "21", "7.40"), "ABG Error!");
    row("HCO3 29", gas("95", "40", "29", "7.40"), "ABG Error!");

    // Oxygenation grades alone, with their leading blank.
    row("PaO2 80", gas("80", "40", "24", "7.40"), "Normal Gases");
    row("PaO2 79", gas("79", "40", "24", "7.40"), " Mild Hypoxemia");
    row("PaO2 70", gas("70", "40", "24", "7.40"), " Mild Hypoxemia");
    row("PaO2 59.5", gas("59.5", "40", "24", "7.40"), " Mild Hypoxemia");
    row("PaO2 59", gas("59", "40", "24", "7.40"), " Moderate Hypoxemia");
    row("PaO2 39.5", gas("39.5", "40", "24", "7.40"), " Moderate Hypoxemia");
    row("PaO2 39", gas("39", "40", "24", "7.40"), " Severe Hypoxemia");

    // Failures and their order.
    row("unreadable PaO2 after ABG Error!", gas("abc", "30", "24", "7.30"), "ABG Error!");
    row("unreadable PaO2", gas("abc", "40", "24", "7.40"), "", true);
    row("unreadable PaCO2", gas("95", "4O", "24", "7.40"), "", true);
    row("pH of blanks", gas("95", "40", "24", "  "), "", true);
    row("blank pH", gas("95", "40", "24", ""), "old");
}

void ABGFormTest::interpretation()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);
    QFETCH(bool, inputError);

    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    const ResultWatch watch(abg, {"ABGInterp"});
    play(abg, script);
    const QString mismatch = watch.mismatch(expected);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(isShown("InputErrorForm"), inputError);
}

void ABGFormTest::takeOverWithoutGasPhysics()
{
    QVERIFY(!window("GasForm"));
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    QCOMPARE(text(abg, "AlvPO2"), "");
    // Reading its field created the Gas Physics window, hidden; its button shows that one.
    QWidget* hidden = window("GasForm");
    QVERIFY(hidden && !hidden->isVisible());
    QCOMPARE(open("GasPhysicsSelect", "GasForm"), hidden);
    QVERIFY(hidden->isVisible());
}

// The entry keeps 4 characters of the take-over; the shunt's working says what it cut.
void ABGFormTest::takeOverCutsToTheEntry_data()
{
    QTest::addColumn<QString>("paco2");
    QTest::addColumn<QString>("alveolar"); // as the Gas Physics window shows it
    QTest::addColumn<QString>("kept");     // as the Blood Gases entry holds it
    QTest::addColumn<QString>("line");     // in the shunt's working; empty: none
    QTest::newRow("104.5") << "37.8"
                           << "104.5"
                           << "104."
                           << "AlvPO2 keeps 4 characters: PAO2 104.5 arrived as 104., read as 104";
    QTest::newRow("101.8") << "40"
                           << "101.8"
                           << "101."
                           << "AlvPO2 keeps 4 characters: PAO2 101.8 arrived as 101., read as 101";
    QTest::newRow("nothing cut") << "45"
                                 << "95.8"
                                 << "95.8"
                                 << "";
}

void ABGFormTest::takeOverCutsToTheEntry()
{
    QFETCH(QString, paco2);
    QFETCH(QString, alveolar);
    QFETCH(QString, kept);
    QFETCH(QString, line);
    QWidget* gasForm = open("GasPhysicsSelect", "GasForm");
    play(gasForm, "PB=760;FIO22=.21;PACO2=" + paco2 + ";!PAO2CALC");
    QCOMPARE(text(gasForm, "PAO2"), alveolar);
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    QCOMPARE(text(abg, "AlvPO2"), kept);
    play(abg, kArterial + kVenous + "!ShuntCalc");
    const QStringList lines = steps(abg, "Shunt").split('\n');
    QCOMPARE(lines.filter("AlvPO2 keeps").join('\n'), line);
    // Typed over, the entry is the user's own.
    play(abg, "AlvPO2=100;!ShuntCalc");
    QVERIFY(steps(abg, "Shunt").split('\n').filter("AlvPO2 keeps").isEmpty());
}

void ABGFormTest::takeOverOnlyAtCreation()
{
    QWidget* gasForm = open("GasPhysicsSelect", "GasForm");
    play(gasForm, "PB=760;FIO22=.21;PACO2=40;!PAO2CALC");
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    QCOMPARE(text(abg, "AlvPO2"), "101.");

    play(gasForm, "PACO2=45;!PAO2CALC");
    QCOMPARE(text(gasForm, "PAO2"), "95.8");
    click(abg, "Command3");
    QCOMPARE(open("BloodGasesSelect", "ABGForm"), abg);
    QCOMPARE(text(abg, "AlvPO2"), "101.");

    abg->close();
    QCOMPARE(text(open("BloodGasesSelect", "ABGForm"), "AlvPO2"), "95.8");
}

void ABGFormTest::longTextsShowTheirStart()
{
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    play(abg, "HB=9999;SAO2=1;PaO2=9999;!CAO2Calc;" +
                  gas("95", "60", "30", "7.30")); // the longest interpretation
    QCOMPARE(text(abg, "CAO2"), "13428.657");
    QCOMPARE(field(abg, "CAO2")->cursorPosition(), 0);
    QCOMPARE(field(abg, "ABGInterp")->cursorPosition(), 0);
}

void ABGFormTest::windowAsDesigned()
{
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    QCOMPARE(abg->windowTitle(), "ABGs");
    QCOMPARE(abg->minimumSize(), abg->maximumSize());
    QVERIFY(!(abg->windowFlags() & Qt::WindowMaximizeButtonHint));
    for (const char* name :
         {"HB", "SAO2", "PaO2", "PaO2Interp", "PCO2", "HCO3", "PH", "PvO2", "SvO2", "AlvPO2"})
        QCOMPARE(field(abg, name)->maxLength(), 4);
    for (const char* name : {"CAO2", "ABGInterp", "AVO2", "Shunt"})
        QVERIFY(field(abg, name)->isReadOnly());
    QCOMPARE(button(abg, "Command3")->text(), "To Main");
    QCOMPARE(button(abg, "ABGNotesCalc")->text(), "ABG Notes");
}

void ABGFormTest::workings_data()
{
    workedCaseColumns();
    QTest::newRow("CaO2") << kArterial << "CAO2"
                          << "19.8"
                          << "CaO2 = Hb × SaO2 × 1.34 + 0.003 × PaO2\n"
                             "SaO2 97 is above 1, so it is read as per cent: 97 ÷ 100 = 0.97\n"
                             "= 15 × 0.97 × 1.34 + 0.003 × 95\n"
                             "= 14.55 × 1.34 + 0.285\n"
                             "= 19.497 + 0.285\n"
                             "= 19.782 mL O2 per dL\n"
                             "Rounded to 1 decimal: 19.8 mL O2 per dL";
    QTest::newRow("C(a-v)O2") << kArterial + kVenous + "!AVO2Calc"
                              << "AVO2"
                              << "4.6"
                              << "SvO2 75 is above 1, so it is read as per cent: 75 ÷ 100 = 0.75\n"
                                 "CvO2 = Hb × 1.34 × SvO2 + 0.003 × PvO2 = 15 × 1.34 × 0.75 + "
                                 "0.003 × 40 = 20.1 × 0.75 + 0.12 = 15.075 + 0.12 = 15.195\n"
                                 "C(a-v)O2 = CaO2 − CvO2\n"
                                 "= 19.8 − 15.195\n"
                                 "= 4.605 mL O2 per dL\n"
                                 "Rounded to 1 decimal: 4.6 mL O2 per dL";
    QTest::newRow("shunt") << kArterial + kVenous + "AlvPO2=100;!ShuntCalc"
                           << "Shunt"
                           << "4.1"
                           << "SvO2 75 is above 1, so it is read as per cent: 75 ÷ 100 = 0.75\n"
                              "End-capillary saturation 0.98, for an alveolar PO2 of 100\n"
                              "CcO2 = Hb × 1.34 × ScO2 + 0.003 × PAO2 = 15 × 1.34 × 0.98 + 0.003 "
                              "× 100 = 20.1 × 0.98 + 0.3 = 19.698 + 0.3 = 19.998\n"
                              "CvO2 = Hb × 1.34 × SvO2 + 0.003 × PvO2 = 15 × 1.34 × 0.75 + 0.003 "
                              "× 40 = 20.1 × 0.75 + 0.12 = 15.075 + 0.12 = 15.195\n"
                              "%Shunt = 100 × (CcO2 − CaO2) ÷ (CcO2 − CvO2)\n"
                              "= 100 × (19.998 − 19.8) ÷ (19.998 − 15.195)\n"
                              "= 100 × 0.198 ÷ 4.803\n"
                              "= 19.8 ÷ 4.803\n"
                              "= 4.12242348532167 %\n"
                              "Rounded to 1 decimal: 4.1 %";
    QTest::newRow("acute respiratory acidosis")
        << gas("55", "60", "24", "7.25") << "ABGInterp"
        << "Acute Respiratory Acidosis with Moderate Hypoxemia"
        << "Check: these values fit each other. By Henderson-Hasselbalch, PaCO2 60 mmHg and HCO3 "
           "24 "
           "give a pH of 7.22:\n"
           "pH = 6.1 + log10(HCO3 ÷ (0.03 × PaCO2))\n"
           "= 6.1 + log10(24 ÷ (0.03 × 60)) = 6.1 + log10(24 ÷ 1.8) = 6.1 + "
           "log10(13.3333333333333) = 6.1 + "
           "1.1249387366083 = 7.2249387366083\n"
           "Rounded to 2 decimals: 7.22\n"
           "The 7.25 entered is 0.03 from it, not more than 0.04\n"
           "pH 7.25 is below 7.35: acidaemia\n"
           "PaCO2 60 mmHg is above 45 mmHg: high\n"
           "HCO3 24 is within 22 to 28: normal\n"
           "The table's name for acidaemia with a high PaCO2 and a normal HCO3: Acute Respiratory "
           "Acidosis\n"
           "Expected compensation for a respiratory acidosis: HCO3 rises by about 1 mmol/L per 10 "
           "mmHg of PaCO2 above 40 mmHg when acute, about 3.5 when chronic\n"
           "Expected HCO3 = 24 + rise × (PaCO2 − 40) ÷ 10 ± 2\n"
           "Acute expected HCO3 = 24 + 1 × (60 − 40) ÷ 10 = 24 + 1 × 20 ÷ 10 = 24 + 20 ÷ 10 = 24 "
           "+ 2 = 26\n"
           "Chronic expected HCO3 = 24 + 3.5 × (60 − 40) ÷ 10 = 24 + 3.5 × 20 ÷ 10 = 24 + 70 ÷ 10 "
           "= 24 + 7 = 31\n"
           "With 2 mmol/L either side: 26 ± 2 = 24 to 28 acute, 31 ± 2 = 29 to 33 chronic\n"
           "HCO3 24 is within the acute 24 to 28: near what the acute rule expects\n"
           "PaO2 55 mmHg is above 39 mmHg and not above 59 mmHg: Moderate Hypoxemia\n"
           "Shown: Acute Respiratory Acidosis with Moderate Hypoxemia";
    // The chronic rule expects 27.5, so 25.5 to 29.5: the margin is taken about the value
    // the rule gives, not about a whole number.
    QTest::newRow("the choice at 7.40")
        << gas("85", "50", "30", "7.40") << "ABGInterp"
        << "Compensated Respiratory Acidosis with No Hypoxemia"
        << "Check: these values fit each other. By Henderson-Hasselbalch, PaCO2 50 mmHg and HCO3 "
           "30 "
           "give a pH of 7.40:\n"
           "pH = 6.1 + log10(HCO3 ÷ (0.03 × PaCO2))\n"
           "= 6.1 + log10(30 ÷ (0.03 × 50)) = 6.1 + log10(30 ÷ 1.5) = 6.1 + log10(20) = 6.1 + "
           "1.30102999566398 "
           "= 7.40102999566398\n"
           "Rounded to 2 decimals: 7.40\n"
           "The 7.40 entered is 0.00 from it, not more than 0.04\n"
           "pH 7.40 is within 7.35 to 7.45: normal\n"
           "PaCO2 50 mmHg is above 45 mmHg: high\n"
           "HCO3 30 is above 28: with a normal pH and a high PaCO2 the table calls the gas "
           "compensated\n"
           "At pH 7.40 the table takes the commoner reading, a respiratory acidosis, as the ABG "
           "Notes explain: Compensated Respiratory Acidosis\n"
           "Expected compensation for a respiratory acidosis: HCO3 rises by about 1 mmol/L per 10 "
           "mmHg of PaCO2 above 40 mmHg when acute, about 3.5 when chronic\n"
           "Expected HCO3 = 24 + rise × (PaCO2 − 40) ÷ 10 ± 2\n"
           "Acute expected HCO3 = 24 + 1 × (50 − 40) ÷ 10 = 24 + 1 × 10 ÷ 10 = 24 + 10 ÷ 10 = 24 "
           "+ 1 = 25\n"
           "Chronic expected HCO3 = 24 + 3.5 × (50 − 40) ÷ 10 = 24 + 3.5 × 10 ÷ 10 = 24 + 35 ÷ 10 "
           "= 24 + 3.5 = 27.5\n"
           "With 2 mmol/L either side: 25 ± 2 = 23 to 27 acute, 27.5 ± 2 = 25.5 to 29.5 chronic\n"
           "HCO3 30 is above 29.5: more metabolic compensation than the chronic rule expects; a "
           "metabolic alkalosis may be present as well\n"
           "PaO2 85 mmHg is above 79 mmHg: No Hypoxemia\n"
           "Shown: Compensated Respiratory Acidosis with No Hypoxemia";
    QTest::newRow("ABG Error!")
        << gas("95", "30", "24", "7.30") << "ABGInterp"
        << "ABG Error!"
        << "Check: these values do not fit each other. By Henderson-Hasselbalch, PaCO2 30 mmHg and "
           "HCO3 "
           "24 give a pH of 7.53:\n"
           "pH = 6.1 + log10(HCO3 ÷ (0.03 × PaCO2))\n"
           "= 6.1 + log10(24 ÷ (0.03 × 30)) = 6.1 + log10(24 ÷ 0.9) = 6.1 + "
           "log10(26.6666666666667) = 6.1 + "
           "1.42596873227228 = 7.52596873227228\n"
           "Rounded to 2 decimals: 7.53\n"
           "The 7.30 entered is 0.23 from it, more than 0.04: recheck the entries or the sample\n"
           "pH 7.30 is below 7.35: acidaemia\n"
           "PaCO2 30 mmHg is below 35 mmHg: low\n"
           "HCO3 24 is within 22 to 28: normal\n"
           "The table names no class for acidaemia with a low PaCO2 and a normal HCO3: ABG Error!\n"
           "No compensation rule applies: the table names no primary disorder for this gas\n"
           "A gas the table cannot classify is not graded: the PaO2 is not read\n"
           "Shown: ABG Error!";
    QTest::newRow("wide bicarbonate band")
        << gas("70", "40", "28.5", "7.40") << "ABGInterp"
        << " Mild Hypoxemia"
        << "Check: these values do not fit each other. By Henderson-Hasselbalch, PaCO2 40 mmHg and "
           "HCO3 "
           "28.5 give a pH of 7.48:\n"
           "pH = 6.1 + log10(HCO3 ÷ (0.03 × PaCO2))\n"
           "= 6.1 + log10(28.5 ÷ (0.03 × 40)) = 6.1 + log10(28.5 ÷ 1.2) = 6.1 + log10(23.75) = 6.1 "
           "+ "
           "1.37566361396089 = 7.47566361396089\n"
           "Rounded to 2 decimals: 7.48\n"
           "The 7.40 entered is 0.08 from it, more than 0.04: recheck the entries or the sample\n"
           "pH 7.40 is within 7.35 to 7.45: normal\n"
           "PaCO2 40 mmHg is within 35 to 45 mmHg: normal\n"
           "HCO3 28.5 is above 21 and below 29: with pH and PaCO2 both normal the table finds no "
           "acid-base disorder\n"
           "No compensation rule applies: the table finds no acid-base disorder\n"
           "PaO2 70 mmHg is above 59 mmHg and not above 79 mmHg: Mild Hypoxemia\n"
           "Shown:  Mild Hypoxemia";
    QTest::newRow("a value that is no number")
        << gas("abc", "40", "24", "7.40") << "ABGInterp"
        << ""
        << "Cleared for a new interpretation: pH, PaCO2, HCO3 and then PaO2 are read; one that is "
           "not a number opens the Input Error window, and no interpretation or consistency check "
           "is made";
}

void ABGFormTest::workings()
{
    workedCase(open("BloodGasesSelect", "ABGForm"));
}

void ABGFormTest::consistencyCheck_data()
{
    QTest::addColumn<QString>("entries"); // PaO2, PaCO2, HCO3, pH
    QTest::addColumn<QString>("check");   // the working's first lines
    QTest::newRow("normal gas fits")
        << "95,40,24,7.40"
        << "Check: these values fit each other. By "
           "Henderson-Hasselbalch, PaCO2 40 mmHg and HCO3 24 give a pH of "
           "7.40:\npH = 6.1 + log10(HCO3 ÷ (0.03 × PaCO2))\n= 6.1 + log10(24 ÷ (0.03 × 40)) = "
           "6.1 + log10(24 ÷ 1.2) = 6.1 + log10(20) = 6.1 + 1.30102999566398 = "
           "7.40102999566398\nRounded to 2 decimals: 7.40\nThe "
           "7.40 entered is 0.00 from it, not more than 0.04";
    QTest::newRow("cannot be real")
        << "95,80,30,7.44"
        << "Check: these values do not fit each other. By "
           "Henderson-Hasselbalch, PaCO2 80 mmHg and HCO3 30 give a pH of "
           "7.20:\npH = 6.1 + log10(HCO3 ÷ (0.03 × PaCO2))\n= 6.1 + log10(30 ÷ (0.03 × 80)) = "
           "6.1 + log10(30 ÷ 2.4) = 6.1 + log10(12.5) = 6.1 + 1.09691001300806 = "
           "7.19691001300806\nRounded to 2 decimals: 7.20\nThe "
           "7.44 entered is 0.24 from it, more than 0.04: recheck the "
           "entries or the sample";
    QTest::newRow("just within 0.04") << "95,40,24,7.44"
                                      << "Check: these values fit each other.";
    QTest::newRow("just beyond 0.04") << "95,40,24,7.35"
                                      << "Check: these values do not fit each other.";
    // Compared as printed: 7.44242 prints as 7.44, exactly 0.04 from 7.40.
    QTest::newRow("a printed gap of exactly 0.04")
        << "95,40,26.4,7.40"
        << "Check: these values fit each other. By "
           "Henderson-Hasselbalch, PaCO2 40 mmHg and HCO3 "
           "26.4 give a pH of 7.44:\npH = 6.1 + log10(HCO3 ÷ (0.03 × PaCO2))\n= 6.1 + "
           "log10(26.4 ÷ (0.03 × 40)) = 6.1 + log10(26.4 ÷ 1.2) = 6.1 + log10(22) = 6.1 + "
           "1.34242268082221 = 7.44242268082221\nRounded to 2 decimals: 7.44\nThe 7.40 "
           "entered is 0.04 from it, not more than "
           "0.04";
    QTest::newRow("a pH of three decimals")
        << "95,30,10,.735"
        << "Check: these values do not fit each other. By "
           "Henderson-Hasselbalch, PaCO2 30 mmHg and HCO3 10 give "
           "a pH of 7.15:\npH = 6.1 + log10(HCO3 ÷ (0.03 × PaCO2))\n= 6.1 + log10(10 ÷ (0.03 × "
           "30)) = 6.1 + log10(10 ÷ 0.9) = 6.1 + log10(11.1111111111111) = 6.1 + "
           "1.04575749056067 = 7.14575749056067\nRounded to 2 decimals: 7.15\nThe 0.735 entered "
           "(0.74 to two decimals, "
           "a half to the even digit) is 6.41 from it, more than 0.04";
    QTest::newRow("published blind spot") << "60,1000,26,7.34"
                                          << "Check: these values do not fit each other. By "
                                             "Henderson-Hasselbalch, PaCO2 1000 mmHg and "
                                             "HCO3 26 give a pH of 6.04";
    QTest::newRow("no bicarbonate") << "95,30,0,7.30"
                                    << "No consistency check: the pH that PaCO2 and HCO3 give";
    // A gas the table cannot classify is checked too: the check shows why.
    QTest::newRow("no classification, and why")
        << "95,50,26,7.50"
        << "Check: these values do not fit each other. By Henderson-Hasselbalch, PaCO2 50 mmHg and "
           "HCO3 26 give a pH of 7.34";
    QTest::newRow("no classification, yet a real gas")
        << "95,46,27,7.39"
        << "Check: these values fit each other. By Henderson-Hasselbalch, PaCO2 46 mmHg and HCO3 "
           "27 "
           "give a pH of 7.39";
}

void ABGFormTest::consistencyCheck()
{
    QFETCH(QString, entries);
    QFETCH(QString, check);
    const QStringList values = entries.split(',');
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    play(abg, gas(values[0], values[1], values[2], values[3]));
    // Whether the values can be real comes before any reading of them.
    const QString steps = tamrel::testing::steps(abg, "ABGInterp");
    QVERIFY2(steps.startsWith(check), qPrintable(steps));
}

namespace {

// The gas's interpretation holds the line, whole.
void interpretationSays(const QString& entries, const QString& line)
{
    const QStringList values = entries.split(',');
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    play(abg, gas(values[0], values[1], values[2], values[3]));
    const QString steps = tamrel::testing::steps(abg, "ABGInterp");
    QVERIFY2(steps.split('\n').contains(line), qPrintable(steps));
}

} // namespace

void ABGFormTest::expectedCompensation_data()
{
    QTest::addColumn<QString>("entries"); // PaO2, PaCO2, HCO3, pH
    QTest::addColumn<QString>("line");
    const QString lessRespiratory = "less respiratory compensation than the rule expects; ";
    const QString moreRespiratory = "more respiratory compensation than the rule expects; ";
    // Winter's formula: HCO3 12 expects a PaCO2 of 26, 24 to 28.
    QTest::newRow("metabolic acidosis, within")
        << "95,26,12,7.26"
        << "PaCO2 26 mmHg is within 24 to 28 mmHg: the respiratory compensation the rule "
           "expects";
    QTest::newRow("metabolic acidosis, above")
        << "95,32,12,7.20"
        << "PaCO2 32 mmHg is above 28 mmHg: " + lessRespiratory +
               "a respiratory acidosis may be present as well";
    QTest::newRow("metabolic acidosis, below")
        << "95,20,12,7.38"
        << "PaCO2 20 mmHg is below 24 mmHg: " + moreRespiratory +
               "a respiratory alkalosis may be present as well";
    QTest::newRow("metabolic acidosis, the expected value")
        << "95,32,12,7.20"
        << "Expected PaCO2 = 1.5 × 12 + 8 = 18 + 8 = 26 mmHg";
    // The gas: 1.5 × 12.6 + 8 = 26.9, so 24.9 to 28.9, taken about the value itself.
    QTest::newRow("metabolic acidosis, margin about 26.9")
        << "95,29,12.6,7.26"
        << "PaCO2 29 mmHg is above 28.9 mmHg: " + lessRespiratory +
               "a respiratory acidosis may be present as well";
    // 1.5 × 12.2 + 8 = 26.3, so 24.3 to 28.3: a PaCO2 on the printed edge is within it.
    QTest::newRow("metabolic acidosis, on the printed edge")
        << "95,28.3,12.2,7.26"
        << "PaCO2 28.3 mmHg is within 24.3 to 28.3 mmHg: the respiratory compensation the rule "
           "expects";
    // HCO3 34 expects 0.7 × 34 + 20 = 43.8, so 38.8 to 48.8.
    QTest::newRow("metabolic alkalosis, within")
        << "95,44,34,7.50"
        << "PaCO2 44 mmHg is within 38.8 to 48.8 mmHg: the respiratory compensation the rule "
           "expects";
    QTest::newRow("metabolic alkalosis, above")
        << "95,52,34,7.46"
        << "PaCO2 52 mmHg is above 48.8 mmHg: " + moreRespiratory +
               "a respiratory acidosis may be present as well";
    QTest::newRow("metabolic alkalosis, below")
        << "95,36,34,7.55"
        << "PaCO2 36 mmHg is below 38.8 mmHg: " + lessRespiratory +
               "a respiratory alkalosis may be present as well";
    QTest::newRow("metabolic alkalosis, the range") << "95,44,34,7.50"
                                                    << "With 5 mmHg either side: 43.8 ± 5 = 38.8 "
                                                       "to 48.8 mmHg";
    // 0.7 × 36 + 20 = 45.2: the PaCO2 40 lies below 40.2.
    QTest::newRow("metabolic alkalosis, margin about 45.2")
        << "90,40,36,7.58"
        << "PaCO2 40 mmHg is below 40.2 mmHg: " + lessRespiratory +
               "a respiratory alkalosis may be present as well";
    // "Acute" beside a PaCO2 within the rule's range: the working says why both hold.
    QTest::newRow("uncompensated, yet where the rule expects")
        << "95,42,30,7.48"
        << "The table's \"Acute\" says only that the PaCO2 is within its normal band of 35 to "
           "45 mmHg. That band and the range the rule expects overlap, so the PaCO2 alone cannot "
           "tell an uncompensated gas from one compensated as the rule expects";
    // PaCO2 60 expects HCO3 26 acute, 31 chronic.
    QTest::newRow("respiratory acidosis, both values")
        << "95,60,25,7.24"
        << "Chronic expected HCO3 = 24 + 3.5 × (60 − 40) ÷ 10 = 24 + 3.5 × 20 ÷ 10 = 24 + 70 ÷ "
           "10 = 24 + 7 = 31";
    QTest::newRow("respiratory acidosis, acute")
        << "95,60,25,7.24"
        << "HCO3 25 is within the acute 24 to 28: near what the acute rule expects";
    QTest::newRow("respiratory acidosis, chronic")
        << "95,60,31,7.33"
        << "HCO3 31 is within the chronic 29 to 33: near what the chronic rule expects";
    QTest::newRow("respiratory acidosis, between") << "95,80,33,7.24"
                                                   << "HCO3 33 lies between the acute and the "
                                                      "chronic ranges: between what the two rules "
                                                      "expect, a respiratory acidosis of some "
                                                      "hours to days";
    // PaCO2 50 expects 25 acute, 27.5 chronic: 26 lies in both.
    QTest::newRow("respiratory acidosis, both")
        << "95,50,26,7.34"
        << "HCO3 26 is within both: near what the acute and the chronic rules both expect, which "
           "these values cannot tell apart";
    QTest::newRow("respiratory acidosis, below") << "95,80,23,7.08"
                                                 << "HCO3 23 is below 26: less metabolic "
                                                    "compensation than even the acute rule "
                                                    "expects; a metabolic acidosis may be "
                                                    "present as well";
    QTest::newRow("respiratory acidosis, above") << "95,50,34,7.38"
                                                 << "HCO3 34 is above 29.5: more metabolic "
                                                    "compensation than the chronic rule expects; "
                                                    "a metabolic alkalosis may be present as well";
    // PaCO2 30 expects HCO3 22 acute, 19 chronic.
    QTest::newRow("respiratory alkalosis, acute")
        << "95,30,22,7.50"
        << "HCO3 22 is within the acute 20 to 24: near what the acute rule expects";
    QTest::newRow("respiratory alkalosis, chronic")
        << "95,30,19,7.47"
        << "HCO3 19 is within the chronic 17 to 21: near what the chronic rule expects";
    // PaCO2 32 expects 22.4 acute, 20 chronic: 20 is outside the acute 20.4 to 24.4.
    QTest::newRow("respiratory alkalosis, margin about 22.4")
        << "90,32,20,7.42"
        << "HCO3 20 is within the chronic 18 to 22: near what the chronic rule expects";
    QTest::newRow("respiratory alkalosis, both")
        << "95,34,21.5,7.42"
        << "HCO3 21.5 is within both: near what the acute and the chronic rules both expect, "
           "which these values cannot tell apart";
    // PaCO2 20 expects 20 acute, 14 chronic: 17 lies between 16 and 18.
    QTest::newRow("respiratory alkalosis, between")
        << "95,20,17,7.55"
        << "HCO3 17 lies between the acute and the chronic ranges: between what the two rules "
           "expect, a respiratory alkalosis of some hours to days";
    QTest::newRow("respiratory alkalosis, above") << "95,20,26,7.70"
                                                  << "HCO3 26 is above 22: less metabolic "
                                                     "compensation than even the acute rule "
                                                     "expects; a metabolic alkalosis may be "
                                                     "present as well";
    QTest::newRow("respiratory alkalosis, below") << "95,30,15,7.46"
                                                  << "HCO3 15 is below 17: more metabolic "
                                                     "compensation than the chronic rule "
                                                     "expects; a metabolic acidosis may be "
                                                     "present as well";
    QTest::newRow("no table name, yet a real gas")
        << "95,46,27,7.39"
        << "The values fit each other, so \"ABG Error!\" here means only that the table has no "
           "name for this gas, not that the values are wrong";
    QTest::newRow("no rule: a normal gas")
        << "95,40,24,7.40"
        << "No compensation rule applies: the table finds no acid-base disorder";
    QTest::newRow("no rule: no class") << "95,30,24,7.30"
                                       << "No compensation rule applies: the table names no "
                                          "primary disorder for this gas";
    QTest::newRow("no rule: two primary disorders")
        << "95,60,18,7.10"
        << "No compensation rule applies: the table names two primary disorders at once, which "
           "move the pH the same way, so neither compensates the other";
}

void ABGFormTest::expectedCompensation()
{
    QFETCH(QString, entries);
    QFETCH(QString, line);
    interpretationSays(entries, line);
}

void ABGFormTest::tableRulesAtBandEdges_data()
{
    QTest::addColumn<QString>("entries"); // PaO2, PaCO2, HCO3, pH
    QTest::addColumn<QString>("line");
    const QString high = ": with a normal pH and a high PaCO2 the table calls ";
    const QString low = ": with a normal pH and a low PaCO2 the table calls ";
    const QString normal = ": with pH and PaCO2 both normal the table finds no ";
    const QString none = ": the table names no such gas, ABG Error!";
    QTest::newRow("high PaCO2, HCO3 28")
        << "95,46,28,7.39"
        << "HCO3 28 is not above 28" + high +
               "a gas compensated only when HCO3 is above 28 as well" + none;
    QTest::newRow("high PaCO2, HCO3 28.1")
        << "95,46,28.1,7.39"
        << "HCO3 28.1 is above 28" + high + "the gas compensated";
    QTest::newRow("low PaCO2, HCO3 22")
        << "95,34,22,7.41"
        << "HCO3 22 is not below 22" + low +
               "a gas compensated only when HCO3 is below 22 as well" + none;
    QTest::newRow("low PaCO2, HCO3 21.9") << "95,34,21.9,7.41"
                                          << "HCO3 21.9 is below 22" + low + "the gas compensated";
    QTest::newRow("normal, HCO3 29")
        << "95,40,29,7.40"
        << "HCO3 29 is not above 21 and below 29" + normal +
               "disorder only when HCO3 is above 21 and below 29" + none;
    QTest::newRow("normal, HCO3 21")
        << "95,40,21,7.40"
        << "HCO3 21 is not above 21 and below 29" + normal +
               "disorder only when HCO3 is above 21 and below 29" + none;
    QTest::newRow("normal, HCO3 28.9")
        << "95,40,28.9,7.40"
        << "HCO3 28.9 is above 21 and below 29" + normal + "acid-base disorder";
    QTest::newRow("normal pH above 7.40, both raised")
        << "95,50,30,7.42"
        << "pH 7.42 is above 7.40, so the primary change is a metabolic alkalosis: Compensated "
           "Metabolic Alkalosis";
    QTest::newRow("normal pH below 7.40, both raised")
        << "95,50,30,7.38"
        << "pH 7.38 is below 7.40, so the primary change is a respiratory acidosis: Compensated "
           "Respiratory Acidosis";
    QTest::newRow("normal pH below 7.40, both lowered")
        << "95,30,18,7.38"
        << "pH 7.38 is below 7.40, so the primary change is a metabolic acidosis: Compensated "
           "Metabolic Acidosis";
    QTest::newRow("normal pH above 7.40, both lowered")
        << "95,30,18,7.42"
        << "pH 7.42 is above 7.40, so the primary change is a respiratory alkalosis: Compensated "
           "Respiratory Alkalosis";
    QTest::newRow("a cell of the table")
        << "95,30,24,7.30"
        << "The table names no class for acidaemia with a low PaCO2 and a normal HCO3: ABG Error!";
}

void ABGFormTest::tableRulesAtBandEdges()
{
    QFETCH(QString, entries);
    QFETCH(QString, line);
    interpretationSays(entries, line);
}

// The conventions the interpretation rests on, set apart from its reasoning.
void ABGFormTest::interpretationNotes()
{
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    play(abg, gas("70", "40", "24", "7.40"));
    const QStringList notes = workingParts(*field(abg, "ABGInterp")).notes().split('\n');
    QCOMPARE(
        notes,
        QStringList({"Bands: pH 7.35 to 7.45, PaCO2 35 to 45 mmHg, HCO3 22 to 28 (above 21 and "
                     "below 29 when pH and PaCO2 are both normal)",
                     "Many texts give HCO3 22 to 26 mmol/L as normal, with pH 7.35 to 7.45 "
                     "and PaCO2 35 to 45 mmHg (M2H Nursing, n.d.)",
                     "The grade reads the PaO2 alone, as for a patient breathing room air",
                     "The PaO2/FiO2 bands of the Berlin definition (mild above 200 to 300 "
                     "mmHg, moderate above 100 to 200 mmHg, severe 100 mmHg or less) grade the "
                     "severity of ARDS, only in a patient who meets its criteria and on a "
                     "PEEP or CPAP of at least 5 cmH2O; they are no grade of oxygenation for "
                     "others on oxygen (ARDS Definition Task Force, 2012)",
                     "This window has no FiO2 entry, so it computes no ratio; the A-a gradient's "
                     "working in Gas Physics gives it, with the FiO2 of the alveolar entries"}));
    // The notes' sources, then those of the standard base excess asked next.
    QStringList references{sources::kNormalValues.citation, sources::kBerlin.citation};
    for (const sources::Source* next :
         {&sources::kSiggaardAndersen, &sources::kMedschool, &sources::kGeekyMedics,
          &sources::kLITFL, &sources::kSchlichtig, &sources::kBrandis})
        references << next->citation;
    QCOMPARE(workingParts(*field(abg, "ABGInterp")).references, references.join('\n'));
}

// The questions asked next of a result, each under its own heading in its working, with
// its source; a saturation that cannot fit its PaO2 marks the CaO2 field.
void ABGFormTest::questionSections_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("line"); // in the working; empty: the heading alone
    QTest::addColumn<QString>("heading");
    QTest::addColumn<bool>("marked");
    QTest::newRow("a saturation that cannot fit")
        << "HB=15;SAO2=0.98;PaO2=40;!CAO2Calc"
        << "CAO2"
        << "The entered SaO2 0.98 is higher than any the curve allows at a PaO2 of 40 mmHg, "
           "0.617 to 0.94: the two cannot come from one arterial sample as entered"
        << "Saturation against PaO2" << true;
    QTest::newRow("a saturation that fits") << kArterial << "CAO2"
                                            << "The entered SaO2 0.97 lies within it: it fits "
                                               "the PaO2"
                                            << "Saturation against PaO2" << false;
    QTest::newRow("extraction")
        << kArterial + kVenous + "!AVO2Calc"
        << "AVO2"
        << "= 4.605 ÷ 19.8 × 100 = 0.232575757575758 × 100 = 23.2575757575758 %"
        << "Oxygen extraction" << false;
    QTest::newRow("what would change the class")
        << gas("85", "50", "30", "7.40") << "ABGInterp"
        << "PaCO2 50 mmHg is 5 mmHg above 45 mmHg: at 45 mmHg, with the same pH and HCO3, the "
           "table has no name for these numbers: ABG Error!"
        << "What would change the class" << false;
    QTest::newRow("standard base excess, a metabolic acidosis")
        << gas("95", "26", "12", "7.28") << "ABGInterp"
        << "= 0.93 × (12 − 24.4 + 14.8 × (7.28 − 7.4))"
        << "Standard base excess" << false;
    QTest::newRow("the Boston rules and the Copenhagen view")
        << gas("95", "26", "12", "7.28") << "ABGInterp"
        << "The Boston rules of the table read a metabolic acidosis, by its low HCO3; the "
           "Copenhagen view reads a metabolic acidosis, or the kidneys' answer to a chronic "
           "respiratory alkalosis: the two agree for this gas"
        << "Standard base excess" << false;
}

void ABGFormTest::questionSections()
{
    QFETCH(QString, script);
    QFETCH(QString, result);
    QFETCH(QString, line);
    QFETCH(QString, heading);
    QFETCH(bool, marked);
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    play(abg, script);
    const QStringList lines = working(abg, result).split('\n');
    QVERIFY2(lines.contains(heading), qPrintable(lines.join('\n')));
    QVERIFY2(lines.contains(line), qPrintable(lines.join('\n')));
    QCOMPARE(field(abg, result)->findChild<QWidget*>("warning-mark") != nullptr, marked);
    if (marked)
        QVERIFY(warningOf(*field(abg, result)).startsWith("Warning: The entered SaO2 0.98"));
}

QTEST_MAIN(ABGFormTest)
#include "tst_abg_form.moc"
