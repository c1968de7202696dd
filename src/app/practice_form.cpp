// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/practice_form.h"

#include "ui/accessibility.h"
#include "ui/form_design.h"
#include "ui/window_system.h"
#include "ui/working_form.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tamrel {

namespace {

QPushButton* button(QWidget& parent, const QString& caption, const char* name,
                    const QString& description)
{
    auto* made = new QPushButton(caption, &parent);
    made->setObjectName(name);
    made->setAccessibleDescription(description);
    return made;
}

QLabel* captionFor(QWidget& parent, const QString& caption, QWidget& buddy)
{
    auto* label = new QLabel(caption, &parent);
    label->setBuddy(&buddy);
    return label;
}

int randomCase()
{
    return QRandomGenerator::global()->bounded(1, practice::kLastCase + 1);
}

// The number after `number`, past the last case back to the first.
int nextNumber(int number)
{
    return number % practice::kLastCase + 1;
}

} // namespace

practice::Sitting& PracticeForm::sitting()
{
    static practice::Sitting kept;
    return kept;
}

PracticeForm::PracticeForm()
    : nextStart_(randomCase())
    , kindList_(new QComboBox(this))
    , caseNumber_(new QLineEdit(this))
    , caseTitle_(new QLabel(this))
    , verdict_(new QLabel(this))
    , feedback_(new QTextEdit(this))
    , tally_(new QLineEdit(this))
    , testCount_(new QSpinBox(this))
    , testFrom_(new QLineEdit(this))
    , sheetNumbers_(new QLineEdit(this))
{
    setWindowTitle(tr("Practice"));
    setWindowFlags(Qt::Window);
    buildFace();
    gas_ = std::make_unique<GasPane>(*this, face_);
    sum_ = std::make_unique<SumPane>(*this, face_);
    buildCaseControls();
    buildSittingControls();
    layOut();
    connectButtons();
    setKeyboardOrder();
    resize(720, 600);
    showTally();
    showKind();
    newCase();
    drawOnChoice();
}

// The controls both kinds of practice share, and what a part tells the window.
void PracticeForm::buildFace()
{
    face_.question = new QLabel(this);
    face_.question->setObjectName("PracticeQuestion");
    face_.question->setWordWrap(true);
    face_.choice = new QComboBox(this);
    face_.choice->setObjectName("PracticeChoice");
    chooseBySelection(*face_.choice);
    face_.valueLabel = new QLabel(this);
    face_.value = new QLineEdit(this);
    face_.valueLabel->setBuddy(face_.value);
    face_.value->setObjectName("PracticeValue");
    face_.check =
        button(*this, tr("&Check"), "PracticeCheck", tr("Checks the answer; Return does the same"));
    face_.showAnswer = button(*this, tr("Show &Answer"), "PracticeShowAnswer",
                              tr("Gives the answer and the whole working"));
    face_.say = [this](const QString& verdict, const QString& page) { say(verdict, page); };
    face_.answered = [this](practice::StepRecord step) { recordStep(std::move(step)); };
    face_.done = [this] { caseDone(); };
}

// The kind to practise, the case's number and title, the verdict, its page and the tally.
void PracticeForm::buildCaseControls()
{
    kindList_->setObjectName("PracticeKind");
    kindList_->addItem(gas_->kindName());
    for (const practice::SumKind& kind : sum_->kinds())
        kindList_->addItem(QString::fromLatin1(kind.result));
    kindList_->setAccessibleName(tr("What to practise"));
    newCase_ =
        button(*this, tr("&New Case"), "PracticeNewCase", tr("Draws a case of the chosen kind"));

    caseNumber_->setObjectName("PracticeCaseNumber");
    caseNumber_->setMaxLength(12); // longer than a case number, so that too long is told
    caseNumber_->setAccessibleName(tr("Case number"));
    caseNumber_->setAccessibleDescription(tr("Type a case number and press Return to draw "
                                             "exactly that case again"));
    caseNumber_->setMaximumWidth(caseNumber_->fontMetrics().horizontalAdvance("0000000000"));
    caseTitle_->setObjectName("PracticeCaseTitle");
    QFont titleFont = caseTitle_->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    caseTitle_->setFont(titleFont);

    verdict_->setObjectName("PracticeVerdict");
    verdict_->setWordWrap(true);
    verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont verdictFont = verdict_->font();
    verdictFont.setBold(true);
    verdict_->setFont(verdictFont);
    feedback_->setObjectName("PracticeFeedback");
    feedback_->setReadOnly(true);
    feedback_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    feedback_->setAccessibleName(tr("Why"));
    // On the Tab ring, read only, so that a screen reader reaches it.
    tally_->setObjectName("PracticeTally");
    tally_->setReadOnly(true);
    tally_->setAccessibleName(tr("Tally"));
}

