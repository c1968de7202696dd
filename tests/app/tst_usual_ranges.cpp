// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What comes after a number: each result's working names its usual adult range and what a
// value outside it commonly means, with its source listed in full; the tank's hours with a
// reserve kept back, and the simplified alveolar equation's value. Information only: the
// result fields show what they always did.
#include "calc/sources.h"
#include "support/driver.h"
#include "ui/accessibility.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <algorithm>

using namespace tamrel;
using namespace tamrel::testing;

namespace {

// The citations as the sources' one home gives them.
const QString kWestLuks = sources::kWestLuks.citation;
const QString kCairo = sources::kCairo.citation;
const QString kBTS = sources::kBTS.citation;
const QString kMellemgaard = sources::kMellemgaard.citation;

const QString kTank = "TankSize#0;PSI=2000;GASFLOW=2;!HOURCALC";
const QString kAlveolar = "PB=760;FIO22=.21;PACO2=40;!PAO2CALC";
const QString kLung = "VT=500;PIP=30;Peep=5;Pause=25;Flow=60;Factor=3;!Command1";
const QString kContents = "HB=15;SAO2=97;PaO2=95;!CAO2Calc;SvO2=75;PvO2=40;AlvPO2=100;"
                          "!AVO2Calc;!ShuntCalc";

} // namespace

class UsualRangesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { startProgram(); }
    void cleanup() { endProgram(); }

    void rangeWithItsSource_data();
    void rangeWithItsSource();
    void tankReserve_data();
    void tankReserve();
    void simplifiedAlveolarEquation_data();
    void simplifiedAlveolarEquation();
    void simplifiedAlveolarEquationWithoutCarbonDioxide();
    void notesAndReferencesAgree_data();
    void notesAndReferencesAgree();
};

void UsualRangesTest::rangeWithItsSource_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("range");  // the start of the note that gives it
    QTest::addColumn<QString>("source"); // the reference, in full
    QTest::newRow("alveolar PO2") << "GasPhysicsSelect"
                                  << "GasForm" << kAlveolar << "PAO2"
                                  << "Usual value: about 100 mmHg breathing room air at sea level"
                                  << kWestLuks;
    QTest::newRow("A-a gradient") << "GasPhysicsSelect"
                                  << "GasForm" << kAlveolar + ";PO2=90;!AAGRADCLICK"
                                  << "AAGRAD"
                                  << "Expected gradient = 2.5 + 0.21 × age"
                                  << sources::kAaByRegression.citation;
    QTest::newRow("A-a gradient, small") << "GasPhysicsSelect"
                                         << "GasForm" << kAlveolar + ";PO2=90;!AAGRADCLICK"
                                         << "AAGRAD"
                                         << "Usual value breathing room air: small, and rising "
                                            "with age"
                                         << kMellemgaard;
    QTest::newRow("A-a gradient, bedside form")
        << "GasPhysicsSelect"
        << "GasForm" << kAlveolar + ";PO2=90;!AAGRADCLICK"
        << "AAGRAD"
        << "A bedside estimate of a normal gradient: age ÷ 4 + 4" << sources::kAaBedside.citation;
    QTest::newRow("total flow") << "GasPhysicsSelect"
                                << "GasForm"
                                << "VENTI#4;O2FLOW=2;!TFLOWCALC"
                                << "TOTALFLOW"
                                << "The mask gives its set FiO2 only while this total flow meets "
                                   "the patient's peak inspiratory flow"
                                << kBTS;
    QTest::newRow("total flow, breathing fast") << "GasPhysicsSelect"
                                                << "GasForm"
                                                << "VENTI#4;O2FLOW=2;!TFLOWCALC"
                                                << "TOTALFLOW"
                                                << "For a patient breathing faster than 30 a "
                                                   "minute, raise the oxygen flow to 50 %"
                                                << sources::kVentimask.citation;
    QTest::newRow("blend FiO2") << "GasPhysicsSelect"
                                << "GasForm"
                                << "O2FLOW2=2;AIRFLOW=8;!FIO2CALC"
                                << "FIO2"
                                << "The FiO2 has no normal range of its own: it is set to reach a "
                                   "target saturation, 94 to 98 %"
                                << kBTS;
    QTest::newRow("static compliance") << "AirwaySelect"
                                       << "AirwayForm" << kLung << "CST"
                                       << "Usual value in a ventilated adult with normal lungs: "
                                          "about 40 to 50 cc/cwp in men and 35 to 45 in women"
                                       << kCairo;
    QTest::newRow("dynamic compliance")
        << "AirwaySelect"
        << "AirwayForm" << kLung << "CDY"
        << "Usual value: at or below the static compliance" << sources::kStaticDynamic.citation;
    QTest::newRow("dynamic compliance falling alone")
        << "AirwaySelect"
        << "AirwayForm" << kLung << "CDY"
        << "A dynamic compliance that falls while the static one holds points to the airways"
        << sources::kPeakPlateau.citation;
    QTest::newRow("airway resistance")
        << "AirwaySelect"
        << "AirwayForm" << kLung << "RAW"
        << "Usual value: about 0.6 to 2.4 cwp/l/s breathing without a tube; an endotracheal tube "
           "adds to it, so intubated adults show more"
        << kCairo;
    QTest::newRow("airway conductance") << "AirwaySelect"
                                        << "AirwayForm" << kLung << "GAW"
                                        << "Usual value, the reciprocal of the resistance's: "
                                           "about 0.4 to 1.7 l/s/cwp breathing without a tube"
                                        << kCairo;
    QTest::newRow("CaO2") << "BloodGasesSelect"
                          << "ABGForm" << kContents << "CAO2"
                          << "Usual value: about 20 mL O2 per dL in a healthy adult" << kWestLuks;
    QTest::newRow("C(a-v)O2") << "BloodGasesSelect"
                              << "ABGForm" << kContents << "AVO2"
                              << "Usual value at rest: about 5 mL O2 per dL" << kWestLuks;
    QTest::newRow("shunt") << "BloodGasesSelect"
                           << "ABGForm" << kContents << "Shunt"
                           << "Usual value: a few per cent, about 2 to 5 %" << kWestLuks;
}

