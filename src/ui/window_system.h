// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The life of every window: show, hide, unload, and the end of the program.
// There is at most one window of each kind, found by its name.
#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QPushButton;

namespace tamrel {

class WindowSystem : public QObject {
public:
    static WindowSystem& instance();

    // The window if it exists, else nullptr.
    template <typename Form> Form* find() const { return static_cast<Form*>(lookup(Form::kName)); }

    // The window, created hidden if it does not exist yet (another window reads its fields).
    template <typename Form> Form& existing()
    {
        if (Form* form = find<Form>())
            return *form;
        auto* form = new Form;
        adopt(Form::kName, form);
        return *form;
    }

    // Creates the window if needed, makes it visible, brings it to the front and activates it.
    template <typename Form> Form& show()
    {
        Form& form = existing<Form>();
        bringToFront(form);
        return form;
    }

    // Hides the window, and first each window that goes with it, so that the focus does
    // not pass to one of those.
    void hide(QWidget& window);
    // The main window, where To Main lands.
    void setHome(QWidget& home) { home_ = &home; }
    // Hides the window and activates the main window, whichever window was active before.
    void toMain(QWidget& window);
    // From now on `companion` hides with `window` (with none: with no window).
    static void goWith(QWidget& companion, QWidget* window);
    // Discards the window and everything typed into it; its next show creates it anew.
    void unload(QWidget& window);
    // Discards every window at once, visible or hidden, and ends the event loop.
    void endProgram();

    // Where the user moved a window of that name by hand and the size they gave it, kept
    // for the rest of the run (through its unloads), never written anywhere.
    struct UserPlace {
        std::optional<QPoint> position; // of the frame
        std::optional<QSize> size;      // of the client area
    };
    UserPlace& userPlace(const char* name) { return userPlaces_[name]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowSystem() = default;
    QWidget* lookup(const char* name) const;
    void adopt(const char* name, QWidget* window);
    void forget(QWidget* window);
    static void bringToFront(QWidget& window);

    QHash<QString, QPointer<QWidget>> windows_;
    QHash<QString, UserPlace> userPlaces_;
    QPointer<QWidget> home_;
};

// The keys close the window (Esc, as a dialog closes); with one of its item lists open, Esc
// closes only the list, as in any dialog.
void closeOnKeys(QWidget& window, const QList<QKeySequence>& keys, std::function<void()> close);

// Return and Enter press the button while it has the focus, as Space does. The button
// stays no default button: the keys do nothing while the focus is anywhere else.
void pressOnReturn(QPushButton& button);

} // namespace tamrel
