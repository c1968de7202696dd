// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What a line of a working is, and where its kind puts it. The rules write lines of these
// kinds and every view shows a line by its kind, never by its text: one list for both, so
// that a kind cannot be added to one and missed by the other. Plain C++ with no Qt, so
// that the rules (calc) include it from the layer below them.
#pragma once

namespace tamrel {

enum class LineKind {
    Formula,   // the calculation in names: "Hours = tank factor × PSI ÷ (flow × 60)"
    Step,      // arithmetic on numbers: "= 0.28 × 2000 ÷ (2 × 60)"
    Prose,     // a sentence among the steps: which value was read, a rounding
    Computer,  // where the field shows what the learner's arithmetic does not give
    Note,      // a convention, a usual value, a source: set apart from the steps
    NoteSum,   // a note that is arithmetic ("With 200 psi kept back: 0.28 × ..."), kept whole
    Heading,   // the title of a section of the steps
    Check,     // a sentence on whether the values can be real at all, read before the rest
    CheckStep, // the arithmetic of that check
    Question,  // the title of a question asked next, answered after the steps
    Answer,    // a line of its answer
};

// Where a line of a kind goes: the check whether the values can be real heads the page,
// above any figure; the questions asked next follow the steps, each under its own title;
// the notes are set apart after them.
enum class LinePlace { Check, Steps, Sections, Notes };

constexpr LinePlace placeOf(LineKind kind)
{
    switch (kind) {
    case LineKind::Check:
    case LineKind::CheckStep:
        return LinePlace::Check;
    case LineKind::Note:
    case LineKind::NoteSum:
        return LinePlace::Notes;
    case LineKind::Question:
    case LineKind::Answer:
        return LinePlace::Sections;
    default:
        return LinePlace::Steps;
    }
}

// Prose wraps; a formula and arithmetic keep to one line in the tooltip, and on the page
// go on only at an operator.
constexpr bool wraps(LineKind kind)
{
    switch (kind) {
    case LineKind::Formula:
    case LineKind::Step:
    case LineKind::NoteSum:
    case LineKind::CheckStep:
        return false;
    default:
        return true;
    }
}

} // namespace tamrel
