// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/reference_image.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>

namespace tamrel::testing {

QString differenceFromReference(const QImage& picture, const QString& referencePath,
                                PictureTolerance tolerance)
{
    const QImage drawn = picture.convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIsSet("TAMREL_WRITE_REFERENCES")) {
        QDir().mkpath(QFileInfo(referencePath).path());
        return drawn.save(referencePath, "PNG") ? QString()
                                                : QString("cannot write %1").arg(referencePath);
    }
    QImage reference;
    if (!reference.load(referencePath))
        return QString("no reference image at %1 (TAMREL_WRITE_REFERENCES=1 writes one)")
            .arg(referencePath);
    reference = reference.convertToFormat(QImage::Format_RGB32);
    if (reference.size() != drawn.size())
        return QString("drawn %1 x %2, the reference is %3 x %4")
            .arg(drawn.width())
            .arg(drawn.height())
            .arg(reference.width())
            .arg(reference.height());
    int stray = 0;
    int worst = 0;
    QString first;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor one = drawn.pixelColor(x, y);
            const QColor other = reference.pixelColor(x, y);
            const int apart =
                std::max({std::abs(one.red() - other.red()), std::abs(one.green() - other.green()),
                          std::abs(one.blue() - other.blue())});
            worst = std::max(worst, apart);
            if (apart > tolerance.levels && stray++ == 0)
                first = QString("%1,%2 is %3, the reference %4")
                            .arg(x)
                            .arg(y)
                            .arg(one.name(), other.name());
        }
    if (stray <= tolerance.strayMost)
        return {};
    return QString("%1 pixels differ by more than %2 levels (at most %3 may), by up to %4; "
                   "the first at %5")
        .arg(stray)
        .arg(tolerance.levels)
        .arg(tolerance.strayMost)
        .arg(worst)
        .arg(first);
}

} // namespace tamrel::testing
