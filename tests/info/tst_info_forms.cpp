// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/driver.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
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
    void bodyParagraphsBeginWithATab_data();
    void bodyParagraphsBeginWithATab();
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

QTEST_MAIN(InfoFormsTest)
#include "tst_info_forms.moc"
