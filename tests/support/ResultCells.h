// SPDX-License-Identifier: MIT
// A record's cells and order as the table without its optional groups shows
// them, made from the table's own columns, for tests that compare records.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "results/ResultFormat.h"
#include "results/ResultSort.h"
#include "results/TableColumns.h"

// The 15 cell texts of a record: the file name, then the measures with their
// formats; a record whose Error is set has empty measure cells.
inline std::array<std::string, kResultColumnCount> ResultCellTexts(const TReadability& record,
                                                                  const std::string& separator) {
    static const std::vector<const TableColumn*> columns = VisibleColumns(kMeasureColumns);
    std::array<std::string, kResultColumnCount> texts;
    for (std::size_t column = 0; column < texts.size(); ++column) {
        texts[column] = ColumnDisplayText(*columns[column], record, separator);
    }
    return texts;
}

// CompareByColumn for column `sortColumn` of the table with every group
// shown: the file (0), the measures (1-14), then the diversity, count and
// formula columns.
inline int CompareResultRecords(const TReadability& first, const TReadability& second, int sortColumn,
                                int sortClicks) {
    static const std::vector<const TableColumn*> columns = VisibleColumns(kTableColumnGroups);
    if (sortColumn < 0 || sortColumn >= static_cast<int>(columns.size())) return 0;
    return CompareByColumn(first, second, *columns[static_cast<std::size_t>(sortColumn)], sortClicks);
}
