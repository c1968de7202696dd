// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Practice window driven as a learner drives it: opened from a result, a case drawn
// by its number and worked step by step with the keyboard alone.
#include "abg/acid_base.h"
#include "abg/anion_gap_practice.h"
#include "abg/oxygen_practice.h"
#include "abg/practice_gas.h"
#include "airway/airway_practice.h"
#include "app/case_sheet.h"
#include "app/practice_form.h"
#include "gas/gas_practice.h"
#include "support/driver.h"
#include "support/practice_kinds.h"
#include "ui/accessibility.h"
#include "ui/working_form.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

using namespace tamrel::testing;

namespace {

// A blood gas interpreted, whose result opens the blood gas practice.
constexpr const char* kInterpreted = "PaO2Interp=80;PCO2=40;HCO3=24;PH=7.4;!InterpCalc";

// The window is looked up afresh at each call, so shown() reads whichever window bears the name at
// that moment and no test keeps a pointer past its life.
QWidget* practice()
{
    return window("PracticeForm");
}

// A case number typed by keys into its field, and Return to draw it.
void drawCase(QWidget* form, const QString& number)
{
    QLineEdit* field = tamrel::testing::field(form, "PracticeCaseNumber");
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, number);
    QTest::keyClick(field, Qt::Key_Return);
}

// The Practice window, opened from an interpreted gas's result.
QWidget* practiseTheInterpretation()
{
    QWidget* abg = openActive("BloodGasesSelect", "ABGForm");
    play(abg, kInterpreted);
    tamrel::openPractice(field(abg, "ABGInterp"));
    return practice();
}

// Practice opened from the interpretation, and active, as a user's keys find it; null if it
// never becomes active.
QWidget* activePractice()
{
    QWidget* form = practiseTheInterpretation();
    form->activateWindow();
    return QTest::qWaitForWindowActive(form) ? form : nullptr;
}

// Reads a named child of the Practice window whatever its kind: a label first, then a text page,
// and otherwise through the driver's text(), which serves the line edits such as PracticePaO2.
QString shown(const QString& name)
{
    if (auto* label = practice()->findChild<QLabel*>(name))
        return label->text();
    // Plain text puts a newline between paragraphs, which is why the expected strings in the tests
    // are written with \n.
    if (auto* page = practice()->findChild<QTextEdit*>(name))
        return page->toPlainText();
    return text(practice(), name);
}

// Answers the asked step from the keyboard: Home and Down in the focused list to the
// item that starts so, then Return.
void answer(const QString& item)
{
    // The helper sets no focus itself. It takes the widget that has it, so each call also checks
    // that the form moved the focus to the choice list after the step before.
    auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
    // On failure this macro returns from answer() alone and the calling test goes on, so the
    // message names the widget that had the focus to explain the failures that may follow.
    QVERIFY2(list && list->objectName() == "PracticeChoice",
             qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                    : "no focus"));
    // This match ignores case, as Qt::MatchStartsWith does unless Qt::MatchCaseSensitive is added.
    // The comparison after the key presses is exact.
    const int at = list->findText(item, Qt::MatchStartsWith);
    QVERIFY2(at >= 0, qPrintable(item));
    QTest::keyClick(list, Qt::Key_Home);
    // Home puts the list on index 0, so as many Downs as the index reach the item: index 2 takes
    // two presses. The count holds only while Down skips no entry.
    for (int i = 0; i < at; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    // Only the length of the given text is compared, so "Below" needs just the first five
    // characters of the entry to agree.
    QCOMPARE(list->currentText().left(item.size()), item);
    QTest::keyClick(list, Qt::Key_Return);
}

} // namespace

class PracticeFormTest : public QObject {
    Q_OBJECT
private slots:
    void init() { startProgram(); }
    void cleanup() { endProgram(); }
    void opens_data();
    void opens();
    void caseTitleStandsAboveTheBody();
    void classListHasTheRowsRoom();
    void wholeCaseByKeyboard();
    void showAnswerCountsAMiss();
    void compensationNamesTheValueAsked_data();
    void compensationNamesTheValueAsked();
    void newCaseOfTheChosenClass_data();
    void newCaseOfTheChosenClass();
    void leavingAChoiceDrawsWhatItChose();
    void windowShowsWhatPracticeAccepts_data();
    void windowShowsWhatPracticeAccepts();
    void calculationByKeyboard();
    void aLetterOnAButtonDoesNotPressIt_data();
    void aLetterOnAButtonDoesNotPressIt();
    void keypadEnterChecksAsReturnDoes();
    void returnOnAChoiceDrawsACase_data();
    void returnOnAChoiceDrawsACase();
    void newCaseDrawsAnotherCaseEachTime_data();
    void newCaseDrawsAnotherCaseEachTime();
    void shownAnswerEndsTheCase();
    void caseTitleStandsAboveTheText();
    void classListHasTheRoomBesideItsLabel();
    void shownValuesCannotBeTyped_data();
    void shownValuesCannotBeTyped();
    void noCaseDrawnSilently_data();
    void noCaseDrawnSilently();
    void noTestFromANumberThatNamesNoCase_data();
    void noTestFromANumberThatNamesNoCase();
    void closesByKeyWithItsWorking_data();
    void closesByKeyWithItsWorking();
    void openingIsHeard();
    void hintLadderByKeyboard();
    void returnOnCheckPressesItOnce();
    void gasHintLadderByKeyboard();
    void recordSurvivesAndIsSaved();
    void testOfFiveCases();
    void testOfTheChosenClass();
    void caseSheet();
    void caseSheetAsksForItsNumbersFirst();
    void caseSheetAsksTheCaseOwnSteps();
    void electrolyteCaseByKeyboard();
    void testRecordsTheAnswersGiven();
    void doneCalculationTakesNoMoreAnswers();
    void tabFollowsTheWindowTopToBottom();
};

// The strings in this column select the branch in opens(). A value other than "key" or "menu"
// takes the Working window's route.
void PracticeFormTest::opens_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("F3 on a focused result") << "key";
    QTest::newRow("the result's menu, after Show Working") << "menu";
    QTest::newRow("the Working window's button") << "working";
}

void PracticeFormTest::opens()
{
    QFETCH(QString, way);
    QCOMPARE(instances("PracticeForm"), 0); // never at start-up
    QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
    play(gas, "PB=760;FIO22=21;PACO2=40;!PAO2CALC");
    QLineEdit* result = field(gas, "PAO2");
    result->setFocus();
    // Each way is taken twice. The second pass must show the window already made, so the instance
    // count stays at 1 instead of rising to 2.
    for (int time = 0; time < 2; ++time) {
        if (way == "key") {
            QTest::keyClick(result, Qt::Key_F3);
        } else if (way == "menu") {
            withResultMenu(result, [](QMenu& menu) {
                const QStringList offered = offeredBy(menu);
                // QStringList::value() gives an empty string for an index past the end, so a menu
                // with too few entries fails the comparison instead of stopping the program.
                QCOMPARE(offered.value(0), "Show &Working");
                QCOMPARE(offered.value(1), "Pract&ise…");
                QAction* practise = menu.findChild<QAction*>("practise");
                // An open popup menu holds the input, so it is closed before the action opens
                // another window. The action is a child of the menu, so the menu must still exist
                // after close() for the trigger to work.
                menu.close();
                practise->trigger();
            });
        } else {
            // F2 on the result brings up the Working window, and its button leads on to the
            // practice, so this way goes through both windows.
            QTest::keyClick(result, Qt::Key_F2);
            click(window("WorkingForm"), "WorkingPractise");
        }
        QVERIFY(isShown("PracticeForm"));
        QCOMPARE(instances("PracticeForm"), 1);
    }
    QCOMPARE(practice()->windowTitle(), "Practice");
    QVERIFY(shown("PracticeCaseTitle").startsWith("Case "));
}

// The case's title is set larger than the text of the window, and bold, as a heading.
void PracticeFormTest::caseTitleStandsAboveTheBody()
{
    QWidget* form = practiseTheInterpretation();
    QVERIFY(form && QTest::qWaitForWindowExposed(form));
    auto* title = form->findChild<QLabel*>("PracticeCaseTitle");
    const QFontMetricsF heading(title->font());
    const QFontMetricsF body(form->findChild<QLabel*>("PracticeVerdict")->font());
    QVERIFY2(heading.capHeight() >= body.capHeight() * 1.2,
             qPrintable(QString("capitals %1 px high in the title, %2 px in the body")
                            .arg(heading.capHeight())
                            .arg(body.capHeight())));
    QVERIFY(QFontInfo(title->font()).bold());
    // All of it shown: no word cut at the label's end.
    QVERIFY(title->width() >= title->sizeHint().width());
}

