// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The ABG Notes window: the limits of the blood gas interpretation.
#pragma once

#include <QWidget>

namespace tamrel {

class ABGNotesForm : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kName = "ABGNotesForm";

    ABGNotesForm();
};

} // namespace tamrel
