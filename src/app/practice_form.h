// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Practice window: the program draws a case, a blood gas or a calculation's entries,
// the learner works it, and each answer is checked against the rules the calculators use
// and explained. The sitting's record lasts for the whole run, through the window's
// closing, and is copied or saved only when asked.
#pragma once

#include "app/practice_gas_pane.h"
#include "app/practice_sum_pane.h"
#include "calc/practice_record.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;

namespace tamrel {

class PracticeForm : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kName = "PracticeForm";

    PracticeForm();

    // The sitting of this run: every case worked since the program started, or since New
    // Sitting.
    static practice::Sitting& sitting();

    // Draws exactly that case, as typing its number does.
    void drawCase(int number);
    // Opened on a result: the practice of that result, or of a blood gas for the
    // interpretation. Another result keeps the practice chosen.
    void practise(const QString& result);
    // The result the window was opened from last, where Esc and Ctrl+W return the focus.
    void openedFrom(QWidget* result);
    // A test of `count` cases from number `first` on: one try a step, then the overview.
    void startTest(int count, int first);
    // What Save Record… and Save Case Sheet… write once a file is chosen: the record as
    // HTML or, for a name ending in .csv, as CSV; the case sheet as PDF. False where the
    // file cannot be written, or the case numbers name no case.
    bool saveRecord(const QString& path);
    bool saveCaseSheet(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The constructor's parts, in the order the controls are made: the order the focus
    // takes through those that are not given their place in the Tab order.
    void buildFace();
    void buildCaseControls();
    void buildSittingControls();
    void layOut();
    void connectButtons();
    void setKeyboardOrder();
    void drawOnChoice();

    PracticePane& pane() const;
    void showKind();
    void newCase();
    // The kind or class chosen by the keyboard takes effect: a new case, the focus kept.
    void drawChosen();
    // Tells a screen reader the case and its question, once the window has settled.
    void announceCase();
    void drawTyped();
    // A step answered goes into the sitting's record.
    void recordStep(practice::StepRecord step);
    void caseDone();
    void say(const QString& verdict, const QString& page);
    void showTally();
    void showRecord();
    void copyRecord();
    void chooseRecordFile();
    void chooseSheetFile();
    void newSitting();
    // Start Test: the test typed into its fields, or why it cannot start.
    void startTypedTest();
    void testOverview();
    // "N cases from number K": for a blood gas, the next N of the class chosen.
    std::vector<int> casesFrom(int count, int first) const;
    std::vector<int> sheetNumbers() const;

    PracticeFace face_;
    std::unique_ptr<GasPane> gas_;
    std::unique_ptr<SumPane> sum_;
    int nextStart_;
    // A test under way: its case numbers, the next one's place, and where its cases begin
    // in the record.
    std::vector<int> test_;
    std::size_t testAt_ = 0;
    std::size_t testRecordFrom_ = 0;
    QList<QWidget*> outsideTest_;
    // The case drawn, and whether its record has begun: its first step is answered.
    int drawn_ = 0;
    bool caseBegun_ = false;
    // The kind or class was changed by an arrow key and is not drawn yet.
    bool choicePending_ = false;
    QPointer<QWidget> openedFrom_;

    QComboBox* kindList_;
    QLineEdit* caseNumber_;
    QLabel* caseTitle_;
    QLabel* verdict_;
    QTextEdit* feedback_;
    QLineEdit* tally_;
    QSpinBox* testCount_;
    QLineEdit* testFrom_;
    QLineEdit* sheetNumbers_;
    QPushButton* newCase_ = nullptr;
    QPushButton* showRecord_ = nullptr;
    QPushButton* copyRecord_ = nullptr;
    QPushButton* saveRecord_ = nullptr;
    QPushButton* newSitting_ = nullptr;
    QPushButton* startTest_ = nullptr;
    QPushButton* saveSheet_ = nullptr;
};

} // namespace tamrel
