// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The calculations' rows against the design: each button's required entries, the entries
// it only reads, its results in the order it writes them and how each is rounded; the
// windows' fields against the rows; and the one press on typed texts, where the order and
// the partial writes show.

#include "abg/oxygen_rules.h"
#include "airway/airway_rules.h"
#include "calc/calc_practice.h"
#include "calc/calculation.h"
#include "calc/number_rules.h"
#include "gas/gas_rules.h"
#include "support/driver.h"

#include <QTest>
#include <set>

using namespace tamrel;
using namespace tamrel::testing;

namespace {

std::vector<const Calculation*> allRows()
{
    std::vector<const Calculation*> rows;
    for (const auto table : {std::span<const Calculation* const>(gas::kCalculations),
                             std::span<const Calculation* const>(airway::kCalculations),
                             std::span<const Calculation* const>(oxygen::kCalculations)})
        rows.insert(rows.end(), table.begin(), table.end());
    return rows;
}

const Calculation& rowOf(const QString& button)
{
    for (const Calculation* row : allRows())
        if (button == QLatin1String(row->button))
            return *row;
    qFatal("no row for %s", qPrintable(button));
}

QStringList fieldsOf(const Calculation& row, bool required)
{
    QStringList fields;
    for (const CalcEntry& entry : row.entries)
        if (entry.required == required)
            fields << entry.field;
    return fields;
}

// "CST 1 text": each result, its decimals and what it is rounded from, in writing order.
QStringList resultsOf(const Calculation& row)
{
    QStringList results;
    for (const CalcResult& result : row.results) {
        switch (result.shown) {
        case Shown::AsComputed:
            results << QString("%1 as computed").arg(result.field);
            break;
        case Shown::RoundedFromText:
            results << QString("%1 %2 text").arg(result.field).arg(result.decimals);
            break;
        case Shown::RoundedFromValue:
            results << QString("%1 %2 value").arg(result.field).arg(result.decimals);
            break;
        }
    }
    return results;
}

QString windowOf(const QString& button)
{
    for (const Calculation* row : gas::kCalculations)
        if (button == QLatin1String(row->button))
            return "GasPhysicsSelect GasForm";
    for (const Calculation* row : airway::kCalculations)
        if (button == QLatin1String(row->button))
            return "AirwaySelect AirwayForm";
    return "BloodGasesSelect ABGForm";
}

// A case sheet holding the texts given, "NAME=text;...": an entry of the row within its
// limit, any other field (a result written before) whole.
practice::CaseSheet sheetOf(const Calculation& row, const QString& entries)
{
    static std::set<std::string> others;
    practice::CaseSheet sheet;
    for (const QString& pair : entries.split(';', Qt::SkipEmptyParts)) {
        const std::string name = pair.section('=', 0, 0).toStdString();
        const CalcEntry* entry = EntryOf(row, name);
        const CalcEntry other{
            .field = others.insert(name).first->c_str(), .caption = "", .unit = "", .limit = 0};
        sheet.typeText(entry ? *entry : other, pair.section('=', 1).toStdString());
    }
    return sheet;
}

} // namespace

class CalculationTest : public QObject {
    Q_OBJECT
private slots:
    void init() { startProgram(); }
    void cleanup() { endProgram(); }

    void rowsAsDesigned_data();
    void rowsAsDesigned();
    void windowsHoldTheRows();
    void tooltipsSayTheRounding_data();
    void tooltipsSayTheRounding();
    void blankRequiredEntryDoesNothing();
    void pressOnTypedTexts_data();
    void pressOnTypedTexts();
    void rangesFitTheLimits();
};

