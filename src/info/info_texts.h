// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The fixed texts of the information windows.
#pragma once

namespace tamrel {

extern const char* const kDocumentationText;
extern const char* const kAbgNotesText;
extern const char* const kAboutText;

} // namespace tamrel
