// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The calculation practice: a calculator's entries drawn for a case, the learner types the
// result the window shows. A wrong answer hears which common slip it matches, with a hint
// that climbs: the formula with the entries, then the working up to the answer; Show
// Answer gives the answer and the whole working.
#pragma once

#include "app/practice_part.h"
#include "calc/calc_practice.h"

#include <QCoreApplication>

class QWidget;

namespace tamrel {

class SumPart : public PracticePart {
    Q_DECLARE_TR_FUNCTIONS(SumPart)
public:
    SumPart(QWidget& window, PracticeFace& face);

    // The row of the entries, for the window to lay out.
    QWidget* entriesRow() const { return entriesRow_; }
    // The calculation practised from now on.
    void setKind(const practice::SumKind& kind) { kind_ = &kind; }

    QString kindName() const override { return QString::fromLatin1(kind_->result); }
    void setShown(bool shown) override;
    void draw(int number) override;
    void check() override;
    void showAnswer() override;
    bool finished() const override { return finished_; }
    QString pageHead() const override;
    QString spokenCase() const override;

private:
    QString shownWithUnit() const;
    void finish(const QString& verdict, const QString& lines);

    PracticeFace& face_;
    QWidget* entriesRow_;
    QLineEdit* entries_;
    const practice::SumKind* kind_ = nullptr;
    practice::Sum sum_;
    int wrongTries_ = 0;
    bool finished_ = true;
    QString page_; // the hint or the lines said last
};

} // namespace tamrel