// On the class row the list takes the room the row has to spare, the more as the user
// widens the window: its label keeps only the width of its words, and the list shows its
// longest class whole.
void PracticeFormTest::classListHasTheRowsRoom()
{
    QWidget* form = practiseTheInterpretation();
    QVERIFY(form && QTest::qWaitForWindowExposed(form));
    auto* classes = list(form, "PracticeClass");
    QVERIFY(classes->isVisible());
    QLabel* caption = nullptr;
    for (auto* label : form->findChildren<QLabel*>())
        if (label->buddy() == classes)
            caption = label;
    QVERIFY(caption);
    // Widened by the user, the room the window gains.
    const int before = classes->width();
    form->resize(form->width() + 300, form->height());
    QTRY_VERIFY2_WITH_TIMEOUT(
        classes->width() >= before + 150,
        qPrintable(QString("the list from %1 to %2 px").arg(before).arg(classes->width())), 3000);
    QVERIFY2(caption->width() <= caption->sizeHint().width() + 2,
             qPrintable(QString("the label %1 px wide for words of %2 px")
                            .arg(caption->width())
                            .arg(caption->sizeHint().width())));
    QVERIFY2(classes->width() >= classes->sizeHint().width(),
             qPrintable(QString("the list %1 px wide, its longest class needs %2 px")
                            .arg(classes->width())
                            .arg(classes->sizeHint().width())));
}

void PracticeFormTest::wholeCaseByKeyboard()
{
    QWidget* abg = openActive("BloodGasesSelect", "ABGForm");
    play(abg, kInterpreted);
    field(abg, "ABGInterp")->setFocus();
    QTest::keyClick(field(abg, "ABGInterp"), Qt::Key_F3);
    QWidget* form = practice();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));

    // A screen reader hears what the window says wherever its focus is.
    const auto said = [form] {
        return form->findChild<QWidget*>("tamrelAnnouncement", Qt::FindDirectChildrenOnly)
            ->accessibleName();
    };
    // An instructor's case number draws that very case.
    drawCase(form, "48213");
    QCOMPARE(shown("PracticeCaseTitle"), "Case 48213 · Blood gas");
    QCOMPARE(QStringList({shown("PracticePaO2"), shown("PracticePaCO2"), shown("PracticeHCO3"),
                          shown("PracticePH")}),
             QStringList({"77", "32", "19", "7.40"}));
    QCOMPARE(said(), "Case 48213, PaO2 77, PaCO2 32, HCO3 19, pH 7.40");
    QVERIFY2(shown("PracticeQuestion").startsWith("Step 1 of 6. The pH"),
             qPrintable(shown("PracticeQuestion")));

    // A wrong answer: what it would need against this gas, the rule, and the same step again.
    answer("Acidaemia");
    QVERIFY(shown("PracticeVerdict").startsWith("Not right."));
    QCOMPARE(
        shown("PracticeFeedback"),
        "Drawn breathing room air at sea level, 760 mmHg (Medical Algorithms Company, "
        "n.d.): the alveolar gas equation gives a PAO2 of 110.7 mmHg for a PaCO2 of 32, "
        "and the PaO2 lies at least 5 mmHg below it\nMedical Algorithms Company. Oxygen content "
        "in inspired air. medicalalgorithms.com, undated.\n\nWhy not:\nAcidaemia needs a pH "
        "below 7.35; this pH is 7.40\nThe step goes by the pH's band: 7.35 to 7.45 is normal, "
        "both edges included\n\nHint: the rule with this gas's numbers\nThe rule: pH 7.40 set "
        "against the band from 7.35 to 7.45, both edges included");
    QVERIFY(shown("PracticeQuestion").startsWith("Step 1 of 6."));
    // And the verdict, with what the answer would need and what to do next, heard with
    // no sign a screen reader would read as a word.
    QCOMPARE(shown("PracticeVerdict"), "Not right. Acidaemia needs a pH below 7.35; this pH is "
                                       "7.40. Try again, or Show Answer.");
    QCOMPARE(said(), "Not right. Acidaemia needs a pH below 7.35, this pH is 7.40. Try again, or "
                     "Show Answer.");
    answer("Normal");
    QVERIFY(shown("PracticeVerdict").startsWith("pH: right, normal. Step 2 of 6."));
    answer("Low");
    answer("Low");
    answer("Compensated Metabolic Acidosis");
    QVERIFY2(shown("PracticeQuestion")
                 .startsWith("Step 5 of 6. The expected compensation: "
                             "type the PaCO2"),
             qPrintable(shown("PracticeQuestion")));
    // Winter's formula: 1.5 × 19 + 8 = 36.5, 34.5 to 38.5; a hand rounding to 37 is right.
    QLineEdit* expected = field(form, "PracticeValue");
    QCOMPARE(QApplication::focusWidget(), expected);
    QTest::keyClicks(expected, "37");
    QTest::keyClick(expected, Qt::Key_Backtab);
    answer("Below");
    QVERIFY2(shown("PracticeVerdict")
                 .startsWith("Compensation: right, expected 36.5, and the "
                             "value lies below the range."),
             qPrintable(shown("PracticeVerdict")));
    answer("Mild");
    // The case's end is heard with the tally.
    QTRY_COMPARE(said(),
                 "Oxygenation, right, Mild Hypoxemia. Case 48213 is done, its whole working "
                 "is in the Working window. This sitting, 6 steps, 5 right at the first try "
                 "(83 %), 1 right after a hint (17 %), 0 shown (0 %).");

    // The end: the interpretation, its whole working and the map in the Working window.
    QCOMPARE(text(form, "PracticeInterp"), "Compensated Metabolic Acidosis with Mild Hypoxemia");
    QVERIFY(isShown("WorkingForm"));
    const QString page = window("WorkingForm")->findChild<QTextEdit*>("WorkingPage")->toPlainText();
    QVERIFY2(page.startsWith("Interpretation: Compensated Metabolic Acidosis with Mild "
                             "Hypoxemia\nPractice\n"),
             qPrintable(page));
    QVERIFY(page.contains("Expected PaCO2 = 1.5 × 19 + 8 = 28.5 + 8 = 36.5 mmHg\n"));
    QVERIFY(page.contains("Shown: Compensated Metabolic Acidosis with Mild Hypoxemia\n"));
    QVERIFY(window("WorkingForm")->findChild<QWidget*>("AcidBaseMap"));
    QVERIFY2(shown("PracticeFeedback")
                 .contains("\n\npH: right, normal.\nPaCO2: right, low.\nHCO3: right, low.\n"
                           "Classification: right, Compensated Metabolic Acidosis.\n"
                           "Compensation: right, expected 36.5, and the value lies below the "
                           "range.\nOxygenation: right, Mild Hypoxemia.\n\nThe whole working"),
             qPrintable(shown("PracticeFeedback")));
    // Closed, the working opens again by F2 on the interpretation, which has the focus.
    window("WorkingForm")->close();
    settle();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QCOMPARE(QApplication::focusWidget(), field(form, "PracticeInterp"));
    QTest::keyClick(field(form, "PracticeInterp"), Qt::Key_F2);
    QVERIFY(isShown("WorkingForm"));
    QCOMPARE(shown("PracticeTally"),
             "This sitting: 6 steps: 5 right at the first try (83 %), 1 right after a hint "
             "(17 %), 0 shown (0 %).");
}

void PracticeFormTest::showAnswerCountsAMiss()
{
    QWidget* form = practiseTheInterpretation();
    drawCase(form, "1");
    QCOMPARE(shown("PracticePH"), "7.28");
    click(form, "PracticeShowAnswer");
    QCOMPARE(shown("PracticeVerdict"), "pH: the answer is acidaemia. Step 2 of 6. The PaCO2: low, "
                                       "normal or high?");
    QVERIFY(shown("PracticeFeedback")
                .endsWith("\n\npH: the answer is acidaemia.\n\nWhy:\npH 7.28 is below 7.35: "
                          "acidaemia"));
    QCOMPARE(shown("PracticeTally"), "This sitting: 1 step: 0 right at the first try (0 %), 0 "
                                     "right after a hint (0 %), 1 shown (100 %).");
}

void PracticeFormTest::compensationNamesTheValueAsked_data()
{
    QTest::addColumn<QString>("classification");
    QTest::addColumn<QString>("asked"); // the value the compensation rule gives
    QTest::newRow("metabolic: Winter's PaCO2") << "Compensated Metabolic Acidosis"
                                               << "PaCO2";
    QTest::newRow("respiratory: the acute and chronic HCO3") << "Acute Respiratory Acidosis"
                                                             << "HCO3";
}

// The field for the expected value carries the name of the value the question asks for,
// on screen and for a screen reader.
void PracticeFormTest::compensationNamesTheValueAsked()
{
    QFETCH(QString, classification);
    QFETCH(QString, asked);
    QWidget* form = practiseTheInterpretation();
    const int number = tamrel::practice::NumberFor(classification.toStdString(), false, 1);
    drawCase(form, QString::number(number));
    for (int step = 1; step < 5; ++step)
        click(form, "PracticeShowAnswer");
    QVERIFY2(shown("PracticeQuestion")
                 .startsWith("Step 5 of 6. The expected compensation: type the " + asked + " "),
             qPrintable(shown("PracticeQuestion")));
    QLineEdit* value = field(form, "PracticeValue");
    QVERIFY(value->isVisible());
    const QList<QLabel*> labels = form->findChildren<QLabel*>();
    const auto caption = std::find_if(labels.begin(), labels.end(), [value](const QLabel* label) {
        return label->buddy() == value;
    });
    QVERIFY(caption != labels.end());
    QCOMPARE((*caption)->text().remove('&'), "Expected " + asked + ":");
    // Named with its unit, and the caption by the field's name, with no colon to be heard.
    QCOMPARE(value->accessibleName(),
             "Expected " + asked + (asked == "PaCO2" ? ", in mmHg" : ", in mmol per L"));
    QCOMPARE((*caption)->accessibleName(), value->accessibleName());
    // The question is the field's description.
    QCOMPARE(value->accessibleDescription(), tamrel::withoutSigns(shown("PracticeQuestion")));
}

