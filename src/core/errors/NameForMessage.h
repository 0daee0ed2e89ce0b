// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// A file or folder name as it may be shown in a message on a terminal or in
// a dialog: control characters (TAB, CR, LF, ESC, DEL ...) are written as
// C escapes ("\t", "\r", "\n", "\x1B"), a backslash as "\\", and bytes that
// are not UTF-8 as "\xNN", so that no name can move the cursor, recolour
// the terminal or hide part of itself. Everything else is kept as it is.
std::string NameForMessage(std::string_view name);
