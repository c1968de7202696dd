// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Inside the designed sizes, whatever widget style the desktop uses: each entry shows its
// four characters, each result its worked example, and each list its prompt, its longest
// item and its arrow. Registered under every style the set-up installs.
#include "support/driver.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTest>

using namespace tamrel::testing;

namespace {

// The width a line edit has for its text, as the toolkit lays it out: the style's contents
// rectangle less the edit's own margin of 2 px either side.
int textRoom(QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    option.state |= QStyle::State_Sunken;
    if (edit->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    const QRect contents =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    return contents.marginsRemoved(edit->textMargins()).width() - 2 * 2;
}

QString misfit(QLineEdit* edit, const QString& text)
{
    const int needed = edit->fontMetrics().horizontalAdvance(text);
    const int room = textRoom(edit);
    return needed > room ? QString("%1 \"%2\" needs %3 px, has %4")
                               .arg(edit->objectName(), text)
                               .arg(needed)
                               .arg(room)
                         : QString();
}

} // namespace

class FieldFitTest : public QObject {
    Q_OBJECT
private slots:
    void init() { startProgram(); }
    void cleanup() { endProgram(); }

    void theStyleAskedForIsInUse();
    void fieldsShowTheirTexts_data();
    void fieldsShowTheirTexts();
    void listsShowTheirPromptItemsAndArrow();
};

// Under QT_STYLE_OVERRIDE the desktop's style is the one asked for: a missing style would
// otherwise pass every test in the default one.
void FieldFitTest::theStyleAskedForIsInUse()
{
    if (!qEnvironmentVariableIsSet("QT_STYLE_OVERRIDE"))
        QSKIP("the desktop's default style");
    QCOMPARE(QApplication::style()->name().toLower(),
             qEnvironmentVariable("QT_STYLE_OVERRIDE").toLower());
}

void FieldFitTest::fieldsShowTheirTexts_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("script"); // the worked example of the window
    QTest::newRow("Gas Physics") << "GasPhysicsSelect"
                                 << "GasForm"
                                 << "TankSize#0;PSI=2000;GASFLOW=2;!HOURCALC;VENTI#4;O2FLOW=2;"
                                    "!TFLOWCALC;O2FLOW2=2;AIRFLOW=8;!FIO2CALC;PB=760;FIO22=.21;"
                                    "PACO2=40;!PAO2CALC;PO2=90;!AAGRADCLICK";
    QTest::newRow("Airway Mechanics")
        << "AirwaySelect"
        << "AirwayForm"
        << "VT=450;PIP=28;Peep=8;Pause=22;Flow=50;Factor=3;!Command1;CURPCO2=50;CURVE=10;"
           "DESPCO2=40;!Command2";
    QTest::newRow("Blood Gases") << "BloodGasesSelect"
                                 << "ABGForm"
                                 << "HB=15;SAO2=97;PaO2=95;!CAO2Calc;PaO2Interp=55;PCO2=60;"
                                    "HCO3=24;PH=7.44;!InterpCalc;PvO2=40;SvO2=75;AlvPO2=160.;"
                                    "!AVO2Calc;!ShuntCalc";
}

void FieldFitTest::fieldsShowTheirTexts()
{
    QFETCH(QString, select);
    QFETCH(QString, window);
    QFETCH(QString, script);
    QWidget* shown = open(select, window);
    play(shown, script);
    QStringList misfits;
    for (QLineEdit* edit : shown->findChildren<QLineEdit*>()) {
        if (qobject_cast<QComboBox*>(edit->parentWidget()))
            continue;
        // An entry holds up to its limit, and its widest four characters are digits.
        const QString text =
            edit->maxLength() <= 4 ? QString(edit->maxLength(), '8') : edit->text();
        if (edit->maxLength() > 4 && text.size() > 12)
            continue; // a long result shows its leading digits by design
        if (const QString why = misfit(edit, text); !why.isEmpty())
            misfits << why;
    }
    QVERIFY2(misfits.isEmpty(), qPrintable("\n" + misfits.join("\n")));
}

void FieldFitTest::listsShowTheirPromptItemsAndArrow()
{
    QWidget* gas = open("GasPhysicsSelect", "GasForm");
    for (QComboBox* list : gas->findChildren<QComboBox*>()) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = true;
        option.frame = true;
        option.rect = list->rect();
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxEditField, list);
        const QRect arrow = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxArrow, list);
        QVERIFY2(arrow.width() >= 8 && list->rect().contains(arrow),
                 qPrintable(list->objectName()));
        int widest = list->fontMetrics().horizontalAdvance(list->currentText());
        for (int i = 0; i < list->count(); ++i)
            widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->itemText(i)));
        QVERIFY2(widest + 4 <= field.width(), qPrintable(QString("%1: %2 px for %3")
                                                             .arg(list->objectName())
                                                             .arg(field.width())
                                                             .arg(widest)));
    }
}

QTEST_MAIN(FieldFitTest)
#include "tst_field_fit.moc"
