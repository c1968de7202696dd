// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The blood gas practice: a drawn gas worked step by step, each step checked against the
// rules the Blood Gases window uses. A wrong answer hears what it would need against the
// gas's own numbers; Show Answer gives the answer and the lines that decide it.
#pragma once

#include "abg/practice_electrolytes.h"
#include "abg/practice_gas.h"
#include "app/practice_pane.h"

#include <QCoreApplication>
#include <array>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QHBoxLayout;
class QWidget;

namespace tamrel {

class GasPane : public PracticePane {
    Q_DECLARE_TR_FUNCTIONS(GasPane)
public:
    GasPane(QWidget& window, PracticeFace& face);

    // Its rows, for the window to lay out: the class to draw, the gas, the interpretation.
    QWidget* choiceRow() const { return choiceRow_; }
    QWidget* gasRow() const { return gasRow_; }
    QWidget* interpretationRow() const { return interpretationRow_; }
    QWidget* classList() const;
    QWidget* nearEdge() const;
    // Whether a metabolic acidosis case draws its electrolytes and asks their two steps.
    QWidget* withElectrolytes() const;

    // The class chosen, or none for any.
    std::optional<std::string> chosenClass() const;
    bool nearEdgeChosen() const;

    QString kindName() const override { return tr("Blood gas"); }
    void setShown(bool shown) override;
    void draw(int number) override;
    void check() override;
    void showAnswer() override;
    bool finished() const override { return finished_; }
    QString pageHead() const override;
    QString spokenCase() const override;
    // The next case of the class chosen, on an edge or off it as chosen.
    int caseFrom(int from) const override;
    SheetCase sheetCase(int number) const override;
    QList<QWidget*> drawChoices() const override;

private:
    practice::Step step() const { return steps_[at_]; }
    void askStep();
    // The choice of a band step's answer, each item with its level.
    void offerLevels();
    // The step is done: the record has it, and the next step is asked.
    void moveOn(practice::Outcome outcome, const QString& said, const QStringList& lines,
                const std::string& given, const std::string& answer);
    void finish();
    void say(const QString& verdict, const QString& lines = {});
    practice::Answer answerGiven(bool& complete);
    practice::Verdict verdictFor(const practice::Answer& answer) const;
    // The steps that take a typed value.
    bool typesValue() const;
    QString givenText() const;

    QWidget& window_;
    PracticeFace& face_;
    QWidget* choiceRow_;
    QWidget* gasRow_;
    QWidget* interpretationRow_;
    QComboBox* classList_;
    QCheckBox* nearEdge_;
    std::array<QLineEdit*, 4> gasFields_; // PaO2, PaCO2, HCO3, pH
    QCheckBox* withElectrolytes_;
    std::array<QLineEdit*, 3> electrolyteFields_; // Na, Cl, albumin
    QList<QWidget*> electrolyteShown_;            // those fields and their captions
    QLineEdit* interpretation_;

    practice::Case case_{};
    std::optional<practice::Electrolytes> electrolytes_;
    std::vector<practice::Step> steps_;
    std::size_t at_ = 0;
    int wrongTries_ = 0;
    QStringList answered_; // one line a step done, as the verdict said it
    bool finished_ = true;
};

} // namespace tamrel