// Each name serves twice: it must begin an entry of the class list, and it must equal what
// AcidBaseText() returns for the gas drawn. "Normal Gases" is the exception, standing for an empty
// text.
void PracticeFormTest::newCaseOfTheChosenClass_data()
{
    QTest::addColumn<QString>("classification");
    QTest::addColumn<bool>("nearEdge");
    QTest::newRow("acute respiratory acidosis") << "Acute Respiratory Acidosis" << false;
    QTest::newRow("compensated metabolic alkalosis, near an edge")
        << "Compensated Metabolic Alkalosis" << true;
    QTest::newRow("normal gases") << "Normal Gases" << false;
}

void PracticeFormTest::newCaseOfTheChosenClass()
{
    QFETCH(QString, classification);
    QFETCH(bool, nearEdge);
    QWidget* form = activePractice();
    QVERIFY(form);
    // By the keyboard alone: Space on the box, the class in the list, Return draws.
    if (nearEdge) {
        auto* box = form->findChild<QWidget*>("PracticeNearEdge");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    }
    QComboBox* classes = list(form, "PracticeClass");
    classes->setFocus();
    const int at = classes->findText(classification, Qt::MatchStartsWith);
    // The arrow keys only move the choice; Return draws, and the focus stays on the list.
    const QString before = shown("PracticeCaseTitle");
    QTest::keyClick(classes, Qt::Key_Home);
    for (int i = 0; i < at; ++i)
        QTest::keyClick(classes, Qt::Key_Down);
    QCOMPARE(shown("PracticeCaseTitle"), before);
    QTest::keyClick(classes, Qt::Key_Return);
    QVERIFY(shown("PracticeCaseTitle") != before);
    // The gas shown classifies to the class by the Blood Gases window's own code.
    const QString acidBase = QString::fromStdString(
        tamrel::AcidBaseText(shown("PracticePH").toDouble(), shown("PracticePaCO2").toDouble(),
                             shown("PracticeHCO3").toDouble()));
    QCOMPARE(acidBase.isEmpty() ? "Normal Gases" : acidBase, classification);
    const int number = text(form, "PracticeCaseNumber").toInt();
    QCOMPARE(tamrel::practice::RequestOf(number).nearEdge, nearEdge);
    QCOMPARE(QApplication::focusWidget()->objectName(), "PracticeClass");
}

// A class or a kind moved to by the arrow keys is drawn once the list is left by Tab, as
// Return would draw it.
void PracticeFormTest::leavingAChoiceDrawsWhatItChose()
{
    QWidget* form = activePractice();
    QVERIFY(form);
    QComboBox* classes = list(form, "PracticeClass");
    classes->setFocus();
    const QString before = shown("PracticeCaseTitle");
    QTest::keyClick(classes, Qt::Key_Home);
    for (int i = classes->findText("Acute Respiratory Acidosis", Qt::MatchStartsWith); i > 0; --i)
        QTest::keyClick(classes, Qt::Key_Down);
    QCOMPARE(shown("PracticeCaseTitle"), before);
    QTest::keyClick(classes, Qt::Key_Tab);
    QTRY_VERIFY(shown("PracticeCaseTitle") != before);
    QCOMPARE(QString::fromStdString(tamrel::AcidBaseText(shown("PracticePH").toDouble(),
                                                         shown("PracticePaCO2").toDouble(),
                                                         shown("PracticeHCO3").toDouble())),
             "Acute Respiratory Acidosis");
    QComboBox* kinds = list(form, "PracticeKind");
    kinds->setFocus();
    QTest::keyClick(kinds, Qt::Key_Down);
    QVERIFY(shown("PracticeCaseTitle").endsWith("· Blood gas"));
    QTest::keyClick(kinds, Qt::Key_Tab);
    QTRY_COMPARE(shown("PracticeCaseTitle").section(" · ", 1), kinds->itemText(1));
}

void PracticeFormTest::windowShowsWhatPracticeAccepts_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("buttons");
    const QString gas = "GasPhysicsSelect", airway = "AirwaySelect", abg = "BloodGasesSelect";
    QTest::newRow("Hours") << "Hours" << gas << "GasForm" << QStringList{"HOURCALC"};
    QTest::newRow("Total Flow") << "Total Flow" << gas << "GasForm" << QStringList{"TFLOWCALC"};
    QTest::newRow("FiO2") << "FiO2" << gas << "GasForm" << QStringList{"FIO2CALC"};
    QTest::newRow("PAO2") << "PAO2" << gas << "GasForm" << QStringList{"PAO2CALC"};
    QTest::newRow("A-a") << "A-a Gradient" << gas << "GasForm"
                         << QStringList{"PAO2CALC", "AAGRADCLICK"};
    for (const char* result :
         {"Static Compliance", "Dynamic Compliance", "Airway Resistance", "Airway Conductance"})
        QTest::newRow(result) << result << airway << "AirwayForm" << QStringList{"Command1"};
    QTest::newRow("New VE") << "New VE" << airway << "AirwayForm" << QStringList{"Command2"};
    QTest::newRow("CaO2") << "CaO2" << abg << "ABGForm" << QStringList{"CAO2Calc"};
    QTest::newRow("C(a-v)O2") << "C(a-v)O2" << abg << "ABGForm"
                              << QStringList{"CAO2Calc", "AVO2Calc"};
    QTest::newRow("%Shunt") << "%Shunt" << abg << "ABGForm" << QStringList{"CAO2Calc", "ShuntCalc"};
    // Opened from the interpretation, by its key.
    QTest::newRow("Anion Gap") << "Anion Gap"
                               << "ABGInterp"
                               << "AnionGapForm" << QStringList{"GapCalc"};
}

// The entries of drawn cases typed into the real window, its buttons pressed: the result
// field shows what the practice accepts, a case with a half included where one is drawn,
// and its working is the one the practice gives.
void PracticeFormTest::windowShowsWhatPracticeAccepts()
{
    QFETCH(QString, result);
    QFETCH(QString, select);
    QFETCH(QString, form);
    QFETCH(QStringList, buttons);
    const tamrel::practice::SumKind& kind = sumKind(result);
    QList<int> numbers{1, 48213, tamrel::practice::kLastCase};
    for (int number = 1; number <= 2000; ++number) {
        if (tamrel::practice::SchoolbookAnswer(kind.draw(number))) {
            numbers << number;
            break;
        }
    }
    QWidget* calculator = nullptr;
    if (select == "ABGInterp") {
        QWidget* abg = openActive("BloodGasesSelect", "ABGForm");
        field(abg, select)->findChild<QAction*>("AnionGapOpenKey")->trigger();
        calculator = window(form);
    } else {
        calculator = openActive(select, form);
    }
    QVERIFY(calculator);
    for (const int number : numbers) {
        const tamrel::practice::Sum sum = kind.draw(number);
        // An optional entry the case does not draw is left empty.
        if (form == "AnionGapForm")
            type(calculator, "K", "");
        for (const tamrel::practice::Entry& entry : sum.entries) {
            const QString name = QString::fromStdString(entry.name);
            const QString typed = QString::fromStdString(entry.text);
            if (auto* choices = calculator->findChild<QComboBox*>(name)) {
                choices->setCurrentIndex(choices->findText(typed));
                QCOMPARE(choices->currentText(), typed);
            } else if (!field(calculator, name)->isReadOnly()) {
                type(calculator, name, typed);
            }
        }
        for (const QString& pressed : buttons)
            click(calculator, pressed);
        QCOMPARE(text(calculator, kind.field), QString::fromStdString(sum.shown));
        // A wrong answer brings the window's own working, line for line.
        QStringList windowLines;
        for (const tamrel::WorkingLineText& line :
             tamrel::workingParts(*field(calculator, kind.field)).lines)
            if (tamrel::placeOf(line.kind) != tamrel::LinePlace::Sections)
                windowLines << line.text;
        QStringList practiceLines;
        for (const tamrel::WorkingLine& line : sum.working.lines())
            practiceLines << QString::fromStdString(line.text);
        QCOMPARE(practiceLines, windowLines);
    }
}

