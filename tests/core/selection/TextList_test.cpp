// SPDX-License-Identifier: MIT
// The text list model: candidate names, counting, folder part, filter.
#include "selection/TextList.h"

#include <gtest/gtest.h>

#include "TestFiles.h"

#include "selection/TextFilter.h"

namespace fs = std::filesystem;

namespace {

TEST(TextList, CandidateNamesAreCaseSensitive) {
    for (const char* name : {"b.docx", "c.txt.bak", "report.doc.zip", "old.txt", ".hidden.txt"}) {
        EXPECT_TRUE(IsCandidateName(name)) << name;
    }
    for (const char* name : {"NOTES.TXT", "a.Doc", ".", "..", "readme"}) EXPECT_FALSE(IsCandidateName(name)) << name;
}

TEST(TextList, CandidatePathsOfAFolderIncludeHiddenEntriesAndSubFolders) {
    const testfiles::ScratchDir scratch("list");
    const fs::path& dir = scratch.path();
    fs::create_directories(dir / "old.txt");
    for (const char* name : {"b.txt", ".a.txt", "c.doc", "skip.md"}) testfiles::WriteFile(dir / name, "x");
    const std::vector<std::string> expected = {dir.string() + "/.a.txt", dir.string() + "/b.txt",
                                               dir.string() + "/c.doc", dir.string() + "/old.txt"};
    EXPECT_EQ(CandidatePaths(dir.string()), expected);
    EXPECT_TRUE(CandidatePaths((dir / "nothing").string()).empty());
}

TEST(TextList, CountsCheckedEntries) {
    TextList list;
    list.Append("/texts/a.txt");
    list.Append("/my.docs/b.txt");
    EXPECT_EQ(list.Find("/TEXTS/A.TXT"), 0);
    EXPECT_EQ(list.Find("/texts/c.txt"), -1);
    EXPECT_EQ(list.CountChecked(), 2);
    list.SetChecked(1, false);
    EXPECT_EQ(list.CountChecked(), 1);
    list.SetAllChecked(false);
    EXPECT_EQ(list.CountChecked(), 0);
    EXPECT_EQ(CountLine(0, 2), "0 file(s) selected, 2 file(s) in the list.");
}

TEST(TextList, AppendIfNewKeepsTheFirstOfPathsEqualButForCase) {
    TextList list;
    list.Append("/texts/a.txt");
    list.SetChecked(0, false);
    EXPECT_EQ(list.AppendIfNew("/texts/B.txt"), -1);
    EXPECT_EQ(list.AppendIfNew("/TEXTS/A.TXT"), 0);
    EXPECT_EQ(list.AppendIfNew("/texts/b.TXT"), 1);
    ASSERT_EQ(list.Size(), 2);
    EXPECT_EQ(list.Entries()[1].path, "/texts/B.txt");
    EXPECT_TRUE(list.Entries()[1].checked);
    EXPECT_FALSE(list.Entries()[0].checked);  // a path found again keeps its check
    EXPECT_EQ(list.Find("/Texts/b.txt"), 1);
}

TEST(TextList, FolderPartKeepsARootSeparator) {
    EXPECT_EQ(FolderPart("/a.txt"), "/");
    EXPECT_EQ(FolderPart("/texts/a.txt"), "/texts");
    EXPECT_EQ(FolderPart("/texts//a.txt"), "/texts//");
}

TEST(TextFilter, PcreWithDotMatchingAllAndCaseSensitive) {
    struct Case {
        const char* expression;
        const char* path;
        bool matches;
    } const cases[] = {
        {"TXT", "/texts/a.txt", false}, {"texts", "/texts/a.txt", true}, {".doc", "/mydocs/a.txt", true},
        {"\\.doc", "/mydocs/a.txt", false}, {"txt$", "/t/a.txt", true}, {"^/t", "/t/a.txt", true},
        {"a.b", "a\nb", true}, {"/2009/", "/x/2009/a.txt", true}, {"caf.\\.txt", "/caf\xC3\xA9.txt", true},
    };
    for (const auto& c : cases) EXPECT_EQ(TextFilter(c.expression).Matches(c.path), c.matches) << c.expression;
}

TEST(TextFilter, MalformedExpressionReportsMessageAndOffset) {
    try {
        TextFilter filter("(");
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("offset 1"), std::string::npos) << error.what();
    }
}

TEST(TextFilter, AReachedLimitIsAnErrorNamingThePathNotAMiss) {
    // Catastrophic backtracking on 25 "a"s exhausts the match limit before
    // the second alternative, which matches, is tried.
    const std::string path = "/texts/" + std::string(25, 'a') + ".txt";
    const TextFilter filter("(a+)+b|\\.txt$");
    EXPECT_TRUE(filter.Matches("/texts/b.txt"));
    try {
        filter.Matches(path);
        FAIL() << "a reached limit was taken as a result";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("match limit exceeded"), std::string::npos) << message;
        EXPECT_NE(message.find(path), std::string::npos) << message;
    }
}

}  // namespace