// The sitting's record on demand, copied or saved, and a new one; a test; the case sheet.
void PracticeForm::buildSittingControls()
{
    showRecord_ = button(*this, tr("Show &Record"), "PracticeShowRecord",
                         tr("Shows the record of this sitting"));
    copyRecord_ = button(*this, tr("Cop&y Record"), "PracticeCopyRecord",
                         tr("Copies the record of this sitting as text and HTML"));
    saveRecord_ = button(*this, tr("Save Recor&d…"), "PracticeSaveRecord",
                         tr("Saves the record of this sitting as HTML or CSV"));
    newSitting_ = button(*this, tr("New Sitti&ng"), "PracticeNewSitting",
                         tr("Starts the record and the tally again"));
    // A test: N cases from number K.
    testCount_->setObjectName("PracticeTestCount");
    testCount_->setRange(1, 50);
    testCount_->setValue(5);
    testCount_->setAccessibleName(tr("Cases in the test"));
    testFrom_->setObjectName("PracticeTestFrom");
    testFrom_->setAccessibleName(tr("First case of the test"));
    testFrom_->setMaximumWidth(testFrom_->fontMetrics().horizontalAdvance("0000000000"));
    startTest_ = button(*this, tr("&Start Test"), "PracticeStartTest",
                        tr("One try a step, no hints; the answers come at the end"));
    // The instructor's case sheet.
    sheetNumbers_->setObjectName("PracticeSheetNumbers");
    sheetNumbers_->setAccessibleName(tr("Case sheet numbers"));
    sheetNumbers_->setAccessibleDescription(
        tr("Case numbers for the sheet: a list, a range such as 100-104, or 5 from 200"));
    sheetNumbers_->setPlaceholderText(tr("48213, 100-104, 5 from 200"));
    saveSheet_ = button(*this, tr("Sa&ve Case Sheet…"), "PracticeSaveSheet",
                        tr("Saves a PDF of the cases for learners, with an answer key"));
}

void PracticeForm::layOut()
{
    auto* kind = new QHBoxLayout;
    kind->addWidget(captionFor(*this, tr("&Kind:"), *kindList_));
    kind->addWidget(kindList_, 1);
    kind->addWidget(sum_->entriesRow(), 3);
    auto* choose = new QHBoxLayout;
    choose->addWidget(gas_->choiceRow(), 1);
    choose->addStretch(0);
    choose->addWidget(newCase_);
    auto* number = new QHBoxLayout;
    number->addWidget(captionFor(*this, tr("Case n&umber:"), *caseNumber_));
    number->addWidget(caseNumber_);
    number->addSpacing(12);
    number->addWidget(caseTitle_, 1);
    auto* answer = new QHBoxLayout;
    answer->addWidget(face_.choice, 1);
    answer->addWidget(face_.valueLabel);
    answer->addWidget(face_.value);
    answer->addWidget(face_.check);
    answer->addWidget(face_.showAnswer);
    auto* record = new QHBoxLayout;
    for (QWidget* each : {showRecord_, copyRecord_, saveRecord_, newSitting_})
        record->addWidget(each);
    record->addStretch(1);
    auto* test = new QHBoxLayout;
    test->addWidget(captionFor(*this, tr("Tes&t of"), *testCount_));
    test->addWidget(testCount_);
    test->addWidget(captionFor(*this, tr("cases &from number"), *testFrom_));
    test->addWidget(testFrom_);
    test->addWidget(startTest_);
    test->addSpacing(12);
    test->addWidget(captionFor(*this, tr("Case s&heet:"), *sheetNumbers_));
    test->addWidget(sheetNumbers_, 1);
    test->addWidget(saveSheet_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kind);
    layout->addLayout(choose);
    layout->addLayout(number);
    layout->addWidget(gas_->gasRow());
    layout->addWidget(face_.question);
    layout->addLayout(answer);
    layout->addWidget(verdict_);
    layout->addWidget(feedback_, 1);
    layout->addWidget(gas_->interpretationRow());
    layout->addWidget(tally_);
    layout->addLayout(record);
    layout->addLayout(test);
}

