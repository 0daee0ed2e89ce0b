// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "results/ResultRecord.h"
#include "results/TableColumns.h"

// The result table: one row per record, the columns of the shown groups,
// sorted by the records' values. Both front ends show or print it, and every
// export format is written from it. It holds its own copy of the records.
class ResultTable {
public:
    // Rows for the measured records; a record whose Error is set gets a row
    // only with `withFailed` (the research formats list every text). Rows
    // stand in list order until Sort().
    explicit ResultTable(TTReadabilityArray records, unsigned groups = kMeasureColumns, bool withFailed = false);

    // Shows the column groups in `groups` (ColumnGroup flags); the file and
    // the measures are always shown. The order of the rows stays.
    void SetGroups(unsigned groups);
    unsigned Groups() const { return groups_; }

    int RowCount() const { return static_cast<int>(rows_.size()); }
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    const TableColumn& Column(int column) const { return *columns_[static_cast<std::size_t>(column)]; }
    const TReadability& Record(int row) const { return records_[rows_[static_cast<std::size_t>(row)]]; }

    std::vector<std::string> Captions() const;
    // The cell as the table shows it, numbers with the column's decimals
    // and `decimalSeparator`; empty where a value is undefined.
    std::string DisplayText(int row, int column, const std::string& decimalSeparator) const;
    // The unrounded number of a cell; empty where undefined or in a text column.
    std::optional<double> Number(int row, int column) const;

    // Orders the rows by `column` (stable): ascending after an even number
    // of clicks, descending after an odd one (see CompareByColumn).
    void Sort(int column, int clicks);

    // Every row's display texts, for the tab-separated export.
    std::vector<std::vector<std::string>> ExportRows(const std::string& decimalSeparator) const;

private:
    TTReadabilityArray records_;
    std::vector<std::size_t> rows_;  // indexes into records_, in display order
    std::vector<const TableColumn*> columns_;
    unsigned groups_ = 0;
};

// The table as the CLI prints it and a new run fills it: the rows in
// ascending file-name order.
ResultTable FileOrderedTable(TTReadabilityArray records, unsigned groups, bool withFailed);
