// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Runs with LC_ALL=de_DE.UTF-8, where the C library writes and reads "0,5".
#include "calc/number_rules.h"
#include "support/driver.h"

#include <QLocale>
#include <QTest>
#include <clocale>
#include <langinfo.h>

using namespace tamrel::testing;

class LocaleTest : public QObject {
    Q_OBJECT
private slots:
    void localeIsGerman();
    void rulesIgnoreTheLocale();
    void windowComputesAsUnderC();
};

void LocaleTest::localeIsGerman()
{
    // QApplication has taken the locale from the environment, as a user's session would.
    QCOMPARE(QString(nl_langinfo(RADIXCHAR)), ",");
    QCOMPARE(QLocale().decimalPoint(), ",");
}

void LocaleTest::rulesIgnoreTheLocale()
{
    QCOMPARE(tamrel::ParseStrict("7.4"), 7.4);
    QCOMPARE(tamrel::ParseLeading("2,5"), 2.0);
    QVERIFY_THROWS_EXCEPTION(tamrel::CalcFailure, tamrel::ParseStrict("1,5"));
    QCOMPARE(tamrel::NumberText(14.0 / 3), "4.66666666666667");
    QCOMPARE(tamrel::NumberText(-1.5e20), "-1.5E+20");
}

void LocaleTest::windowComputesAsUnderC()
{
    startProgram();
    QWidget* gas = open("GasPhysicsSelect", "GasForm");
    typeAll(gas, "PB=760;FIO22=21;PACO2=40;O2FLOW2=2;AIRFLOW=8");
    click(gas, "PAO2CALC");
    click(gas, "FIO2CALC");
    QCOMPARE(text(gas, "FIO22"), "0.21");
    QCOMPARE(text(gas, "PAO2"), "101.8");
    QCOMPARE(text(gas, "FIO2"), "0.37");
    type(gas, "PO2", "0,5");
    click(gas, "AAGRADCLICK");
    QVERIFY(isShown("InputErrorForm"));
    endProgram();
}

QTEST_MAIN(LocaleTest)
#include "tst_locale.moc"
