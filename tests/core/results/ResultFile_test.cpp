// SPDX-License-Identifier: MIT
// The tab-separated export and its file name rules.
#include "results/ResultFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST(ResultFile, HeaderEndsWithTabRowsDoNot) {
    const std::string content = ResultFileContent({"File", "Tokens"}, {{"b.txt", "95"}, {"a.txt", "1520"}});
    EXPECT_EQ(content, "File\tTokens\t\r\nb.txt\t95\r\na.txt\t1520\r\n");
}

TEST(ResultFile, WritesAtomicallyAndNamesTheFileOnFailure) {
    const fs::path dir = fs::temp_directory_path() / ("lexivane-export-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "r.xls";
    WriteResultFile(file, {"File"}, {{"a.txt"}});
    EXPECT_EQ(ReadAll(file), "File\t\r\na.txt\r\n");

    if (::geteuid() != 0) {  // root writes into read-only folders
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_THROW(WriteResultFile(file, {"File"}, {{"b.txt"}}), std::runtime_error);
        fs::permissions(dir, fs::perms::owner_all);
        EXPECT_EQ(ReadAll(file), "File\t\r\na.txt\r\n");
    }
    try {
        WriteResultFile(dir / "missing" / "r.xls", {"File"}, {});
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("missing/r.xls"), std::string::npos) << error.what();
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);  // no temporary left
    fs::remove_all(dir);
}

TEST(ResultFile, XlsExtensionAndDefaultName) {
    EXPECT_EQ(WithXlsExtension("results"), "results.xls");
    EXPECT_EQ(WithXlsExtension("Results.XLS"), "Results.XLS");
    EXPECT_EQ(WithXlsExtension("results.xls.txt"), "results.xls.txt.xls");
    EXPECT_EQ(WithXlsExtension("results.xl"), "results.xl.xls");
    EXPECT_EQ(WithXlsExtension("xls"), "xls.xls");
    EXPECT_EQ(DefaultExportName("2009-4-10 15.30.05", "2007", "100"),
              "2009-4-10 15.30.05(by Word 2007  Basis=100).xls");
}

}  // namespace
