// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "word/Registry.h"

// The label of the installed word processor's version, from the keys below
// Software\Microsoft\Office of the local-machine root: "2007" (12.0), "2003"
// (11.0), "XP" (10.0) or "2000" (9.0) for the first of these whose
// Word\InstallRoot key opens, "199X" when the Office key opens but none of
// them does, and "" when the Office key cannot be opened. Every key is
// opened with full access and none is created; a key refusing full access
// counts as missing. Every key opened is closed again before returning.
std::string DetectWordVersion(Registry& registry);
