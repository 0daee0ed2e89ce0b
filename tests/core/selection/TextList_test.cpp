// SPDX-License-Identifier: MIT
// The text list model: candidate names, counting, folder part, filter.
#include "selection/TextList.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <future>
#include <optional>

#include "TestFiles.h"

#include "errors/NameForMessage.h"
#include "selection/TextFilter.h"

namespace fs = std::filesystem;

namespace {

TEST(TextList, CandidateNamesAreCaseSensitive) {
    // The names "b.docx", "c.txt.bak" and "report.doc.zip" show that the extension need not end
    // the name.
    for (const char* name : {"b.docx", "c.txt.bak", "report.doc.zip", "old.txt", ".hidden.txt"}) {
        EXPECT_TRUE(IsCandidateName(name)) << name;
    }
    // "NOTES.TXT" and "a.Doc" fail by letter case alone.
    for (const char* name : {"NOTES.TXT", "a.Doc", ".", "..", "readme"}) EXPECT_FALSE(IsCandidateName(name)) << name;
}

// The other documents are listed only when asked for.
TEST(TextList, AllDocumentsAddsTheOtherDocumentNames) {
    for (const char* name : {"a.pdf", "b.odt", "c.fodt", "d.htm", "e.html", "f.xhtml", "g.epub"}) {
        EXPECT_FALSE(IsCandidateName(name)) << name;
        EXPECT_TRUE(IsCandidateName(name, true)) << name;
    }
    // Asking for all documents widens the set of names but not the rule on case, and "x.epu" shows
    // that a part of an extension is not enough.
    for (const char* name : {"A.PDF", "readme.md", "page.php", "x.epu"}) EXPECT_FALSE(IsCandidateName(name, true)) << name;
    EXPECT_TRUE(IsCandidateName("notes.txt", true));
}

// Drops the file identities and keeps the order, so a listing can be compared with plain path
// strings.
std::vector<std::string> PathsOf(const std::vector<ListedPath>& listed) {
    std::vector<std::string> paths;
    for (const ListedPath& entry : listed) paths.push_back(entry.path);
    return paths;
}

TEST(TextList, CandidatePathsOfAFolderIncludeHiddenEntriesAndSubFolders) {
    const testfiles::ScratchDir scratch("list");
    const fs::path& dir = scratch.path();
    // A folder whose name looks like a text is listed as an entry like the files.
    fs::create_directories(dir / "old.txt");
    for (const char* name : {"b.txt", ".a.txt", "c.doc", "skip.md"}) testfiles::WriteFile(dir / name, "x");
    const std::vector<std::string> expected = {dir.string() + "/.a.txt", dir.string() + "/b.txt",
                                               dir.string() + "/c.doc", dir.string() + "/old.txt"};
    EXPECT_EQ(PathsOf(CandidatePaths(dir.string())), expected);
    // A slash at the end of the folder must not be doubled in the paths, or the same file would
    // get two spellings.
    EXPECT_EQ(PathsOf(CandidatePaths(dir.string() + "/")), expected);
    testfiles::WriteFile(dir / "d.pdf", "x");
    EXPECT_EQ(PathsOf(CandidatePaths(dir.string())), expected);
    std::vector<std::string> all = expected;
    // The listing is sorted by name, so d.pdf belongs at index 3, after c.doc and before old.txt.
    all.insert(all.begin() + 3, dir.string() + "/d.pdf");
    EXPECT_EQ(PathsOf(CandidatePaths(dir.string(), true)), all);
}

// The kind of the error listing `folder` gives, or nothing when it lists.
std::optional<ErrorKind> ListingErrorKind(const std::string& folder, std::string* message = nullptr) {
    // Only a BoundaryError is turned into a result; another exception type passes through and
    // fails the test. The message is written only on error, so a caller's string stays as it was
    // when the folder lists.
    try {
        CandidatePaths(folder);
    } catch (const BoundaryError& error) {
        if (message) *message = error.what();
        return error.kind();
    }
    return std::nullopt;
}

TEST(TextList, AFolderThatCannotBeListedIsAnErrorNamingItNotAnEmptyFolder) {
    const testfiles::ScratchDir scratch("list-error");
    const fs::path& dir = scratch.path();
    testfiles::WriteFile(dir / "file.txt", "x");
    // A path that does not exist and one that is a file share the kind Missing, and the reason
    // text tells them apart. The third name holds an escape character, so the message must show it
    // in the form NameForMessage gives.
    const struct {
        std::string folder;
        ErrorKind kind;
        const char* reason;
    } cases[] = {
        {(dir / "nothing").string(), ErrorKind::Missing, "No such file or directory"},
        {(dir / "file.txt").string(), ErrorKind::Missing, "Not a directory"},
        {(dir / "bad\x1B[2J name").string(), ErrorKind::Missing, "No such file or directory"},
    };
    for (const auto& c : cases) {
        std::string message;
        EXPECT_EQ(ListingErrorKind(c.folder, &message), c.kind) << c.folder;
        EXPECT_EQ(message, "Cannot list folder \"" + NameForMessage(c.folder) + "\": " + c.reason);
    }
}

// Root lists any folder: the folder without permissions is listed by a child
// process that has become an ordinary user, which reports the kind it met.
TEST(TextList, AFolderWithoutPermissionIsNotPermittedToAnOrdinaryUser) {
    const testfiles::ScratchDir scratch("list-denied");
    const fs::path denied = scratch.path() / "denied";
    testfiles::WriteFile(denied / "a.txt", "x");
    // The scratch folder is opened to all users first, so that the child is stopped by the denied
    // folder itself and not by the one above it.
    fs::permissions(scratch.path(), fs::perms::all, fs::perm_options::add);
    fs::permissions(denied, fs::perms::none, fs::perm_options::replace);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The order matters: the groups and the group id must go while the process is still root,
        // because after the change of user it may no longer alter them. A process that is not root
        // skips this, since the missing permissions already hold for it.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
                                 ::setresuid(65534, 65534, 65534) != 0)) {
            ::_exit(100);
        }
        // The child reports through its exit code: 0 for NotPermitted, 101 when the folder was
        // listed, 102 for another kind. It leaves by _exit so that it neither runs the destructors
        // and exit handlers copied from the parent nor goes on with the remaining tests.
        const std::optional<ErrorKind> kind = ListingErrorKind(denied.string());
        ::_exit(!kind ? 101 : *kind == ErrorKind::NotPermitted ? 0 : 102);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The permissions come back before the status is checked, so a failed check that ends the test
    // does not leave the folder closed.
    fs::permissions(denied, fs::perms::owner_all, fs::perm_options::replace);
    // The exit code has a meaning only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 100) << "could not become an ordinary user to list the folder";
    EXPECT_NE(WEXITSTATUS(status), 101) << "a folder that cannot be read was listed as empty";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(TextList, CountsCheckedEntries) {
    // Appended entries start checked, which is why the count is 2 before any call of SetChecked.
    // Find returns an index, or -1 when the path is absent.
    TextList list;
    list.Append("/texts/a.txt");
    list.Append("/my.docs/b.txt");
    EXPECT_EQ(list.Find("/texts/a.txt"), 0);
    EXPECT_EQ(list.Find("/TEXTS/A.TXT"), -1);
    EXPECT_EQ(list.Find("/texts/c.txt"), -1);
    EXPECT_EQ(list.CountChecked(), 2);
    list.SetChecked(1, false);
    EXPECT_EQ(list.CountChecked(), 1);
    list.SetAllChecked(false);
    EXPECT_EQ(list.CountChecked(), 0);
    EXPECT_EQ(CountLine(0, 2), "0 file(s) selected, 2 file(s) in the list.");
}

