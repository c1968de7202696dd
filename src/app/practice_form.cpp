// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/practice_form.h"

#include "abg/acid_base_map.h"
#include "abg/anion_gap_practice.h"
#include "abg/interpretation.h"
#include "abg/oxygen_practice.h"
#include "airway/airway_practice.h"
#include "calc/calc_frame.h"
#include "gas/gas_practice.h"
#include "ui/accessibility.h"
#include "ui/form_design.h"
#include "ui/result_field.h"
#include "ui/working_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tamrel {

using practice::Level;
using practice::Step;

namespace {

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

// A class as the lists name it: the table's own name, or what a normal gas is.
QString className(const std::string& classification)
{
    return classification.empty() ? PracticeForm::tr("Normal Gases (no acid-base disorder)")
                                  : fromStd(classification);
}

QLineEdit* shownValue(QWidget& parent, const char* name, const QString& spoken)
{
    auto* field = new QLineEdit(&parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setAccessibleName(spoken);
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance("0000000"));
    return field;
}

} // namespace

PracticeForm::PracticeForm()
    : nextStart_(QRandomGenerator::global()->bounded(1, practice::kLastCase + 1))
    , kindList_(new QComboBox(this))
    , entries_(new QLineEdit(this))
    , gasRow_(new QWidget(this))
    , interpretationRow_(new QWidget(this))
    , classList_(new QComboBox(this))
    , nearEdge_(new QCheckBox(tr("&Near a band's edge"), this))
    , caseNumber_(new QLineEdit(this))
    , caseTitle_(new QLabel(this))
    , question_(new QLabel(this))
    , choice_(new QComboBox(this))
    , valueLabel_(new QLabel(this))
    , value_(new QLineEdit(this))
    , check_(new QPushButton(tr("&Check"), this))
    , showAnswer_(new QPushButton(tr("Show &Answer"), this))
    , verdict_(new QLabel(this))
    , feedback_(new QTextEdit(this))
    , interpretation_(new QLineEdit(this))
    , tallyLabel_(new QLabel(this))
{
    setWindowTitle(tr("Practice"));
    setWindowFlags(Qt::Window);

    for (const auto sums : {gas::PracticeSums(), airway::PracticeSums(), oxygen::PracticeSums(),
                            anion_gap::PracticeSums()})
        sums_.insert(sums_.end(), sums.begin(), sums.end());
    kindList_->setObjectName("PracticeKind");
    kindList_->addItem(tr("Blood gas"));
    for (const practice::SumKind& kind : sums_)
        kindList_->addItem(QString::fromLatin1(kind.result));
    kindList_->setAccessibleName(tr("What to practise"));
    auto* kindLabel = new QLabel(tr("&Kind:"), this);
    kindLabel->setBuddy(kindList_);
    entries_->setObjectName("PracticeEntries");
    entries_->setReadOnly(true);
    entries_->setAccessibleName(tr("Entries"));
    entries_->setAccessibleDescription(tr("The entries to type into the calculator"));
    auto* entriesLabel = new QLabel(tr("&Entries:"), this);
    entriesLabel->setBuddy(entries_);
    entriesLabel->setObjectName("PracticeEntriesLabel");

    classList_->setObjectName("PracticeClass");
    classList_->addItem(tr("Any class"));
    for (const std::string& classification : practice::Classes())
        classList_->addItem(className(classification), fromStd(classification));
    classList_->setAccessibleName(tr("Class to draw"));
    chooseBySelection(*classList_);
    auto* classLabel = new QLabel(tr("C&lass:"), this);
    classLabel->setBuddy(classList_);
    classLabel->setObjectName("PracticeClassLabel");
    nearEdge_->setObjectName("PracticeNearEdge");
    nearEdge_->setAccessibleDescription(
        tr("One value of the gas lies on or next to a band's edge that decides its class"));
    auto* newCase = new QPushButton(tr("&New Case"), this);
    newCase->setObjectName("PracticeNewCase");
    newCase->setAccessibleDescription(tr("Draws a case of the chosen class"));

    caseNumber_->setObjectName("PracticeCaseNumber");
    caseNumber_->setMaxLength(5);
    caseNumber_->setAccessibleName(tr("Case number"));
    caseNumber_->setAccessibleDescription(tr("Type a case number and press Return to draw "
                                             "exactly that case again"));
    caseNumber_->setMaximumWidth(caseNumber_->fontMetrics().horizontalAdvance("0000000000"));
    auto* numberLabel = new QLabel(tr("Case n&umber:"), this);
    numberLabel->setBuddy(caseNumber_);
    caseTitle_->setObjectName("PracticeCaseTitle");
    QFont titleFont = caseTitle_->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    caseTitle_->setFont(titleFont);

    gasFields_ = {shownValue(*this, "PracticePaO2", tr("PaO2, mmHg")),
                  shownValue(*this, "PracticePaCO2", tr("PaCO2, mmHg")),
                  shownValue(*this, "PracticeHCO3", tr("HCO3, mmol/L")),
                  shownValue(*this, "PracticePH", tr("pH"))};
    const QString captions[] = {tr("PaO2"), tr("PaCO2"), tr("HCO3"), tr("pH")};

    question_->setObjectName("PracticeQuestion");
    question_->setWordWrap(true);
    choice_->setObjectName("PracticeChoice");
    chooseBySelection(*choice_);
    valueLabel_->setBuddy(value_);
    value_->setObjectName("PracticeValue");
    value_->setMaxLength(6);
    check_->setObjectName("PracticeCheck");
    check_->setAccessibleDescription(tr("Checks the answer; Return does the same"));
    showAnswer_->setObjectName("PracticeShowAnswer");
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
    interpretation_->setObjectName("PracticeInterp");
    interpretation_->setReadOnly(true);
    interpretation_->setAccessibleName(tr("Interpretation"));
    // A result as the calculators' are: F2, its menu, and the Working window following it.
    makeResultField(*interpretation_);
    // The map of the case's gas, above its working.
    setWorkingFigure(*interpretation_, [this]() -> QWidget* {
        if (finished_ && !steps_.empty())
            return new AcidBaseMap(case_.gas.paco2, case_.gas.hco3, case_.gas.ph);
        return nullptr;
    });
    tallyLabel_->setObjectName("PracticeTally");
    tallyLabel_->setWordWrap(true);

    auto* kind = new QHBoxLayout;
    kind->addWidget(kindLabel);
    kind->addWidget(kindList_, 1);
    kind->addWidget(entriesLabel);
    kind->addWidget(entries_, 3);
    auto* choose = new QHBoxLayout;
    choose->addWidget(classLabel);
    choose->addWidget(classList_, 1);
    choose->addWidget(nearEdge_);
    choose->addWidget(newCase);
    auto* number = new QHBoxLayout;
    number->addWidget(numberLabel);
    number->addWidget(caseNumber_);
    number->addSpacing(12);
    number->addWidget(caseTitle_, 1);
    auto* gas = new QHBoxLayout(gasRow_);
    gas->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < gasFields_.size(); ++i) {
        auto* caption = new QLabel(captions[i], gasRow_);
        caption->setBuddy(gasFields_[i]);
        gas->addWidget(caption);
        gas->addWidget(gasFields_[i]);
    }
    gas->addStretch(1);
    auto* answer = new QHBoxLayout;
    answer->addWidget(choice_, 1);
    answer->addWidget(valueLabel_);
    answer->addWidget(value_);
    answer->addWidget(check_);
    answer->addWidget(showAnswer_);
    auto* shown = new QHBoxLayout(interpretationRow_);
    shown->setContentsMargins(0, 0, 0, 0);
    auto* interpretationLabel = new QLabel(tr("&Interpretation:"), this);
    interpretationLabel->setBuddy(interpretation_);
    shown->addWidget(interpretationLabel);
    shown->addWidget(interpretation_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kind);
    layout->addLayout(choose);
    layout->addLayout(number);
    layout->addWidget(gasRow_);
    layout->addWidget(question_);
    layout->addLayout(answer);
    layout->addWidget(verdict_);
    layout->addWidget(feedback_, 1);
    layout->addWidget(interpretationRow_);
    layout->addWidget(tallyLabel_);

    connect(newCase, &QPushButton::clicked, this, [this] { this->newCase(); });
    connect(check_, &QPushButton::clicked, this, [this] { check(); });
    connect(showAnswer_, &QPushButton::clicked, this, [this] { showAnswer(); });
    setTabOrder(kindList_, classList_);
    setTabOrder(classList_, nearEdge_);
    setTabOrder(nearEdge_, newCase);
    setTabOrder(newCase, caseNumber_);
    setTabOrder(caseNumber_, choice_);
    setTabOrder(choice_, value_);
    setTabOrder(value_, check_);
    setTabOrder(check_, showAnswer_);
    resize(640, 520);
    showTally();
    showKind();
    this->newCase();
    connect(kindList_, &QComboBox::currentIndexChanged, this, [this] {
        showKind();
        this->newCase();
    });
}