void PracticeFormTest::calculationByKeyboard()
{
    QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
    play(gas, "PB=760;FIO22=21;PACO2=40;!PAO2CALC");
    field(gas, "PAO2")->setFocus();
    QTest::keyClick(field(gas, "PAO2"), Qt::Key_F3);
    QWidget* form = practice();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    // F3 on a numeric result opens that result's practice.
    QCOMPARE(list(form, "PracticeKind")->currentText(), "PAO2");
    QVERIFY(!field(form, "PracticePaCO2")->isVisible());

    drawCase(form, "48213");
    QCOMPARE(shown("PracticeCaseTitle"), "Case 48213 · PAO2");
    QCOMPARE(text(form, "PracticeEntries"), "Bar. Pressure 761, FiO2 0.57, PaCO2 55");
    QCOMPARE(shown("PracticeQuestion"), "Type the PAO2 for these entries, in mmHg, to 1 "
                                        "decimal, as the window shows it.");
    QLineEdit* answer = field(form, "PracticeValue");
    QCOMPARE(QApplication::focusWidget(), answer);

    // A wrong answer hears its slip, and the formula with these entries; Return checks.
    QTest::keyClicks(answer, "346");
    QTest::keyClick(answer, Qt::Key_Return);
    QVERIFY(shown("PracticeVerdict").startsWith("Not right."));
    QVERIFY2(shown("PracticeFeedback").contains("\n346 is the value rounded to a whole number"),
             qPrintable(shown("PracticeFeedback")));
    QVERIFY(!shown("PracticeFeedback").contains("346.1"));
    answer->selectAll();
    QTest::keyClicks(answer, "346.1");
    QTest::keyClick(answer, Qt::Key_Return);
    QCOMPARE(shown("PracticeVerdict"), "Right: the window shows 346.1 mmHg.");
    QCOMPARE(form->findChild<QLabel*>("PracticeVerdict")->accessibleName(),
             "Verdict, Right, the window shows 346.1 mmHg.");
    QVERIFY(!button(form, "PracticeCheck")->isEnabled());

    // A hand answer rounded half away from zero is taken, with the line that says why the
    // window shows the other.
    const tamrel::practice::Sum half = sumKind("PAO2").draw(18);
    const QString school = QString::fromStdString(*tamrel::practice::SchoolbookAnswer(half));
    drawCase(form, "18");
    QCOMPARE(QApplication::focusWidget(), answer);
    QTest::keyClicks(answer, school);
    QTest::keyClick(answer, Qt::Key_Return);
    QCOMPARE(shown("PracticeVerdict"),
             QString("Right by schoolbook rounding; the window shows %1 mmHg.")
                 .arg(QString::fromStdString(half.shown)));
    QVERIFY(shown("PracticeFeedback").contains("takes a half to the even digit"));
    // The first case was missed once, the second right at the first try.
    QCOMPARE(shown("PracticeTally"), "This sitting: 2 steps: 1 right at the first try (50 %), 1 "
                                     "right after a hint (50 %), 0 shown (0 %).");

    // Back to a blood gas by the keyboard: Home only moves the choice, Return draws the
    // gas and its first step, and the focus stays on the list.
    QComboBox* kinds = list(form, "PracticeKind");
    kinds->setFocus();
    QTest::keyClick(kinds, Qt::Key_Home);
    QVERIFY(!field(form, "PracticePaCO2")->isVisible());
    QTest::keyClick(kinds, Qt::Key_Return);
    QVERIFY(field(form, "PracticePaCO2")->isVisible());
    QVERIFY(shown("PracticeQuestion").startsWith("Step 1 of "));
    QCOMPARE(QApplication::focusWidget(), kinds);
    // And back to a calculation by Down, drawn as the focus leaves the list by Tab.
    QTest::keyClick(kinds, Qt::Key_Down);
    QVERIFY(field(form, "PracticePaCO2")->isVisible());
    QTest::keyClick(kinds, Qt::Key_Tab);
    QTRY_VERIFY(!field(form, "PracticePaCO2")->isVisible());
    QCOMPARE(shown("PracticeCaseTitle").section(" · ", 1), kinds->currentText());

    // F3 on the interpretation, with Practice on a calculation, turns it to the blood gas.
    QWidget* abg = openActive("BloodGasesSelect", "ABGForm");
    play(abg, kInterpreted);
    field(abg, "ABGInterp")->setFocus();
    QTest::keyClick(field(abg, "ABGInterp"), Qt::Key_F3);
    QCOMPARE(list(form, "PracticeKind")->currentIndex(), 0);
    QVERIFY(field(form, "PracticePaCO2")->isVisible());
}

void PracticeFormTest::aLetterOnAButtonDoesNotPressIt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key"); // the button's own access letter, without Alt
    QTest::newRow("New Case, N") << "PracticeNewCase" << int(Qt::Key_N);
    QTest::newRow("Show Answer, A") << "PracticeShowAnswer" << int(Qt::Key_A);
    QTest::newRow("Check, C") << "PracticeCheck" << int(Qt::Key_C);
}

// A letter typed while a button has the focus presses nothing: only Space, Return and the
// button's Alt key do.
void PracticeFormTest::aLetterOnAButtonDoesNotPressIt()
{
    QFETCH(QString, name);
    QFETCH(int, key);
    QWidget* form = activePractice();
    QVERIFY(form);
    list(form, "PracticeKind")->setCurrentIndex(1); // Hours
    drawCase(form, "48213");
    const QString verdict = shown("PracticeVerdict");
    QPushButton* pressed = button(form, name);
    pressed->setFocus();
    QCOMPARE(QApplication::focusWidget(), pressed);
    QTest::keyClick(pressed, Qt::Key(key));
    QCOMPARE(shown("PracticeCaseTitle"), "Case 48213 · Hours");
    QCOMPARE(shown("PracticeVerdict"), verdict);
    QCOMPARE(shown("PracticeTally"), "This sitting: nothing answered yet.");
    QVERIFY(button(form, "PracticeShowAnswer")->isEnabled());
}

// Enter on the keypad checks the answer as Return does.
void PracticeFormTest::keypadEnterChecksAsReturnDoes()
{
    QWidget* form = activePractice();
    QVERIFY(form);
    list(form, "PracticeKind")->setCurrentIndex(1); // Hours
    drawCase(form, "48213");
    QLineEdit* answer = field(form, "PracticeValue");
    QCOMPARE(QApplication::focusWidget(), answer);
    QTest::keyClicks(answer, "0.6");
    QTest::keyClick(answer, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(shown("PracticeVerdict"), "Right: the window shows 0.6 hours.");
}

void PracticeFormTest::returnOnAChoiceDrawsACase_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("the Kind list") << "PracticeKind";
    QTest::newRow("the near-edge box") << "PracticeNearEdge";
}

// Return on the list of kinds or on the near-edge box, its choice unchanged, draws a case.
void PracticeFormTest::returnOnAChoiceDrawsACase()
{
    QFETCH(QString, name);
    QWidget* form = activePractice();
    QVERIFY(form);
    drawCase(form, "48213");
    QCOMPARE(shown("PracticeCaseTitle"), "Case 48213 · Blood gas");
    auto* choice = form->findChild<QWidget*>(name);
    choice->setFocus();
    QCOMPARE(QApplication::focusWidget(), choice);
    QTest::keyClick(choice, Qt::Key_Return);
    QVERIFY2(shown("PracticeCaseTitle") != "Case 48213 · Blood gas",
             qPrintable(shown("PracticeCaseTitle")));
    QVERIFY(shown("PracticeQuestion").startsWith("Step 1 of "));
    QCOMPARE(QApplication::focusWidget(), choice);
}

void PracticeFormTest::newCaseDrawsAnotherCaseEachTime_data()
{
    QTest::addColumn<int>("kind"); // its place in the Kind list
    QTest::newRow("Blood gas") << 0;
    QTest::newRow("Hours") << 1;
}

void PracticeFormTest::newCaseDrawsAnotherCaseEachTime()
{
    QFETCH(int, kind);
    QWidget* form = practiseTheInterpretation();
    list(form, "PracticeKind")->setCurrentIndex(kind);
    QStringList titles{shown("PracticeCaseTitle")};
    for (int press = 0; press < 4; ++press) {
        click(form, "PracticeNewCase");
        QVERIFY2(!titles.contains(shown("PracticeCaseTitle")),
                 qPrintable(titles.join(", ") + "; again " + shown("PracticeCaseTitle")));
        titles << shown("PracticeCaseTitle");
    }
}

// Show Answer ends a calculation's case: the answer typed after it counts nothing more,
// and Show Answer cannot be pressed again.
void PracticeFormTest::shownAnswerEndsTheCase()
{
    QWidget* form = activePractice();
    QVERIFY(form);
    list(form, "PracticeKind")->setCurrentIndex(1); // Hours
    drawCase(form, "48213");
    click(form, "PracticeShowAnswer");
    QCOMPARE(shown("PracticeVerdict"), "The window shows 0.6 hours.");
    QVERIFY(!button(form, "PracticeShowAnswer")->isEnabled());
    const QString tally = "This sitting: 1 step: 0 right at the first try (0 %), 0 right after a "
                          "hint (0 %), 1 shown (100 %).";
    QCOMPARE(shown("PracticeTally"), tally);
    QLineEdit* answer = field(form, "PracticeValue");
    answer->setFocus();
    QTest::keyClicks(answer, "0.6");
    QTest::keyClick(answer, Qt::Key_Return);
    QCOMPARE(shown("PracticeTally"), tally);
    QCOMPARE(shown("PracticeVerdict"), "The window shows 0.6 hours.");
    QVERIFY(!button(form, "PracticeShowAnswer")->isEnabled());
}

// The case's title is the largest text of the window, in bold.
void PracticeFormTest::caseTitleStandsAboveTheText()
{
    practiseTheInterpretation();
    const QFont title = practice()->findChild<QLabel*>("PracticeCaseTitle")->font();
    const QFont body = practice()->findChild<QTextEdit*>("PracticeFeedback")->font();
    QVERIFY(title.bold());
    QVERIFY2(
        title.pointSizeF() > body.pointSizeF(),
        qPrintable(
            QString("title %1 pt, body %2 pt").arg(title.pointSizeF()).arg(body.pointSizeF())));
    QVERIFY(QFontMetrics(title).height() > QFontMetrics(body).height());
}