// Names that differ in letter case are two files on Linux; a duplicate is
// the same path, or the same file through a symbolic or hard link.
TEST(TextList, ADuplicateIsTheSamePathOrTheSameFileNotTheSameLetters) {
    const testfiles::ScratchDir scratch("list-same");
    const fs::path& dir = scratch.path();
    // These two names need a file system that tells letter case apart; elsewhere the second write
    // would replace the first.
    testfiles::WriteFile(dir / "A.txt", "upper");
    testfiles::WriteFile(dir / "a.txt", "lower");
    fs::create_symlink("a.txt", dir / "link.txt");
    fs::create_hard_link(dir / "A.txt", dir / "hard.txt");
    fs::create_symlink("missing.txt", dir / "dangling.txt");
    TextList list;
    std::vector<int> found;
    // AppendIfNew returns -1 when it adds the entry, otherwise the index of the entry already
    // there. In the sorted listing hard.txt meets A.txt at index 0 and link.txt meets a.txt at
    // index 1, so three entries remain.
    for (const ListedPath& listed : CandidatePaths(dir.string())) found.push_back(list.AppendIfNew(listed));
    // A.txt, a.txt, dangling.txt, hard.txt, link.txt
    EXPECT_EQ(found, (std::vector<int>{-1, -1, -1, 0, 1}));
    const std::vector<std::string> listed = {(dir / "A.txt").string(), (dir / "a.txt").string(),
                                             (dir / "dangling.txt").string()};
    std::vector<std::string> paths;
    for (const TextEntry& entry : list.Entries()) paths.push_back(entry.path);
    EXPECT_EQ(paths, listed);

    // The same file by another spelling of its path, and the folder again.
    const std::string other = (dir / "." / "a.txt").string();
    // The "." stays in the path string, so the spelling differs from the listed one and the match
    // rests on the file's identity.
    EXPECT_EQ(list.AppendIfNew({other, StatIdentity(other)}), 1);
    for (const ListedPath& again : CandidatePaths(dir.string() + "/")) EXPECT_GE(list.AppendIfNew(again), 0);
    EXPECT_EQ(list.Size(), 3);
    // A path whose file cannot be looked at is listed, by its path alone.
    EXPECT_EQ(list.AppendIfNew({(dir / "gone.txt").string(), std::nullopt}), -1);
    // The list held three entries, so the path was added at index 3. Without an identity the
    // second call can find it by its path only.
    EXPECT_EQ(list.AppendIfNew({(dir / "gone.txt").string(), std::nullopt}), 3);
}

