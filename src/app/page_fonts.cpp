// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/page_fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QtGlobal>

namespace tamrel {

void registerPageFonts()
{
    const QDir fonts(QStringLiteral(":/fonts"));
    for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")}))
        if (QFontDatabase::addApplicationFont(fonts.filePath(file)) < 0)
            qWarning("The face %s could not be read", qPrintable(file));
}

} // namespace tamrel