const practice::SumKind* PracticeForm::sumKind() const
{
    const int at = kindList_->currentIndex() - 1;
    return at >= 0 ? &sums_[static_cast<std::size_t>(at)] : nullptr;
}

void PracticeForm::practise(const QString& result)
{
    int at = result == "ABGInterp" ? 0 : -1;
    for (std::size_t i = 0; i < sums_.size(); ++i)
        if (result == QLatin1String(sums_[i].field))
            at = static_cast<int>(i) + 1;
    if (at >= 0)
        kindList_->setCurrentIndex(at);
}

void PracticeForm::showKind()
{
    const bool gas = sumKind() == nullptr;
    for (QWidget* each :
         {static_cast<QWidget*>(classList_), findChild<QWidget*>("PracticeClassLabel"),
          static_cast<QWidget*>(nearEdge_)})
        each->setVisible(gas);
    gasRow_->setVisible(gas);
    interpretationRow_->setVisible(gas);
    entries_->setVisible(!gas);
    findChild<QWidget*>("PracticeEntriesLabel")->setVisible(!gas);
    value_->setMaxLength(gas ? 6 : 12);
}

void PracticeForm::keyPressEvent(QKeyEvent* event)
{
    // Return checks the answer; in the case number it draws that case, in the choice of
    // class a new case; on a button it presses it, as in a dialog.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    QWidget* focused = focusWidget();
    if (auto* button = qobject_cast<QPushButton*>(focused))
        button->click();
    else if (focused == caseNumber_)
        drawTyped();
    else if (focused == classList_ || focused == nearEdge_ || focused == kindList_)
        newCase();
    else if (!finished_)
        check();
}

