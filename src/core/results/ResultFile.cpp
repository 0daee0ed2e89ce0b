// SPDX-License-Identifier: MIT
#include "results/ResultFile.h"

#include "results/AtomicFile.h"
#include "results/ResultFormat.h"
#include "results/ResultTable.h"
#include "text/AsciiCase.h"

namespace {

// A field never holds the file's separators: a TAB, CR or LF (possible in a
// file name) is written as one blank.
void AppendField(std::string& content, const std::string& text) {
    // Each separator gives its own blank, so a CR LF inside a name becomes two.
    for (char c : text) content.push_back(c == '\t' || c == '\r' || c == '\n' ? ' ' : c);
}

}  // namespace

// The header ends with a TAB before its CR LF and the rows do not: the captions File and ASL with
// the cells a.txt and 4.50 give File TAB ASL TAB, then a.txt TAB 4.50.
std::string ResultFileContent(const std::vector<std::string>& captions,
                              const std::vector<std::vector<std::string>>& rows) {
    std::string content;
    for (const std::string& caption : captions) {
        AppendField(content, caption);
        content.push_back('\t');
    }
    content.append("\r\n");
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) content.push_back('\t');
            AppendField(content, row[i]);
        }
        content.append("\r\n");
    }
    return content;
}

void WriteResultFile(const std::filesystem::path& path, const std::vector<std::string>& captions,
                     const std::vector<std::vector<std::string>>& rows) {
    WriteFileAtomically(path, ResultFileContent(captions, rows));
}

std::string ResultFileContent(const ResultTable& table, const std::string& decimalSeparator) {
    std::vector<std::vector<std::string>> rows = table.ExportRows(decimalSeparator);
    for (std::vector<std::string>& row : rows) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            // Numbers are left out because a negative one starts with "-" and would get the
            // apostrophe. A cell's place in its row is also its column index, as ExportRows makes
            // one cell per shown column.
            if (table.Column(static_cast<int>(column)).kind != ColumnKind::Number) {
                row[column] = SpreadsheetText(std::move(row[column]));
            }
        }
    }
    return ResultFileContent(table.Captions(), rows);
}

void WriteResultFile(const std::filesystem::path& path, const ResultTable& table,
                     const std::string& decimalSeparator) {
    WriteFileAtomically(path, ResultFileContent(table, decimalSeparator));
}

std::string WithExtension(const std::string& name, const std::string& extension) {
    // With ".xls", "run.XLS" stays as it is, while "run.csv" becomes "run.csv.xls": another
    // extension is kept, not replaced.
    return EndsWithIgnoringAsciiCase(name, extension) ? name : name + extension;
}

std::string DefaultExportName(const std::string& timestamp, const std::string& wordVersion,
                              const std::string& basis) {
    // The name already ends in ".xls", so WithXlsExtension leaves it unchanged.
    return timestamp + "(by Word " + wordVersion + "  Basis=" + basis + ").xls";
}