void PracticeForm::connectButtons()
{
    connect(newCase_, &QPushButton::clicked, this, [this] { newCase(); });
    connect(face_.check, &QPushButton::clicked, this, [this] { pane().check(); });
    connect(face_.showAnswer, &QPushButton::clicked, this, [this] { pane().showAnswer(); });
    connect(showRecord_, &QPushButton::clicked, this, [this] { showRecord(); });
    connect(copyRecord_, &QPushButton::clicked, this, [this] { copyRecord(); });
    connect(saveRecord_, &QPushButton::clicked, this, [this] { chooseRecordFile(); });
    connect(newSitting_, &QPushButton::clicked, this, [this] { newSitting(); });
    connect(startTest_, &QPushButton::clicked, this, [this] { startTypedTest(); });
    connect(saveSheet_, &QPushButton::clicked, this, [this] { chooseSheetFile(); });
    // Esc, as a dialog closes; Ctrl+W, as a document window closes.
    closeOnKeys(*this, {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)},
                [this] { close(); });
}

void PracticeForm::setKeyboardOrder()
{
    const QList<QWidget*> order =
        QList<QWidget*>{kindList_} + gas_->drawChoices() +
        QList<QWidget*>{newCase_,         caseNumber_, face_.choice, face_.value, face_.check,
                        face_.showAnswer, feedback_,   tally_,       showRecord_, copyRecord_,
                        saveRecord_,      newSitting_, testCount_,   testFrom_,   startTest_,
                        sheetNumbers_,    saveSheet_};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // What would leave a test under way, or tell its marks before the end.
    outsideTest_ = {kindList_,   gas_->classList(), gas_->nearEdge(), newCase_,    caseNumber_,
                    showRecord_, copyRecord_,       saveRecord_,      newSitting_, testCount_,
                    testFrom_,   startTest_,        sheetNumbers_,    saveSheet_};
}

void PracticeForm::drawOnChoice()
{
    // An arrow key in the list of kinds or classes only moves the choice; Return or
    // leaving the list draws. A kind chosen in the open list, or by the program, draws now;
    // a class so chosen waits for Return or New Case.
    connect(kindList_, &QComboBox::currentIndexChanged, this, [this] {
        if (kindList_->hasFocus() && !kindList_->view()->isVisible()) {
            choicePending_ = true;
            return;
        }
        drawChosen();
    });
    kindList_->installEventFilter(this);
    for (QWidget* choice : gas_->drawChoices())
        if (auto* list = qobject_cast<QComboBox*>(choice)) {
            connect(list, &QComboBox::currentIndexChanged, this, [this, list] {
                if (list->hasFocus() && !list->view()->isVisible())
                    choicePending_ = true;
            });
            list->installEventFilter(this);
        }
}

void PracticeForm::recordStep(practice::StepRecord step)
{
    practice::Sitting& kept = sitting();
    // The case drawn, whatever has been typed into the case number since.
    if (kept.cases().empty() || !caseBegun_)
        kept.begin(pane().kindName().toStdString(), drawn_);
    caseBegun_ = true;
    kept.record(std::move(step));
    // A test marks its answers at the end only.
    if (!face_.testing)
        showTally();
}