void PracticeForm::newCase()
{
    const QVariant chosen = classList_->currentData();
    const std::optional<std::string> classification =
        chosen.isValid() ? std::optional(chosen.toString().toStdString()) : std::nullopt;
    drawCase(practice::NumberFor(classification, nearEdge_->isChecked(), nextStart_));
    nextStart_ = QRandomGenerator::global()->bounded(1, practice::kLastCase + 1);
}

void PracticeForm::drawTyped()
{
    bool isNumber = false;
    const int number = caseNumber_->text().trimmed().toInt(&isNumber);
    if (!isNumber || number < 1 || number > practice::kLastCase) {
        say(tr("A case number is a whole number from 1 to %1").arg(practice::kLastCase));
        return;
    }
    drawCase(number);
}

void PracticeForm::drawCase(int number)
{
    if (sumKind()) {
        drawSum(number);
        return;
    }
    case_ = practice::CaseOf(number);
    const practice::Gas& gas = case_.gas;
    caseNumber_->setText(QString::number(number));
    caseTitle_->setText(tr("Case %1").arg(number));
    gasFields_[0]->setText(fromStd(NumberText(gas.pao2)));
    gasFields_[1]->setText(fromStd(NumberText(gas.paco2)));
    gasFields_[2]->setText(fromStd(NumberText(gas.hco3)));
    gasFields_[3]->setText(fromStd(gas.phText));
    steps_.clear();
    for (const Step each : practice::kSteps)
        if (each != Step::Compensation || practice::HasCompensationStep(gas))
            steps_.push_back(each);
    at_ = 0;
    finished_ = false;
    interpretation_->clear();
    showWorking(*interpretation_, {});
    feedback_->clear();
    answered_.clear();
    choice_->show();
    askStep();
    say(tr("Case %1: PaO2 %2, PaCO2 %3, HCO3 %4, pH %5")
            .arg(number)
            .arg(gasFields_[0]->text(), gasFields_[1]->text(), gasFields_[2]->text(),
                 gasFields_[3]->text()));
    choice_->setFocus();
}

void PracticeForm::drawSum(int number)
{
    const practice::SumKind& kind = *sumKind();
    sum_ = kind.draw(number);
    case_.number = number;
    caseNumber_->setText(QString::number(number));
    caseTitle_->setText(tr("Case %1").arg(number));
    entries_->setText(fromStd(practice::EntriesText(kind, sum_)));
    entries_->setCursorPosition(0);
    steps_.clear();
    finished_ = false;
    feedback_->clear();
    answered_.clear();
    choice_->hide();
    valueLabel_->setText(tr("&Answer:"));
    value_->setAccessibleName(tr("Your %1").arg(kind.result));
    valueLabel_->show();
    value_->show();
    value_->clear();
    const QString unit = sum_.unit.empty() ? QString() : tr(", in %1").arg(fromStd(sum_.unit));
    question_->setText(tr("Type the %1 the window shows for these entries%2.")
                           .arg(QString::fromLatin1(kind.result), unit));
    check_->setEnabled(true);
    showAnswer_->setEnabled(true);
    missed_ = false;
    say(tr("Case %1: %2. %3").arg(number).arg(entries_->text(), question_->text()));
    value_->setFocus();
}

