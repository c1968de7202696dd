// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The browser page brings its own faces: a browser lends the program none of its fonts.
#pragma once

namespace tamrel {

// Makes the Liberation faces built into the page known to Qt, before any window is made.
void registerPageFonts();

} // namespace tamrel
