// SPDX-License-Identifier: MIT
#include "results/ResultSort.h"

#include <algorithm>

#include "results/ResultFormat.h"

int CompareKeys(std::string_view a, std::string_view b) {
    const auto upper = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 'a' && byte <= 'z' ? byte - ('a' - 'A') : byte;
    };
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (const int difference = upper(a[i]) - upper(b[i])) return difference;
    }
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

int CompareResultRecords(const TReadability& first, const TReadability& second, int sortColumn, int sortClicks) {
    const TReadability& a = sortClicks % 2 == 0 ? first : second;
    const TReadability& b = sortClicks % 2 == 0 ? second : first;
    if (sortColumn == 0) return CompareKeys(a.FileName, b.FileName);
    const double x = ResultColumnValue(a, sortColumn), y = ResultColumnValue(b, sortColumn);
    return x < y ? -1 : x > y ? 1 : 0;
}
