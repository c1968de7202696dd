// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The faces the browser page carries: a browser lends the program none, so each one the
// designed windows draw with must be read from the page's own resources.
#include "app/page_fonts.h"

#include <QFontDatabase>
#include <QSet>
#include <QTest>

class PageFontsTest : public QObject {
    Q_OBJECT

private slots:
    void everyFaceIsReadWithoutComplaint()
    {
        QTest::failOnWarning(QRegularExpression(".*"));
        tamrel::registerPageFonts();
        // Nothing was registered before, so the faces hold the first ids in turn.
        QSet<QString> families;
        int faces = 0;
        for (int id = 0; !QFontDatabase::applicationFontFamilies(id).isEmpty(); ++id, ++faces)
            for (const QString& family : QFontDatabase::applicationFontFamilies(id))
                families.insert(family);
        QCOMPARE(faces, 6); // regular, bold and italic sans, narrow and narrow bold, serif
        QCOMPARE(families,
                 (QSet<QString>{"Liberation Sans", "Liberation Sans Narrow", "Liberation Serif"}));
    }
};

QTEST_MAIN(PageFontsTest)
#include "tst_page_fonts.moc"
