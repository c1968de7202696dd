// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The About window: who makes the program and how to reach them.
#pragma once

#include <QWidget>

namespace tamrel {

class AboutForm : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kName = "AboutForm";

    AboutForm();
};

} // namespace tamrel
