// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/practice_sum_pane.h"

#include "abg/abg_form.h"
#include "abg/anion_gap_form.h"
#include "abg/anion_gap_practice.h"
#include "abg/oxygen_practice.h"
#include "airway/airway_form.h"
#include "airway/airway_practice.h"
#include "gas/gas_form.h"
#include "gas/gas_practice.h"
#include "ui/accessibility.h"
#include "ui/working_render.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tamrel {

using practice::Mark;
using practice::Outcome;

SumPane::SumPane(QWidget& window, PracticeFace& face)
    : face_(face)
    , entriesRow_(new QWidget(&window))
    , entries_(new QLineEdit(entriesRow_))
{
    // Each kind with the window whose entries it draws, which describes them.
    const std::pair<std::span<const practice::SumKind>, EntryDescriptions> windows[] = {
        {gas::PracticeSums(), &GasForm::fieldDescription},
        {airway::PracticeSums(), &AirwayForm::fieldDescription},
        {oxygen::PracticeSums(), &ABGForm::fieldDescription},
        {anion_gap::PracticeSums(), &AnionGapForm::fieldDescription}};
    for (const auto& [sums, described] : windows)
        for (const practice::SumKind& kind : sums) {
            kinds_.push_back(kind);
            described_.push_back(described);
        }
    entries_->setObjectName("PracticeEntries");
    entries_->setReadOnly(true);
    entries_->setAccessibleName(tr("Entries"));
    entries_->setAccessibleDescription(tr("The entries to type into the calculator"));
    auto* label = new QLabel(tr("&Entries:"), entriesRow_);
    label->setBuddy(entries_);
    auto* row = new QHBoxLayout(entriesRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label);
    row->addWidget(entries_, 1);
}

void SumPane::setShown(bool shown)
{
    entriesRow_->setVisible(shown);
}

QString SumPane::pageHead() const
{
    return tr("Entries: %1").arg(entries_->text());
}

QString SumPane::spokenCase() const
{
    return tr("%1. %2").arg(entries_->text(), face_.question->text());
}

SheetCase SumPane::sheetCase(int number) const
{
    return SumSheetCase(kind(), number, described_[chosen_]);
}

QString SumPane::shownWithUnit() const
{
    return valueWithUnit(fromStd(sum_.shown), fromStd(sum_.unit));
}

void SumPane::draw(int number)
{
    sum_ = kind().draw(number);
    entries_->setText(fromStd(practice::EntriesText(kind(), sum_)));
    entries_->setCursorPosition(0);
    finished_ = false;
    wrongTries_ = 0;
    page_.clear();
    face_.choice->hide();
    face_.valueLabel->setText(tr("Ans&wer:"));
    // "Your Hours, in hours, to 1 decimal": what to type, and how the window shows it.
    std::string asked = practice::AskedFor(sum_);
    asked = asked.substr(0, asked.rfind(", as the window shows it"));
    face_.value->setAccessibleName(withoutSigns(tr("Your %1, %2").arg(kindName(), fromStd(asked))));
    face_.value->setMaxLength(12);
    face_.valueLabel->show();
    face_.value->show();
    face_.value->clear();
    face_.question->setText(tr("Type the %1 for these entries, %2.")
                                .arg(kindName(), fromStd(practice::AskedFor(sum_))));
    face_.value->setAccessibleDescription(withoutSigns(face_.question->text()));
    face_.check->setEnabled(true);
    face_.showAnswer->setEnabled(!face_.testing);
    face_.say(tr("Case %1: %2. %3").arg(number).arg(entries_->text(), face_.question->text()),
              pageHead());
    face_.value->setFocus();
}

void SumPane::check()
{
    if (finished_)
        return;
    const std::string typed = face_.value->text().toStdString();
    const practice::SumVerdict verdict = practice::CheckSum(sum_, typed);
    if (verdict.mark == Mark::NotANumber) {
        face_.say(tr("Type the result as a number, such as 12.5"), pageHead() + page_);
        return;
    }
    const bool right = verdict.mark == Mark::Right || verdict.mark == Mark::Hand ||
                       verdict.mark == Mark::Schoolbook;
    if (face_.testing) {
        face_.answered(
            {kind().result, right ? Outcome::FirstTry : Outcome::Missed, typed, sum_.shown});
        finish(tr("Answered."), {});
        return;
    }
    const QStringList lines = fromStd(verdict.lines);
    if (right) {
        face_.answered({kind().result, RightOutcome(wrongTries_), typed, sum_.shown});
        const QString verdictText =
            verdict.mark == Mark::Right ? tr("Right: the window shows %1.").arg(shownWithUnit())
            : verdict.mark == Mark::Hand
                ? tr("Right by your arithmetic; the window shows %1.").arg(shownWithUnit())
                : tr("Right by schoolbook rounding; the window shows %1.").arg(shownWithUnit());
        finish(verdictText, LinesUnder(tr("Why:"), lines));
        return;
    }
    ++wrongTries_;
    const QStringList why =
        verdict.mark == Mark::Slip
            ? lines
            : QStringList{tr("%1 is not what these entries give, nor one of the usual slips")
                              .arg(face_.value->text().trimmed())};
    page_ = LinesUnder(tr("Why not:"), why);
    if (wrongTries_ == 1)
        page_ += LinesUnder(tr("Hint: the formula with these entries"),
                            fromStd(practice::FormulaHint(sum_)));
    else
        page_ += LinesUnder(tr("Hint: the working up to the answer"),
                            fromStd(practice::WorkingBeforeAnswer(sum_)));
    // The slip's name, without the explanation after it, which the page gives.
    const QString reason = why.first().section(": ", 0, 0);
    face_.say(NotRightVerdict(reason), pageHead() + page_);
}

void SumPane::showAnswer()
{
    if (finished_ || face_.testing)
        return;
    face_.answered({kind().result, Outcome::Shown, {}, sum_.shown});
    finish(tr("The window shows %1.").arg(shownWithUnit()),
           LinesUnder(tr("Why:"), {WholeWorking(sum_.working)}));
}

void SumPane::finish(const QString& verdict, const QString& lines)
{
    finished_ = true;
    face_.question->setText(CaseDoneQuestion(sum_.number));
    face_.check->setEnabled(false);
    face_.showAnswer->setEnabled(false);
    face_.say(verdict, pageHead() + lines);
    face_.done();
}

} // namespace tamrel