// The Class label keeps to its words; the room of the row goes to the list of classes.
void PracticeFormTest::classListHasTheRoomBesideItsLabel()
{
    QWidget* form = practiseTheInterpretation();
    settle();
    QComboBox* classes = list(form, "PracticeClass");
    const QList<QLabel*> labels = form->findChildren<QLabel*>();
    const auto caption = std::find_if(labels.begin(), labels.end(), [classes](const QLabel* label) {
        return label->buddy() == classes;
    });
    QVERIFY(caption != labels.end());
    QCOMPARE((*caption)->width(), (*caption)->sizeHint().width());
    QVERIFY(classes->width() >= classes->sizeHint().width());
    // A wider window widens the list alone.
    const int listWidth = classes->width();
    form->resize(form->width() + 200, form->height());
    settle();
    QCOMPARE((*caption)->width(), (*caption)->sizeHint().width());
    QCOMPARE(classes->width(), listWidth + 200);
}

void PracticeFormTest::shownValuesCannotBeTyped_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"PracticePaO2", "PracticePaCO2", "PracticeHCO3", "PracticePH",
                             "PracticeInterp", "PracticeEntries"})
        QTest::newRow(name) << name;
}

// What the case shows is read, never typed over.
void PracticeFormTest::shownValuesCannotBeTyped()
{
    QFETCH(QString, name);
    QWidget* abg = openActive("BloodGasesSelect", "ABGForm");
    play(abg, kInterpreted);
    QLineEdit* result = field(abg, "ABGInterp");
    result->setFocus();
    QTest::keyClick(result, Qt::Key_F3);
    QVERIFY(isShown("PracticeForm"));
    // findChild() finds a child whether or not it is visible, so the row for PracticeEntries works
    // while a blood gas is on show.
    auto* shownField = practice()->findChild<QLineEdit*>(name);
    QVERIFY(shownField);
    const QString before = shownField->text();
    shownField->setFocus();
    // Two characters and one Backspace leave a field that takes typing one character longer, so
    // the comparison below would fail. A field that ignores all three keys keeps its text.
    QTest::keyClicks(shownField, "9x");
    QTest::keyClick(shownField, Qt::Key_Backspace);
    QCOMPARE(shownField->text(), before);
}

void PracticeFormTest::noCaseDrawnSilently_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("above 99999") << "1234567";
    QTest::newRow("not a whole number") << "12.5";
    QTest::newRow("none") << "0";
}

// A number that names no case is told so, and the case shown stays.
void PracticeFormTest::noCaseDrawnSilently()
{
    QFETCH(QString, typed);
    QWidget* form = activePractice();
    QVERIFY(form);
    list(form, "PracticeKind")->setCurrentIndex(1); // Hours
    drawCase(form, "48213");
    QCOMPARE(shown("PracticeCaseTitle"), "Case 48213 · Hours");
    drawCase(form, typed);
    QCOMPARE(shown("PracticeVerdict"),
             "A case number is a whole number from 1 to 99999; nothing was drawn.");
    QCOMPARE(shown("PracticeCaseTitle"), "Case 48213 · Hours");
    QCOMPARE(text(form, "PracticeEntries"), "Size E-Tank, PSI 1380, Flow 11");
}

void PracticeFormTest::noTestFromANumberThatNamesNoCase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("0") << "0";
    QTest::newRow("above 99999") << "100000";
    QTest::newRow("too many digits for any count") << "99999999999";
    QTest::newRow("not a number") << "abc";
    QTest::newRow("none") << "";
}

// A test asked to start from a number that names no case is told so, and none starts.
void PracticeFormTest::noTestFromANumberThatNamesNoCase()
{
    QFETCH(QString, typed);
    QWidget* form = activePractice();
    QVERIFY(form);
    const QString before = shown("PracticeCaseTitle");
    QLineEdit* from = field(form, "PracticeTestFrom");
    from->setFocus();
    QTest::keyClicks(from, typed);
    QTest::keyClick(from, Qt::Key_Return);
    QCOMPARE(shown("PracticeVerdict"), "A test starts from a case number, a whole number from 1 "
                                       "to 99999");
    QCOMPARE(shown("PracticeCaseTitle"), before);
    QVERIFY(button(form, "PracticeNewCase")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), from);
}

void PracticeFormTest::closesByKeyWithItsWorking_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
}

// Esc and Ctrl+W close Practice, and a Working window showing its page goes with it.
void PracticeFormTest::closesByKeyWithItsWorking()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QWidget* form = practiseTheInterpretation();
    drawCase(form, "1");
    for (int step = 0; step < 6 && button(form, "PracticeShowAnswer")->isEnabled(); ++step)
        click(form, "PracticeShowAnswer");
    QVERIFY(isShown("WorkingForm"));
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    settle();
    QCOMPARE(instances("PracticeForm"), 0);
    QVERIFY(!isShown("WorkingForm"));
    // The focus is back on the result Practice was opened from.
    QTRY_COMPARE(QApplication::focusWidget(), field(window("ABGForm"), "ABGInterp"));
}

// Every opening tells the case and its question once the window has settled, a reopening
// on the same kind too; the lists give their choice as their text; the tally is on the
// Tab ring; no label is heard with its colon.
void PracticeFormTest::openingIsHeard()
{
    QWidget* form = practiseTheInterpretation();
    const auto said = [form] {
        auto* announcement =
            form->findChild<QWidget*>("tamrelAnnouncement", Qt::FindDirectChildrenOnly);
        return announcement ? announcement->accessibleName() : QString();
    };
    const QString expected = tamrel::withoutSigns(
        "Practice. " + shown("PracticeCaseTitle") + ". PaO2 " + shown("PracticePaO2") + ", PaCO2 " +
        shown("PracticePaCO2") + ", HCO3 " + shown("PracticeHCO3") + ", pH " + shown("PracticePH") +
        ". " + shown("PracticeQuestion"));
    QTRY_COMPARE(said(), expected);
    QVERIFY(!expected.contains(':') && expected.startsWith("Practice. Case "));
    tamrel::announce(*form, "something else");
    tamrel::openPractice(field(window("ABGForm"), "ABGInterp"));
    QTRY_COMPARE(said(), expected);

    QComboBox* kinds = list(form, "PracticeKind");
    QAccessibleInterface* kind = QAccessible::queryAccessibleInterface(kinds);
    QVERIFY(kind->textInterface());
    QCOMPARE(kind->textInterface()->text(0, kind->textInterface()->characterCount()), "Blood gas");
    for (QLabel* label : form->findChildren<QLabel*>())
        if (label->buddy())
            QVERIFY2(!QAccessible::queryAccessibleInterface(label)
                          ->text(QAccessible::Name)
                          .endsWith(':'),
                     qPrintable(label->text()));
    // The tally follows the page on the Tab ring, read only.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QWidget* page = form->findChild<QWidget*>("PracticeFeedback");
    page->setFocus();
    QTest::keyClick(page, Qt::Key_Tab);
    QLineEdit* tally = field(form, "PracticeTally");
    QCOMPARE(QApplication::focusWidget(), tally);
    QVERIFY(tally->isReadOnly() && tally->focusPolicy() != Qt::NoFocus);
    QCOMPARE(tally->accessibleName(), "Tally");
}

// Through the window by keyboard: a wrong try hears its slip and the formula, a second the
// working up to the answer, Show Answer the answer; the tally counts the three apart.
void PracticeFormTest::hintLadderByKeyboard()
{
    QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
    play(gas, "PB=760;FIO22=21;PACO2=40;!PAO2CALC");
    field(gas, "PAO2")->setFocus();
    QTest::keyClick(field(gas, "PAO2"), Qt::Key_F3);
    QWidget* form = practice();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    const auto typeAnswer = [form](const QString& typed) {
        QLineEdit* answer = field(form, "PracticeValue");
        QCOMPARE(QApplication::focusWidget(), answer);
        answer->selectAll();
        QTest::keyClicks(answer, typed);
        QTest::keyClick(answer, Qt::Key_Return);
    };
    // PB 761, FiO2 0.57, PaCO2 55: the window shows 346.1.
    drawCase(form, "48213");
    field(form, "PracticeValue")->setFocus();
    typeAnswer("338.2");
    QCOMPARE(shown("PracticeVerdict"), "Not right. 338.2 is the simplified alveolar equation's "
                                       "value. Try again, or Show Answer.");
    QString page = shown("PracticeFeedback");
    QVERIFY2(page.contains("338.2 is the simplified alveolar equation's value"), qPrintable(page));
    QVERIFY(page.contains("Hint: the formula with these entries\nPAO2 = (PB − 47) × FiO2"));
    QVERIFY(page.contains("= (761 − 47) × 0.57 − 55 × (0.57 + (1 − 0.57) ÷ 0.8)"));
    QVERIFY(!page.contains("= 714 × 0.57") && !page.contains("346"));
    typeAnswer("300");
    page = shown("PracticeFeedback");
    QVERIFY2(page.contains("Hint: the working up to the answer\n") &&
                 page.contains("\n= 406.98 − 60.9125"),
             qPrintable(page));
    QVERIFY(!page.contains("346"));
    // Tab past Check to Show Answer, and Space.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), "PracticeShowAnswer");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(shown("PracticeVerdict"), "The window shows 346.1 mmHg.");
    QVERIFY(shown("PracticeFeedback").contains("= 346.0675 mmHg\n"));

    // After a hint, then at the first try.
    drawCase(form, "48213");
    field(form, "PracticeValue")->setFocus();
    typeAnswer("346");
    typeAnswer("346.1");
    QCOMPARE(shown("PracticeVerdict"), "Right: the window shows 346.1 mmHg.");
    drawCase(form, "48213");
    field(form, "PracticeValue")->setFocus();
    typeAnswer("346.07");
    QVERIFY(shown("PracticeFeedback").contains("346.07 is the value before its rounding"));
    typeAnswer("346.1");
    drawCase(form, "67856");
    field(form, "PracticeValue")->setFocus();
    // The learner's 579.05 to even: right, with why the window shows 579.1.
    typeAnswer("579");
    QCOMPARE(shown("PracticeVerdict"), "Right by your arithmetic; the window shows 579.1 mmHg.");
    QVERIFY(shown("PracticeFeedback")
                .contains("Why:\nThe field shows 579.1, where the arithmetic above gives 579"));
    QCOMPARE(shown("PracticeTally"), "This sitting: 4 steps: 1 right at the first try (25 %), 2 "
                                     "right after a hint (50 %), 1 shown (25 %).");
}

