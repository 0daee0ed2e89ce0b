// SPDX-License-Identifier: MIT
#include "results/ResultSort.h"

#include <algorithm>

#include "text/AsciiCase.h"

// Gives the three-way order the table sorts by: negative, zero or positive. CompareByColumn swaps
// the records for a descending sort, then compares numbers by value and text through CompareKeys,
// whose bytes are unsigned so that those from 0x80 up come after ASCII.
int CompareKeys(std::string_view a, std::string_view b) {
    const auto upper = [](char c) { return static_cast<unsigned char>(AsciiUpper(c)); };
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (const int difference = upper(a[i]) - upper(b[i])) return difference;
    }
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

int CompareByColumn(const TReadability& first, const TReadability& second, const TableColumn& column,
                    int sortClicks) {
    const bool ascending = SortsAscending(sortClicks);
    const TReadability& a = ascending ? first : second;
    const TReadability& b = ascending ? second : first;
    if (!column.number) return CompareKeys(ColumnDisplayText(column, a, "."), ColumnDisplayText(column, b, "."));
    const std::optional<double> x = ColumnNumber(column, a), y = ColumnNumber(column, b);
    if (!x || !y) {  // undefined values go last in either direction, as in a spreadsheet
        // Two undefined values give 0 and count as equal. A descending sort has already swapped a
        // and b, so the sign is turned back: with first undefined and second 5, x is 5, -1 becomes
        // 1 and first goes last.
        const int undefinedLast = static_cast<int>(y.has_value()) - static_cast<int>(x.has_value());
        return ascending ? undefinedLast : -undefinedLast;
    }
    return *x < *y ? -1 : *x > *y ? 1 : 0;
}
