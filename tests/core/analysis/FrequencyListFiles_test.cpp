// SPDX-License-Identifier: MIT
// Where frequency lists go and what they are called.
#include "analysis/FrequencyListFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "TestFiles.h"
#include "analysis/Timestamp.h"

namespace fs = std::filesystem;

namespace {

// Checks the names and places of frequency lists in two layers. ApplyDocRule and TimestampText are
// pure text functions, compared value by value. FrequencyListFiles is run against a real scratch
// directory: constructing it settles the run's folder, Write then adds the lists of one text, and
// the tests look at the disk for names and exact bytes. The tests with this fixture share only its
// root path, and each starts from a new fixture object.
class FrequencyListFilesTest : public ::testing::Test {
protected:
    testfiles::ScratchDir scratch_{"lists"};
    // Built from scratch_, so it has to stay declared after it: members are initialised in
    // declaration order.
    const fs::path root_ = scratch_ / "root";
};

TEST(ApplyDocRule, CutsAtTheFirstDotDoc) {
    EXPECT_EQ(ApplyDocRule("report.doc"), "report.txt");
    EXPECT_EQ(ApplyDocRule("report.docx"), "report.txt");
    // The match is the ".doc" inside ".document"; everything from there on goes, the real
    // extension included, and ".txt" is put in its place.
    EXPECT_EQ(ApplyDocRule("my.document.txt"), "my.txt");
    EXPECT_EQ(ApplyDocRule("REPORT.DOC"), "REPORT.DOC");
    EXPECT_EQ(ApplyDocRule("a.txt"), "a.txt");
}

TEST(TimestampText, FolderSafeAndWithoutMidnight) {
    EXPECT_EQ(TimestampText("2009-4-10", "15:30:05", false), "2009-4-10 15.30.05");
    // A slash left in the date would split the name into nested folders, so it becomes a dot like
    // the colons of the time.
    EXPECT_EQ(TimestampText("10/04/2009", "15:30:05", false), "10.04.2009 15.30.05");
    EXPECT_EQ(TimestampText("2009-4-10", "00:00:00", true), "2009-4-10");
}

TEST(TimestampText, FormatsALocalTimeWithTheGivenPatterns) {
    const auto local = [](int hour, int minute, int second) {
        std::tm when{};
        // tm_year counts from 1900 and tm_mon from 0, so 3 is April.
        when.tm_year = 2009 - 1900;
        when.tm_mon = 3;
        when.tm_mday = 10;
        when.tm_hour = hour;
        when.tm_min = minute;
        when.tm_sec = second;
        // A negative value lets mktime work out daylight saving itself, so the hour comes back as
        // given in whatever zone the test runs.
        when.tm_isdst = -1;
        return std::mktime(&when);
    };
    EXPECT_EQ(TimestampText({"%Y-%-m-%-d", "%-H:%M:%S"}, local(15, 30, 5)), "2009-4-10 15.30.05");
    EXPECT_EQ(TimestampText({"%d.%m.%Y", "%T"}, local(9, 0, 0)), "10.04.2009 09.00.00");
    // At 00:00:00 the time part is dropped, leaving the date alone.
    EXPECT_EQ(TimestampText({"%m/%d/%y", "%H:%M:%S"}, local(0, 0, 0)), "04.10.09");
}

TEST_F(FrequencyListFilesTest, WithoutListsOnlyTheFolderIsMade) {
    // The two flags switch word lists and lemma lists. With both off the folder carries no run
    // name, and Write must ignore the lines it is given.
    FrequencyListFiles lists(root_, "2009-4-10 15.30.05", false, false);
    EXPECT_FALSE(lists.WritesLists());
    EXPECT_EQ(lists.Folder(), root_ / "Frequency Lists");
    lists.Write("a.txt", {"a\t1"}, {"a\t1"});
    EXPECT_TRUE(fs::is_directory(root_ / "Frequency Lists"));
    EXPECT_TRUE(fs::is_empty(root_ / "Frequency Lists"));
}

TEST_F(FrequencyListFilesTest, NamesCarryTypeCountsAndNeverOverwriteInOneRun) {
    FrequencyListFiles lists(root_, "2009-4-10 15.30.05", true, false);
    const fs::path folder = root_ / "Frequency Lists" / "2009-4-10 15.30.05";
    EXPECT_EQ(lists.Folder(), folder);
    lists.Write("report.txt", {"a\t2", "b\t1"}, {"a\t3"});
    // Same text name and same count of two lines as the call before, so the list name collides and
    // " (2)" goes in before the extension; "notes" has none and gets it at the end.
    lists.Write("report.txt", {"c\t2", "d\t1"}, {});
    lists.Write("notes", {"c\t2", "d\t1"}, {});
    lists.Write("notes", {"e\t2", "f\t1"}, {});
    EXPECT_EQ(testfiles::ReadFile(folder / "Word-Freq[2]_report.txt"), "a\t2\r\nb\t1\r\n");
    EXPECT_EQ(testfiles::ReadFile(folder / "Word-Freq[2]_report (2).txt"), "c\t2\r\nd\t1\r\n");
    EXPECT_TRUE(fs::exists(folder / "Word-Freq[2]_notes (2)"));
    // The lemma line passed for the first report would have given this name, but lemma lists are
    // off.
    EXPECT_FALSE(fs::exists(folder / "Lemma-Freq[1]_report.txt"));
}

TEST_F(FrequencyListFilesTest, UnwritableListEndsWithItsName) {
    FrequencyListFiles lists(root_, "run", false, true);
    // Removed after the constructor has made the folder, so it is Write that fails.
    fs::remove_all(root_);
    try {
        lists.Write("a.txt", {}, {"a\t1"});
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Lemma-Freq[1]_a.txt"), std::string::npos) << error.what();
    }
}

TEST_F(FrequencyListFilesTest, ATextNameFillingTheListNameToItsLimitIsWritten) {
    FrequencyListFiles lists(root_, "run", true, true);
    const std::string name = std::string(237, 't') + ".txt";  // "Lemma-Freq[1]_" + 241 = 255 bytes
    lists.Write(name, {"a\t1"}, {"a\t1"});
    EXPECT_EQ(testfiles::ReadFile(lists.Folder() / ("Word-Freq[1]_" + name)), "a\t1\r\n");
    EXPECT_EQ(testfiles::ReadFile(lists.Folder() / ("Lemma-Freq[1]_" + name)), "a\t1\r\n");
}

// Two runs started in one second: each writes into a folder of its own,
// the later ones named by the " (2)" rule, and no list replaces another.
TEST_F(FrequencyListFilesTest, RunsStartedInOneSecondWriteIntoFoldersOfTheirOwn) {
    const fs::path lists = root_ / "Frequency Lists";
    // A plain file holds the name "run (2)", so the second run has to pass over it to "run (3)".
    testfiles::WriteFile(lists / "run (2)", "a file, not a folder");
    FrequencyListFiles first(root_, "run", true, false);
    // Nothing has been written by the first run yet: the folder name is taken at construction, not
    // at the first Write.
    FrequencyListFiles second(root_, "run", true, false);
    FrequencyListFiles third(root_, "run", false, true);
    EXPECT_EQ(first.Folder(), lists / "run");
    EXPECT_EQ(second.Folder(), lists / "run (3)");
    EXPECT_EQ(third.Folder(), lists / "run (4)");
    // Both runs use the same list name with different contents, so a shared folder would show up
    // in the reads below.
    first.Write("a.txt", {"first\t1"}, {});
    second.Write("a.txt", {"second\t1"}, {});
    EXPECT_EQ(testfiles::ReadFile(lists / "run" / "Word-Freq[1]_a.txt"), "first\t1\r\n");
    EXPECT_EQ(testfiles::ReadFile(lists / "run (3)" / "Word-Freq[1]_a.txt"), "second\t1\r\n");
    EXPECT_EQ(testfiles::ReadFile(lists / "run (2)"), "a file, not a folder");
}

}  // namespace
