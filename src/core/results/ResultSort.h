// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "results/ResultRecord.h"
#include "results/TableColumns.h"

// Byte-wise comparison with a-z taken as A-Z; a key that begins the other
// comes first. Returns the difference of the first differing mapped bytes or
// of the lengths; 0 when equal.
int CompareKeys(std::string_view a, std::string_view b);

// Orders two records by `column`: a column with numbers by the values, never
// by their text, an undefined value after every number in either direction; a text column by
// CompareKeys of its text. Ascending when `sortClicks` is even, descending
// when odd.
int CompareByColumn(const TReadability& first, const TReadability& second, const TableColumn& column,
                    int sortClicks);