void PracticeForm::checkSum()
{
    const practice::SumVerdict verdict = practice::CheckSum(sum_, value_->text().toStdString());
    const QString shown = fromStd(sum_.unit.empty() ? sum_.shown : sum_.shown + " " + sum_.unit);
    switch (verdict.mark) {
    case practice::Mark::NotANumber:
        say(tr("Type the result as a number, such as 12.5"));
        return;
    case practice::Mark::Right:
        finished_ = true;
        say(tr("Right: the window shows %1.").arg(shown));
        break;
    case practice::Mark::Schoolbook:
        finished_ = true;
        say(tr("Right by schoolbook rounding; the window shows %1.").arg(shown), verdict.lines);
        break;
    case practice::Mark::Wrong:
        missed_ = true;
        say(tr("Not right. Try again, or Show Answer; the working below decides it."),
            verdict.lines);
        return;
    }
    recordSum(!missed_);
    question_->setText(
        tr("Case %1 is done. Draw a new case, or type a case number.").arg(case_.number));
    check_->setEnabled(false);
    showAnswer_->setEnabled(false);
}

void PracticeForm::askStep()
{
    missed_ = false;
    choice_->clear();
    value_->clear();
    const bool compensation = step() == Step::Compensation;
    valueLabel_->setVisible(compensation);
    value_->setVisible(compensation);
    QString asked;
    switch (step()) {
    case Step::PH:
        asked = tr("The pH: acidaemia, normal or alkalaemia?");
        for (const QString& item : {tr("Acidaemia"), tr("Normal"), tr("Alkalaemia")})
            choice_->addItem(item);
        break;
    case Step::PaCO2:
    case Step::HCO3:
        asked = step() == Step::PaCO2 ? tr("The PaCO2: low, normal or high?")
                                      : tr("The HCO3: low, normal or high?");
        for (const QString& item : {tr("Low"), tr("Normal"), tr("High")})
            choice_->addItem(item);
        break;
    case Step::Classification:
        asked = tr("The table's name for this gas?");
        for (const std::string& classification : practice::Classes())
            choice_->addItem(className(classification), fromStd(classification));
        break;
    case Step::Compensation: {
        const bool metabolic = practice::ExpectedValues(case_.gas).size() == 1;
        asked = metabolic ? tr("The expected compensation: type the PaCO2 the rule expects for "
                               "this HCO3, and say where the measured PaCO2 lies against its "
                               "range.")
                          : tr("The expected compensation: type the HCO3 the acute or the "
                               "chronic rule expects for this PaCO2, and say where the measured "
                               "HCO3 lies against their range.");
        valueLabel_->setText(metabolic ? tr("Expected &PaCO2:") : tr("Expected &HCO3:"));
        value_->setAccessibleName(metabolic ? tr("Expected PaCO2") : tr("Expected HCO3"));
        for (const QString& item :
             {tr("Below the range"), tr("Within the range"), tr("Above the range")})
            choice_->addItem(item);
        break;
    }
    case Step::Oxygenation:
        asked = tr("The oxygenation grade?");
        for (const practice::Grade grade : practice::kGrades) {
            const std::string text = practice::GradeText(grade);
            choice_->addItem(fromStd(text.substr(1)), fromStd(text));
        }
        break;
    }
    choice_->setCurrentIndex(-1);
    question_->setText(tr("Step %1 of %2. %3").arg(at_ + 1).arg(steps_.size()).arg(asked));
    choice_->setAccessibleName(question_->text());
    check_->setEnabled(true);
    showAnswer_->setEnabled(true);
}

void PracticeForm::check()
{
    if (finished_)
        return;
    if (sumKind()) {
        checkSum();
        return;
    }
    const bool compensation = step() == Step::Compensation;
    if (choice_->currentIndex() < 0) {
        say(compensation ? tr("Choose where the measured value lies, then check")
                         : tr("Choose an answer, then check"));
        return;
    }
    practice::Answer answer;
    answer.level = static_cast<Level>(choice_->currentIndex());
    answer.text = choice_->currentData().toString().toStdString();
    if (compensation) {
        try {
            answer.value = ParseStrict(value_->text().toStdString());
        } catch (const CalcFailure&) {
            say(tr("Type the expected value as a number, such as 33.5"));
            value_->setFocus();
            return;
        }
    }
    const practice::Verdict verdict = practice::Check(case_.gas, step(), answer);
    if (verdict.right) {
        moveOn(!missed_, tr("right, %1.").arg(fromStd(verdict.answer)));
        return;
    }
    missed_ = true;
    say(tr("Not right. Try again, or Show Answer; the working below decides it."), verdict.lines);
}