TEST(TextList, AppendIfNewKeepsTheFirstEntryAndItsCheck) {
    TextList list;
    // The identities are made up, so no file has to exist. B.txt and b.txt get different ones and
    // must stay two entries.
    EXPECT_EQ(list.AppendIfNew({"/texts/a.txt", FileIdentity{7, std::nullopt}}), -1);
    list.SetChecked(0, false);
    EXPECT_EQ(list.AppendIfNew({"/texts/B.txt", FileIdentity{8, std::nullopt}}), -1);
    EXPECT_EQ(list.AppendIfNew({"/texts/a.txt", FileIdentity{7, std::nullopt}}), 0);
    EXPECT_EQ(list.AppendIfNew({"/texts/b.txt", FileIdentity{9, std::nullopt}}), -1);
    ASSERT_EQ(list.Size(), 3);
    EXPECT_EQ(list.Entries()[1].path, "/texts/B.txt");
    EXPECT_TRUE(list.Entries()[1].checked);
    EXPECT_FALSE(list.Entries()[0].checked);  // a path found again keeps its check
    EXPECT_EQ(list.Find("/texts/b.txt"), 2);
    list.Clear();
    // After Clear the same path and identity count as new, so whatever the list remembers for
    // finding duplicates has to be emptied along with the entries.
    EXPECT_EQ(list.AppendIfNew({"/texts/a.txt", FileIdentity{7, std::nullopt}}), -1);
}

TEST(TextList, FolderPartKeepsARootSeparator) {
    // One separator before the name is dropped, except where it is the root itself. A doubled
    // separator is kept whole.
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
    // The expression may match anywhere in the path: ".doc" fits "/mydocs/a.txt" because the dot
    // takes the "y", while "\\.doc" wants a real dot. In "caf.\\.txt" one dot takes the two bytes
    // of the accented letter, so matching goes by characters.
    for (const auto& c : cases) EXPECT_EQ(TextFilter(c.expression).Matches(c.path), c.matches) << c.expression;
}

TEST(TextFilter, MalformedExpressionReportsMessageAndOffset) {
    try {
        // The error comes from the constructor, so no filter exists for a malformed expression.
        // Offset 1 is the end of "(", where the closing parenthesis is missed.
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
    // A run of 25 "a"s can be split among the nested repeats in 2^24 ways, all of them failing for
    // want of a "b". The short path has no "a", so there the second alternative is reached at
    // once.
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

// One filter used by two threads at once, as a run's threads may: each
// call has match data of its own (a race shows under ThreadSanitizer).
TEST(TextFilter, OneFilterMatchesOnTwoThreadsAtOnce) {
    const TextFilter filter("/(\\d+)/(\\w+)\\.txt$");
    // Returns the number of wrong answers, so each thread keeps its own tally and the main thread
    // does the checking. With parity 1, i = 3 gives "/texts/3/essay.txt", a match; with parity 0
    // it gives the .doc name, a miss. The two threads thus expect opposite answers for the same i.
    const auto matchMany = [&filter](int parity) {
        int wrong = 0;
        for (int i = 0; i < 20000; ++i) {
            const bool even = (i + parity) % 2 == 0;
            const std::string path = "/texts/" + std::to_string(i) + (even ? "/essay.txt" : "/essay.doc");
            if (filter.Matches(path) != even) ++wrong;
        }
        return wrong;
    };
    // The async policy forces a second thread; the default one may put the work off until get()
    // and run the two loops one after the other.
    std::future<int> other = std::async(std::launch::async, matchMany, 1);
    EXPECT_EQ(matchMany(0), 0);
    EXPECT_EQ(other.get(), 0);
}

}  // namespace
