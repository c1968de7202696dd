// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPixmap>

namespace tamrel {

// The 64 x 64 credit logo of the Documentation window: a bug under a magnifying glass.
QPixmap debuggingLogo();

} // namespace tamrel
