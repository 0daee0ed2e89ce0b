// SPDX-License-Identifier: MIT
#include "results/CsvFile.h"

#include "results/ResultFormat.h"
#include "text/Utf.h"

namespace {

// Builds a whole table as CSV text in memory: a header line of column keys, then one line for each
// row, all ended by CR LF. A cell's text is chosen by its column's kind and then quoted where its
// characters need it; header keys go straight to the quoting step.
void AppendField(std::string& content, const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        content += text;
        return;
    }
    content.push_back('"');
    for (char c : text) {
        // A quote inside a quoted field is doubled, so a"b is written as "a""b".
        if (c == '"') content.push_back('"');
        content.push_back(c);
    }
    content.push_back('"');
}

// A text as UTF-8 (as jsonl writes it: a byte that is not becomes U+FFFD)
// that no spreadsheet evaluates.
std::string CellText(const ResultTable& table, int row, int column) {
    if (table.Column(column).kind != ColumnKind::Number) {
        return SpreadsheetText(ReplaceInvalidUtf8(table.DisplayText(row, column, ".")));
    }
    const std::optional<double> value = table.Number(row, column);
    // A missing number gives an empty field, and its comma is still written, so the later columns
    // stay in place.
    return value ? ShortestNumber(*value) : std::string();
}

}  // namespace

std::string CsvContent(const ResultTable& table) {
    std::string content;
    for (int column = 0; column < table.ColumnCount(); ++column) {
        if (column > 0) content.push_back(',');
        AppendField(content, table.Column(column).key);
    }
    content += "\r\n";
    for (int row = 0; row < table.RowCount(); ++row) {
        for (int column = 0; column < table.ColumnCount(); ++column) {
            if (column > 0) content.push_back(',');
            AppendField(content, CellText(table, row, column));
        }
        content += "\r\n";
    }
    return content;
}
