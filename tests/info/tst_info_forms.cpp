// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "info/logo.h"
#include "support/driver.h"
#include "support/reference_image.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

using namespace tamrel::testing;

namespace {

QPlainTextEdit* textBox(QWidget* window)
{
    return window->findChild<QPlainTextEdit*>("Text1");
}

void chooseMenu(const QString& name)
{
    window("TamrelMainForm")->findChild<QAction*>(name)->trigger();
    settle();
}

QWidget* openNotes()
{
    QWidget* abg = open("BloodGasesSelect", "ABGForm");
    click(abg, "ABGNotesCalc");
    return window("ABGNotesForm");
}

} // namespace

class InfoFormsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { startProgram(); }
    void cleanup() { endProgram(); }

    void oneDocumentationWindowFromBothCommands();
    void documentationReopensAtItsStart();
    void aboutHidesAndComesBackAsItWas();
    void aboutCloseBoxDiscards();
    void notesOutliveTheBloodGasesWindow();
    void textsCannotBeChangedButCanBeCopied_data();
    void textsCannotBeChangedButCanBeCopied();
    void logoIsABugUnderAGlass_data();
    void logoIsABugUnderAGlass();
    void logoIsDrawnAsItsReference();
    void logoLegsSlantOutwardsAndUp();
    void bodyParagraphsBeginWithATab_data();
    void bodyParagraphsBeginWithATab();
    void documentationEndsWithWorkingAndPractice();
};

void InfoFormsTest::oneDocumentationWindowFromBothCommands()
{
    QWidget* documentation = open("DocSelect", "DocumentForm");
    QVERIFY(documentation && documentation->isVisible());
    QCOMPARE(documentation->windowTitle(), "Documentation");
    QCOMPARE(documentation->focusWidget(), textBox(documentation));
    chooseMenu("mnuHelpDocumentation");
    QCOMPARE(window("DocumentForm"), documentation);
    QVERIFY(window("TamrelMainForm")->isVisible());
    QVERIFY(!documentation->findChild<QLabel*>("Image1")->pixmap().isNull());
    QCOMPARE(documentation->findChild<QLabel*>("Image1")->size(), QSize(64, 64));
}

void InfoFormsTest::documentationReopensAtItsStart()
{
    QWidget* documentation = open("DocSelect", "DocumentForm");
    QScrollBar* scroll = textBox(documentation)->verticalScrollBar();
    QVERIFY(scroll->maximum() > 0);
    scroll->setValue(scroll->maximum());
    click(documentation, "Command1");
    QVERIFY(!window("DocumentForm"));
    documentation = open("DocSelect", "DocumentForm");
    QCOMPARE(textBox(documentation)->verticalScrollBar()->value(), 0);
}

void InfoFormsTest::aboutHidesAndComesBackAsItWas()
{
    chooseMenu("mnuHelpAbout");
    QWidget* about = window("AboutForm");
    QVERIFY(about && about->isVisible());
    QCOMPARE(about->windowTitle(), "Orvane");
    QCOMPARE(about->focusWidget(), button(about, "Command1"));
    about->resize(300, 200);
    QCOMPARE(button(about, "Command1")->text(), "CLOSE");
    click(about, "Command1");
    QVERIFY(!about->isVisible());
    chooseMenu("mnuHelpAbout");
    QCOMPARE(window("AboutForm"), about);
    QVERIFY(about->isVisible());
    QCOMPARE(about->size(), QSize(300, 200));
}

void InfoFormsTest::aboutCloseBoxDiscards()
{
    chooseMenu("mnuHelpAbout");
    window("AboutForm")->close();
    QVERIFY(!window("AboutForm"));
    chooseMenu("mnuHelpAbout");
    QVERIFY(isShown("AboutForm"));
}

void InfoFormsTest::notesOutliveTheBloodGasesWindow()
{
    QWidget* notes = openNotes();
    QVERIFY(notes && notes->isVisible());
    QCOMPARE(notes->windowTitle(), "ABG Notes");
    // Where the notes speak of the table's limits, they point to the working's check.
    QVERIFY(
        notes->findChild<QPlainTextEdit*>()->toPlainText().contains("makes that check for you"));
    QVERIFY(isShown("ABGForm"));
    click(window("ABGForm"), "Command3");
    QVERIFY(notes->isVisible());
    window("ABGForm")->close();
    QVERIFY(!window("ABGForm"));
    QCOMPARE(window("ABGNotesForm"), notes);
    QVERIFY(notes->isVisible());
    click(notes, "Command1");
    QVERIFY(!window("ABGNotesForm"));
}

void InfoFormsTest::textsCannotBeChangedButCanBeCopied_data()
{
    QTest::addColumn<QString>("windowName");
    QTest::newRow("Documentation") << "DocumentForm";
    QTest::newRow("ABG Notes") << "ABGNotesForm";
}

void InfoFormsTest::textsCannotBeChangedButCanBeCopied()
{
    QFETCH(QString, windowName);
    QWidget* info = windowName == "DocumentForm" ? open("DocSelect", windowName) : openNotes();
    QPlainTextEdit* box = textBox(info);
    const QString before = box->toPlainText();
    box->setFocus();
    QTest::keyClicks(box, "typed over");
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->toPlainText(), before);

    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), before);
}

void InfoFormsTest::bodyParagraphsBeginWithATab_data()
{
    textsCannotBeChangedButCanBeCopied_data();
}

