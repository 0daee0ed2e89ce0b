// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "results/ResultTable.h"

// Writes the table as an Office Open XML workbook: a sheet "Results" with
// the captions in a bold, frozen header row, numbers stored as numbers at
// full precision and shown with the column's decimals, an undefined value as
// an empty cell, column widths that fit the shown texts; then a sheet
// "Settings" of (setting, value) lines. Bytes of a text that are not UTF-8
// become U+FFFD. The target is replaced only by a complete workbook (see
// WriteFileAtomically); throws std::runtime_error naming the file.
void WriteXlsxWorkbook(const std::filesystem::path& path, const ResultTable& table,
                       const std::vector<std::pair<std::string, std::string>>& settings);
