// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Writes a picture of every window of the program, as a user sees it with a worked
// example typed into each calculator, and one of the launcher icons at every size side by
// side: screenshots OUTPUT_DIR ICON_DIR (the rendered hicolor tree)
#include "abg/acid_base_map.h"
#include "app/practice_form.h"
#include "support/driver.h"
#include "ui/working_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>
#include <tuple>

using namespace tamrel::testing;

namespace {

void save(const QDir& output, QWidget* shown, const QString& name = {})
{
    const QString file = output.filePath((name.isEmpty() ? shown->objectName() : name) + ".png");
    if (!shown->grab().save(file))
        qFatal("cannot write %s", qPrintable(file));
}

// The icons at their own sizes, bottom-aligned on white, smallest first.
void saveIcons(const QDir& output, const QDir& icons)
{
    const int sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
    const int gap = 16;
    QImage sheet(gap + std::size(sizes) * gap + 590, 256 + 2 * gap, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int left = gap;
    for (const int size : sizes) {
        const QImage icon(icons.filePath(QString("%1x%1/apps/org.tamrel.tamrel.png").arg(size)));
        if (icon.size() != QSize(size, size))
            qFatal("no %d px icon in %s", size, qPrintable(icons.path()));
        painter.drawImage(left, gap + 256 - size, icon);
        left += size + gap;
    }
    painter.end();
    const QString file = output.filePath("icons.png");
    if (!sheet.copy(0, 0, left, sheet.height()).save(file))
        qFatal("cannot write %s", qPrintable(file));
}

// The window with the tooltip that a hover over the result shows, drawn below the result.
void saveWorkingTip(const QDir& output, QWidget* shown, const QString& resultName)
{
    QLineEdit* result = field(shown, resultName);
    QToolTip::showText(result->mapToGlobal(QPoint(0, result->height())), result->toolTip(), result);
    QWidget* tip = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible())
            tip = top;
    if (!tip)
        qFatal("no tooltip shown");
    const QPixmap window = shown->grab();
    const QPixmap tipPicture = tip->grab();
    const QPoint at(std::max(0, result->x() + result->width() - tipPicture.width()),
                    result->y() + result->height() + 2);
    QPixmap sheet(std::max(window.width(), at.x() + tipPicture.width()),
                  std::max(window.height(), at.y() + tipPicture.height()));
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.drawPixmap(0, 0, window);
    painter.drawPixmap(at, tipPicture);
    painter.end();
    QToolTip::hideText();
    const QString file = output.filePath("WorkingTooltip.png");
    if (!sheet.save(file))
        qFatal("cannot write %s", qPrintable(file));
}

// Windows as they stand on the screen, each at its place, on a plain desktop.
void saveTogether(const QDir& output, const QList<QWidget*>& windows, const QString& name)
{
    QRect area;
    for (const QWidget* shown : windows)
        area |= shown->geometry();
    QPixmap sheet(area.size());
    sheet.fill(QColor(0x60, 0x60, 0x60));
    QPainter painter(&sheet);
    for (QWidget* shown : windows)
        painter.drawPixmap(shown->geometry().topLeft() - area.topLeft(), shown->grab());
    painter.end();
    const QString file = output.filePath(name + ".png");
    if (!sheet.save(file))
        qFatal("cannot write %s", qPrintable(file));
}

} // namespace

