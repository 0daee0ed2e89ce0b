// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// Byte-wise comparison with a-z taken as A-Z; a key that begins the other
// comes first. Returns the difference of the first differing mapped bytes or
// of the lengths; 0 when equal.
int CompareKeys(std::string_view a, std::string_view b);

// Orders two rows' texts in column `sortColumn` as the result table does:
// the file column (0) by CompareKeys, the measure columns (1-14) by numeric
// value (cells written with `decimalSeparator`). Ascending when `sortClicks`
// is even, descending when odd.
int CompareResultCells(std::string_view first, std::string_view second, int sortColumn,
                       int sortClicks, const std::string& decimalSeparator);