void InfoFormsTest::bodyParagraphsBeginWithATab()
{
    QFETCH(QString, windowName);
    QWidget* info = windowName == "DocumentForm" ? open("DocSelect", windowName) : openNotes();
    QStringList paragraphs = textBox(info)->toPlainText().split("\n\n", Qt::SkipEmptyParts);
    if (windowName == "DocumentForm")
        QVERIFY(paragraphs.takeFirst().startsWith("Welcome to the Tamrel Respiratory Calculator"));
    QVERIFY(paragraphs.size() >= 4);
    for (const QString& paragraph : paragraphs)
        QVERIFY2(paragraph.startsWith('\t'), qPrintable(paragraph));
}

// A reader finds the keys at the end: F2 for the working, F3 for Practice with its case
// numbers, then F4 for the Anion Gap window.
void InfoFormsTest::documentationEndsWithWorkingAndPractice()
{
    const QStringList paragraphs =
        textBox(open("DocSelect", "DocumentForm"))->toPlainText().split("\n\n", Qt::SkipEmptyParts);
    QVERIFY(paragraphs.size() >= 3);
    const QString working = paragraphs.at(paragraphs.size() - 3);
    QVERIFY2(working.contains("Press F2 on a result"), qPrintable(working));
    const QString practice = paragraphs.at(paragraphs.size() - 2);
    QVERIFY2(practice.contains("press F3 on a result") && practice.contains("Practice window") &&
                 practice.contains("a number from 1 to 99999 that draws the same case"),
             qPrintable(practice));
    const QString anionGap = paragraphs.last();
    QVERIFY2(anionGap.contains("F4") && anionGap.contains("Anion Gap window"),
             qPrintable(anionGap));
}

void InfoFormsTest::logoIsABugUnderAGlass_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("seen"); // "ground", "red", "dark", "handle"
    QTest::newRow("the ground, top left") << QPoint(1, 1) << "ground";
    QTest::newRow("the ground, top right") << QPoint(62, 1) << "ground";
    QTest::newRow("the ground, bottom left") << QPoint(1, 62) << "ground";
    QTest::newRow("the head") << QPoint(29, 12) << "dark";
    QTest::newRow("the shell, low") << QPoint(26, 44) << "red";
    QTest::newRow("the shell, high") << QPoint(33, 20) << "red";
    QTest::newRow("a spot") << QPoint(23, 26) << "dark";
    QTest::newRow("the top left leg") << QPoint(15, 23) << "dark";
    QTest::newRow("the bottom left leg") << QPoint(15, 39) << "dark";
    QTest::newRow("the top right leg") << QPoint(44, 23) << "dark";
    QTest::newRow("the bottom right leg") << QPoint(44, 39) << "dark";
    QTest::newRow("between two legs") << QPoint(13, 27) << "ground";
    QTest::newRow("no fourth leg") << QPoint(15, 47) << "ground";
    QTest::newRow("the handle") << QPoint(53, 52) << "handle";
}

// The credit logo: a red bug with black head, spots and six legs on a pale ground, under a
// magnifying glass with a brown handle.
void InfoFormsTest::logoIsABugUnderAGlass()
{
    QFETCH(QPoint, at);
    QFETCH(QString, seen);
    const QImage logo = tamrel::debuggingLogo().toImage();
    QCOMPARE(logo.size(), QSize(64, 64));
    QStringList near;
    for (const int dy : {-1, 0, 1})
        for (const int dx : {-1, 0, 1}) {
            const QColor c(logo.pixel(at + QPoint(dx, dy)));
            if (std::min({c.red(), c.green(), c.blue()}) > 200)
                near << "ground";
            else if (c.red() > c.green() + 80 && c.red() > c.blue() + 60)
                near << "red";
            else if (c.red() > c.blue() + 60)
                near << "handle";
            else if (qGray(c.rgb()) < 100)
                near << "dark";
            else
                near << "other";
        }
    // A part of the drawing shows within a pixel of its place; the ground at the place itself.
    QVERIFY2(seen == "ground" ? near.value(4) == seen : near.contains(seen),
             qPrintable(near.join(' ')));
}

// The whole logo against its reference image, tests/info/reference/debugging-logo.png:
// a few smoothed edges may come out a shade apart on another toolkit version, no more.
void InfoFormsTest::logoIsDrawnAsItsReference()
{
    const QString reference =
        QFileInfo(QString(__FILE__)).dir().filePath("reference/debugging-logo.png");
    const QString difference = differenceFromReference(tamrel::debuggingLogo().toImage(), reference,
                                                       {.levels = 40, .strayMost = 8});
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Each leg rises from the shell to its outer end, on the left as on the right: the left
// ones mirror the right ones. Measured on the top and bottom left legs, where the glass
// leaves them bare: the middle of the dark ink, one column near the outer end and one near
// the shell.
void InfoFormsTest::logoLegsSlantOutwardsAndUp()
{
    const QImage logo = tamrel::debuggingLogo().toImage();
    const auto inkMiddle = [&logo](int column, int around) {
        double rows = 0;
        double ink = 0;
        for (int row = around - 4; row <= around + 4; ++row) {
            const double dark = std::max(0, 200 - qGray(logo.pixel(column, row))) / 200.0;
            rows += dark * row;
            ink += dark;
        }
        return ink > 0 ? rows / ink : -1;
    };
    for (const int leg : {24, 40}) {
        const double outer = inkMiddle(12, leg);
        const double inner = inkMiddle(15, leg);
        QVERIFY2(outer > 0 && inner > 0 && outer < inner - 0.4,
                 qPrintable(QString("the leg at %1: row %2 at its outer end, %3 at the shell")
                                .arg(leg)
                                .arg(outer)
                                .arg(inner)));
    }
}

QTEST_MAIN(InfoFormsTest)
#include "tst_info_forms.moc"
