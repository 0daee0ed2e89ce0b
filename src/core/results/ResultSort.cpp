// SPDX-License-Identifier: MIT
#include "results/ResultSort.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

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

namespace {

// The value of a cell written with `separator`; text that is no number
// sorts below every number.
double CellValue(std::string_view cell, const std::string& separator) {
    std::string text;
    const std::size_t at = separator.empty() ? std::string_view::npos : cell.find(separator);
    if (at == std::string_view::npos) {
        text.assign(cell);
    } else {
        text.append(cell.substr(0, at)).append(".").append(cell.substr(at + separator.size()));
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return text.empty() || *end != '\0' ? -HUGE_VAL : value;
}

}  // namespace

int CompareResultCells(std::string_view first, std::string_view second, int sortColumn, int sortClicks,
                       const std::string& decimalSeparator) {
    if (sortClicks % 2 != 0) std::swap(first, second);
    if (sortColumn == 0) return CompareKeys(first, second);
    const double a = CellValue(first, decimalSeparator), b = CellValue(second, decimalSeparator);
    return a < b ? -1 : a > b ? 1 : 0;
}
