// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Writes the result table as tab-separated text: the header (every caption
// followed by a TAB), then one line per row (cells joined by TAB), every line
// ending CR LF. A TAB, CR or LF inside a text is written as one blank.
// Written atomically; throws std::runtime_error naming the file.
void WriteResultFile(const std::filesystem::path& path, const std::vector<std::string>& captions,
                     const std::vector<std::vector<std::string>>& rows);

// The whole file content that WriteResultFile writes.
std::string ResultFileContent(const std::vector<std::string>& captions,
                              const std::vector<std::vector<std::string>>& rows);

class ResultTable;

// The table's export: its captions and rows as shown, numbers with
// `decimalSeparator`, each text cell through SpreadsheetText (before its
// separators become blanks, so "\tname.txt" gives "' name.txt"). A name
// keeps its bytes as they are on disk.
std::string ResultFileContent(const ResultTable& table, const std::string& decimalSeparator);
void WriteResultFile(const std::filesystem::path& path, const ResultTable& table,
                     const std::string& decimalSeparator);

// `name` with `extension` (".xls") appended unless it already ends in it,
// ASCII letters compared in any case.
std::string WithExtension(const std::string& name, const std::string& extension);
inline std::string WithXlsExtension(const std::string& name) { return WithExtension(name, ".xls"); }

// The export's default file name: timestamp + "(by Word " + version +
// "  Basis=" + basis + ").xls".
std::string DefaultExportName(const std::string& timestamp, const std::string& wordVersion,
                              const std::string& basis);
