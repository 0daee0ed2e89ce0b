// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "selection/TextEntry.h"
#include "tables/TableStop.h"

// Tables that hold one text per row: CSV (RFC 4180: fields in double quotes
// may hold commas, line breaks and doubled quotes), TSV (fields separated by
// tabs, no quoting) and JSON lines (one object per line, a column being a
// key). A table is read as UTF-8; a UTF-8 byte-order mark at its start is
// dropped. The first record of a CSV or TSV names the columns. Records end
// at LF or CR LF; an empty line is no record. A table is streamed: its rows
// are listed in one pass that keeps only each row's place and id, and a
// row's text is read when it is measured.
//
// An .xlsx workbook (first sheet, or the one named) is read as XlsxSheet.h
// says: its header row names the columns, a cell's reference places it, a
// missing cell is empty, and a row with no value at all is no record. Its
// sheet is streamed, but a packed sheet cannot be read at a row's place, so
// the texts are kept from the listing on: memory holds the shared strings
// (their text and four bytes each) and the text column's other cells, at
// most the unpacked parts, each of which the ZIP limits hold to 1 GiB.
enum class TableFormat { Csv, Tsv, Jsonl, Xlsx };

// The format a path's name ends in (".csv", ".tsv", ".jsonl", ".xlsx", any letter
// case); none for other names.
std::optional<TableFormat> TableFormatOf(std::string_view path);

// Which columns of a table are read.
struct TableColumns {
    std::string text;  // the column (or key) holding the texts
    std::string id;    // the column naming each row; empty: rows are named TABLE:ROW
    std::string sheet;  // .xlsx: the sheet; empty: the first
};

// The longest field other than the text (a column name, an id) a table may
// hold: longer ones are refused as damage, not kept.
inline constexpr std::size_t kLongestTableName = std::size_t{1} << 20;

// The entries of a table's rows, in table order. Each entry's path is
// "TABLE:ROW", ROW being the record's number in the table, counting the
// header row of a CSV or TSV as 1 (as a spreadsheet numbers rows) and each
// line of JSON lines. Its text, read when measured, is the row's cell in the
// text column as the bytes of a file of its own; its name is the id
// column's value (a slash or NUL in it as "_", since it also names the
// row's frequency lists), or TABLE:ROW. Throws BoundaryError naming the table when
// it cannot be read, a sheet, text column or id column is missing (the
// message lists the sheets or columns it has), or a record is damaged (an
// unclosed quote, a field beyond MaxTextBytes(), a line that is no JSON
// object). Throws TableReadStopped when `stop` asks for it.
std::vector<TextEntry> TableEntries(const std::string& table, TableFormat format, const TableColumns& columns,
                                    const TableStop& stop = {});


// The columns a table offers, for a choice: the names of its header row (a
// JSON lines table: the keys of its first object), of the sheet named for an
// .xlsx (the first when empty). Throws as TableEntries does. A workbook's
// shared strings are read whole first, which is what takes long.
std::vector<std::string> TableColumnNames(const std::string& table, TableFormat format, const std::string& sheet = {},
                                          const TableStop& stop = {});

// The sheets of an .xlsx workbook, in its order. Throws BoundaryError naming
// the table when it cannot be read.
std::vector<std::string> TableSheetNames(const std::string& table);