bool PracticeForm::eventFilter(QObject* watched, QEvent* event)
{
    // Watched: the lists that draw once left.
    if (event->type() == QEvent::FocusOut && choicePending_)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (choicePending_)
                    drawChosen();
            },
            Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void PracticeForm::drawChosen()
{
    choicePending_ = false;
    QWidget* focused = focusWidget();
    showKind();
    newCase();
    if (focused && focused->isVisible())
        focused->setFocus();
}

void PracticeForm::openedFrom(QWidget* result)
{
    openedFrom_ = result;
    // Once the window is up and a screen reader has told of it and of its focus.
    QTimer::singleShot(700, this, [this] { announceCase(); });
}

void PracticeForm::announceCase()
{
    if (!isVisible())
        return;
    announce(*this,
             withoutSigns(tr("Practice. %1. %2").arg(caseTitle_->text(), pane().spokenCase())));
}

PracticePane& PracticeForm::pane() const
{
    if (kindList_->currentIndex() <= 0)
        return *gas_;
    return *sum_;
}

void PracticeForm::practise(const QString& result)
{
    // The list of kinds: the blood gas, then the calculations in their order.
    int at = result == "ABGInterp" ? 0 : -1;
    for (std::size_t i = 0; i < sum_->kinds().size(); ++i)
        if (result == QLatin1String(sum_->kinds()[i].field))
            at = static_cast<int>(i) + 1;
    if (at >= 0)
        kindList_->setCurrentIndex(at);
}

void PracticeForm::showKind()
{
    const int at = kindList_->currentIndex() - 1;
    if (at >= 0)
        sum_->choose(static_cast<std::size_t>(at));
    gas_->setShown(at < 0);
    sum_->setShown(at >= 0);
}

void PracticeForm::keyPressEvent(QKeyEvent* event)
{
    // Return checks the answer; in the case number it draws that case, in the choice of
    // kind or class a new case, in the test's fields it starts the test; on a button it
    // presses it, as in a dialog.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    QWidget* focused = focusWidget();
    if (auto* pressed = qobject_cast<QPushButton*>(focused))
        pressed->click();
    else if (focused == caseNumber_)
        drawTyped();
    else if (focused == kindList_ || pane().drawChoices().contains(focused))
        drawChosen();
    else if (focused == testCount_ || focused == testFrom_)
        startTest_->click();
    else if (focused == sheetNumbers_)
        chooseSheetFile();
    else if (!pane().finished())
        pane().check();
}

void PracticeForm::closeEvent(QCloseEvent* event)
{
    // Back to the result the window was opened from, as a dialog returns.
    if (openedFrom_ && openedFrom_->isVisible()) {
        QWidget* result = openedFrom_;
        QMetaObject::invokeMethod(
            result,
            [result] {
                result->window()->raise();
                result->window()->activateWindow();
                result->setFocus();
            },
            Qt::QueuedConnection);
    }
    // A Working window on one of this window's results would show an empty page.
    if (auto* working = WindowSystem::instance().find<WorkingForm>())
        if (working->shownResult() && working->shownResult()->window() == this)
            working->hide();
    QWidget::closeEvent(event);
}

void PracticeForm::newCase()
{
    drawCase(pane().caseFrom(nextStart_));
    nextStart_ = randomCase();
}

void PracticeForm::drawTyped()
{
    const QString typed = caseNumber_->text().trimmed();
    const int number = typed.toInt(); // 0 for digits too many for an int
    const bool digitsOnly =
        !typed.isEmpty() &&
        std::all_of(typed.begin(), typed.end(), [](QChar c) { return c >= '0' && c <= '9'; });
    if (!digitsOnly || number < 1 || number > practice::kLastCase) {
        say(tr("A case number is a whole number from 1 to %1; nothing was drawn.")
                .arg(practice::kLastCase),
            pane().pageHead());
        return;
    }
    drawCase(number);
}

void PracticeForm::drawCase(int number)
{
    drawn_ = number;
    caseNumber_->setText(QString::number(number));
    caseTitle_->setText(fromStd(practice::CaseHeading(pane().kindName().toStdString(), number)));
    caseBegun_ = false;
    pane().draw(number);
}

