// SPDX-License-Identifier: MIT
#include "results/ResultTable.h"

#include <algorithm>
#include <string>
#include <vector>

#include "results/ResultSort.h"

// Keeps the records in the order given and shows them through two lists: rows_ has indexes into
// records_ in display order, columns_ has pointers to the shared column definitions. The
// constructor picks the rows once; after that SetGroups changes just the columns and Sort just the
// order of the rows. Cells are read by shown row and column number, so a column number holds only
// until the groups change.
ResultTable::ResultTable(TTReadabilityArray records, unsigned groups, bool withFailed)
    : records_(std::move(records)) {
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (withFailed || records_[i].Error.empty()) rows_.push_back(i);
    }
    SetGroups(groups);
}

void ResultTable::SetGroups(unsigned groups) {
    groups_ = groups | kMeasureColumns;
    columns_ = VisibleColumns(groups_);
}

std::vector<std::string> ResultTable::Captions() const {
    std::vector<std::string> captions;
    for (const TableColumn* column : columns_) captions.emplace_back(column->caption);
    return captions;
}

std::string ResultTable::DisplayText(int row, int column, const std::string& decimalSeparator) const {
    return ColumnDisplayText(Column(column), Record(row), decimalSeparator);
}

std::optional<double> ResultTable::Number(int row, int column) const {
    const TableColumn& shown = Column(column);
    // The kind decides, not the presence of a number function: Dale-Chall Grade has one for
    // sorting, yet it is a text column and gives nothing here.
    if (shown.kind != ColumnKind::Number) return std::nullopt;
    return ColumnNumber(shown, Record(row));
}

void ResultTable::Sort(int column, int clicks) {
    const TableColumn& by = Column(column);
    if (by.number) {
        std::stable_sort(rows_.begin(), rows_.end(), [&](std::size_t a, std::size_t b) {
            return CompareByColumn(records_[a], records_[b], by, clicks) < 0;
        });
        return;
    }
    // A text column's cells are made once per row, not twice per comparison
    // (a table of 200,000 texts sorts by name in about 3.5 million
    // comparisons); the order is CompareByColumn's.
    std::vector<std::string> keys(records_.size());
    // Keys are filed by record index, because rows_ holds those indexes and is being reordered
    // while the comparisons read the keys.
    for (const std::size_t row : rows_) keys[row] = ColumnDisplayText(by, records_[row], ".");
    const bool ascending = SortsAscending(clicks);
    std::stable_sort(rows_.begin(), rows_.end(), [&](std::size_t a, std::size_t b) {
        // Swapping the keys, rather than reversing the sorted rows, keeps equal texts in their
        // earlier order when descending too.
        return (ascending ? CompareKeys(keys[a], keys[b]) : CompareKeys(keys[b], keys[a])) < 0;
    });
}

std::vector<std::vector<std::string>> ResultTable::ExportRows(const std::string& decimalSeparator) const {
    std::vector<std::vector<std::string>> rows(rows_.size());
    for (int row = 0; row < RowCount(); ++row) {
        for (int column = 0; column < ColumnCount(); ++column) {
            rows[static_cast<std::size_t>(row)].push_back(DisplayText(row, column, decimalSeparator));
        }
    }
    return rows;
}

ResultTable FileOrderedTable(TTReadabilityArray records, unsigned groups, bool withFailed) {
    ResultTable table(std::move(records), groups, withFailed);
    // Column 0 is File, first in AllTableColumns and in the group that SetGroups always adds; 0
    // clicks means ascending.
    table.Sort(0, 0);
    return table;
}