// The blood gas steps climb the same ladder: the rule with the gas's numbers, then the
// working short of its conclusion, then Show Answer; the tally counts the three apart.
// Return on the focused Check button checks once: a wrong answer climbs one rung of hints,
// and a right one ends the case and leaves it shown.
void PracticeFormTest::returnOnCheckPressesItOnce()
{
    QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
    play(gas, "PB=760;FIO22=21;PACO2=40;!PAO2CALC");
    field(gas, "PAO2")->setFocus();
    QTest::keyClick(field(gas, "PAO2"), Qt::Key_F3);
    QWidget* form = practice();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    drawCase(form, "48213");
    const auto checkByReturn = [form](const QString& typed) {
        QLineEdit* answer = field(form, "PracticeValue");
        answer->setFocus();
        answer->selectAll();
        QTest::keyClicks(answer, typed);
        QTest::keyClick(answer, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), "PracticeCheck");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    checkByReturn("338.2");
    const QString page = shown("PracticeFeedback");
    QVERIFY2(page.contains("Hint: the formula with these entries") &&
                 !page.contains("Hint: the working up to the answer"),
             qPrintable(page));
    checkByReturn("346.1");
    QVERIFY2(shown("PracticeVerdict").startsWith("Right"), qPrintable(shown("PracticeVerdict")));
    QCOMPARE(shown("PracticeCaseTitle"), "Case 48213 · PAO2");
}

void PracticeFormTest::gasHintLadderByKeyboard()
{
    QWidget* form = activePractice();
    QVERIFY(form);
    // The page from its first hint on, which must keep the right choice back.
    const auto hint = [] {
        const QString page = shown("PracticeFeedback");
        return page.mid(page.indexOf("\n\nHint: "));
    };
    // Case 48213: PaO2 77, PaCO2 32, HCO3 19, pH 7.40.
    drawCase(form, "48213");
    answer("Acidaemia");
    QCOMPARE(shown("PracticeVerdict"), "Not right. Acidaemia needs a pH below 7.35; this pH is "
                                       "7.40. Try again, or Show Answer.");
    QVERIFY2(shown("PracticeFeedback").contains("\nWhy not:\nAcidaemia needs a pH below 7.35"),
             qPrintable(shown("PracticeFeedback")));
    QCOMPARE(hint(), "\n\nHint: the rule with this gas's numbers\nThe rule: pH 7.40 set against "
                     "the band from 7.35 to 7.45, both edges included");
    answer("Alkalaemia");
    QVERIFY2(shown("PracticeFeedback").contains("\nWhy not:\nAlkalaemia needs a pH above 7.45"),
             qPrintable(shown("PracticeFeedback")));
    QCOMPARE(hint(), "\n\nHint: the working up to the answer\npH 7.40 is within 7.35 to 7.45");
    // Tab past Check to Show Answer, and Space: the answer and the step's whole working.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), "PracticeShowAnswer");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY2(shown("PracticeVerdict").startsWith("pH: the answer is normal. Step 2 of 6."),
             qPrintable(shown("PracticeVerdict")));
    QVERIFY(shown("PracticeFeedback").endsWith("\n\nWhy:\npH 7.40 is within 7.35 to 7.45: normal"));

    // Right after a hint.
    answer("High");
    QVERIFY(hint().startsWith("\n\nHint: the rule with this gas's numbers\nThe rule: PaCO2 32"));
    answer("Low");
    QVERIFY(shown("PracticeVerdict").startsWith("PaCO2: right, low."));
    // Right at the first try.
    answer("Low");
    QVERIFY(shown("PracticeVerdict").startsWith("HCO3: right, low."));
    // The class, wrong twice: neither hint names it.
    answer("Acute Metabolic Acidosis");
    QVERIFY(!hint().contains("Compensated Metabolic Acidosis"));
    answer("Compensated Respiratory Alkalosis");
    QVERIFY2(hint().startsWith("\n\nHint: the working up to the answer\npH 7.40 is within") &&
                 hint().endsWith("\nAt pH 7.40 the table takes the commoner reading"),
             qPrintable(hint()));
    QVERIFY(!hint().contains("Compensated Metabolic Acidosis"));
    answer("Compensated Metabolic Acidosis");
    QVERIFY(shown("PracticeVerdict").startsWith("Classification: right,"));
    QCOMPARE(shown("PracticeTally"), "This sitting: 4 steps: 1 right at the first try (25 %), 2 "
                                     "right after a hint (50 %), 1 shown (25 %).");
}