// The design's own lists: the entries each calculation tests for blank, those it reads
// without testing, and how its results are written. The difference and the shunt read HB
// without testing it: a blank HB fails as an entry that is not a number.
void CalculationTest::rowsAsDesigned_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("required");
    QTest::addColumn<QStringList>("readOnly");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QStringList>("asPerCent");
    QTest::addColumn<QStringList>("earlier");
    const QStringList none;
    QTest::newRow("tank duration") << "HOURCALC" << QStringList{"TankSize", "PSI", "GASFLOW"}
                                   << none << QStringList{"HOURS 1 text"} << none << none;
    QTest::newRow("total flow") << "TFLOWCALC" << QStringList{"VENTI", "O2FLOW"} << none
                                << QStringList{"TOTALFLOW as computed"} << none << none;
    QTest::newRow("blend") << "FIO2CALC" << QStringList{"O2FLOW2", "AIRFLOW"} << none
                           << QStringList{"FIO2 2 text"} << none << none;
    QTest::newRow("alveolar PO2") << "PAO2CALC" << QStringList{"PB", "FIO22", "PACO2"} << none
                                  << QStringList{"PAO2 1 value"} << QStringList{"FIO22"} << none;
    // The gradient's FiO2 feeds only the P/F ratio of its working.
    QTest::newRow("A-a gradient") << "AAGRADCLICK" << QStringList{"PAO2", "PO2"}
                                  << QStringList{"FIO22"} << QStringList{"AAGRAD as computed"}
                                  << none << QStringList{"PAO2"};
    // The four results in their design order, each rounded from its field's text.
    QTest::newRow("lung mechanics")
        << "Command1" << QStringList{"VT", "PIP", "Peep", "Pause", "Flow", "Factor"} << none
        << QStringList{"CST 1 text", "CDY 1 text", "RAW 2 text", "GAW 3 text"} << none << none;
    QTest::newRow("new VE") << "Command2" << QStringList{"CURPCO2", "CURVE", "DESPCO2"} << none
                            << QStringList{"NEWVE 1 text"} << none << none;
    QTest::newRow("CaO2") << "CAO2Calc" << QStringList{"HB", "SAO2", "PaO2"} << none
                          << QStringList{"CAO2 1 text"} << QStringList{"SAO2"} << none;
    QTest::newRow("C(a-v)O2") << "AVO2Calc" << QStringList{"SvO2", "PvO2", "CAO2"}
                              << QStringList{"HB"} << QStringList{"AVO2 1 value"}
                              << QStringList{"SvO2"} << QStringList{"CAO2"};
    QTest::newRow("shunt") << "ShuntCalc" << QStringList{"CAO2", "PvO2", "SvO2", "AlvPO2"}
                           << QStringList{"HB"} << QStringList{"Shunt 1 text"}
                           << QStringList{"SvO2"} << QStringList{"CAO2"};
    QTest::newRow("interpretation")
        << "InterpCalc" << QStringList{"PaO2Interp", "PCO2", "HCO3", "PH"} << none
        << QStringList{"ABGInterp as computed"} << none << none;
}

void CalculationTest::rowsAsDesigned()
{
    QFETCH(QString, button);
    QFETCH(QStringList, required);
    QFETCH(QStringList, readOnly);
    QFETCH(QStringList, results);
    QFETCH(QStringList, asPerCent);
    QFETCH(QStringList, earlier);
    const Calculation& row = rowOf(button);
    QCOMPARE(fieldsOf(row, true), required);
    QCOMPARE(fieldsOf(row, false), readOnly);
    QCOMPARE(resultsOf(row), results);
    QStringList perCent;
    QStringList earlierResults;
    for (const CalcEntry& entry : row.entries) {
        if (entry.percentOf)
            perCent << entry.field;
        if (entry.earlierResult)
            earlierResults << entry.field;
    }
    QCOMPARE(perCent, asPerCent);
    QCOMPARE(earlierResults, earlier);
    // A row presses by its rule or says what its own code does.
    QVERIFY((row.compute != nullptr) != (row.ownCode != nullptr));
    QVERIFY(row.compute == nullptr || row.results.size() == 1);
}