void UsualRangesTest::rangeWithItsSource()
{
    QFETCH(QString, select);
    QFETCH(QString, window);
    QFETCH(QString, script);
    QFETCH(QString, result);
    QFETCH(QString, range);
    QFETCH(QString, source);
    QWidget* shown = open(select, window);
    play(shown, script);
    const ResultWorking working = workingParts(*field(shown, result));
    bool found = false;
    for (const QString& note : working.notes().split('\n'))
        found = found || note.startsWith(range);
    QVERIFY2(found, qPrintable(working.notes()));
    QVERIFY2(working.references.split('\n').contains(source), qPrintable(working.references));
    // Each source that a note names short is listed in full, and the other way round.
    const QString shortName = source.section(". ", 0, 0).section(',', 0, 0).section(' ', 0, 0);
    QVERIFY2(working.notes().contains(shortName), qPrintable(shortName));
    // Copy Working carries the references too, under their heading, last.
    QVERIFY(workingOf(*field(shown, result)).endsWith("\n\nReferences\n" + working.references));
    // The range is information: it changes nothing that the field shows.
    QVERIFY(!field(shown, result)->text().contains("Usual"));
}

void UsualRangesTest::tankReserve_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("with200");
    QTest::addColumn<QString>("with500");
    QTest::newRow("E-Tank, 2000 psi at 2 L/min")
        << kTank
        << "With 200 psi kept back: 0.28 × (2000 − 200) ÷ (2 × 60) = 4.2 hours, to 1 decimal"
        << "With 500 psi kept back: 0.28 × (2000 − 500) ÷ (2 × 60) = 3.5 hours, to 1 decimal";
    QTest::newRow("H-Tank, 300 psi at 10 L/min")
        << "TankSize#1;PSI=300;GASFLOW=10;!HOURCALC"
        << "With 200 psi kept back: 3.14 × (300 − 200) ÷ (10 × 60) = 0.52 hours, to 2 decimals: "
           "about "
           "31 minutes, to the nearest minute"
        << "With 500 psi kept back, a tank at 300 psi has nothing left to give";
    // Under 2 hours the minutes are told too: the field's 0.2 hours would be 12 minutes.
    QTest::newRow("E-Tank, 500 psi at 15 L/min")
        << "TankSize#0;PSI=500;GASFLOW=15;!HOURCALC"
        << "With 200 psi kept back: 0.28 × (500 − 200) ÷ (15 × 60) = 0.09 hours, to 2 decimals: "
           "about "
           "6 minutes, to the nearest minute"
        << "With 500 psi kept back, a tank at 500 psi has nothing left to give";
    // Too large to round as the results are: rounded all the same.
    QTest::newRow("H-Tank, 9999 psi at 0.01 L/min")
        << "TankSize#1;PSI=9999;GASFLOW=.01;!HOURCALC"
        << "With 200 psi kept back: 3.14 × (9999 − 200) ÷ (0.01 × 60) = 51281.4 hours, to 1 "
           "decimal"
        << "With 500 psi kept back: 3.14 × (9999 − 500) ÷ (0.01 × 60) = 49711.4 hours, to 1 "
           "decimal";
}

