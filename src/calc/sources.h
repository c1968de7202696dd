// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The published sources that the workings quote for their rules and usual ranges: each
// note names its source short, by author and year; the Working window lists them in full.
#pragma once

namespace tamrel::sources {

struct Source {
    const char* shortName; // "West and Luks, 2016"
    const char* citation;  // author or body, title, where, year
};

inline constexpr Source kWestLuks{
    "West and Luks, 2016",
    "West JB, Luks AM. West's Respiratory Physiology: The Essentials, 10th edition. Wolters "
    "Kluwer, 2016."};
inline constexpr Source kMellemgaard{
    "Mellemgaard, 1966",
    "Mellemgaard K. The alveolar-arterial oxygen difference: its size and components in normal "
    "man. Acta Physiologica Scandinavica, 1966."};
inline constexpr Source kCairo{
    "Cairo, 2020",
    "Cairo JM. Pilbeam's Mechanical Ventilation: Physiological and Clinical Applications, 7th "
    "edition. Elsevier, 2020."};
inline constexpr Source kBTS{
    "O'Driscoll and others, BTS guideline, 2017",
    "O'Driscoll BR, Howard LS, Earis J, Mak V, on behalf of the British Thoracic Society. BTS "
    "guideline for oxygen use in adults in healthcare and emergency settings. Thorax, 2017."};
inline constexpr Source kBerlin{
    "ARDS Definition Task Force, 2012",
    "ARDS Definition Task Force (Ranieri VM and others). Acute respiratory distress syndrome: "
    "the Berlin Definition. JAMA, 2012."};
// What the Berlin definition's PaO2/FiO2 bands grade, and for whom, as every working that
// names them says it.
inline constexpr const char* kBerlinBands =
    "The PaO2/FiO2 bands of the Berlin definition (mild above 200 to 300 mmHg, moderate above "
    "100 to 200 mmHg, severe 100 mmHg or less) grade the severity of ARDS, only in a patient who "
    "meets its criteria and on a PEEP or CPAP of at least 5 cmH2O";

inline constexpr Source kAaByRegression{
    "ThePhysician.org, n.d.",
    "ThePhysician.org. A-a gradient: expected gradient = 2.5 + 0.21 × age; it cites Helmholz "
    "HF, Chest 1979, and McFarlane MJ, Imperiale TF, American Journal of Medicine 1994. "
    "Undated."};
inline constexpr Source kAaBedside{
    "Weill Cornell PICU, 2001",
    "Weill Cornell Medicine, Pediatric Critical Care. Alveolar-arterial gradient calculator. "
    "Revised 2001."};
inline constexpr Source kWinters{
    "Albert, Dell and Winters, 1967",
    "Albert MS, Dell RB, Winters RW. Quantitative displacement of acid-base equilibrium in "
    "metabolic acidosis. Annals of Internal Medicine, 1967."};
inline constexpr Source kNarinsEmmett{
    "Narins and Emmett, 1980",
    "Narins RG, Emmett M. Simple and mixed acid-base disorders: a practical approach. Medicine "
    "(Baltimore), 1980."};
inline constexpr Source kNormalValues{
    "M2H Nursing, n.d.",
    "M2H Nursing. ABG tutorial: normal values and acceptable ranges of the ABG elements. "
    "Undated."};
inline constexpr Source kGrahamAlkalosis{
    "Graham, UConn Health, n.d.",
    "Graham T. Compensatory responses: metabolic alkalosis. UConn Health, teaching pages for "
    "medical students, undated."};
inline constexpr Source kOpenAnesthesia{
    "OpenAnesthesia, n.d.",
    "OpenAnesthesia (International Anesthesia Research Society). Metabolic alkalosis: "
    "respiratory compensation. Undated."};
inline constexpr Source kCMDT{
    "Current Medical Diagnosis and Treatment, n.d.",
    "Current Medical Diagnosis and Treatment, chapter on acid-base disorders. McGraw Hill, "
    "AccessMedicine, edition undated."};

inline constexpr Source kWilson{
    "Wilson and others, 2009",
    "Wilson AM, Gray DM, Thomas JG. Increases in endotracheal tube resistance are unpredictable "
    "relative to duration of intubation. Chest, 2009."};

inline constexpr Source kMedicalAlgorithms{
    "Medical Algorithms Company, n.d.",
    "Medical Algorithms Company. Oxygen content in inspired air. medicalalgorithms.com, "
    "undated."};

inline constexpr Source kDijkhuizen{
    "Dijkhuizen and others, 1977",
    "Dijkhuizen P, Buursma A, Fongers TME, and others. The oxygen binding capacity of human "
    "haemoglobin: Hüfner's factor redetermined. Pflügers Archiv 369, 223–231, 1977."};

inline constexpr Source kSeveringhaus{
    "Severinghaus, 1979",
    "Severinghaus JW. Simple, accurate equations for human blood O2 dissociation computations. "
    "Journal of Applied Physiology, 1979."};
inline constexpr Source kDerangedPhysiology{
    "Deranged Physiology, n.d.",
    "Deranged Physiology (derangedphysiology.com): the p50 value of a blood gas sample; the "
    "oxygen extraction ratio. Undated."};
inline constexpr Source kP50CriticallyIll{
    "Intensive Care Medicine, n.d.",
    "The P50 is reduced in critically ill patients. Intensive Care Medicine; its authors and "
    "year were not on the page found."};
inline constexpr Source kAmato{
    "Amato and others, 2015",
    "Amato MBP, Meade MO, Slutsky AS, Brochard L, and others. Driving pressure and survival in "
    "the acute respiratory distress syndrome. New England Journal of Medicine, 2015."};
inline constexpr Source kTimeConstant{
    "Shenfield, A&T Respiratory Lectures, n.d.",
    "Shenfield T. Expiratory time constants and their relationship to weaning of patients from "
    "mechanical ventilation. A&T Respiratory Lectures, undated."};

inline constexpr Source kHypoxaemiaGrades{
    "anesthesia.sd, n.d.",
    "anesthesia.sd. Hypoxemia: mild, moderate and severe hypoxemia by PO2. Undated."};
// The electrolytes of a metabolic acidosis.
inline constexpr Source kPharmacorner{
    "Pharmacorner, n.d.",
    "Pharmacorner. Anion gap calculator: normal anion gap with and without potassium. "
    "pharmacorner.com, undated."};
inline constexpr Source kGPnotebook{"GPnotebook, n.d.",
                                    "GPnotebook. Anion gap. gpnotebook.com, undated."};
inline constexpr Source kPerinatology{
    "Perinatology.com, n.d.",
    "Perinatology.com. Anion gap calculator: causes of a high anion gap. Undated."};
inline constexpr Source kFigge{
    "Figge and others, 1998",
    "Figge J, Jabor A, Kazda A, Fencl V. Anion gap and hypoalbuminemia. Critical Care "
    "Medicine, 1998."};
inline constexpr Source kAlbuminGap{
    "Medical Algorithms Company, albumin, n.d.",
    "Medical Algorithms Company. Correction of the observed serum anion gap for "
    "hypoalbuminemia. medicalalgorithms.com, undated."};
inline constexpr Source kMyEndoConsult{
    "MyEndoConsult, n.d.",
    "MyEndoConsult. Anion gap formula: delta gap and delta ratio, citing Oh MS, Carroll HJ, The "
    "anion gap, New England Journal of Medicine 1977. Undated."};
inline constexpr Source kClinCalcPro{
    "ClinCalc Pro, n.d.",
    "ClinCalc Pro. Delta ratio for mixed acid-base disorders. clincalcpro.com, undated."};
inline constexpr Source kSiggaardAndersen{
    "Siggaard-Andersen, 1971",
    "Siggaard-Andersen O. An acid-base chart for arterial blood with normal and "
    "pathophysiological reference areas. Scandinavian Journal of Clinical and Laboratory "
    "Investigation, 1971; its equation as Weill Cornell Medicine, Pediatric Critical Care, gives "
    "it (Base excess and calculated bicarbonate, revised 2001)."};
inline constexpr Source kMedschool{
    "Medschool, n.d.", "Medschool (medschool.co). ABG: assessing the base excess. Undated."};
inline constexpr Source kGeekyMedics{
    "Geeky Medics, n.d.",
    "Geeky Medics. ABG interpretation: the base excess, as timeofcare.com quotes it. Undated."};
inline constexpr Source kLITFL{"LITFL, n.d.",
                               "Life in the Fast Lane (litfl.com). Base excess vs standard base "
                               "excess. Undated."};
inline constexpr Source kBrandis{
    "Brandis, n.d.",
    "Brandis K. Acid-base Physiology: the great trans-Atlantic acid-base debate. Medicine "
    "LibreTexts, undated."};
inline constexpr Source kSchlichtig{
    "Schlichtig and others, 1998",
    "Schlichtig R, Grogono AW, Severinghaus JW. Human PaCO2 and standard base excess "
    "compensation for acid-base imbalance. Critical Care Medicine, 1998."};

inline constexpr Source kCylinderFill{
    "Biology Insights, n.d.",
    "Biology Insights. What is the approximate amount of oxygen in a portable E cylinder? "
    "biologyinsights.com, undated."};
inline constexpr Source kLivingPH{
    "Student Library, n.d.",
    "A textbook chapter on acid-base balance (ISBN 978-5-9704-2744-6), as published at "
    "studentlibrary.ru; its authors and year were not on the page found."};
inline constexpr Source kArterialBelowAlveolar{
    "Taylor and Francis, n.d.",
    "A book chapter on the interpretation of blood gases (Taylor and Francis, ISBN "
    "978-0-429-27093-2), as published at taylorfrancis.com; its authors and year were not on "
    "the page found."};

inline constexpr Source kAlkalosisBedside{
    "Skyscape, n.d.",
    "A perioperative reference on metabolic alkalosis, as published by Skyscape "
    "(download.skyscape.com); its title and authors were not on the page found. Undated."};
inline constexpr Source kVentimask{
    "Jones and others, 1984",
    "Jones HA, Turner SL, Hughes JM. Performance of the large-reservoir oxygen mask "
    "(Ventimask). Lancet, 1984."};
inline constexpr Source kStaticDynamic{
    "Respiratory Update, n.d.",
    "Respiratory Update. Lung compliance: static versus dynamic. respiratoryupdate.com, "
    "undated."};
inline constexpr Source kPeakPlateau{
    "OpenAnesthesia, peak and plateau, n.d.",
    "OpenAnesthesia (International Anesthesia Research Society). Peak vs. plateau airway "
    "pressure. Undated."};
inline constexpr Source kSepsisExtraction{
    "Kalil, Medscape, 2020",
    "Kalil A (author), Pinsky MR (chief editor). Why is oxygen uptake limited in sepsis/septic "
    "shock? Medscape, updated 2020."};
inline constexpr Source kHeartFailureOutput{
    "Heart failure study, 1982",
    "Accuracy of cardiac output, oxygen uptake and arteriovenous oxygen difference at rest, "
    "during exercise and after vasodilator therapy in patients with severe, chronic heart "
    "failure. 1982, doi 10.1016/0002-9149(82)90404-0; its authors were not on the page found."};

// Every source above, once.
inline constexpr const Source* kAll[] = {
    &kWestLuks,
    &kMellemgaard,
    &kCairo,
    &kBTS,
    &kBerlin,
    &kAaByRegression,
    &kAaBedside,
    &kWinters,
    &kNarinsEmmett,
    &kNormalValues,
    &kGrahamAlkalosis,
    &kOpenAnesthesia,
    &kCMDT,
    &kWilson,
    &kMedicalAlgorithms,
    &kDijkhuizen,
    &kSeveringhaus,
    &kDerangedPhysiology,
    &kP50CriticallyIll,
    &kAmato,
    &kTimeConstant,
    &kHypoxaemiaGrades,
    &kCylinderFill,
    &kLivingPH,
    &kArterialBelowAlveolar,
    &kAlkalosisBedside,
    &kVentimask,
    &kStaticDynamic,
    &kPeakPlateau,
    &kSepsisExtraction,
    &kHeartFailureOutput,
    &kPharmacorner,
    &kGPnotebook,
    &kPerinatology,
    &kFigge,
    &kAlbuminGap,
    &kMyEndoConsult,
    &kClinCalcPro,
    &kSiggaardAndersen,
    &kMedschool,
    &kGeekyMedics,
    &kLITFL,
    &kBrandis,
    &kSchlichtig,
};

} // namespace tamrel::sources