void PracticeForm::showAnswer()
{
    if (finished_)
        return;
    if (sumKind()) {
        finished_ = true;
        recordSum(false);
        say(tr("The window shows %1.")
                .arg(fromStd(sum_.unit.empty() ? sum_.shown : sum_.shown + " " + sum_.unit)),
            practice::StepLines(sum_.working));
        question_->setText(
            tr("Case %1 is done. Draw a new case, or type a case number.").arg(case_.number));
        check_->setEnabled(false);
        showAnswer_->setEnabled(false);
        return;
    }
    const practice::Verdict verdict = practice::Check(case_.gas, step(), {});
    missed_ = true;
    moveOn(false, tr("the answer is %1.").arg(fromStd(verdict.answer)), verdict.lines);
}

void PracticeForm::moveOn(bool firstTryRight, const QString& said,
                          const std::vector<std::string>& lines)
{
    tally_.record(step(), firstTryRight);
    showTally();
    const QString done = tr("%1: %2").arg(practice::StepName(step()), said);
    answered_ << done;
    if (++at_ == steps_.size()) {
        finish();
        say(done + " " +
                tr("Case %1 is done: its whole working is in the Working window.")
                    .arg(case_.number),
            lines);
        return;
    }
    askStep();
    say(done + " " + question_->text(), lines);
    // The compensation step starts with the value to type.
    if (step() == Step::Compensation)
        value_->setFocus();
    else
        choice_->setFocus();
}

void PracticeForm::finish()
{
    finished_ = true;
    const practice::Gas& gas = case_.gas;
    const Interpretation interpretation =
        Interpret(gas.ph, gas.paco2, gas.hco3, [&gas] { return gas.pao2; });
    Fields(*this).writeText("PracticeInterp", fromStd(interpretation.shown),
                            interpretation.working);
    question_->setText(
        tr("Case %1 is done. Draw a new case, or type a case number.").arg(case_.number));
    choice_->clear();
    choice_->hide();
    valueLabel_->hide();
    value_->hide();
    check_->setEnabled(false);
    showAnswer_->setEnabled(false);
    openWorking(*interpretation_);
    interpretation_->setFocus();
}

void PracticeForm::say(const QString& verdict, const std::vector<std::string>& lines)
{
    verdict_->setText(verdict);
    verdict_->setAccessibleName(tr("Verdict: %1").arg(verdict));
    // Where the gas comes from, the steps answered so far, then why the last answer was
    // not right.
    QString page = sumKind() ? tr("Entries: %1").arg(entries_->text())
                             : fromStd(practice::DrawnNote(case_.gas));
    if (!answered_.isEmpty())
        page += "\n\n" + answered_.join('\n');
    if (!lines.empty()) {
        page += "\n\n" + tr("Why:");
        for (const std::string& line : lines)
            page += "\n" + fromStd(line);
    }
    if (finished_ && !sumKind())
        page += "\n\n" + tr("The whole working and the map of the gas are in the Working "
                            "window; F2 on the interpretation opens it again.");
    feedback_->setPlainText(page);
    announce(*this, verdict);
}

void PracticeForm::recordSum(bool firstTryRight)
{
    if (firstTryRight)
        ++sumsRight_;
    else
        ++sumsMissed_[QString::fromLatin1(sumKind()->result)];
    showTally();
}

void PracticeForm::showTally()
{
    int right = 0;
    int missed = 0;
    QStringList byKind;
    for (const Step each : practice::kSteps) {
        const auto at = static_cast<std::size_t>(each);
        right += tally_.right[at];
        missed += tally_.missed[at];
        if (tally_.missed[at] > 0)
            byKind << tr("%1 %2").arg(practice::StepName(each)).arg(tally_.missed[at]);
    }
    QString text =
        tr("This sitting: %1 steps right at the first try, %2 missed").arg(right).arg(missed);
    if (!byKind.isEmpty())
        text += " (" + byKind.join(", ") + ")";
    int sumsMissed = 0;
    QStringList sumsByKind;
    for (const auto& [result, count] : sumsMissed_) {
        sumsMissed += count;
        sumsByKind << tr("%1 %2").arg(result).arg(count);
    }
    if (sumsRight_ + sumsMissed > 0) {
        text += tr("; calculations: %1 right at the first try, %2 missed")
                    .arg(sumsRight_)
                    .arg(sumsMissed);
        if (!sumsByKind.isEmpty())
            text += " (" + sumsByKind.join(", ") + ")";
    }
    tallyLabel_->setText(text + ".");
}

} // namespace tamrel