// Every field a row names is in its window, with the row's limit; every row is in the
// table of its window, and each result's working comes in the row's unit.
void CalculationTest::windowsHoldTheRows()
{
    for (const Calculation* row : allRows()) {
        const QStringList opener = windowOf(row->button).split(' ');
        QWidget* window = open(opener[0], opener[1]);
        QVERIFY2(button(window, row->button), row->button);
        for (const CalcEntry& entry : row->entries) {
            if (entry.read == Read::Choice) {
                QVERIFY2(list(window, entry.field), entry.field);
                continue;
            }
            const QLineEdit* edit = field(window, entry.field);
            QVERIFY2(edit, entry.field);
            const int limit = edit->maxLength() == 32767 ? 0 : edit->maxLength();
            QCOMPARE(limit, entry.limit);
            QCOMPARE(entry.earlierResult, edit->isReadOnly());
        }
        for (const CalcResult& result : row->results)
            QVERIFY2(field(window, result.field), result.field);
    }
}

void CalculationTest::tooltipsSayTheRounding_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("words");
    for (const Calculation* row : allRows())
        if (row->results.size() == 1 && row->results.front().field != QString("ABGInterp"))
            QTest::newRow(row->button)
                << QString(row->button) << QString::fromStdString(RoundingWords(row->results[0]));
}

void CalculationTest::tooltipsSayTheRounding()
{
    QFETCH(QString, button);
    QFETCH(QString, words);
    const QStringList opener = windowOf(button).split(' ');
    QWidget* window = open(opener[0], opener[1]);
    QVERIFY2(tamrel::testing::button(window, button)->toolTip().contains(words),
             qPrintable(tamrel::testing::button(window, button)->toolTip()));
}

// Any required entry blank, whatever the others hold: the press reads and writes nothing.
void CalculationTest::blankRequiredEntryDoesNothing()
{
    for (const Calculation* row : allRows()) {
        for (const CalcEntry& blank : row->entries) {
            if (!blank.required)
                continue;
            practice::CaseSheet sheet;
            for (const CalcEntry& entry : row->entries) {
                if (&entry == &blank)
                    continue;
                if (entry.read == Read::Choice)
                    sheet.choose(entry, 0, "");
                else
                    sheet.typeText(entry, "abc");
            }
            const QString where = QString("%1 with %2 blank").arg(row->button, blank.field);
            QVERIFY2(AnyBlank(*row, sheet), qPrintable(where));
            if (row->compute || row->press) {
                QVERIFY2(!PressCalculation(*row, sheet), qPrintable(where));
                for (const CalcResult& result : row->results)
                    QCOMPARE(sheet.read(result.field), std::string());
            }
        }
    }
}