void UsualRangesTest::tankReserve()
{
    QFETCH(QString, script);
    QFETCH(QString, with200);
    QFETCH(QString, with500);
    QWidget* gas = open("GasPhysicsSelect", "GasForm");
    play(gas, script);
    const QStringList notes = workingParts(*field(gas, "HOURS")).notes().split('\n');
    QVERIFY2(notes.contains(with200), qPrintable(notes.join('\n')));
    QVERIFY2(notes.contains(with500), qPrintable(notes.join('\n')));
    QVERIFY(notes.join('\n').contains("it takes off no 500 psi reserve"));
}

void UsualRangesTest::simplifiedAlveolarEquation_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("gap");
    QTest::newRow("room air") << kAlveolar
                              << "Simplified PAO2 = 0.21 × (760 − 47) − 40 ÷ 0.8 = 0.21 × 713 − 50 "
                                 "= 149.73 − 50 = 99.73 mmHg"
                              << "That is 2.1 mmHg below the full equation's 101.83";
    QTest::newRow("half oxygen, a high PaCO2")
        << "PB=760;FIO22=.5;PACO2=60;!PAO2CALC"
        << "Simplified PAO2 = 0.5 × (760 − 47) − 60 ÷ 0.8 = 0.5 × 713 − 75 = 356.5 − 75 = 281.5 "
           "mmHg"
        << "That is 7.5 mmHg below the full equation's 289";
    // The gap at the digits the learner's arithmetic gives it, never rounded unsaid.
    QTest::newRow("a gap of three decimals")
        << "PB=760;FIO22=.3;PACO2=55;!PAO2CALC"
        << "Simplified PAO2 = 0.3 × (760 − 47) − 55 ÷ 0.8 = 0.3 × 713 − 68.75 = 213.9 − 68.75 = "
           "145.15 mmHg"
        << "That is 4.125 mmHg below the full equation's 149.275";
    QTest::newRow("a percentage cut to 0.07")
        << "PB=760;FIO22=7.5;PACO2=40;!PAO2CALC"
        << "Simplified PAO2 = 0.07 × (760 − 47) − 40 ÷ 0.8 = 0.07 × 713 − 50 = 49.91 − 50 = -0.09 "
           "mmHg"
        << "That is 0.7 mmHg below the full equation's 0.61";
    QTest::newRow("a negative PaCO2, above")
        << "PB=760;FIO22=.2;PACO2=-40;!PAO2CALC"
        << "Simplified PAO2 = 0.2 × (760 − 47) − -40 ÷ 0.8 = 0.2 × 713 − -50 = 142.6 − -50 = "
           "192.6 mmHg"
        << "That is 2 mmHg above the full equation's 190.6";
}

