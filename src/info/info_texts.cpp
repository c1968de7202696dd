// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "info/info_texts.h"

namespace tamrel {

const char* const kDocumentationText =
    "Welcome to the Tamrel Respiratory Calculator!\n"
    "\n"
    "\tWe wrote this program in the hope that it will serve students and graduate clinicians "
    "alike. Respiratory care practitioners are the audience we had in mind, but we expect "
    "that other specialties will find it useful too.\n"
    "\n"
    "\tNow the fine print, which we have tried to keep light. We tested every calculation, "
    "but we cannot promise that the program is free of defects: software, like a ventilator "
    "circuit, tends to leak where you least expect it. Please do not use its results for your "
    "homework, and never use them to treat a patient. The calculator is a learning tool to "
    "hone your skills, not to replace them. If you find an error or a miscalculation, please "
    "tell us: we want to correct it.\n"
    "\n"
    "\tA few specific comments. The tank duration uses the whole cylinder pressure: it does "
    "not take off 500 psi as a safety reserve. You decide when allowing for a reserve is "
    "appropriate, and enter the pressure accordingly. Before you rely on the blood gas "
    "interpretation, please read the ABG Notes, which the Blood Gases window opens. The "
    "formulas come from reputable respiratory care textbooks; if a result does not match "
    "what you are used to, ask us and we will gladly send you the basis of that calculation.\n"
    "\n"
    "\tYou can reach the makers, the Tamrel project, through the project's issue tracker: "
    "questions, corrections and suggestions are all welcome there. Our thanks go to everyone "
    "who helped with the debugging.\n"
    "\n"
    "\tEvery result shows how it was worked out. Press F2 on a result, or choose Show Working "
    "from its menu (right-click), to open the Working window beside the calculator: the "
    "formula, your own numbers step by step, and the notes with their sources. Esc takes you "
    "back to the result. Copy Working, in the same menu, copies the working headed by the "
    "result and its window. A result worked out from an entry you have changed since, or left "
    "by an Input Error, is marked in its corner, and its working says which. After an "
    "interpretation, F4 on it, or Anion Gap in its menu or on its Working page, opens the "
    "Anion Gap window with the gas's HCO3: type Na, Cl and, where you have them, K and "
    "albumin, for the anion gap, the gap corrected for albumin, the delta gap and the delta "
    "ratio with what it suggests, each with its working. The interpretation's working also "
    "gives the standard base excess.\n";

const char* const kAbgNotesText =
    "\tThis program is an educational tool. Its results are not to be used for diagnostic "
    "purposes on patients.\n"
    "\n"
    "\tBlood gas interpretation without clinical assessment is of little or no value. The "
    "result of any diagnostic test must be weighed against a careful physical assessment of "
    "the patient.\n"
    "\n"
    "\tThe normal values for PaO2 are not corrected for age or for body position (lying "
    "versus upright). The oxygenation grades use fixed limits, so make these adjustments "
    "yourself.\n"
    "\n"
    "\tA pH of 7.40 with an abnormal PCO2 and HCO3 raises the question \"What's compensating "
    "for what?\". The interpretation takes the reading that occurs more often. A pH of 7.40 "
    "with a raised PCO2 and a raised HCO3 is called a compensated respiratory acidosis, since "
    "a patient does not normally hypoventilate far enough to bring the pH down to 7.40 in "
    "compensation of a metabolic alkalosis. A pH of 7.40 with a lowered PCO2 and a lowered "
    "HCO3 is called a compensated metabolic acidosis, since a patient hyperventilating from "
    "anxiety during a metabolic acidosis is more likely than kidneys over-compensating a "
    "respiratory alkalosis. In reality neither system compensates all the way to 7.40, so "
    "examine the patient for the underlying conditions.\n"
    "\n"
    "\tThe classification does not test whether the pH, PCO2 and HCO3 fit each other. A PCO2 "
    "of 1000 with an HCO3 of 26 and a pH of 7.34 is called an acute respiratory acidosis: the "
    "classification follows the bands, but such a gas is plainly in error, since the pH "
    "would have to be far lower. The interpretation's working (hover over the result, or "
    "choose Copy Working from its menu) makes that check for you: it gives the pH that the "
    "PCO2 and HCO3 imply by the Henderson-Hasselbalch relation and says when the entered pH "
    "is more than 0.04 away from it. Finding the cause of such an error is left to you.\n";

const char* const kAboutText =
    "The Tamrel Respiratory Calculator is made by the Tamrel project as a learning tool for "
    "students and practitioners of respiratory care.\n"
    "\n"
    "To ask a question, report an error or suggest an improvement, write to the makers "
    "through the Tamrel project's issue tracker.";

} // namespace tamrel
