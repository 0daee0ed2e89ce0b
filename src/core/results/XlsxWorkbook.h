// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "results/ResultTable.h"

// The table as an Office Open XML workbook: a sheet "Results" with
// the captions in a bold, frozen header row, numbers stored as numbers at
// full precision and shown with the column's decimals, an undefined value as
// an empty cell, column widths that fit the shown texts; then a sheet
// "Settings" of (setting, value) lines. Bytes of a text that are not UTF-8
// become U+FFFD. A text over a cell's 32,767 characters is cut, and the
// row's warnings cell says which column was. A table of more rows than a
// sheet holds (kWorkbookMaxRows, the header included) is refused before
// anything is written. Throws BoundaryError naming `shown`, the file it is
// meant for.
std::string XlsxWorkbookContent(const ResultTable& table,
                                const std::vector<std::pair<std::string, std::string>>& settings,
                                const std::filesystem::path& shown);

// Writes that workbook to `path` (see OutputFile).
void WriteXlsxWorkbook(const std::filesystem::path& path, const ResultTable& table,
                       const std::vector<std::pair<std::string, std::string>>& settings);

// The rows of a sheet, its header included.
inline constexpr std::size_t kWorkbookMaxRows = 1048576;
// Lowers the row limit (for tests); kWorkbookMaxRows restores it.
void SetWorkbookRowLimit(std::size_t rows);
