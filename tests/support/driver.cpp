// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/driver.h"

#include "app/main_form.h"
#include "calc/calc_frame.h"
#include "ui/accessibility.h"
#include "ui/window_system.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace tamrel::testing {

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* window(const QString& name)
{
    settle();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name)
            return widget;
    return nullptr;
}

bool isShown(const QString& name)
{
    QWidget* found = window(name);
    return found && found->isVisible();
}

int instances(const QString& name)
{
    settle();
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += widget->objectName() == name;
    return count;
}

void startProgram()
{
    endProgram();
    WindowSystem::instance().show<TamrelMainForm>();
}

void endProgram()
{
    WindowSystem::instance().endProgram();
    settle();
}

namespace {

template <typename T> T* control(QWidget* window, const QString& name)
{
    if (!window)
        qFatal("no window to find %s in", qPrintable(name));
    auto* found = window->findChild<T*>(name);
    if (!found)
        qFatal("%s has no control %s", qPrintable(window->objectName()), qPrintable(name));
    return found;
}

} // namespace

QLineEdit* field(QWidget* window, const QString& name)
{
    return control<QLineEdit>(window, name);
}

QPushButton* button(QWidget* window, const QString& name)
{
    return control<QPushButton>(window, name);
}

QComboBox* list(QWidget* window, const QString& name)
{
    return control<QComboBox>(window, name);
}

void type(QWidget* window, const QString& name, const QString& text)
{
    QLineEdit* edit = field(window, name);
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

void typeAll(QWidget* window, const QString& entries)
{
    for (const QString& entry : entries.split(';', Qt::SkipEmptyParts)) {
        const qsizetype equals = entry.indexOf('=');
        type(window, entry.left(equals), entry.mid(equals + 1));
    }
}

void click(QWidget* window, const QString& name)
{
    QTest::mouseClick(button(window, name), Qt::LeftButton);
    settle();
}

void play(QWidget* window, const QString& script)
{
    for (const QString& step : script.split(';', Qt::SkipEmptyParts)) {
        if (step.startsWith('!'))
            click(window, step.mid(1));
        else if (step.contains('#'))
            choose(window, step.section('#', 0, 0), step.section('#', 1).toInt());
        else
            type(window, step.section('=', 0, 0), step.section('=', 1));
    }
}

void choose(QWidget* window, const QString& listName, int position)
{
    list(window, listName)->setCurrentIndex(position);
}

QString text(QWidget* window, const QString& name)
{
    return field(window, name)->text();
}

QString working(QWidget* window, const QString& name)
{
    return workingOf(*field(window, name));
}

QString steps(QWidget* window, const QString& name)
{
    return workingParts(*field(window, name)).steps();
}

QStringList sections(QWidget* window, const QString& name)
{
    QStringList sections;
    for (const WorkingLineText& line : workingParts(*field(window, name)).lines) {
        if (line.kind == WorkingLineKind::Question)
            sections << line.text;
        else if (line.kind == WorkingLineKind::Answer && !sections.isEmpty())
            sections.last() += "\n" + line.text;
    }
    return sections;
}

void workedCaseColumns()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("steps");
}

void workedCase(QWidget* window)
{
    QFETCH(QString, script);
    QFETCH(QString, result);
    QFETCH(QString, shown);
    QFETCH(QString, steps);
    play(window, script);
    QCOMPARE(text(window, result), shown);
    QCOMPARE(tamrel::testing::steps(window, result), steps);
}

ResultWatch::ResultWatch(QWidget* window, const QStringList& results, const QString& preset)
    : window_(window)
    , results_(results)
    , preset_(preset)
{
    for (const QString& name : results) {
        QLineEdit* result = field(window, name);
        result->setText(preset);
        connections_ << QObject::connect(
            result, &QLineEdit::textChanged,
            [this, name](const QString& text) { shown_[name] << text; });
    }
}

