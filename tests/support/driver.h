// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Drives the real windows as a user would: finds them and their controls by name, types
// into fields, clicks buttons and reads what the fields show.
#pragma once

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QMenu;

namespace tamrel::testing {

// Runs deferred deletions, as the event loop would between two user actions.
void settle();

// The existing top-level window of that name (visible or hidden), else nullptr.
QWidget* window(const QString& name);
bool isShown(const QString& name);
// How many windows of that name exist, after deferred deletions.
int instances(const QString& name);

// Starts the program's main window; ends the program and clears every window.
void startProgram();
void endProgram();

QLineEdit* field(QWidget* window, const QString& name);
QPushButton* button(QWidget* window, const QString& name);
QComboBox* list(QWidget* window, const QString& name);

// Replaces the field's text by typing, as a user selecting all and typing over it.
void type(QWidget* window, const QString& name, const QString& text);
// Types "NAME=text" pairs separated by ";" into the window's fields.
void typeAll(QWidget* window, const QString& entries);
void click(QWidget* window, const QString& name);
// Plays a script of user steps separated by ";": "NAME=text" types, "NAME#n" picks list
// item n, "!NAME" clicks the button.
void play(QWidget* window, const QString& script);
void choose(QWidget* window, const QString& listName, int position);
QString text(QWidget* window, const QString& name);
// How the result came out, as its tooltip and Copy Working give it.
QString working(QWidget* window, const QString& name);
// Its arithmetic alone, without the notes or a line on an earlier calculation.
QString steps(QWidget* window, const QString& name);
// The questions asked next, each as its title and then its lines, one a line.
QStringList sections(QWidget* window, const QString& name);

// A table of worked cases: the columns "script", "result" (a field), "shown" (its text)
// and "steps" (its working's arithmetic); workedCase plays the row's script in the window
// and checks both texts.
void workedCaseColumns();
void workedCase(QWidget* window);

// Records every text that each of the window's result fields shows from now on, after
// setting it to `preset` so that an unchanged field can be told from a cleared one.
class ResultWatch {
public:
    ResultWatch(QWidget* window, const QStringList& results, const QString& preset = "old");
    ~ResultWatch();

    // Checks "NAME=text;..." against what the fields show; "a>b" also requires that the
    // field showed exactly a, then b. Results not named must still show the preset.
    // Returns the first mismatch, or an empty text.
    QString mismatch(const QString& expected) const;

private:
    QWidget* window_;
    QStringList results_;
    QString preset_;
    QHash<QString, QStringList> shown_;
    QList<QMetaObject::Connection> connections_;
};

// Opens every window of the program as a user would, the Input Error window included,
// and returns them, the main window first.
QList<QWidget*> openEveryWindow();

// A dark desktop theme, as GTK's Adwaita dark paints it.
QPalette darkPalette();

// Clicks the main window's button and returns the window that it shows.
QWidget* open(const QString& selectButton, const QString& windowName);
// The same, once the window is the active one, so that keys reach its focused control;
// nullptr, with a warning, when it does not become active.
QWidget* openActive(const QString& selectButton, const QString& windowName);

// Opens the result's menu as the Menu key on the focused result does, and runs `whileOpen`
// on the open menu; the menu is closed when it returns (unless it closed it itself).
void withResultMenu(QLineEdit* result, const std::function<void(QMenu&)>& whileOpen);
// The texts of the menu's actions, in order, without separators and shortcut texts.
QStringList offeredBy(const QMenu& menu);

// A randomised test's seed: the environment variable's number if set, else a fixed one;
// printed, so that a failure can be replayed.
quint64 seedFrom(const char* variable);

} // namespace tamrel::testing