void UsualRangesTest::simplifiedAlveolarEquation()
{
    QFETCH(QString, script);
    QFETCH(QString, value);
    QFETCH(QString, gap);
    QWidget* gas = open("GasPhysicsSelect", "GasForm");
    play(gas, script);
    const QString notes = workingParts(*field(gas, "PAO2")).notes();
    QVERIFY2(notes.split('\n').contains(value), qPrintable(notes));
    QVERIFY2(notes.contains(gap + ": the gap grows with the FiO2 and the PaCO2"),
             qPrintable(notes));
}

// No gap at all is the same, not "0 mmHg below".
void UsualRangesTest::simplifiedAlveolarEquationWithoutCarbonDioxide()
{
    QWidget* gas = open("GasPhysicsSelect", "GasForm");
    play(gas, "PB=760;FIO22=.21;PACO2=0;!PAO2CALC");
    const QString notes = workingParts(*field(gas, "PAO2")).notes();
    QVERIFY2(notes.split('\n').contains("That is the same as the full equation's 149.73"),
             qPrintable(notes));
    QVERIFY2(!notes.contains(" below"), qPrintable(notes));
}

// Over every result: each source a note names short is a source of the program's own list,
// listed in full among the references, and each listed reference is named by a note.
void UsualRangesTest::notesAndReferencesAgree_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("results");
    QTest::newRow("Gas Physics") << "GasPhysicsSelect"
                                 << "GasForm"
                                 << kTank +
                                        ";VENTI#4;O2FLOW=2;!TFLOWCALC;O2FLOW2=2;AIRFLOW=8;"
                                        "!FIO2CALC;" +
                                        kAlveolar + ";PO2=90;!AAGRADCLICK"
                                 << QStringList{"HOURS", "TOTALFLOW", "FIO2", "PAO2", "AAGRAD"};
    QTest::newRow("Airway Mechanics")
        << "AirwaySelect"
        << "AirwayForm" << kLung + ";CURPCO2=50;CURVE=10;DESPCO2=40;!Command2"
        << QStringList{"CST", "CDY", "RAW", "GAW", "NEWVE"};
    QTest::newRow("Blood Gases") << "BloodGasesSelect"
                                 << "ABGForm"
                                 << kContents + ";PaO2Interp=55;PCO2=60;HCO3=24;PH=7.25;!InterpCalc"
                                 << QStringList{"CAO2", "AVO2", "Shunt", "ABGInterp"};
}

void UsualRangesTest::notesAndReferencesAgree()
{
    QFETCH(QString, select);
    QFETCH(QString, window);
    QFETCH(QString, script);
    QFETCH(QStringList, results);
    QWidget* shown = open(select, window);
    play(shown, script);
    for (const QString& result : results) {
        const ResultWorking working = workingParts(*field(shown, result));
        QVERIFY2(!working.isEmpty(), qPrintable(result));
        const QStringList listed = working.references.split('\n', Qt::SkipEmptyParts);
        // The notes and the sections of the questions asked next.
        const QString citing = working.notes() + "\n" + working.sections();
        QStringList named;
        for (const sources::Source* source : sources::kAll)
            if (citing.contains(QString("(%1)").arg(source->shortName)))
                named << source->citation;
        QCOMPARE(listed.size(), QSet<QString>(listed.begin(), listed.end()).size());
        QCOMPARE(QSet<QString>(listed.begin(), listed.end()),
                 QSet<QString>(named.begin(), named.end()));
        // A note that names a source names one of the list.
        static const QRegularExpression cited(
            "\\(([^()]*, (1[89]|20)[0-9][0-9]|[^()]*n\\.d\\.)\\)$");
        for (const QString& note : citing.split('\n'))
            if (const auto match = cited.match(note); match.hasMatch())
                QVERIFY2(std::any_of(std::begin(sources::kAll), std::end(sources::kAll),
                                     [&](const sources::Source* source) {
                                         return match.captured(1) == source->shortName;
                                     }),
                         qPrintable(note));
    }
}

QTEST_MAIN(UsualRangesTest)
#include "tst_usual_ranges.moc"