// The record of a small sitting, its text, HTML and CSV, and the tally through a close and
// a reopening; New Sitting starts again.
void PracticeFormTest::recordSurvivesAndIsSaved()
{
    QWidget* form = practiseTheInterpretation();
    list(form, "PracticeKind")->setCurrentIndex(1); // Hours
    drawCase(form, "48213");
    // A number typed but not drawn leaves the record on the case drawn.
    type(form, "PracticeCaseNumber", "17");
    type(form, "PracticeValue", "0.6");
    click(form, "PracticeCheck");
    QVERIFY2(shown("PracticeFeedback")
                 .contains("The record of this case: Case 48213 · Hours: "
                           "Hours right at the first try"),
             qPrintable(shown("PracticeFeedback")));
    list(form, "PracticeKind")->setCurrentIndex(0);
    drawCase(form, "1");
    for (int step = 0; step < 6 && button(form, "PracticeShowAnswer")->isEnabled(); ++step)
        click(form, "PracticeShowAnswer");
    const QString tally = shown("PracticeTally");
    form->close();
    settle();
    QCOMPARE(instances("PracticeForm"), 0);
    form = practiseTheInterpretation();
    QCOMPARE(shown("PracticeTally"), tally);

    click(form, "PracticeShowRecord");
    const QString record = shown("PracticeFeedback");
    QVERIFY2(record.startsWith("Practice record: 2 cases\nCase 48213 · Hours: Hours right at the "
                               "first try\nCase 1 · Blood gas: pH shown; PaCO2 shown;"),
             qPrintable(record));
    QVERIFY(record.contains("\nTotals by kind\nHours: 1 step: 1 right at the first try (100 %), "
                            "0 right after a hint (0 %), 0 shown (0 %)\nBlood gas: "));
    click(form, "PracticeCopyRecord");
    QCOMPARE(QApplication::clipboard()->text(), record);
    QVERIFY(QApplication::clipboard()->mimeData()->html().contains(
        "<td>Hours</td><td>48213</td><td>Hours</td><td>right at the first try</td>"));

    QTemporaryDir folder;
    const QString path = folder.filePath("record.csv");
    QVERIFY(QMetaObject::invokeMethod(form, [form, &path] {
        return static_cast<tamrel::PracticeForm*>(form)->saveRecord(path);
    }));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QStringList rows = QString::fromUtf8(saved.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(rows.value(0), "kind,case,step,outcome,answer given,right answer");
    QCOMPARE(rows.value(1), "Hours,48213,Hours,right at the first try,0.6,0.6");
    QVERIFY(rows.value(2).startsWith("Blood gas,1,pH,shown,,"));
    // A record that cannot be written is not reported saved, and the window says so.
    auto* practiceForm = static_cast<tamrel::PracticeForm*>(form);
    QVERIFY(!practiceForm->saveRecord(folder.filePath("no such folder/record.csv")));
    QVERIFY2(form->findChild<QWidget*>("tamrelAnnouncement", Qt::FindDirectChildrenOnly)
                 ->accessibleName()
                 .startsWith("The record could not be saved"),
             qPrintable(form->findChild<QWidget*>("tamrelAnnouncement", Qt::FindDirectChildrenOnly)
                            ->accessibleName()));

    click(form, "PracticeNewSitting");
    QCOMPARE(shown("PracticeTally"), "This sitting: nothing answered yet.");
}

// Five cases from number 100, taken by keyboard: no hints on the way, then the overview.
void PracticeFormTest::testOfFiveCases()
{
    QWidget* form = activePractice();
    QVERIFY(form);
    list(form, "PracticeKind")->setCurrentIndex(1); // Hours
    const tamrel::practice::SumKind& hours = sumKind("Hours");
    // A case answered before the test is the sitting's, not the test's.
    drawCase(form, "48213");
    QLineEdit* before = field(form, "PracticeValue");
    before->setFocus();
    QTest::keyClicks(before, QString::fromStdString(hours.draw(48213).shown));
    QTest::keyClick(before, Qt::Key_Return);
    auto* count = form->findChild<QWidget*>("PracticeTestCount");
    count->setFocus();
    QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(count, "5");
    QLineEdit* from = field(form, "PracticeTestFrom");
    from->setFocus();
    QTest::keyClicks(from, "100");
    QTest::keyClick(from, Qt::Key_Return);
    QVERIFY(!button(form, "PracticeShowAnswer")->isEnabled());
    for (int number = 100; number < 105; ++number) {
        QCOMPARE(shown("PracticeCaseTitle"), QString("Case %1 · Hours").arg(number));
        QLineEdit* answer = field(form, "PracticeValue");
        QCOMPARE(QApplication::focusWidget(), answer);
        // The third is answered wrong; nothing is told until the end.
        QTest::keyClicks(answer,
                         number == 102 ? "99" : QString::fromStdString(hours.draw(number).shown));
        QTest::keyClick(answer, Qt::Key_Return);
        // Neither the tally nor the record tells a mark before the end, and nothing
        // leaves the test.
        if (number < 104) {
            QCOMPARE(shown("PracticeTally"), "A test is under way: its marks come at the end.");
            for (const char* control : {"PracticeKind", "PracticeCaseNumber", "PracticeNewCase",
                                        "PracticeShowRecord", "PracticeStartTest"})
                QVERIFY2(!form->findChild<QWidget*>(control)->isEnabled(), control);
        }
    }
    QCOMPARE(shown("PracticeVerdict"), "The test is done: 4 of 5 steps right.");
    // The tally is the sitting's: the case before the test is in it.
    QVERIFY2(shown("PracticeTally").contains("1 missed (17 %)"),
             qPrintable(shown("PracticeTally")));
    QVERIFY(button(form, "PracticeNewCase")->isEnabled());
    const QString overview = shown("PracticeFeedback");
    QVERIFY2(overview.startsWith("Test overview\nCase 100 · Hours\n  Hours: " +
                                 QString::fromStdString(hours.draw(100).shown) + ", right\n"),
             qPrintable(overview));
    QVERIFY(overview.contains("Case 102 · Hours\n  Hours: 99, missed; the answer: " +
                              QString::fromStdString(hours.draw(102).shown) + "\n"));
    QVERIFY(overview.contains("Hours: 5 steps: 4 right at the first try (80 %), 0 right after a "
                              "hint (0 %), 0 shown (0 %), 1 missed (20 %)"));
    // The overview is the whole of it: no single case's record follows it.
    QVERIFY2(!overview.contains("The record of this case") &&
                 !overview.contains("This sitting so far"),
             qPrintable(overview));
    QVERIFY(button(form, "PracticeCheck")->isEnabled() == false);
}

// A test of blood gases draws the next cases of the class chosen, as New Case does.
void PracticeFormTest::testOfTheChosenClass()
{
    const QString classification = "Acute Respiratory Acidosis";
    QWidget* form = activePractice();
    QVERIFY(form);
    QComboBox* classes = list(form, "PracticeClass");
    classes->setFocus();
    QTest::keyClick(classes, Qt::Key_Home);
    for (int i = 0; i < classes->findText(classification); ++i)
        QTest::keyClick(classes, Qt::Key_Down);
    auto* count = form->findChild<QWidget*>("PracticeTestCount");
    count->setFocus();
    QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(count, "3");
    QLineEdit* from = field(form, "PracticeTestFrom");
    from->setFocus();
    QTest::keyClicks(from, "100");
    QTest::keyClick(from, Qt::Key_Return);
    QStringList headings;
    int last = 99;
    while (button(form, "PracticeCheck")->isEnabled()) {
        const QString heading = shown("PracticeCaseTitle");
        if (!headings.contains(heading)) {
            headings << heading;
            const int number = text(form, "PracticeCaseNumber").toInt();
            QVERIFY2(number > last, qPrintable(heading));
            last = number;
            const QString acidBase = QString::fromStdString(tamrel::AcidBaseText(
                shown("PracticePH").toDouble(), shown("PracticePaCO2").toDouble(),
                shown("PracticeHCO3").toDouble()));
            QCOMPARE(acidBase, classification);
            QVERIFY(!tamrel::practice::RequestOf(number).nearEdge);
        }
        // One try a step, by keys: a value where one is asked, then the list's first item.
        if (QApplication::focusWidget() == field(form, "PracticeValue")) {
            QTest::keyClicks(field(form, "PracticeValue"), "30");
            QTest::keyClick(field(form, "PracticeValue"), Qt::Key_Backtab);
        }
        answer("");
    }
    QCOMPARE(headings.size(), 3);
    QVERIFY(shown("PracticeVerdict").startsWith("The test is done:"));
    for (const QString& heading : headings)
        QVERIFY2(shown("PracticeFeedback").contains("\n" + heading + "\n"), qPrintable(heading));
}

void PracticeFormTest::caseSheet()
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QFAIL("pdftotext (poppler-utils) is not installed: scripts/setup.sh installs it");
    QWidget* form = practiseTheInterpretation();
    QTemporaryDir folder;
    const QList<int> numbers{1, 17, 4242, 48213, 99999};
    // Each entry with what it holds and its unit, for one case of each calculation.
    const QHash<int, QStringList> valuesOf48213{
        {1,
         {"Size E-Tank (cylinder size)", "PSI 1380 (cylinder pressure, psi)",
          "Flow 11 (oxygen flow, litres per minute)"}},
        {9,
         {"Tidal Volume 301 (tidal volume delivered, cubic centimetres)",
          "Peak Pressure 30 (peak inspiratory pressure, centimetres of water)",
          "Flow Rate 61 (inspiratory flow rate, litres per minute)",
          "Airway Resistance before its rounding 1.9672131147541 (airway resistance, "
          "centimetres of water per litre per second)"}}};
    // The calculators whose entries the sheets hold: their fields' tooltips say the same.
    const QHash<int, QWidget*> calculators{{1, open("GasPhysicsSelect", "GasForm")},
                                           {9, openActive("AirwaySelect", "AirwayForm")}};
    for (const int kind : {0, 1, 9}) { // a blood gas, Hours, Airway Conductance
        list(form, "PracticeKind")->setCurrentIndex(kind);
        type(form, "PracticeSheetNumbers", "1, 17, 4242, 48213, 99999");
        const QString path = folder.filePath(QString("sheet%1.pdf").arg(kind));
        QVERIFY(static_cast<tamrel::PracticeForm*>(form)->saveCaseSheet(path));
        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", path, "-"});
        QVERIFY(pdftotext.waitForFinished(30000));
        const QString laidOut = QString::fromUtf8(pdftotext.readAllStandardOutput());
        // Each blank to fill stands on the line of its caption, as a form's does.
        QVERIFY2(laidOut.contains(QRegularExpression("\\S\\s*_{20,}")) &&
                     !laidOut.contains(QRegularExpression("(^|\\n)[ \\t]*_{20,}")),
                 qPrintable(laidOut.left(1200)));
        // Without its blanks, which the PDF's lines break where they will.
        const QString sheet = QString(laidOut)
                                  .remove(QRegularExpression("\\s"))
                                  .replace(QChar(0xFB01), "fi")
                                  .replace(QChar(0xFB02), "fl");
        const auto squeezed = [](QString text) { return text.remove(' '); };
        const qsizetype key = sheet.indexOf("Answerkey");
        QVERIFY2(key > 0, qPrintable(sheet.left(400)));
        for (const QString& value : valuesOf48213.value(kind))
            QVERIFY2(sheet.indexOf(squeezed(value)) >= 0 &&
                         sheet.indexOf(squeezed(value), key) > key,
                     qPrintable(value));
        for (const int number : numbers) {
            const QString heading =
                QString("Case %1 · %2")
                    .arg(number)
                    .arg(kind == 0 ? "Blood gas" : list(form, "PracticeKind")->currentText());
            QVERIFY2(sheet.indexOf(squeezed(heading)) >= 0 &&
                         sheet.indexOf(squeezed(heading), key) > key,
                     qPrintable(heading));
            if (kind == 0) {
                const tamrel::practice::Gas gas = tamrel::practice::CaseOf(number).gas;
                QVERIFY(sheet.contains(
                    squeezed(QString("pH %1").arg(QString::fromStdString(gas.phText)))));
                const tamrel::practice::Verdict classification =
                    tamrel::practice::Check(gas, tamrel::practice::Step::Classification, {});
                QVERIFY2(sheet.indexOf(squeezed("Classification: " +
                                                QString::fromStdString(classification.answer)),
                                       key) > key,
                         qPrintable(QString::fromStdString(classification.answer)));
            } else {
                const tamrel::practice::Sum sum =
                    sumKind(list(form, "PracticeKind")->currentText()).draw(number);
                // Each value with its unit, on the learners' sheet and in the key, a line
                // each.
                for (const tamrel::practice::Entry& entry : sum.entries) {
                    const QString tip =
                        calculators.value(kind)
                            ->findChild<QWidget*>(QString::fromStdString(entry.name))
                            ->toolTip();
                    const QString value = squeezed(
                        QString::fromStdString(tamrel::practice::CaptionOf(
                            sumKind(list(form, "PracticeKind")->currentText()), entry.name)) +
                        QString::fromStdString(entry.text) + "(" + tip.left(1).toLower() +
                        tip.mid(1) + ")");
                    QVERIFY2(sheet.indexOf(value) >= 0 && sheet.indexOf(value, key) > key,
                             qPrintable(value));
                }
                const QString answer =
                    QString("%1: %2 %3")
                        .arg(list(form, "PracticeKind")->currentText(),
                             QString::fromStdString(sum.shown), QString::fromStdString(sum.unit));
                QVERIFY2(sheet.indexOf(squeezed(answer), key) > key, qPrintable(answer));
            }
        }
    }
}