int main(int argc, char* argv[])
{
    // The pictures need no display: the windows draw themselves off screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3)
        qFatal("usage: screenshots OUTPUT_DIR ICON_DIR");
    const QDir output(QString::fromLocal8Bit(argv[1]));
    output.mkpath(".");
    saveIcons(output, QDir(QString::fromLocal8Bit(argv[2])));

    startProgram();
    QWidget* main = window("TamrelMainForm");
    save(output, main);

    QWidget* gas = open("GasPhysicsSelect", "GasForm");
    play(gas, "PB=760;FIO22=21;PACO2=40;!PAO2CALC;PO2=90;!AAGRADCLICK");
    save(output, gas);
    saveWorkingTip(output, gas, "PAO2");
    // The Working window opened by F2 on the gradient, beside its window, where it opens.
    gas->activateWindow();
    if (!QTest::qWaitForWindowActive(gas))
        qFatal("the Gas Physics window is not active");
    field(gas, "AAGRAD")->setFocus();
    QTest::keyClick(field(gas, "AAGRAD"), Qt::Key_F2);
    if (!window("WorkingForm") || !QTest::qWaitForWindowExposed(window("WorkingForm")))
        qFatal("F2 opened no Working window");
    saveTogether(output, {gas, window("WorkingForm")}, "WorkingBesideGasForm");
    // On a real X screen under a window manager: the whole screen, frames and title bars
    // included, once the window manager has framed the Working window.
    if (qEnvironmentVariableIsSet("TAMREL_SCREENSHOT_WHOLE_SCREEN")) {
        QTest::qWait(2 * tamrel::WorkingForm::kSettleMilliseconds);
        const QString file = output.filePath("WorkingOnScreen.png");
        if (!QGuiApplication::primaryScreen()->grabWindow(0).save(file))
            qFatal("cannot write %s", qPrintable(file));
    }
    QTest::keyClick(window("WorkingForm"), Qt::Key_Escape);
    // FiO2 changed after PAO2= and A-a Gradient=: PAO2, and the gradient worked from it,
    // are marked old.
    play(gas, "FIO22=0.40");
    save(output, gas, "GasFormStale");

    QWidget* airway = open("AirwaySelect", "AirwayForm");
    play(airway, "VT=450;PIP=28;Peep=8;Pause=22;Flow=50;Factor=3;!Command1");
    save(output, airway);

    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    play(abg, "HB=15;SAO2=97;PaO2=95;!CAO2Calc;"
              "PaO2Interp=55;PCO2=60;HCO3=24;PH=7.25;!InterpCalc;"
              "PvO2=40;SvO2=75;!AVO2Calc;!ShuntCalc");
    save(output, abg);
    // The Working window, opened by F2 on the focused result, on a gas that cannot be real.
    play(abg, "PaO2Interp=95;PCO2=80;HCO3=30;PH=7.44;!InterpCalc");
    save(output, abg, "ABGFormMismatch");
    abg->activateWindow();
    if (!QTest::qWaitForWindowActive(abg))
        qFatal("the Blood Gases window is not active");
    field(abg, "ABGInterp")->setFocus();
    QTest::keyClick(field(abg, "ABGInterp"), Qt::Key_F2);
    QWidget* working = window("WorkingForm");
    if (!working)
        qFatal("F2 opened no Working window");
    save(output, working, "WorkingFormInterpretation");
    abg->activateWindow();
    if (!QTest::qWaitForWindowActive(abg))
        qFatal("the Blood Gases window is not active");
    field(abg, "Shunt")->setFocus();
    save(output, working, "WorkingFormShunt");
    // The map of a second gas: an acute respiratory acidosis.
    play(abg, "PaO2Interp=55;PCO2=60;HCO3=24;PH=7.25;!InterpCalc");
    tamrel::openWorking(*field(abg, "ABGInterp"));
    save(output, working, "WorkingFormAcuteAcidosis");
    // Each gas pressure of the page in kPa too, as a reader taught in kPa chooses.
    auto* units = working->findChild<QComboBox*>("PressureUnits");
    units->setCurrentIndex(1);
    // Scrolled past the map, to the reasoning with its pressures.
    auto* page = working->findChild<QTextEdit*>("WorkingPage");
    if (page->find("pH 7.25 is below")) {
        QTextCursor at = page->textCursor();
        at.clearSelection();
        page->setTextCursor(at);
        page->verticalScrollBar()->setValue(page->verticalScrollBar()->value() +
                                            page->cursorRect().top() - 8);
    }
    save(output, working, "WorkingFormInterpretationKPa");
    units->setCurrentIndex(0);
    // A saturation that cannot fit its PaO2: the CaO2 field marked, its working flagged.
    play(abg, "HB=15;SAO2=0.98;PaO2=40;!CAO2Calc");
    tamrel::openWorking(*field(abg, "CAO2"));
    save(output, working, "WorkingFormSaturationFlag");
    save(output, abg, "ABGFormSaturationFlag");
    // A metabolic acidosis: its standard base excess, asked next of the interpretation.
    play(abg, "PaO2Interp=95;PCO2=26;HCO3=12;PH=7.28;!InterpCalc");
    tamrel::openWorking(*field(abg, "ABGInterp"));
    if (page->find("Standard base excess")) {
        QTextCursor at = page->textCursor();
        at.clearSelection();
        page->setTextCursor(at);
        page->verticalScrollBar()->setValue(page->verticalScrollBar()->value() +
                                            page->cursorRect().top() - 8);
    }
    save(output, working, "WorkingFormBaseExcess");
    // Its electrolytes in the Anion Gap window, opened by F4 on the interpretation, and the
    // working of the corrected gap beside it.
    abg->activateWindow();
    if (!QTest::qWaitForWindowActive(abg))
        qFatal("the Blood Gases window is not active");
    field(abg, "ABGInterp")->setFocus();
    QTest::keyClick(field(abg, "ABGInterp"), Qt::Key_F4);
    QWidget* anionGap = window("AnionGapForm");
    if (!anionGap)
        qFatal("F4 opened no Anion Gap window");
    play(anionGap, "Na=137;Cl=102;K=4.1;Albumin=2.5;!GapCalc");
    save(output, anionGap);
    tamrel::openWorking(*field(anionGap, "CorrectedGap"));
    save(output, working, "WorkingFormAnionGap");
    saveTogether(output, {anionGap, working}, "AnionGapWithWorking");
    anionGap->close();
    working->close();
    // The map alone: a gas that cannot be real, and one off the map's top right corner.
    for (const auto& [name, paco2, hco3, ph] :
         {std::tuple{"AcidBaseMapMismatch", 80.0, 30.0, 7.44},
          std::tuple{"AcidBaseMapOffMap", 120.0, 50.0, 7.32}}) {
        tamrel::AcidBaseMap map(paco2, hco3, ph);
        map.resize(map.sizeHint());
        save(output, &map, name);
    }
    // Practice: a wrong answer with the line that decides it, then the end of the case.
    field(abg, "ABGInterp")->setFocus();
    QTest::keyClick(field(abg, "ABGInterp"), Qt::Key_F3);
    QWidget* practice = window("PracticeForm");
    if (!practice)
        qFatal("F3 opened no Practice window");
    type(practice, "PracticeCaseNumber", "48213");
    QTest::keyClick(field(practice, "PracticeCaseNumber"), Qt::Key_Return);
    for (const int answer : {0, 1, 0, 0}) {
        list(practice, "PracticeChoice")->setCurrentIndex(answer);
        click(practice, "PracticeCheck");
    }
    list(practice, "PracticeChoice")->setCurrentIndex(3); // Compensated Respiratory Acidosis
    click(practice, "PracticeCheck");
    save(output, practice, "PracticeFormWrong");
    click(practice, "PracticeShowAnswer");
    type(practice, "PracticeValue", "36.5");
    list(practice, "PracticeChoice")->setCurrentIndex(0);
    click(practice, "PracticeCheck");
    list(practice, "PracticeChoice")->setCurrentIndex(1);
    click(practice, "PracticeCheck");
    save(output, practice, "PracticeFormDone");
    save(output, window("WorkingForm"), "WorkingFormPractice");
    // A calculation practised: a wrong answer brings the working for its entries.
    QComboBox* kinds = list(practice, "PracticeKind");
    kinds->setCurrentIndex(kinds->findText("PAO2"));
    type(practice, "PracticeCaseNumber", "48213");
    QTest::keyClick(field(practice, "PracticeCaseNumber"), Qt::Key_Return);
    type(practice, "PracticeValue", "346");
    click(practice, "PracticeCheck");
    save(output, practice, "PracticeFormCalculationWrong");
    // An instructor's case sheet of five blood gases; scripts/screenshots.sh pictures its
    // first page.
    kinds->setCurrentIndex(0);
    type(practice, "PracticeSheetNumbers", "5 from 48213");
    static_cast<tamrel::PracticeForm*>(practice)->saveCaseSheet(output.filePath("CaseSheet.pdf"));
    // With its electrolytes, case 48213 asks its corrected anion gap after the six steps.
    practice->findChild<QCheckBox*>("PracticeElectrolytes")->setChecked(true);
    type(practice, "PracticeCaseNumber", "48213");
    QTest::keyClick(field(practice, "PracticeCaseNumber"), Qt::Key_Return);
    for (int step = 1; step <= 6; ++step)
        click(practice, "PracticeShowAnswer");
    type(practice, "PracticeValue", "24");
    click(practice, "PracticeCheck");
    save(output, practice, "PracticeFormElectrolytes");
    practice->findChild<QCheckBox*>("PracticeElectrolytes")->setChecked(false);
    // And of five tank durations, each entry with what it holds and its unit.
    kinds->setCurrentIndex(kinds->findText("Hours"));
    static_cast<tamrel::PracticeForm*>(practice)->saveCaseSheet(
        output.filePath("CaseSheetHours.pdf"));
    practice->close();
    window("WorkingForm")->close();
    click(abg, "ABGNotesCalc");
    save(output, window("ABGNotesForm"));

    save(output, open("DocSelect", "DocumentForm"));
    main->findChild<QAction*>("mnuHelpAbout")->trigger();
    save(output, window("AboutForm"));

    play(gas, "PB=x;!PAO2CALC"); // a pressure that is no number
    save(output, window("InputErrorForm"));
    endProgram();
    return 0;
}
