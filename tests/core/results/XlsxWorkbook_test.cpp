// SPDX-License-Identifier: MIT
// The workbook's limits: a table beyond the sheet's rows is refused before
// anything is written, a cell beyond a cell's characters is cut and its row
// says so; read back with openpyxl.
#include "results/XlsxWorkbook.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "TestFiles.h"
#include "errors/BoundaryError.h"

namespace fs = std::filesystem;

namespace {

// Lowers the workbook's row limit for one test.
class ScopedRowLimit {
public:
    explicit ScopedRowLimit(std::size_t rows) { SetWorkbookRowLimit(rows); }
    ~ScopedRowLimit() { SetWorkbookRowLimit(kWorkbookMaxRows); }
    ScopedRowLimit(const ScopedRowLimit&) = delete;
    ScopedRowLimit& operator=(const ScopedRowLimit&) = delete;
};

TReadability Record(const std::string& name) {
    TReadability record;
    record.FileName = name;
    record.Path = "/t/" + name;
    record.ReadingEase = 50;
    record.Tokens = 10;
    return record;
}

ResultTable Table(TTReadabilityArray records) { return FileOrderedTable(std::move(records), kAllColumnGroups, true); }

// The cells of the sheet "Results" as Python's json prints them.
std::string Cells(const fs::path& workbook) {
    const std::string command = "/usr/bin/python3 " LEXIVANE_SOURCE_DIR "/tests/support/read_results.py cells '" +
                                workbook.string() + "' 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return "cannot start " + command;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    ::pclose(pipe);
    return output;
}

TEST(XlsxWorkbook, ATableBeyondTheRowLimitIsRefusedAndNothingWritten) {
    const testfiles::ScratchDir scratch("xlsx-rows");
    const fs::path target = testfiles::WriteFile(scratch / "kept.xlsx", "old");
    const ScopedRowLimit limit(4);  // the header and three rows
    WriteXlsxWorkbook(target, Table({Record("a.txt"), Record("b.txt"), Record("c.txt")}), {});
    EXPECT_NE(testfiles::ReadFile(target), "old");
    try {
        WriteXlsxWorkbook(target, Table({Record("a.txt"), Record("b.txt"), Record("c.txt"), Record("d.txt")}), {});
        FAIL() << "four rows and a header written under a limit of four";
    } catch (const BoundaryError& error) {
        const std::string message = error.what();
        EXPECT_EQ(error.kind(), ErrorKind::TooLarge);
        for (const std::string& part : {target.string(), std::string("4 rows"), std::string("csv"), std::string("jsonl")}) {
            EXPECT_NE(message.find(part), std::string::npos) << part << " in " << message;
        }
    }
    testfiles::WriteFile(target, "old");
    EXPECT_THROW(WriteXlsxWorkbook(target, Table({Record("a.txt"), Record("b.txt"), Record("c.txt"), Record("d.txt")}), {}),
                 BoundaryError);
    EXPECT_EQ(testfiles::ReadFile(target), "old");
}

TEST(XlsxWorkbook, ACellBeyondItsCharactersIsCutAndItsRowSaysWhere) {
    const testfiles::ScratchDir scratch("xlsx-cells");
    TReadability longPath = Record("long.txt");
    // Two-byte characters: the limit counts characters, not bytes.
    std::string path = "/";
    for (int i = 0; i < 40000; ++i) path += "\xC3\xA9";
    longPath.Path = path;
    const fs::path target = scratch / "cut.xlsx";
    WriteXlsxWorkbook(target, Table({longPath, Record("short.txt")}), {});
    const std::string cells = Cells(target);
    std::string kept = "/";
    for (int i = 0; i < 32766; ++i) kept += "\xC3\xA9";
    EXPECT_NE(cells.find("\"" + kept + "\""), std::string::npos) << cells.substr(0, 300);
    EXPECT_NE(cells.find("path cut to 32767 characters"), std::string::npos) << cells.substr(0, 300);
    EXPECT_NE(cells.find("\"short.txt\""), std::string::npos);
}

}  // namespace