void PracticeForm::caseDone()
{
    if (face_.testing) {
        if (++testAt_ < test_.size()) {
            drawCase(test_[testAt_]);
            return;
        }
        testOverview();
        return;
    }
    // The record of this case, and the sitting so far, at its end.
    const practice::Sitting& kept = sitting();
    if (kept.cases().empty())
        return;
    practice::Sitting thisCase;
    thisCase.begin(kept.cases().back().kind, kept.cases().back().number);
    for (const practice::StepRecord& step : kept.cases().back().steps)
        thisCase.record(step);
    const std::string line = thisCase.text();
    feedback_->append("\n" +
                      tr("The record of this case: %1")
                          .arg(fromStd(line.substr(line.find('\n') + 1,
                                                   line.find("\nTotals") - line.find('\n') - 1))));
    feedback_->append(tr("This sitting so far: %1").arg(fromStd(TotalsText(kept.total()))));
    // The last verdict, then the tally, in one announcement, once the Working window that
    // a blood gas's end opens has been told of.
    const QString words = withoutSigns(verdict_->text() + " " + tally_->text());
    QTimer::singleShot(700, this, [this, words] { announce(*this, words); });
}

std::vector<int> PracticeForm::casesFrom(int count, int first) const
{
    std::vector<int> numbers;
    // The next cases of what the practice chose, as New Case draws them.
    for (int i = 0, number = first; i < count; ++i, number = nextNumber(number)) {
        number = pane().caseFrom(number);
        numbers.push_back(number);
    }
    return numbers;
}

void PracticeForm::startTypedTest()
{
    // Anything but a whole number that an int holds reads as 0.
    const int first = testFrom_->text().trimmed().toInt();
    if (first < 1 || first > practice::kLastCase) {
        say(tr("A test starts from a case number, a whole number from 1 to %1")
                .arg(practice::kLastCase),
            {});
        testFrom_->setFocus();
        return;
    }
    startTest(testCount_->value(), first);
}

void PracticeForm::startTest(int count, int first)
{
    test_ = casesFrom(count, first);
    testAt_ = 0;
    testRecordFrom_ = sitting().cases().size();
    face_.testing = true;
    for (QWidget* control : outsideTest_)
        control->setEnabled(false);
    tally_->setText(tr("A test is under way: its marks come at the end."));
    drawCase(test_.front());
}

void PracticeForm::testOverview()
{
    face_.testing = false;
    for (QWidget* control : outsideTest_)
        control->setEnabled(true);
    showTally();
    const std::vector<practice::CaseRecord>& cases = sitting().cases();
    QStringList lines;
    int right = 0;
    int steps = 0;
    practice::Sitting test;
    for (std::size_t i = testRecordFrom_; i < cases.size(); ++i) {
        const practice::CaseRecord& record = cases[i];
        test.begin(record.kind, record.number);
        lines << fromStd(practice::CaseHeading(record.kind, record.number));
        for (const practice::StepRecord& step : record.steps) {
            test.record(step);
            ++steps;
            const bool isRight = step.outcome == practice::Outcome::FirstTry;
            right += isRight ? 1 : 0;
            lines << (isRight ? tr("  %1: %2, right").arg(fromStd(step.step), fromStd(step.given))
                              : tr("  %1: %2, missed; the answer: %3")
                                    .arg(fromStd(step.step), fromStd(step.given),
                                         fromStd(step.answer)));
        }
    }
    lines << "" << tr("The test's record") << fromStd(test.text()).trimmed();
    say(tr("The test is done: %1 of %2 steps right.").arg(right).arg(steps),
        tr("Test overview") + "\n" + lines.join('\n'));
}

void PracticeForm::say(const QString& verdict, const QString& page)
{
    verdict_->setText(verdict);
    verdict_->setAccessibleName(withoutSigns(tr("Verdict: %1").arg(verdict)));
    feedback_->setPlainText(page);
    announce(*this, withoutSigns(verdict));
    nameLabelsByFields(*this);
}

