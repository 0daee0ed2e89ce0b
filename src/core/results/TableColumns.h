// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "results/ResultRecord.h"

// The groups of result columns. The table shows the Parts' fifteen and, on
// request, the others; the research formats (csv, jsonl, xlsx) show all.
enum ColumnGroup : unsigned {
    kMeasureColumns = 1u << 0,    // the file and the fourteen measures of the table
    kDiversityColumns = 1u << 1,  // MSTTR, MATTR, MTLD, HD-D, then the classic indices, of word forms and lemmas
    kCountColumns = 1u << 2,      // the counts behind the scores
    kFormulaColumns = 1u << 3,    // the standard readability formulas
    kRecordColumns = 1u << 4,     // path, warnings, error: research formats only
    kEstimateColumns = 1u << 5,   // the estimate's constant, features and their grades: research formats only
    kSophisticationColumns = 1u << 6,  // word bands, frequency, lexical density: the table on request
};
inline constexpr unsigned kTableColumnGroups = kMeasureColumns | kDiversityColumns | kCountColumns | kFormulaColumns;
inline constexpr unsigned kAllColumnGroups =
    kTableColumnGroups | kRecordColumns | kEstimateColumns | kSophisticationColumns;

enum class ColumnKind {
    Number,    // a measure or a count; empty where undefined
    Text,      // a name or a label
    TextList,  // several texts (the warnings)
};

// One column: its caption in the table, its key in the research formats,
// and how it takes its value from a record.
struct TableColumn {
    const char* caption;
    const char* key;
    ColumnGroup group;
    ColumnKind kind;
    int decimals;  // shown decimals of a number column ("0.00" is 2)
    std::optional<double> (*number)(const TReadability&);  // number columns; text columns that sort by a number
    std::vector<std::string> (*texts)(const TReadability&);  // text and list columns
};

// Every column in the order of the research formats: file, path, the
// fourteen measures, diversity, counts, formulas (the estimated grade last),
// the estimate's constant and, per feature of the built-in model, its value
// and grades, then warnings, error. The table order is the same without the
// record and estimate columns.
const std::vector<TableColumn>& AllTableColumns();

// The columns of the groups in `groups`, in order.
std::vector<const TableColumn*> VisibleColumns(unsigned groups);

// The number a column holds for a record; empty where it is undefined, for
// a text column without a sort number, and for every measure of a record
// that failed (its Error is set).
std::optional<double> ColumnNumber(const TableColumn& column, const TReadability& record);

// The texts of a text or list column; empty for a number column.
std::vector<std::string> ColumnTexts(const TableColumn& column, const TReadability& record);

// The cell as the table shows it: a number with the column's decimals and
// `decimalSeparator`, empty where undefined; a text; a list joined by "; ".
std::string ColumnDisplayText(const TableColumn& column, const TReadability& record,
                              const std::string& decimalSeparator);

// Every warning of a record: diversity first (the classic indices after
// the others), then the formulas', then the estimate's.
std::vector<std::string> RecordWarnings(const TReadability& record);
