// SPDX-License-Identifier: MIT
// The tab-separated export and its file name rules.
#include "results/ResultFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TestFiles.h"

namespace fs = std::filesystem;
using testfiles::ReadFile;

namespace {

// Checks the export text first in memory and then on disk, along with the rules for its file
// names. The header line ends in a tab before its CR LF and the rows do not, so the two are built
// differently. The disk test also makes writes fail and expects the earlier file to remain.
TEST(ResultFile, HeaderEndsWithTabRowsDoNot) {
    const std::string content = ResultFileContent({"File", "Tokens"}, {{"b.txt", "95"}, {"a.txt", "1520"}});
    EXPECT_EQ(content, "File\tTokens\t\r\nb.txt\t95\r\na.txt\t1520\r\n");
}

TEST(ResultFile, SeparatorsInsideATextBecomeBlanks) {
    // Each separator becomes one blank of its own: the tab gives one, CR LF gives two and the
    // single LF one, so the row has the same length as before.
    const std::string content = ResultFileContent({"File", "Tokens"}, {{"a\tb\r\nc\n.txt", "9"}});
    EXPECT_EQ(content, "File\tTokens\t\r\na b  c .txt\t9\r\n");
}

TEST(ResultFile, WritesAtomicallyAndNamesTheFileOnFailure) {
    const testfiles::ScratchDir scratch("export");
    const fs::path& dir = scratch.path();
    const fs::path file = dir / "r.xls";
    WriteResultFile(file, {"File"}, {{"a.txt"}});
    EXPECT_EQ(ReadFile(file), "File\t\r\na.txt\r\n");

    if (::geteuid() != 0) {  // root writes into read-only folders
        // Without write permission no new name can be made in the folder. The execute bit has to
        // stay, or r.xls could not be reached at all.
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_THROW(WriteResultFile(file, {"File"}, {{"b.txt"}}), std::runtime_error);
        // Permissions come back before the checks that follow, so the folder can be changed again.
        fs::permissions(dir, fs::perms::owner_all);
        EXPECT_EQ(ReadFile(file), "File\t\r\na.txt\r\n");
    }
    try {
        WriteResultFile(dir / "missing" / "r.xls", {"File"}, {});
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("missing/r.xls"), std::string::npos) << error.what();
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);  // no temporary left
}

TEST(ResultFile, XlsExtensionAndDefaultName) {
    EXPECT_EQ(WithXlsExtension("results"), "results.xls");
    EXPECT_EQ(WithXlsExtension("Results.XLS"), "Results.XLS");
    // Only the end of the name counts, in either case, and the dot belongs to it: ".xls" in the
    // middle or a bare "xls" still gets the extension.
    EXPECT_EQ(WithXlsExtension("results.xls.txt"), "results.xls.txt.xls");
    EXPECT_EQ(WithXlsExtension("results.xl"), "results.xl.xls");
    EXPECT_EQ(WithXlsExtension("xls"), "xls.xls");
    EXPECT_EQ(DefaultExportName("2009-4-10 15.30.05", "2007", "100"),
              "2009-4-10 15.30.05(by Word 2007  Basis=100).xls");
}

}  // namespace
