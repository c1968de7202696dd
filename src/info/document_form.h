// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Documentation window: how the program came about and how to use it well.
#pragma once

#include <QWidget>

namespace tamrel {

class DocumentForm : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kName = "DocumentForm";

    DocumentForm();
};

} // namespace tamrel
