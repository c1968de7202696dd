// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/practice_gas_pane.h"

#include "abg/acid_base_map.h"
#include "abg/interpretation.h"
#include "calc/calc_frame.h"
#include "calc/number_rules.h"
#include "ui/accessibility.h"
#include "ui/form_design.h"
#include "ui/result_field.h"
#include "ui/working_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tamrel {

using practice::Level;
using practice::Outcome;
using practice::Step;

namespace {

// The level a band step's item stands for, apart from the item data that holds the
// answer's text at the other steps.
constexpr int kLevelRole = Qt::UserRole + 1;

// A class as the lists name it: the table's own name, or what a normal gas is. The one
// place the Practice window names a class, so that a table of the classes' names can take
// its place.
QString className(const std::string& classification)
{
    return fromStd(practice::ClassListName(classification));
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

GasPane::GasPane(QWidget& window, PracticeFace& face)
    : window_(window)
    , face_(face)
    , choiceRow_(new QWidget(&window))
    , gasRow_(new QWidget(&window))
    , interpretationRow_(new QWidget(&window))
    , classList_(new QComboBox(&window))
    , nearEdge_(new QCheckBox(tr("&Near a band's edge"), &window))
    , withElectrolytes_(new QCheckBox(tr("With electr&olytes"), &window))
    , interpretation_(new QLineEdit(&window))
{
    classList_->setObjectName("PracticeClass");
    classList_->addItem(tr("Any class"));
    for (const std::string& classification : practice::Classes())
        classList_->addItem(className(classification), fromStd(classification));
    classList_->setAccessibleName(tr("Class to draw"));
    chooseBySelection(*classList_);
    auto* classLabel = new QLabel(tr("C&lass:"), choiceRow_);
    classLabel->setBuddy(classList_);
    nearEdge_->setObjectName("PracticeNearEdge");
    nearEdge_->setAccessibleDescription(
        tr("One value of the gas lies on or next to a band's edge that decides its class"));
    auto* choose = new QHBoxLayout(choiceRow_);
    choose->setContentsMargins(0, 0, 0, 0);
    choose->addWidget(classLabel);
    choose->addWidget(classList_, 1);
    choose->addWidget(nearEdge_);
    withElectrolytes_->setObjectName("PracticeElectrolytes");
    withElectrolytes_->setAccessibleDescription(
        tr("A metabolic acidosis case draws Na, Cl and albumin too, and asks its corrected "
           "anion gap and what its delta ratio suggests"));
    choose->addWidget(withElectrolytes_);

    gasFields_ = {shownValue(window, "PracticePaO2", tr("PaO2, mmHg")),
                  shownValue(window, "PracticePaCO2", tr("PaCO2, mmHg")),
                  shownValue(window, "PracticeHCO3", tr("HCO3, mmol per L")),
                  shownValue(window, "PracticePH", tr("pH"))};
    const QString captions[] = {tr("PaO2"), tr("PaCO2"), tr("HCO3"), tr("pH")};
    auto* gas = new QHBoxLayout(gasRow_);
    gas->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < gasFields_.size(); ++i) {
        auto* caption = new QLabel(captions[i], gasRow_);
        caption->setBuddy(gasFields_[i]);
        gas->addWidget(caption);
        gas->addWidget(gasFields_[i]);
    }
    electrolyteFields_ = {shownValue(window, "PracticeNa", tr("Sodium, Na, mmol/L")),
                          shownValue(window, "PracticeCl", tr("Chloride, Cl, mmol/L")),
                          shownValue(window, "PracticeAlbumin", tr("Albumin, g/dL"))};
    const QString electrolyteCaptions[] = {tr("Na"), tr("Cl"), tr("Albumin, g/dL")};
    for (std::size_t i = 0; i < electrolyteFields_.size(); ++i) {
        auto* caption = new QLabel(electrolyteCaptions[i], gasRow_);
        caption->setBuddy(electrolyteFields_[i]);
        gas->addWidget(caption);
        gas->addWidget(electrolyteFields_[i]);
        electrolyteShown_ << caption << electrolyteFields_[i];
    }
    for (QWidget* each : electrolyteShown_)
        each->hide();
    gas->addStretch(1);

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
    auto* shown = new QHBoxLayout(interpretationRow_);
    shown->setContentsMargins(0, 0, 0, 0);
    auto* interpretationLabel = new QLabel(tr("&Interpretation:"), interpretationRow_);
    interpretationLabel->setBuddy(interpretation_);
    shown->addWidget(interpretationLabel);
    shown->addWidget(interpretation_, 1);
}

QWidget* GasPane::classList() const
{
    return classList_;
}

QWidget* GasPane::nearEdge() const
{
    return nearEdge_;
}

QWidget* GasPane::withElectrolytes() const
{
    return withElectrolytes_;
}

std::optional<std::string> GasPane::chosenClass() const
{
    const QVariant chosen = classList_->currentData();
    return chosen.isValid() ? std::optional(chosen.toString().toStdString()) : std::nullopt;
}

bool GasPane::nearEdgeChosen() const
{
    return nearEdge_->isChecked();
}

int GasPane::caseFrom(int from) const
{
    return practice::NumberFor(chosenClass(), nearEdgeChosen(), from);
}

SheetCase GasPane::sheetCase(int number) const
{
    return GasSheetCase(number);
}

QList<QWidget*> GasPane::drawChoices() const
{
    return {classList_, nearEdge_, withElectrolytes_};
}

void GasPane::setShown(bool shown)
{
    for (QWidget* row : {choiceRow_, gasRow_, interpretationRow_})
        row->setVisible(shown);
}

QString GasPane::pageHead() const
{
    return fromStd(practice::DrawnNote(case_.gas));
}

QString GasPane::spokenCase() const
{
    return tr("PaO2 %1, PaCO2 %2, HCO3 %3, pH %4. %5")
        .arg(gasFields_[0]->text(), gasFields_[1]->text(), gasFields_[2]->text(),
             gasFields_[3]->text(), face_.question->text());
}

void GasPane::draw(int number)
{
    case_ = practice::CaseOf(number);
    const practice::Gas& gas = case_.gas;
    gasFields_[0]->setText(fromStd(NumberText(gas.pao2)));
    gasFields_[1]->setText(fromStd(NumberText(gas.paco2)));
    gasFields_[2]->setText(fromStd(NumberText(gas.hco3)));
    gasFields_[3]->setText(fromStd(gas.phText));
    steps_.clear();
    for (const Step each : practice::kSteps)
        if (each != Step::Compensation || practice::HasCompensationStep(gas))
            steps_.push_back(each);
    // A metabolic acidosis may draw its electrolytes, and two steps more.
    electrolytes_ =
        withElectrolytes_->isChecked() ? practice::ElectrolytesOf(number, gas) : std::nullopt;
    if (electrolytes_) {
        electrolyteFields_[0]->setText(fromStd(NumberText(electrolytes_->na)));
        electrolyteFields_[1]->setText(fromStd(NumberText(electrolytes_->cl)));
        electrolyteFields_[2]->setText(fromStd(NumberText(electrolytes_->albumin)));
        steps_.insert(steps_.end(), practice::kElectrolyteSteps.begin(),
                      practice::kElectrolyteSteps.end());
    }
    for (QWidget* each : electrolyteShown_)
        each->setVisible(electrolytes_.has_value());
    at_ = 0;
    finished_ = false;
    interpretation_->clear();
    showWorking(*interpretation_, {});
    answered_.clear();
    face_.choice->show();
    face_.value->setMaxLength(6);
    askStep();
    QString drawn = tr("Case %1: PaO2 %2, PaCO2 %3, HCO3 %4, pH %5")
                        .arg(number)
                        .arg(gasFields_[0]->text(), gasFields_[1]->text(), gasFields_[2]->text(),
                             gasFields_[3]->text());
    if (electrolytes_)
        drawn += tr("; Na %1, Cl %2, albumin %3 g/dL")
                     .arg(electrolyteFields_[0]->text(), electrolyteFields_[1]->text(),
                          electrolyteFields_[2]->text());
    say(drawn);
    face_.choice->setFocus();
}

void GasPane::askStep()
{
    wrongTries_ = 0;
    QComboBox& choice = *face_.choice;
    choice.clear();
    face_.value->clear();
    face_.valueLabel->setVisible(typesValue());
    face_.value->setVisible(typesValue());
    choice.setVisible(step() != Step::CorrectedGap);
    QString asked;
    switch (step()) {
    case Step::PH:
        asked = tr("The pH: acidaemia, normal or alkalaemia?");
        offerLevels();
        break;
    case Step::PaCO2:
    case Step::HCO3:
        asked = step() == Step::PaCO2 ? tr("The PaCO2: low, normal or high?")
                                      : tr("The HCO3: low, normal or high?");
        offerLevels();
        break;
    case Step::Classification:
        asked = tr("The table's name for this gas?");
        for (const std::string& classification : practice::Classes())
            choice.addItem(className(classification), fromStd(classification));
        break;
    case Step::Compensation: {
        const bool metabolic = practice::ExpectedValues(case_.gas).size() == 1;
        asked = tr("The expected compensation: %1.")
                    .arg(fromStd(practice::CompensationAsked(case_.gas)));
        face_.valueLabel->setText(metabolic ? tr("Expected &PaCO2:") : tr("Expected &HCO3:"));
        face_.value->setAccessibleName(metabolic ? tr("Expected PaCO2, in mmHg")
                                                 : tr("Expected HCO3, in mmol per L"));
        offerLevels();
        break;
    }
    case Step::Oxygenation:
        asked = tr("The oxygenation grade?");
        for (const practice::Grade grade : practice::kGrades) {
            const std::string text = practice::GradeText(grade);
            choice.addItem(fromStd(text.substr(1)), fromStd(text));
        }
        break;
    case Step::CorrectedGap:
        asked = tr("The anion gap corrected for albumin: type it as the Anion Gap window shows "
                   "it, the gap Na − (Cl + HCO3) rounded to 1 decimal, then gap + 2.5 × (4 − "
                   "albumin).");
        face_.valueLabel->setText(tr("Corrected &gap:"));
        face_.value->setAccessibleName(tr("Corrected gap"));
        break;
    case Step::DeltaRatio:
        asked = tr("What does the delta ratio, (corrected gap − 12) ÷ (24 − HCO3), suggest?");
        for (const std::string& reading : practice::RatioReadings())
            choice.addItem(fromStd(reading), fromStd(reading));
        break;
    }
    choice.setCurrentIndex(-1);
    face_.question->setText(tr("Step %1 of %2. %3").arg(at_ + 1).arg(steps_.size()).arg(asked));
    choice.setAccessibleName(withoutSigns(face_.question->text()));
    face_.value->setAccessibleDescription(withoutSigns(face_.question->text()));
    face_.check->setEnabled(true);
    face_.showAnswer->setEnabled(!face_.testing);
}

void GasPane::offerLevels()
{
    const std::vector<std::string> choices = practice::LevelChoices(step());
    for (std::size_t at = 0; at < choices.size(); ++at) {
        face_.choice->addItem(fromStd(choices[at]));
        face_.choice->setItemData(face_.choice->count() - 1,
                                  static_cast<int>(practice::kLevels[at]), kLevelRole);
    }
}

bool GasPane::typesValue() const
{
    return step() == Step::Compensation || step() == Step::CorrectedGap;
}

practice::Verdict GasPane::verdictFor(const practice::Answer& answer) const
{
    if (electrolytes_ && (step() == Step::CorrectedGap || step() == Step::DeltaRatio))
        return practice::CheckElectrolyteStep(case_.gas, *electrolytes_, step(), answer);
    return practice::Check(case_.gas, step(), answer);
}

practice::Answer GasPane::answerGiven(bool& complete)
{
    complete = false;
    const bool compensation = step() == Step::Compensation;
    if (step() == Step::CorrectedGap) {
        practice::Answer answer;
        try {
            answer.value = ParseStrict(face_.value->text().toStdString());
        } catch (const CalcFailure&) {
            say(tr("Type the corrected gap as a number, such as 20.5"));
            face_.value->setFocus();
            return {};
        }
        complete = true;
        return answer;
    }
    if (face_.choice->currentIndex() < 0) {
        say(compensation ? tr("Choose where the measured value lies, then check")
                         : tr("Choose an answer, then check"));
        return {};
    }
    practice::Answer answer;
    answer.level = static_cast<Level>(face_.choice->currentData(kLevelRole).toInt());
    answer.text = face_.choice->currentData().toString().toStdString();
    if (compensation) {
        try {
            answer.value = ParseStrict(face_.value->text().toStdString());
        } catch (const CalcFailure&) {
            say(tr("Type the expected value as a number, such as 33.5"));
            face_.value->setFocus();
            return {};
        }
    }
    complete = true;
    return answer;
}

QString GasPane::givenText() const
{
    const QString chosen = face_.choice->currentText();
    if (step() == Step::CorrectedGap)
        return face_.value->text();
    return step() == Step::Compensation ? face_.value->text() + ", " + chosen.toLower() : chosen;
}

void GasPane::check()
{
    if (finished_)
        return;
    bool complete = false;
    const practice::Answer answer = answerGiven(complete);
    if (!complete)
        return;
    const practice::Verdict verdict = verdictFor(answer);
    const std::string given = givenText().toStdString();
    if (face_.testing) {
        // A test marks the one try and moves on; the answers come in the overview.
        moveOn(verdict.right ? Outcome::FirstTry : Outcome::Missed, tr("answered."), {}, given,
               verdict.answer);
        return;
    }
    if (verdict.right) {
        moveOn(RightOutcome(wrongTries_), tr("right, %1.").arg(fromStd(verdict.answer)), {}, given,
               verdict.answer);
        return;
    }
    ++wrongTries_;
    // The first wrong try hears the rule with this gas's numbers, the next the working up
    // to the answer; a hint line the feedback already says is not said twice.
    const QStringList why = fromStd(verdict.feedback);
    QStringList hint = fromStd(wrongTries_ == 1 ? practice::RuleHint(case_.gas, step())
                                                : practice::WorkingBeforeAnswer(case_.gas, step()));
    hint.removeIf([&why](const QString& line) { return why.contains(line); });
    say(NotRightVerdict(why.isEmpty() ? QString() : why.first()),
        LinesUnder(tr("Why not:"), why) +
            LinesUnder(wrongTries_ == 1 ? tr("Hint: the rule with this gas's numbers")
                                        : tr("Hint: the working up to the answer"),
                       hint));
}

void GasPane::showAnswer()
{
    if (finished_ || face_.testing)
        return;
    const practice::Verdict verdict = verdictFor({});
    moveOn(Outcome::Shown, tr("the answer is %1.").arg(fromStd(verdict.answer)),
           fromStd(verdict.lines), {}, verdict.answer);
}

void GasPane::moveOn(Outcome outcome, const QString& said, const QStringList& lines,
                     const std::string& given, const std::string& answer)
{
    face_.answered({practice::StepName(step()), outcome, given, answer});
    const QString done = tr("%1: %2").arg(practice::StepName(step()), said);
    answered_ << done;
    const QString why = LinesUnder(tr("Why:"), lines);
    if (++at_ == steps_.size()) {
        finish();
        say(done + " " +
                tr("Case %1 is done: its whole working is in the Working window.")
                    .arg(case_.number),
            why);
        face_.done();
        return;
    }
    askStep();
    say(done + " " + face_.question->text(), why);
    // The compensation and corrected-gap steps start with the value to type.
    if (typesValue())
        face_.value->setFocus();
    else
        face_.choice->setFocus();
}

void GasPane::finish()
{
    finished_ = true;
    const practice::Gas& gas = case_.gas;
    const Interpretation interpretation =
        Interpret(gas.ph, gas.paco2, gas.hco3, [&gas] { return gas.pao2; });
    Fields(window_).writeText("PracticeInterp", fromStd(interpretation.shown),
                              interpretation.working);
    face_.question->setText(CaseDoneQuestion(case_.number));
    face_.choice->clear();
    face_.choice->hide();
    face_.valueLabel->hide();
    face_.value->hide();
    face_.check->setEnabled(false);
    face_.showAnswer->setEnabled(false);
    if (!face_.testing) {
        openWorking(*interpretation_);
        interpretation_->setFocus();
    }
}

void GasPane::say(const QString& verdict, const QString& lines)
{
    // Where the gas comes from, the steps answered so far, then the last answer's lines.
    QString page = pageHead();
    if (!answered_.isEmpty())
        page += "\n\n" + answered_.join('\n');
    page += lines;
    if (finished_ && !face_.testing)
        page += "\n\n" + tr("The whole working and the map of the gas are in the Working "
                            "window; F2 on the interpretation opens it again.");
    face_.say(verdict, page);
}

} // namespace tamrel