void PracticeForm::showTally()
{
    const practice::KindTotals all = sitting().total();
    tally_->setText(all.steps() == 0 ? tr("This sitting: nothing answered yet.")
                                     : tr("This sitting: %1.").arg(fromStd(TotalsText(all))));
}

void PracticeForm::showRecord()
{
    say(tr("The record of this sitting."), fromStd(sitting().text()));
}

void PracticeForm::copyRecord()
{
    auto* data = new QMimeData;
    data->setText(fromStd(sitting().text()));
    data->setHtml(fromStd(sitting().html()));
    QApplication::clipboard()->setMimeData(data);
    say(tr("The record is copied, as text and as HTML."), fromStd(sitting().text()));
}

#ifdef Q_OS_WASM
namespace {

// A browser gives the program no files of the learner's to write: the file is written in
// the page's own memory and offered as a download (a save dialog would need a nested
// event loop, which a browser cannot run).
void offerAsDownload(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        QFileDialog::saveFileContent(file.readAll(), QFileInfo(path).fileName());
}

} // namespace
#endif

void PracticeForm::chooseRecordFile()
{
#ifdef Q_OS_WASM
    if (const QString path = QDir::temp().filePath("practice-record.html"); saveRecord(path))
        offerAsDownload(path);
    return;
#endif
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Save Record"), "practice-record.html",
        tr("Web page, which prints (*.html);;CSV for a gradebook (*.csv)"));
    if (!path.isEmpty())
        saveRecord(path);
}

bool PracticeForm::saveRecord(const QString& path)
{
    QFile file(path);
    const bool csv = path.endsWith(".csv", Qt::CaseInsensitive);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        say(tr("The record could not be saved to %1.").arg(path), {});
        return false;
    }
    file.write(QByteArray::fromStdString(csv ? sitting().csv() : sitting().html()));
    say(tr("The record is saved to %1.").arg(path), fromStd(sitting().text()));
    return true;
}

void PracticeForm::newSitting()
{
    sitting().clear();
    caseBegun_ = false;
    showTally();
    say(tr("A new sitting: the record and the tally start again."), {});
}

std::vector<int> PracticeForm::sheetNumbers() const
{
    const auto runs = practice::ParseCaseNumbers(sheetNumbers_->text().toStdString());
    std::vector<int> numbers;
    if (!runs)
        return numbers;
    for (const practice::NumberRun& run : *runs) {
        if (run.drawn) {
            const std::vector<int> drawn = casesFrom(run.count, run.first);
            numbers.insert(numbers.end(), drawn.begin(), drawn.end());
            continue;
        }
        for (int i = 0, number = run.first; i < run.count; ++i, number = nextNumber(number))
            numbers.push_back(number);
    }
    return numbers;
}

void PracticeForm::chooseSheetFile()
{
    if (sheetNumbers().empty()) {
        say(tr("Type the case sheet's numbers first: a list such as 48213, 17, a range such as "
               "100-104, or 5 from 200."),
            {});
        sheetNumbers_->setFocus();
        return;
    }
#ifdef Q_OS_WASM
    if (const QString path = QDir::temp().filePath("case-sheet.pdf"); saveCaseSheet(path))
        offerAsDownload(path);
    return;
#endif
    const QString path = QFileDialog::getSaveFileName(this, tr("Save Case Sheet"), "case-sheet.pdf",
                                                      tr("PDF (*.pdf)"));
    if (!path.isEmpty())
        saveCaseSheet(path);
}

bool PracticeForm::saveCaseSheet(const QString& path)
{
    const std::vector<int> numbers = sheetNumbers();
    if (numbers.empty()) {
        say(tr("The case sheet's numbers name no case: type a list, a range or N from K."), {});
        return false;
    }
    QList<SheetCase> cases;
    for (const int number : numbers)
        cases << pane().sheetCase(number);
    if (!WriteCaseSheet(path, cases)) {
        say(tr("The case sheet could not be saved to %1.").arg(path), {});
        return false;
    }
    say(tr("The case sheet of %1 cases, with its answer key, is saved to %2.")
            .arg(numbers.size())
            .arg(path),
        {});
    return true;
}

} // namespace tamrel
