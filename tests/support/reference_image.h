// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A picture compared with a reference image checked in beside its test, within a stated
// tolerance. After a deliberate change of the picture, run the test with
// TAMREL_WRITE_REFERENCES=1 in the environment: it writes the new reference in place of
// comparing (and passes), to be looked at and committed with the change.
#pragma once

#include <QImage>
#include <QString>

namespace tamrel::testing {

struct PictureTolerance {
    int levels;    // how far a pixel's red, green or blue may stray and still match
    int strayMost; // how many pixels may stray farther
};

// What differs between the picture and the PNG at `referencePath`: empty where they match
// within the tolerance, else which pixels differ and by how much. Writes the reference
// instead when TAMREL_WRITE_REFERENCES is set.
QString differenceFromReference(const QImage& picture, const QString& referencePath,
                                PictureTolerance tolerance);

} // namespace tamrel::testing
