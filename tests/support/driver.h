// Drives the real windows as a user would: finds them and their controls by name, types
// into fields, clicks buttons and reads what the fields show.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace tamrel::testing {

// Runs deferred deletions, as the event loop would between two user actions.
void settle();

// The existing top-level window of that name (visible or hidden), else nullptr.
QWidget* window(const QString& name);
bool isShown(const QString& name);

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
void choose(QWidget* window, const QString& listName, int position);
QString text(QWidget* window, const QString& name);

// Clicks the main window's button and returns the window that it shows.
QWidget* open(const QString& selectButton, const QString& windowName);

} // namespace tamrel::testing
