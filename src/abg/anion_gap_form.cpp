// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "abg/anion_gap_form.h"

#include "abg/anion_gap_rules.h"
#include "calc/calc_frame.h"
#include "ui/accessibility.h"
#include "ui/form_design.h"
#include "ui/result_field.h"
#include "ui/window_system.h"
#include "ui/working_form.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstring>

namespace tamrel {

using namespace anion_gap;

namespace {

// Room for a value such as 140.5 or -12.25.
constexpr int kEntryLimit = 5;

struct Row {
    const char* field;
    const char* caption;   // the label beside it, with its access key; a screen reader says it
                           // for the field, so it spells the quantity out
    const char* unit;      // shown after it; empty for none
    const char* spoken;    // its accessible name
    const char* described; // its accessible description
};

const Row kEntries[] = {
    {"Na", "Sodium, &Na", "mmol/L", "Sodium, Na", "Sodium, mmol/L"},
    {"Cl", "Chloride, C&l", "mmol/L", "Chloride, Cl", "Chloride, mmol/L"},
    {"K", "Potassium, &K", "mmol/L, optional", "Potassium, K, optional",
     "Potassium, mmol/L; left empty, the gap is taken without K"},
    {"Albumin", "Al&bumin", "", "Albumin, optional",
     "Albumin, in the unit chosen beside it; left empty, the gap is not corrected"},
    {"HCO3", "Bicarbonate, &HCO3", "mmol/L", "Bicarbonate, HCO3",
     "Bicarbonate, mmol/L; taken from the Blood Gases window when this window opens"},
};

const Row kResults[] = {
    {"AnionGap", "Anion &gap", "mmol/L", "Anion gap", "Anion gap, mmol/L"},
    {"CorrectedGap", "Co&rrected gap", "mmol/L", "Corrected gap",
     "Anion gap corrected for albumin, mmol/L"},
    {"DeltaGap", "&Delta gap", "mmol/L", "Delta gap", "Rise of the gap above its normal, mmol/L"},
    {"DeltaRatio", "Delta ra&tio", "", "Delta ratio",
     "Rise of the gap over the fall of HCO3 below 24"},
    {"RatioWords", "What the ratio &suggests", "", "What the ratio suggests",
     "What the delta ratio suggests, in words"},
};

QLabel* captionFor(QWidget& window, QWidget& field, const Row& row)
{
    auto* label = new QLabel(AnionGapForm::tr(row.caption), &window);
    label->setObjectName(QString::fromLatin1(row.field) + "Label");
    label->setBuddy(&field);
    return label;
}

QLabel* unitFor(QWidget& window, const Row& row)
{
    auto* unit = new QLabel(AnionGapForm::tr(row.unit), &window);
    unit->setObjectName(QString::fromLatin1(row.field) + "Unit");
    return unit;
}

void describeFormulas(QWidget& window)
{
    const auto text = [](const std::string& line) { return QString::fromStdString(line); };
    describeButton(
        window, "GapCalc",
        AnionGapForm::tr("Computes the anion gap, the gap corrected for albumin, the delta gap "
                         "and the delta ratio"),
        AnionGapForm::tr("%1, or %2 where K is given\n%3, albumin in g/dL, where albumin is "
                         "given\n%4\n%5, normal gap %6 without K, %7 with K; gaps rounded to "
                         "%8, the ratio to %9.")
            .arg(text(GapFormula(false)), text(GapFormula(true)), text(CorrectedGapFormula()),
                 text(DeltaGapFormula()), text(DeltaRatioFormula()), constantText(kNormalGap),
                 constantText(kNormalGapWithK), text(DecimalsText(kGapDecimals)),
                 text(DecimalsText(kRatioDecimals))));
    describeButton(window, "GapClose", AnionGapForm::tr("Hides this window; its entries stay"));
}

// A working that starts with the check of the entries, for each result.
Working checked(const std::vector<WorkingLine>& checks, const char* unit)
{
    Working working(unit);
    for (const WorkingLine& line : checks)
        working.add(line);
    return working;
}

} // namespace

QString AnionGapForm::fieldDescription(const char* field)
{
    for (const Row& row : kEntries)
        if (std::strcmp(row.field, field) == 0)
            return tr(row.described);
    return {};
}

AnionGapForm::AnionGapForm()
{
    setWindowTitle(tr("Anion Gap"));
    setWindowFlags(Qt::Window);
    auto* grid = new QGridLayout;
    int at = 0;
    for (const Row& row : kEntries) {
        auto* entry = new QLineEdit(this);
        entry->setObjectName(row.field);
        entry->setMaxLength(kEntryLimit);
        entry->setMaximumWidth(entry->fontMetrics().horizontalAdvance("0000000000"));
        entry->setAccessibleName(tr(row.spoken));
        entry->setAccessibleDescription(tr(row.described));
        entry->setToolTip(tr(row.described)); // what it takes, as the calculators' entries say
        grid->addWidget(captionFor(*this, *entry, row), at, 0);
        grid->addWidget(entry, at, 1);
        if (QLatin1String(row.field) == QLatin1String("Albumin")) {
            auto* unit = new QComboBox(this);
            unit->setObjectName("AlbuminUnit");
            unit->addItems({tr("g/dL"), tr("g/L")});
            unit->setCurrentIndex(0);
            unit->setAccessibleName(tr("Albumin unit"));
            unit->setAccessibleDescription(tr("The unit the albumin is typed in"));
            chooseBySelection(*unit);
            grid->addWidget(unit, at, 2, Qt::AlignLeft);
        } else {
            grid->addWidget(unitFor(*this, row), at, 2);
        }
        ++at;
    }
    auto* calculate = new QPushButton(tr("&Calculate"), this);
    calculate->setObjectName("GapCalc");
    pressOnReturn(*calculate);
    grid->addWidget(calculate, at++, 1, 1, 2, Qt::AlignLeft);
    for (const Row& row : kResults) {
        auto* result = new QLineEdit(this);
        result->setObjectName(row.field);
        result->setReadOnly(true);
        makeResultField(*result);
        result->setAccessibleName(tr(row.spoken));
        result->setAccessibleDescription(tr(row.described));
        const bool words = QLatin1String(row.field) == QLatin1String("RatioWords");
        grid->addWidget(captionFor(*this, *result, row), at, 0);
        if (words) {
            result->setMinimumWidth(result->fontMetrics().horizontalAdvance(QString::fromStdString(
                                        ReadingText(Reading::AlkalosisToo))) +
                                    16);
            grid->addWidget(result, at, 1, 1, 2);
        } else {
            result->setMaximumWidth(result->fontMetrics().horizontalAdvance("0000000000"));
            grid->addWidget(result, at, 1);
            grid->addWidget(unitFor(*this, row), at, 2);
        }
        ++at;
    }
    grid->setColumnStretch(2, 1);
    auto* close = new QPushButton(tr("Cl&ose"), this);
    close->setObjectName("GapClose");
    pressOnReturn(*close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);

    describeFormulas(*this);
    onCalculation(*this, "GapCalc", [this] { compute(); },
                  {"AnionGap", "CorrectedGap", "DeltaGap", "DeltaRatio", "RatioWords"},
                  {"Na", "Cl", "K", "Albumin", "AlbuminUnit", "HCO3"});
    onClick(*this, "GapClose", [this] { WindowSystem::instance().hide(*this); });
    // Esc, as a dialog closes; the entries stay for the next opening.
    auto* escape = new QAction(this);
    escape->setShortcut(Qt::Key_Escape);
    escape->setShortcutContext(Qt::WindowShortcut);
    connect(escape, &QAction::triggered, this, [this] { WindowSystem::instance().hide(*this); });
    addAction(escape);
    setTabOrder(findChild<QWidget*>("HCO3"), calculate);
}

void AnionGapForm::takeBicarbonate(const QString& text)
{
    Fields(*this).writeText("HCO3", text);
}

void AnionGapForm::compute()
{
    const Fields fields(*this);
    if (fields.anyBlank({"Na", "Cl", "HCO3", "AlbuminUnit"}))
        return;
    Entries entries;
    entries.na = fields.value("Na");
    entries.cl = fields.value("Cl");
    entries.hco3 = fields.value("HCO3");
    // K and albumin are optional: an empty one is not given; any other text must be a number.
    if (!fields.text("K").isEmpty())
        entries.k = fields.value("K");
    if (!fields.text("Albumin").isEmpty())
        entries.albumin = fields.value("Albumin");
    entries.unit = fields.chosen("AlbuminUnit") == 1 ? AlbuminUnit::GramsPerLitre
                                                     : AlbuminUnit::GramsPerDecilitre;
    std::string outside;
    const std::vector<WorkingLine> checks = BoundChecks(entries, &outside);
    showWarningMark(*findChild<QLineEdit*>("AnionGap"),
                    outside.empty() ? QString()
                                    : tr("Warning: an entry lies outside what a body can have: %1")
                                          .arg(QString::fromStdString(outside)));
    const bool withK = entries.k.has_value();

    const Outcome gap = AnionGap(entries, checked(checks, kUnit));
    fields.write("AnionGap", gap.value, gap.working);
    fields.writeRounded("AnionGap", kGapDecimals, gap.working);
    double used = fields.value("AnionGap");

    const bool corrected = entries.albumin.has_value();
    if (corrected) {
        const Outcome correction =
            AlbuminCorrectedGap(used, *entries.albumin, entries.unit, checked(checks, kUnit));
        fields.write("CorrectedGap", correction.value, correction.working);
        fields.writeRounded("CorrectedGap", kGapDecimals, correction.working);
        used = fields.value("CorrectedGap");
    } else {
        fields.writeText("CorrectedGap", "", NotCorrected(checked(checks, kUnit)));
    }

    const Outcome delta = DeltaGapOf(used, corrected, withK, checked(checks, kUnit));
    fields.write("DeltaGap", delta.value, delta.working);
    fields.writeRounded("DeltaGap", kGapDecimals, delta.working);

    const Ratio ratio = DeltaRatioOf(used, corrected, withK, entries.hco3, checked(checks, ""));
    std::optional<double> shownRatio;
    if (ratio.value) {
        fields.write("DeltaRatio", *ratio.value, ratio.working);
        fields.writeRounded("DeltaRatio", kRatioDecimals, ratio.working);
        shownRatio = fields.value("DeltaRatio");
    } else {
        fields.writeText("DeltaRatio", "", ratio.working);
    }

    const Words words = RatioWords(shownRatio, used, withK, entries.hco3, checked(checks, ""));
    fields.writeText("RatioWords", QString::fromStdString(words.text), words.working);
}

void openAnionGap(const QString& bicarbonateText)
{
    AnionGapForm& form = WindowSystem::instance().show<AnionGapForm>();
    form.takeBicarbonate(bicarbonateText);
    if (QWidget* first = form.findChild<QWidget*>("Na"))
        first->setFocus(Qt::OtherFocusReason);
}

} // namespace tamrel