// The press on typed texts, as the design's cases give them: what each field shows after
// it, and how it stopped.
void CalculationTest::pressOnTypedTexts_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stopped");
    QTest::newRow("hours") << "HOURCALC"
                           << "PSI=2000;GASFLOW=2"
                           << "HOURS=4.7"
                           << "";
    QTest::newRow("alveolar, a per cent rewritten") << "PAO2CALC"
                                                    << "PB=760;FIO22=21;PACO2=40"
                                                    << "FIO22=0.21;PAO2=101.8"
                                                    << "";
    QTest::newRow("alveolar stopped after the rewrite") << "PAO2CALC"
                                                        << "PB=760;FIO22=21;PACO2=abc"
                                                        << "FIO22=0.21;PAO2="
                                                        << "TypeMismatch";
    QTest::newRow("blend from the leading numbers") << "FIO2CALC"
                                                    << "O2FLOW2=abc;AIRFLOW=10"
                                                    << "FIO2=0.21"
                                                    << "";
    QTest::newRow("gradient from the PAO2 shown, no FiO2") << "AAGRADCLICK"
                                                           << "PAO2=101.8;PO2=90"
                                                           << "AAGRAD=11.8"
                                                           << "";
    // HB is not tested for blank: the press rewrites the SvO2, then fails at HB.
    QTest::newRow("difference with HB blank") << "AVO2Calc"
                                              << "HB=;CAO2=19.8;SvO2=75;PvO2=40"
                                              << "SvO2=0.75;AVO2="
                                              << "TypeMismatch";
    QTest::newRow("difference") << "AVO2Calc"
                                << "HB=15;CAO2=19.8;SvO2=75;PvO2=40"
                                << "SvO2=0.75;AVO2=4.6"
                                << "";
    QTest::newRow("shunt with HB blank") << "ShuntCalc"
                                         << "HB=;CAO2=19.8;SvO2=75;PvO2=40;AlvPO2=100"
                                         << "SvO2=0.75;Shunt="
                                         << "TypeMismatch";
    QTest::newRow("shunt, AlvPO2 read before the SvO2 is rewritten")
        << "ShuntCalc"
        << "HB=15;CAO2=19.8;SvO2=75;PvO2=40;AlvPO2=abc"
        << "SvO2=75;Shunt="
        << "TypeMismatch";
    QTest::newRow("shunt") << "ShuntCalc"
                           << "HB=15;CAO2=19.8;SvO2=75;PvO2=40;AlvPO2=100"
                           << "Shunt=4.1"
                           << "";
    // The lung mechanics: written in turn, rounded in turn.
    QTest::newRow("lung mechanics") << "Command1"
                                    << "VT=500;PIP=30;Peep=5;Pause=25;Flow=60;Factor=3"
                                    << "CST=21.2;CDY=17;RAW=5;GAW=0.2"
                                    << "";
    QTest::newRow("lung mechanics, PIP equal to PEEP")
        << "Command1"
        << "VT=500;PIP=30;Peep=30;Pause=25;Flow=60;Factor=3;CDY=old;RAW=old;GAW=old"
        << "CST=-100;CDY=old;RAW=old;GAW=old"
        << "ZeroDivisor";
    QTest::newRow("lung mechanics, Pause typed as PEEP")
        << "Command1"
        << "VT=500;PIP=30;Peep=5;Pause=5;Flow=60;Factor=3;CST=old"
        << "CST=old"
        << "ZeroDivisor";
    QTest::newRow("lung mechanics, the conductance too large to round")
        << "Command1"
        << "VT=500;PIP=31;Peep=5;Pause=30;Flow=3000;Factor=3"
        << "CST=16.9;CDY=16.2;RAW=0.02;GAW=50"
        << "Overflow";
    QTest::newRow("new VE") << "Command2"
                            << "CURPCO2=50;CURVE=5;DESPCO2=40"
                            << "NEWVE=6.2"
                            << "";
    QTest::newRow("new VE, desired PaCO2 0") << "Command2"
                                             << "CURPCO2=50;CURVE=5;DESPCO2=0"
                                             << "NEWVE="
                                             << "ZeroDivisor";
}

void CalculationTest::pressOnTypedTexts()
{
    QFETCH(QString, button);
    QFETCH(QString, entries);
    QFETCH(QString, shown);
    QFETCH(QString, stopped);
    const Calculation& row = rowOf(button);
    practice::CaseSheet sheet = sheetOf(row, entries);
    if (button == "HOURCALC")
        sheet.choose(row.entries[0], 0, "E-Tank");
    QString failed;
    try {
        QVERIFY(PressCalculation(row, sheet));
    } catch (const CalcFailure& failure) {
        const char* kinds[] = {"TypeMismatch", "ZeroDivisor", "Overflow"};
        failed = kinds[static_cast<int>(failure.kind())];
    }
    QCOMPARE(failed, stopped);
    for (const QString& pair : shown.split(';'))
        QCOMPARE(QString::fromStdString(sheet.read(qPrintable(pair.section('=', 0, 0)))),
                 pair.section('=', 1));
    // A result written carries its working, in the row's unit.
    for (const CalcResult& result : row.results)
        if (!sheet.read(result.field).empty() && sheet.read(result.field) != "old")
            QCOMPARE(sheet.workingOf(result.field).unit(), std::string(result.unit));
}

// Practice types a drawn value into its entry: its range's extremes fit the entry's limit.
void CalculationTest::rangesFitTheLimits()
{
    for (const Calculation* row : allRows())
        for (const CalcEntry& entry : row->entries)
            if (entry.drawn) {
                QVERIFY2(entry.limit > 0, entry.field);
                for (const double end : {entry.drawn->low, entry.drawn->high})
                    QVERIFY2(int(NumberText(end).size()) <= entry.limit, entry.field);
            }
}

QTEST_MAIN(CalculationTest)
#include "tst_calculation.moc"
