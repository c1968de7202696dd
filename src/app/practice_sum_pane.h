// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The calculation practice: a calculator's entries drawn for a case, the learner types the
// result the window shows. A wrong answer hears which common slip it matches, with a hint
// that climbs: the formula with the entries, then the working up to the answer; Show
// Answer gives the answer and the whole working.
#pragma once

#include "app/practice_pane.h"
#include "calc/calc_practice.h"

#include <QCoreApplication>
#include <vector>

class QWidget;

namespace tamrel {

class SumPane : public PracticePane {
    Q_DECLARE_TR_FUNCTIONS(SumPane)
public:
    SumPane(QWidget& window, PracticeFace& face);

    // The row of the entries, for the window to lay out.
    QWidget* entriesRow() const { return entriesRow_; }
    // The calculations it practises, each window's in its order.
    const std::vector<practice::SumKind>& kinds() const { return kinds_; }
    // The calculation practised from now on, by its place in `kinds`.
    void choose(std::size_t at) { chosen_ = at; }

    QString kindName() const override { return QString::fromLatin1(kind().result); }
    void setShown(bool shown) override;
    void draw(int number) override;
    void check() override;
    void showAnswer() override;
    bool finished() const override { return finished_; }
    QString pageHead() const override;
    QString spokenCase() const override;
    // Every case number is a case of every calculation.
    int caseFrom(int from) const override { return from; }
    SheetCase sheetCase(int number) const override;
    QList<QWidget*> drawChoices() const override { return {}; }

private:
    const practice::SumKind& kind() const { return kinds_[chosen_]; }
    QString shownWithUnit() const;
    void finish(const QString& verdict, const QString& lines);

    PracticeFace& face_;
    QWidget* entriesRow_;
    QLineEdit* entries_;
    std::vector<practice::SumKind> kinds_;
    std::vector<EntryDescriptions> described_; // a kind's entries, as its window describes them
    std::size_t chosen_ = 0;
    practice::Sum sum_;
    int wrongTries_ = 0;
    bool finished_ = true;
    QString page_; // the hint or the lines said last
};

} // namespace tamrel
