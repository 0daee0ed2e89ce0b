// SPDX-License-Identifier: MIT
// Replacing a file whole: read-only files kept, links written through, long names.
#include "results/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TestFiles.h"
#include "errors/BoundaryError.h"

namespace fs = std::filesystem;
using testfiles::ReadFile;

namespace {

// Runs the atomic writer and its output objects against real files in a scratch folder. Each test
// gets a fresh fixture, sets up files or links, writes through them and then compares content,
// permission bits and the folder's listing. The listing matters as much as the content, because a
// temporary left behind appears there as an extra name. Failures are checked through the
// exception's text or kind, together with proof that the old files are still in place.
class AtomicFileTest : public ::testing::Test {
protected:
    // The names in the folder, so that a temporary left behind shows.
    std::vector<std::string> Names(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        // A directory_iterator gives its entries in no specified order, so they are sorted before
        // being compared with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    static mode_t Mode(const fs::path& path) {
        struct stat info {};
        // EXPECT and not ASSERT, because a fatal assertion cannot stand in a function that returns
        // a value. If stat fails, info stays zeroed and the mode comes back as 0.
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        // The mask drops the file type and keeps the permission bits: a regular read-only file has
        // st_mode 0100444 and gives 0444.
        return info.st_mode & 07777;
    }
    // What open() gives a new file under the process's umask.
    static mode_t NewFileMode() {
        // The mask can only be read by setting another one, so it is set to 0 and put back at
        // once, before a file is created under it.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        // With a mask of 022 this is 0666 & ~022 = 0644.
        return 0666 & ~mask;
    }

    testfiles::ScratchDir scratch_{"atomic"};
    // Taken from scratch_, so it has to stay declared below it: members are initialised in the
    // order of their declaration.
    const fs::path& dir_ = scratch_.path();
};

TEST_F(AtomicFileTest, AReadOnlyFileIsRefusedAndKept) {
    // Checked on the permission bits, so it holds for root too.
    const fs::path file = testfiles::WriteFile(dir_ / "results.xls", "good");
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    try {
        WriteFileAtomically(file, "new");
        FAIL() << "a read-only file was replaced";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Permission denied"), std::string::npos) << message;
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    }
    EXPECT_EQ(ReadFile(file), "good");
    EXPECT_EQ(Mode(file), 0444u);
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"results.xls"});
}

TEST_F(AtomicFileTest, AReplacedFileKeepsItsPermissions) {
    // Modes a new file would not get, and the one it would (no change needed).
    for (const mode_t mode : {0600u, 0640u, 0604u, 0660u, NewFileMode()}) {
        const fs::path file = testfiles::WriteFile(dir_ / "private.xls", "old");
        // chmod sets exactly these bits, whereas a mode passed to open() would first lose those in
        // the umask.
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        WriteFileAtomically(file, "new", FileSync::Deferred);
        EXPECT_EQ(ReadFile(file), "new");
        EXPECT_EQ(Mode(file), mode) << std::oct << mode;
        EXPECT_EQ(Names(dir_), std::vector<std::string>{"private.xls"});
    }
}

TEST_F(AtomicFileTest, ANewFileGetsTheUsualPermissions) {
    const fs::path file = dir_ / "list.txt";
    WriteFileAtomically(file, "fresh", FileSync::Deferred);
    EXPECT_EQ(ReadFile(file), "fresh");
    EXPECT_EQ(Mode(file), NewFileMode()) << std::oct << Mode(file);
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"list.txt"});
}

TEST_F(AtomicFileTest, ALinkIsWrittenThroughAndKept) {
    struct Case {
        const char* name;
        fs::path pointsAt;   // as written in the link
        fs::path written;    // the file that receives the content
    } const cases[] = {
        {"absolute", dir_ / "real/a.xls", dir_ / "real/a.xls"},
        {"relative", "real/b.xls", dir_ / "real/b.xls"},
        {"dangling", "real/new.xls", dir_ / "real/new.xls"},
        {"chained", "absolute", dir_ / "real/a.xls"},
    };
    testfiles::WriteFile(dir_ / "real/a.xls", "old a");
    testfiles::WriteFile(dir_ / "real/b.xls", "old b");
    // A relative target counts from the link's own folder, so "real/b.xls" leads to
    // dir_/real/b.xls. The target need not exist when the link is made, which is what allows the
    // dangling case.
    for (const Case& c : cases) fs::create_symlink(c.pointsAt, dir_ / c.name);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The content is the case's own name, so it tells which link was written through last:
        // a.xls holds "absolute" after the first round and "chained" after the fourth. That is why
        // the content is checked within the round.
        WriteFileAtomically(dir_ / c.name, c.name);
        EXPECT_TRUE(fs::is_symlink(dir_ / c.name));
        EXPECT_EQ(fs::read_symlink(dir_ / c.name), c.pointsAt);
        EXPECT_EQ(ReadFile(c.written), c.name);
    }
    // new.xls was created through the dangling link. This folder is listed because the real files
    // live here, so a temporary made beside them would show.
    EXPECT_EQ(Names(dir_ / "real"), (std::vector<std::string>{"a.xls", "b.xls", "new.xls"}));
}