// The learners' blanks are the steps the window would ask of that very case: no
// compensation where the gas has no primary disorder to compensate.
// Save Case Sheet asks where to save only once the numbers are typed; before, it says to
// type them, on the field that takes them.
void PracticeFormTest::caseSheetAsksForItsNumbersFirst()
{
    QWidget* form = activePractice();
    QVERIFY(form);
    QString asked;
    const auto pressSave = [form, &asked] {
        asked.clear();
        // A file dialog that opens is read and closed, as a user would cancel it.
        QTimer::singleShot(300, [&asked] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                asked = dialog->windowTitle();
                dialog->close();
            }
        });
        click(form, "PracticeSaveSheet");
        QTest::qWait(400);
    };
    pressSave();
    QCOMPARE(asked, QString());
    QCOMPARE(shown("PracticeVerdict"), "Type the case sheet's numbers first: a list such as "
                                       "48213, 17, a range such as 100-104, or 5 from 200.");
    QCOMPARE(QApplication::focusWidget()->objectName(), "PracticeSheetNumbers");
    type(form, "PracticeSheetNumbers", "100-104");
    const QString before = shown("PracticeVerdict");
    pressSave();
    QCOMPARE(asked, "Save Case Sheet");
    // Cancelled, it saves nothing and says nothing.
    QCOMPARE(shown("PracticeVerdict"), before);
}

void PracticeFormTest::caseSheetAsksTheCaseOwnSteps()
{
    QCOMPARE(tamrel::GasSheetCase(48213).blanks,
             QStringList({"pH", "PaCO2", "HCO3", "Classification", "Compensation", "Oxygenation"}));
    int normal = 1;
    while (tamrel::practice::HasCompensationStep(tamrel::practice::CaseOf(normal).gas))
        ++normal;
    const tamrel::SheetCase sheet = tamrel::GasSheetCase(normal);
    QCOMPARE(sheet.blanks, QStringList({"pH", "PaCO2", "HCO3", "Classification", "Oxygenation"}));
    QCOMPARE(sheet.answers.size(), sheet.blanks.size() + 1); // and the interpretation
}

// With electrolytes drawn, the gas's own steps are still marked by their own rules, and the
// corrected gap and the delta ratio follow them.
void PracticeFormTest::electrolyteCaseByKeyboard()
{
    QWidget* form = activePractice();
    QVERIFY(form);
    form->findChild<QCheckBox*>("PracticeElectrolytes")->setChecked(true);
    // 48213: Na 138, Cl 95, albumin 4: a gap of 24, corrected 24, delta ratio 2.4.
    drawCase(form, "48213");
    QVERIFY2(shown("PracticeQuestion").startsWith("Step 1 of 8. The pH"),
             qPrintable(shown("PracticeQuestion")));
    answer("Normal");
    QVERIFY2(shown("PracticeVerdict").startsWith("pH: right, normal. Step 2 of 8."),
             qPrintable(shown("PracticeVerdict")));
    answer("Low");
    QVERIFY(shown("PracticeVerdict").startsWith("PaCO2: right, low."));
    answer("Low");
    answer("Compensated Metabolic Acidosis");
    QVERIFY(shown("PracticeVerdict").startsWith("Classification: right,"));
    QTest::keyClicks(field(form, "PracticeValue"), "37");
    QTest::keyClick(field(form, "PracticeValue"), Qt::Key_Backtab);
    answer("Below");
    answer("Mild");
    QVERIFY2(shown("PracticeVerdict")
                 .startsWith("Oxygenation: right, Mild Hypoxemia. Step 7 "
                             "of 8."),
             qPrintable(shown("PracticeVerdict")));
    QLineEdit* gap = field(form, "PracticeValue");
    QCOMPARE(QApplication::focusWidget(), gap);
    QTest::keyClicks(gap, "24");
    QTest::keyClick(gap, Qt::Key_Return);
    QVERIFY2(shown("PracticeVerdict").startsWith("Corrected gap: right,"),
             qPrintable(shown("PracticeVerdict")));
    answer("A metabolic alkalosis");
    QCOMPARE(shown("PracticeTally"), "This sitting: 8 steps: 8 right at the first try (100 %), "
                                     "0 right after a hint (0 %), 0 shown (0 %).");
}

// A test's overview and saved record keep each answer as it was given: the choice, or the
// value typed with where it lies.
void PracticeFormTest::testRecordsTheAnswersGiven()
{
    QWidget* form = activePractice();
    QVERIFY(form);
    list(form, "PracticeClass")->setCurrentIndex(0); // any class
    auto* count = form->findChild<QWidget*>("PracticeTestCount");
    count->setFocus();
    QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(count, "1");
    QLineEdit* from = field(form, "PracticeTestFrom");
    from->setFocus();
    QTest::keyClicks(from, "48216");
    QTest::keyClick(from, Qt::Key_Return);
    // PaO2 33, PaCO2 75, HCO3 44, pH 7.39: a compensated respiratory acidosis.
    QCOMPARE(shown("PracticeCaseTitle"), "Case 48216 · Blood gas");
    answer("Normal");
    answer("High");
    answer("Low");
    answer("Compensated Respiratory Acidosis");
    QTest::keyClicks(field(form, "PracticeValue"), "36.25");
    QTest::keyClick(field(form, "PracticeValue"), Qt::Key_Backtab);
    answer("Above");
    answer("Severe");
    QVERIFY2(shown("PracticeVerdict").startsWith("The test is done: 5 of 6 steps right."),
             qPrintable(shown("PracticeVerdict")));
    const QString overview = shown("PracticeFeedback");
    for (const QString& line :
         QStringList{"  pH: Normal, right", "  HCO3: Low, missed; the answer: high",
                     "  Compensation: 36.25, above the range, right"})
        QVERIFY2(overview.contains(line + "\n"), qPrintable(overview));
    QTemporaryDir folder;
    const QString path = folder.filePath("record.csv");
    QVERIFY(static_cast<tamrel::PracticeForm*>(form)->saveRecord(path));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QStringList rows = QString::fromUtf8(saved.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(rows.value(1), "Blood gas,48216,pH,right at the first try,Normal,normal");
    QVERIFY2(rows.value(5).startsWith("Blood gas,48216,Compensation,right at the first try,"
                                      "\"36.25, above the range\","),
             qPrintable(rows.value(5)));
}

// Once a calculation is answered, Return again in its field neither marks nor counts it.
void PracticeFormTest::doneCalculationTakesNoMoreAnswers()
{
    QWidget* form = activePractice();
    QVERIFY(form);
    list(form, "PracticeKind")->setCurrentIndex(1); // Hours
    drawCase(form, "48213");
    QLineEdit* answer = field(form, "PracticeValue");
    QTest::keyClicks(answer, QString::fromStdString(sumKind("Hours").draw(48213).shown));
    QTest::keyClick(answer, Qt::Key_Return);
    QVERIFY(shown("PracticeVerdict").startsWith("Right: the window shows"));
    const QString tally = "This sitting: 1 step: 1 right at the first try (100 %), 0 right "
                          "after a hint (0 %), 0 shown (0 %).";
    QCOMPARE(shown("PracticeTally"), tally);
    answer->setFocus();
    answer->selectAll();
    QTest::keyClicks(answer, "99");
    QTest::keyClick(answer, Qt::Key_Return);
    QVERIFY(shown("PracticeVerdict").startsWith("Right: the window shows"));
    QCOMPARE(shown("PracticeTally"), tally);
}

// Tab walks the window as it reads: the kind, the draw, the answer, the record, the test and
// the sheet.
void PracticeFormTest::tabFollowsTheWindowTopToBottom()
{
    QWidget* form = activePractice();
    QVERIFY(form);
    list(form, "PracticeKind")->setFocus();
    QStringList visited;
    for (int i = 0; i < 20; ++i) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(visited.join(' '),
             "PracticeKind PracticeClass PracticeNearEdge PracticeElectrolytes PracticeNewCase "
             "PracticeCaseNumber PracticeChoice PracticeCheck PracticeShowAnswer PracticeFeedback "
             "PracticeTally PracticeShowRecord PracticeCopyRecord PracticeSaveRecord "
             "PracticeNewSitting PracticeTestCount PracticeTestFrom PracticeStartTest "
             "PracticeSheetNumbers PracticeSaveSheet");
}

// Supplies main() with a QApplication, which widgets need. The moc output is included after it
// because a class with Q_OBJECT defined in a source file has its meta-object code compiled in that
// same file.
QTEST_MAIN(PracticeFormTest)
#include "tst_practice_form.moc"
