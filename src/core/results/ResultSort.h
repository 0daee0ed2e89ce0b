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

// A column clicked an even number of times sorts ascending, an odd number
// descending.
inline bool SortsAscending(int sortClicks) { return sortClicks % 2 == 0; }

// Orders two records by `column`: a column with numbers by the values, never
// by their text, an undefined value after every number in either direction; a text column by
// CompareKeys of its text; in the direction SortsAscending gives.
int CompareByColumn(const TReadability& first, const TReadability& second, const TableColumn& column,
                    int sortClicks);