TEST_F(AtomicFileTest, ALinkLoopIsAnErrorNamingTheFile) {
    // Each link points at the other, so following them never reaches a file. The first can be made
    // before its target exists.
    fs::create_symlink("loop-b", dir_ / "loop-a");
    fs::create_symlink("loop-a", dir_ / "loop-b");
    try {
        WriteFileAtomically(dir_ / "loop-a", "x");
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("loop-a"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(fs::is_symlink(dir_ / "loop-a"));
}

TEST_F(AtomicFileTest, TheLongestNameAFolderTakesCanBeWrittenAndReplaced) {
    // 251 + 4 = 255 bytes, the usual limit for one name on Linux file systems. A temporary named
    // by adding a suffix to this name would be too long to create.
    const std::string name = std::string(251, 'n') + ".xls";  // 255 bytes
    WriteFileAtomically(dir_ / name, "first");
    // The first write creates the file and this one replaces it, so both ways are tried with the
    // long name.
    WriteFileAtomically(dir_ / name, "second");
    EXPECT_EQ(ReadFile(dir_ / name), "second");
    EXPECT_EQ(Names(dir_), std::vector<std::string>{name});
}

TEST_F(AtomicFileTest, EachFailureHasItsKindAndNamesTheFile) {
    const fs::path readOnly = testfiles::WriteFile(dir_ / "read-only.tsv", "kept");
    fs::permissions(readOnly, fs::perms::owner_read);
    fs::create_directories(dir_ / "folder.tsv");
    // /dev/full is a Linux device that opens normally and refuses writes for lack of space, so it
    // gives a failure later than the open. The other cases fail because of the path or its
    // permissions.
    const struct {
        fs::path path;
        ErrorKind kind;
        const char* reason;
    } cases[] = {
        {dir_ / "missing" / "a.tsv", ErrorKind::Missing, "No such file or directory"},
        {readOnly, ErrorKind::NotPermitted, "Permission denied"},
        {dir_ / "folder.tsv", ErrorKind::WriteFailed, "Is a directory"},
        {"/dev/full", ErrorKind::WriteFailed, "No space left on device"},
    };
    for (const auto& c : cases) {
        try {
            WriteFileAtomically(c.path, "content");
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const BoundaryError& error) {
            const std::string message = error.what();
            EXPECT_EQ(error.kind(), c.kind) << message;
            // The path must stand in quotes, followed by a colon and the system's reason, as in
            // "/dev/full": No space left on device.
            EXPECT_NE(message.find("\"" + c.path.string() + "\": " + c.reason), std::string::npos) << message;
        }
    }
    EXPECT_EQ(ReadFile(readOnly), "kept");
    EXPECT_TRUE(fs::is_directory(dir_ / "folder.tsv"));
    EXPECT_EQ(Names(dir_), (std::vector<std::string>{"folder.tsv", "read-only.tsv"}));
}

TEST_F(AtomicFileTest, OutputsThatWouldReplaceEachOtherAreTheSameFile) {
    const fs::path file = testfiles::WriteFile(dir_ / "a.json", "a");
    testfiles::WriteFile(dir_ / "b.json", "b");
    fs::create_symlink("a.json", dir_ / "link.json");
    // A hard link is another name for the same inode, so hard.json and a.json have to match
    // although neither path leads to the other.
    fs::create_hard_link(file, dir_ / "hard.json");
    fs::create_directories(dir_ / "sub");
    fs::create_symlink("sub", dir_ / "sublink");
    const struct {
        fs::path first, second;
        bool same;
    } cases[] = {
        {file, dir_ / "link.json", true},
        {file, dir_ / "hard.json", true},
        {file, dir_ / "sub" / ".." / "a.json", true},
        {dir_ / "new.json", dir_ / "." / "new.json", true},
        {dir_ / "sub" / "new.json", dir_ / "sublink" / "new.json", true},
        {file, dir_ / "b.json", false},
        {dir_ / "new.json", dir_ / "other.json", false},
        {"/dev/null", "/dev/./null", true},
        {"/dev/null", "/dev/stdout", false},  // written in place, nothing replaced
    };
    for (const auto& c : cases) {
        // The new.json files do not exist beforehand, so there is no inode to compare.
        // sub/new.json and sublink/new.json can only match through their folders, since sublink
        // leads to sub.
        EXPECT_EQ(OutputFile(c.first).SameFileAs(OutputFile(c.second)), c.same) << c.first << " " << c.second;
    }
}

TEST_F(AtomicFileTest, NothingIsCommittedUnlessEveryOutputCouldBePrepared) {
    const fs::path table = testfiles::WriteFile(dir_ / "table.csv", "old table");
    {
        // The inner block ends the lives of both outputs before the folder is listed, so what
        // their destructors do is done by then. The good output comes first in the list:
        // committing one by one would already have replaced table.csv when the second failed.
        OutputFile good(table), bad(dir_ / "missing" / "p.json");
        EXPECT_THROW(WriteOutputsTogether({{&good, "new table"}, {&bad, "{}"}}), BoundaryError);
        EXPECT_EQ(ReadFile(table), "old table");
    }
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"table.csv"});
}

}  // namespace
