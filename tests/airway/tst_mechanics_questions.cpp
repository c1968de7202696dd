// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Is the driving pressure safe, and how fast does the lung empty: the rules on their own.
#include "airway/mechanics_questions.h"

#include <QTest>
#include <cmath>

using namespace tamrel;

class MechanicsQuestionsTest : public QObject {
    Q_OBJECT
private slots:
    void drivingPressure_data();
    void drivingPressure();
    void timeConstant_data();
    void timeConstant();
};

void MechanicsQuestionsTest::drivingPressure_data()
{
    QTest::addColumn<double>("pause");
    QTest::addColumn<double>("peep");
    QTest::addColumn<QString>("verdict"); // the line's start
    QTest::newRow("above the limit") << 25.0 << 5.0 << "Above 15 cwp";
    QTest::newRow("on the limit") << 20.0 << 5.0 << "Not above 15 cwp";
    QTest::newRow("a lung-protective setting") << 18.0 << 8.0 << "Not above 15 cwp";
}

void MechanicsQuestionsTest::drivingPressure()
{
    QFETCH(double, pause);
    QFETCH(double, peep);
    QFETCH(QString, verdict);
    const WorkingSection section = DrivingPressureSection(pause, peep);
    QCOMPARE(section.lines.at(1), "= " + QString::number(pause).toStdString() + " − " +
                                      QString::number(peep).toStdString() + " = " +
                                      QString::number(pause - peep).toStdString() + " cwp");
    QVERIFY(QString::fromStdString(section.lines.at(2)).startsWith(verdict + ","));
}

void MechanicsQuestionsTest::timeConstant_data()
{
    QTest::addColumn<double>("compliance"); // cc/cwp
    QTest::addColumn<double>("resistance"); // cwp/l/s
    QTest::addColumn<double>("tau");        // s; NaN: left out
    QTest::newRow("a normal lung") << 100.0 << 2.0 << 0.2;
    QTest::newRow("an obstructed lung") << 50.0 << 20.0 << 1.0;
    QTest::newRow("no compliance") << 0.0 << 10.0 << std::nan("");
    QTest::newRow("a negative resistance") << 50.0 << -2.0 << std::nan("");
    // A PIP equal to the pause pressure: no resistance, so no time constant to tell.
    QTest::newRow("no resistance") << 50.0 << 0.0 << std::nan("");
}

void MechanicsQuestionsTest::timeConstant()
{
    QFETCH(double, compliance);
    QFETCH(double, resistance);
    QFETCH(double, tau);
    const auto computed = TimeConstantSeconds(compliance, resistance);
    const auto section = TimeConstantSection(compliance, resistance);
    QCOMPARE(computed.has_value(), !std::isnan(tau));
    QCOMPARE(section.has_value(), !std::isnan(tau));
    if (!computed)
        return;
    QVERIFY(std::fabs(*computed - tau) < 1e-12);
    QVERIFY2(
        section->lines.at(2).rfind("3τ = " + QString::number(3 * tau).toStdString() + " s", 0) == 0,
        section->lines.at(2).c_str());
}

QTEST_APPLESS_MAIN(MechanicsQuestionsTest)
#include "tst_mechanics_questions.moc"