ResultWatch::~ResultWatch()
{
    for (const QMetaObject::Connection& connection : connections_)
        QObject::disconnect(connection);
}

QString ResultWatch::mismatch(const QString& expected) const
{
    QStringList named;
    for (const QString& expectation : expected.split(';', Qt::SkipEmptyParts)) {
        const QString name = expectation.section('=', 0, 0);
        const QStringList texts = expectation.section('=', 1).split('>');
        const QString actual = text(window_, name);
        if (actual != texts.last())
            return QString("%1 shows \"%2\", expected \"%3\"").arg(name, actual, texts.last());
        if (texts.size() > 1 && shown_.value(name) != texts)
            return QString("%1 showed %2").arg(name, shown_.value(name).join(" > "));
        named << name;
    }
    for (const QString& name : results_)
        if (!named.contains(name) && text(window_, name) != preset_)
            return QString("%1 changed to \"%2\"").arg(name, text(window_, name));
    return {};
}

QPalette darkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, QColor(238, 238, 236));
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::AlternateBase, QColor(45, 45, 45));
    dark.setColor(QPalette::Text, QColor(238, 238, 236));
    dark.setColor(QPalette::Button, QColor(60, 60, 60));
    dark.setColor(QPalette::ButtonText, QColor(238, 238, 236));
    dark.setColor(QPalette::Highlight, QColor(53, 132, 228));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Light, QColor(80, 80, 80));
    dark.setColor(QPalette::Mid, QColor(45, 45, 45));
    dark.setColor(QPalette::Dark, QColor(25, 25, 25));
    return dark;
}

QWidget* open(const QString& selectButton, const QString& windowName)
{
    click(window("TamrelMainForm"), selectButton);
    return window(windowName);
}

QWidget* openActive(const QString& selectButton, const QString& windowName)
{
    QWidget* shown = open(selectButton, windowName);
    shown->activateWindow();
    if (!QTest::qWaitForWindowActive(shown)) {
        qWarning("%s is not active", qPrintable(windowName));
        return nullptr;
    }
    return shown;
}

void withResultMenu(QLineEdit* result, const std::function<void(QMenu&)>& whileOpen)
{
    // The menu runs its own event loop: reach it from inside that loop.
    QTimer::singleShot(0, [&whileOpen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        whileOpen(*menu);
        if (menu->isVisible())
            menu->close();
    });
    result->setFocus();
    const QPoint centre = result->rect().center();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, centre, result->mapToGlobal(centre));
    QApplication::sendEvent(result, &menuKey);
}

QStringList offeredBy(const QMenu& menu)
{
    QStringList offered;
    for (QAction* action : menu.actions())
        if (!action->isSeparator())
            offered << action->text().section('\t', 0, 0);
    return offered;
}

quint64 seedFrom(const char* variable)
{
    const quint64 seed = qEnvironmentVariableIsSet(variable)
                             ? qEnvironmentVariable(variable).toULongLong()
                             : 20261220;
    qInfo("seed %llu (%s=N replays another)", seed, variable);
    return seed;
}

} // namespace tamrel::testing

namespace tamrel::testing {

QList<QWidget*> openEveryWindow()
{
    QWidget* main = window("TamrelMainForm");
    QList<QWidget*> windows = {main};
    for (const auto& [select, name] :
         {std::pair{"AirwaySelect", "AirwayForm"}, std::pair{"GasPhysicsSelect", "GasForm"},
          std::pair{"BloodGasesSelect", "ABGForm"}, std::pair{"DocSelect", "DocumentForm"}})
        windows << open(select, name);
    click(window("ABGForm"), "ABGNotesCalc");
    windows << window("ABGNotesForm");
    main->findChild<QAction*>("mnuHelpAbout")->trigger();
    windows << window("AboutForm");
    ReportCalcFailure(CalcFailure::Kind::TypeMismatch);
    windows << window("InputErrorForm");
    return windows;
}

} // namespace tamrel::testing
