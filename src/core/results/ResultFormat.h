// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "results/Readability.h"

// `value` rounded to `decimals` places, halves away from zero (on the exact
// binary value), at least one digit before the separator, no grouping, a
// leading "-" when negative. decimals 0 gives no separator.
std::string FormatFixed(double value, int decimals, const std::string& decimalSeparator);

// Decimal digits of `value`, with a leading "-" when negative.
std::string FormatInteger(std::int64_t value);

enum class ColumnAlignment { Left, Right };

struct ResultColumn {
    const char* caption;
    int width;  // pixels at 96 dpi
    ColumnAlignment alignment;
};

constexpr int kResultColumnCount = 15;

// The 15 columns of the result table, in order.
const std::array<ResultColumn, kResultColumnCount>& ResultColumns();

// The 15 cell texts of a record: the file name, then the measures with their
// formats ("Text Difficulty" is 100 minus ReadingEase).
std::array<std::string, kResultColumnCount> ResultCellTexts(const TReadability& record,
                                                           const std::string& decimalSeparator);
