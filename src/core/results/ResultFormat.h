// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>

#include "results/ResultRecord.h"

// `value` as a spreadsheet shows a double: taken to 15 significant digits,
// then rounded to `decimals` places with halves away from zero (3/160 =
// 0.01875 gives 0.0188). At least one digit before the separator, no
// grouping, a leading "-" when negative and not shown as zero; decimals 0
// gives no separator. Never depends on the process locale.
std::string FormatFixed(double value, int decimals, const std::string& decimalSeparator);

// `value` in the shortest form that reads back to the same double ("0.1",
// "12", "1e-07"), with "." whatever the process locale; NaN and infinities
// give an empty text.
std::string ShortestNumber(double value);

// A text cell as a spreadsheet may open it: a text whose first character
// is "=", "+", "-", "@", TAB or CR gets a leading apostrophe, so that it is
// shown as text and never evaluated as a formula. For the csv and the
// tab-separated export; numbers are never passed through it.
std::string SpreadsheetText(std::string text);

// The columns of the table without its optional groups: the file, then the
// fourteen measures.
constexpr int kResultColumnCount = 15;
