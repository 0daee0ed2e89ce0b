// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "results/ResultTable.h"

// The table as JSON Lines: one object per row, one per line ("\n"), UTF-8,
// keys in column order. Numbers are unrounded and never locale-dependent;
// counts are integers; an undefined value or an empty text is null; the
// warnings are a list of strings. Bytes of a name that are not UTF-8 become
// U+FFFD.
std::string JsonLinesContent(const ResultTable& table);
