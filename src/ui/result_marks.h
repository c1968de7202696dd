// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The marks drawn over the end of a result field, taking none of its room: the warning's
// triangle and the "old" tag of a result worked from what has changed since. Plain
// widgets: what they say is the result's state, which shows them (result_state).
#pragma once

#include <functional>

class QLineEdit;
class QString;
class QWidget;

namespace tamrel {

enum class FieldMarkKind { Warning, Stale };

// Shows the mark with the text as its tooltip and its name, or takes it away for an empty
// text; a left click on it runs `clicked`. The mark, or nullptr once it is gone.
QWidget* showFieldMark(QLineEdit& field, FieldMarkKind kind, const QString& text,
                       std::function<void()> clicked = {});

} // namespace tamrel
