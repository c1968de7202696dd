// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The classes of the acid-base table as values. One table holds each class's text as the
// window shows it, how far the class is compensated and the disorders its name gives; code
// asks the table and never reads a disorder out of a name. Plain C++, no Qt.
#pragma once

#include <string>
#include <vector>

namespace tamrel {

// The text of a gas the table names no class for.
inline constexpr const char* kAbgError = "ABG Error!";

// In the order the table lists them: the acidaemia cells row by row, then the alkalaemia
// cells, then the four compensated classes of a normal pH. Practice case numbers draw a
// class by this order, so a new class goes at the end.
enum class AcidBaseClass {
    Normal, // no acid-base disorder
    PartlyCompensatedMetabolicAcidosis,
    AcuteMetabolicAcidosis,
    CombinedAcidosis,
    AcuteRespiratoryAcidosis,
    PartlyCompensatedRespiratoryAcidosis,
    PartlyCompensatedRespiratoryAlkalosis,
    AcuteRespiratoryAlkalosis,
    CombinedAlkalosis,
    AcuteMetabolicAlkalosis,
    PartlyCompensatedMetabolicAlkalosis,
    CompensatedMetabolicAlkalosis,
    CompensatedRespiratoryAcidosis,
    CompensatedMetabolicAcidosis,
    CompensatedRespiratoryAlkalosis,
    Unnamed, // a gas the table names no class for
};

// The word a name opens with; "Combined" names two primary disorders at once.
enum class ClassStage { None, Acute, PartlyCompensated, Compensated, Combined };
// A disorder a name gives, respiratory or metabolic.
enum class Disorder { None, Acidosis, Alkalosis };

struct AcidBaseClassRow {
    AcidBaseClass value;
    const char* text; // the acid-base text: the table's name, empty for a normal gas
    ClassStage stage;
    Disorder respiratory;
    Disorder metabolic;
};

const AcidBaseClassRow& RowOf(AcidBaseClass value);
// The acid-base text: one of the fourteen names, "ABG Error!" or empty for a normal gas.
std::string TextOf(AcidBaseClass value);
// The class whose acid-base text is exactly `text`; Unnamed for any other text.
AcidBaseClass ClassOfText(const std::string& text);
// The fourteen classes the table names, in the table's order.
std::vector<AcidBaseClass> NamedClasses();

// The primary disorder of a class that names just one.
enum class PrimaryDisorder {
    None,
    MetabolicAcidosis,
    MetabolicAlkalosis,
    RespiratoryAcidosis,
    RespiratoryAlkalosis
};
PrimaryDisorder PrimaryDisorderOf(AcidBaseClass value);

// The normal gas's one name and what it means, from which each text that names it is made.
inline constexpr const char* kNormalGases = "Normal Gases";
inline constexpr const char* kNoAcidBaseDisorder = "no acid-base disorder";

} // namespace tamrel
