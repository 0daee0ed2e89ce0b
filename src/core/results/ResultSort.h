// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "results/Readability.h"

// Byte-wise comparison with a-z taken as A-Z; a key that begins the other
// comes first. Returns the difference of the first differing mapped bytes or
// of the lengths; 0 when equal.
int CompareKeys(std::string_view a, std::string_view b);

// Orders two records as the result table orders their rows by column
// `sortColumn`: the file column (0) by CompareKeys of the file names, the
// measure columns (1-14) by the values the columns show, never by their
// text. Ascending when `sortClicks` is even, descending when odd.
int CompareResultRecords(const TReadability& first, const TReadability& second, int sortColumn, int sortClicks);
