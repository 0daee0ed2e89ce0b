// SPDX-License-Identifier: MIT
// Where lexivane-cli writes: -o and --provenance to devices, FIFOs and
// inherited descriptors written in place, the same file twice refused, a
// provenance that fails keeps the table back, and standard output checked
// for every command.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "CliRun.h"
#include "TestFiles.h"

namespace fs = std::filesystem;

namespace {

// Two plain sentences are enough, because these tests look at where the output goes and not at the
// figures in it.
constexpr const char* kText = "The cat sat on the mat. It was a sunny day.\n";

// Each test gets a scratch folder with one text, builds a command line with Analyze and runs it
// with Shell, whose redirections decide what the program inherits as its descriptors. It then
// checks the exit code, the error text and what has become of the target. Paths go into the
// command unquoted, so none of them may hold a space.
class OutputTargetsTest : public ::testing::Test {
protected:
    void SetUp() override { testfiles::WriteFile(dir_ / "a.txt", kText); }

    // Runs `lexivane-cli ARGS` followed by the shell redirections `redirect`
    // (standard error goes to a file of its own).
    testfiles::CliResult Shell(const std::string& args, const std::string& redirect) {
        const fs::path err = dir_ / "stderr";
        const std::string command = "LC_ALL=C " + std::string(LEXIVANE_BIN_DIR) + "/lexivane-cli " + args + " " +
                                    redirect + " 2>" + err.string() + " </dev/null";
        const int status = std::system(command.c_str());
        // A run ended by a signal is reported as a shell would do it, 128 plus the signal number,
        // so 139 for signal 11. The middle field stays empty because standard output goes wherever
        // the redirection sends it.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), "", testfiles::ReadFile(err)};
    }
    // The scratch folder is also the lists folder, so whatever --word-lists writes lands there and
    // goes away with the test.
    std::string Analyze(const std::string& more = "") const {
        return "analyze --lists-dir " + dir_.string() + " " + more + " " + (dir_ / "a.txt").string();
    }
    // A character device like `/dev/null` (1, 3) or `/dev/full` (1, 7): a
    // node of its own for root, whom the old fault let replace the real one;
    // the real one for anyone else, who may not replace it anyway.
    fs::path Device(const char* name, unsigned minor) const {
        if (::geteuid() != 0) return fs::path("/dev") / name;
        const fs::path node = dir_ / name;
        EXPECT_EQ(::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, minor)), 0) << node;
        return node;
    }
    static bool IsCharacterDevice(const fs::path& path) {
        struct stat info {};
        // lstat does not follow links, so a symbolic link put in the place of the device would not
        // pass for it.
        return ::lstat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
    }

    testfiles::ScratchDir scratch_{"cli-targets"};
    // A reference into scratch_, which must be declared first: members are initialized in the
    // order of their declaration.
    const fs::path& dir_ = scratch_.path();
};

TEST_F(OutputTargetsTest, ADeviceIsWrittenInPlaceNeverReplaced) {
    const fs::path null = Device("null", 3);
    // Three ways to the same device: by its path, and through /dev/stdout for the table and for
    // the provenance. Standard output is redirected to the device in each run. Writing a temporary
    // file and renaming it over the target would leave a regular file where the device was.
    for (const std::string& args : {Analyze("-o " + null.string()), Analyze("--format csv -o /dev/stdout"),
                                    Analyze("--provenance /dev/stdout")}) {
        const testfiles::CliResult result = Shell(args, ">" + null.string());
        EXPECT_EQ(result.exitCode, 0) << args << "\n" << result.err;
        EXPECT_TRUE(IsCharacterDevice(null)) << args << ": the device was replaced";
    }
}

TEST_F(OutputTargetsTest, AFullDeviceIsAWriteErrorNamingIt) {
    const fs::path full = Device("full", 7);
    for (const std::string& option : {std::string("-o"), std::string("--provenance")}) {
        // Every write to a full device fails with "No space left on device". Standard output goes
        // to /dev/null, so with --provenance the table itself can be written and only the
        // provenance fails.
        const testfiles::CliResult result = Shell(Analyze(option + " " + full.string()), ">/dev/null");
        EXPECT_EQ(result.exitCode, 1) << option;
        EXPECT_NE(result.err.find("\"" + full.string() + "\": No space left on device"), std::string::npos)
            << result.err;
        EXPECT_TRUE(IsCharacterDevice(full)) << option << ": the device was replaced";
    }
}

TEST_F(OutputTargetsTest, AFifoIsWrittenInPlaceForItsReader) {
    const fs::path fifo = dir_ / "table.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The reader is there before the run (so the run's open does not wait)
    // and reads what is in the pipe once the run has ended.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // Nobody reads while the program runs, so the table must fit into the pipe's buffer or the run
    // would block. One short text stays far below that.
    const testfiles::CliResult result = Shell(Analyze("-o " + fifo.string()), ">/dev/null");
    std::string got;
    char buffer[4096];
    // With the writer gone, read returns 0 once the pipe is empty, which ends the loop.
    for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<std::size_t>(n));
    ::close(reader);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(fs::is_fifo(fifo)) << "the FIFO was replaced";
    EXPECT_TRUE(got.starts_with("File\tReading Ease\t")) << got;
    // The header row ends in CR LF, and the row after it starts with the bare file name, not the
    // path.
    EXPECT_NE(got.find("\r\na.txt\t"), std::string::npos) << got;
}

TEST_F(OutputTargetsTest, StandardOutputAsAPathWritesToTheShellsDescriptor) {
    // The earlier line shows whether a run keeps what is already in the file: opening the path
    // anew with truncation would lose it.
    const fs::path log = testfiles::WriteFile(dir_ / "log.tsv", "earlier line\n");
    // Three names for descriptor 1. The shell opens the log for appending, so each run must add
    // its record after those of the runs before.
    for (const char* target : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
        const testfiles::CliResult result = Shell(Analyze(std::string("--format jsonl -o ") + target), ">>" + log.string());
        EXPECT_EQ(result.exitCode, 0) << target << "\n" << result.err;
    }
    const std::string content = testfiles::ReadFile(log);
    EXPECT_TRUE(content.starts_with("earlier line\n{\"file\":\"a.txt\"")) << content;
    // One earlier line and one jsonl record from each of the three runs make four line ends.
    EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), 4) << content;

    // Another inherited descriptor, and one that is not open.
    const fs::path other = dir_ / "fd5.tsv";
    EXPECT_EQ(Shell(Analyze("--provenance /dev/fd/5"), ">/dev/null 5>" + other.string()).exitCode, 0);
    EXPECT_TRUE(testfiles::ReadFile(other).starts_with("{\"program\":\"Lexivane\"")) << testfiles::ReadFile(other);
    // No redirection opens descriptor 7, so this is a write error with exit code 1 that names the
    // path as it was given.
    const testfiles::CliResult closed = Shell(Analyze("-o /dev/fd/7"), ">/dev/null");
    EXPECT_EQ(closed.exitCode, 1);
    EXPECT_NE(closed.err.find("\"/dev/fd/7\""), std::string::npos) << closed.err;
}

TEST_F(OutputTargetsTest, TheSameFileForTableAndProvenanceIsRefusedBeforeTheRun) {
    const fs::path file = dir_ / "both.json";
    // A link whose target does not exist yet, since both.json is never created. Comparing the
    // inodes of existing files cannot find this pair.
    fs::create_symlink(file, dir_ / "link.json");
    testfiles::WriteFile(dir_ / "kept.json", "kept");
    // Here the opposite holds: two unrelated names for one existing file, which no comparison of
    // paths can find.
    fs::create_hard_link(dir_ / "kept.json", dir_ / "hard.json");
    const struct {
        std::string output, provenance;
    } cases[] = {
        {file.string(), file.string()},
        {file.string(), (dir_ / "." / "both.json").string()},
        {(dir_ / "link.json").string(), file.string()},
        {(dir_ / "kept.json").string(), (dir_ / "hard.json").string()},
        {"/dev/stdout", (dir_ / "kept.json").string()},  // standard output goes to kept.json
    };
    for (const auto& c : cases) {
        // --word-lists makes a run write lists as well, so the missing lists folder at the end
        // shows that the refusal came before any work. The shell opens kept.json with ">>" because
        // ">" would empty it before the program starts.
        const testfiles::CliResult result = Shell(Analyze("--word-lists -o " + c.output + " --provenance " + c.provenance),
                                                  ">>" + (dir_ / "kept.json").string());
        // Exit code 2 marks a command line that is refused, unlike the 1 of a failed write.
        EXPECT_EQ(result.exitCode, 2) << c.output << " " << c.provenance << "\n" << result.err;
        EXPECT_NE(result.err.find("the same file"), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(file)) << c.output;
        EXPECT_EQ(testfiles::ReadFile(dir_ / "kept.json"), "kept") << c.output;
    }
    EXPECT_FALSE(fs::exists(dir_ / "Frequency Lists")) << "the run started";
}

TEST_F(OutputTargetsTest, AProvenanceThatCannotBeWrittenKeepsTheTableBack) {
    const fs::path table = testfiles::WriteFile(dir_ / "table.csv", "old table");
    // Two ways to fail: a parent folder that does not exist, and a path that is itself a folder.
    for (const std::string& provenance : {(dir_ / "missing" / "p.json").string(), dir_.string()}) {
        const testfiles::CliResult result =
            Shell(Analyze("--format csv -o " + table.string() + " --provenance " + provenance), ">/dev/null");
        EXPECT_EQ(result.exitCode, 1) << provenance;
        EXPECT_NE(result.err.find(provenance), std::string::npos) << result.err;
        // The table could have been written, but the old one must stay: a new table without its
        // provenance would be half a result.
        EXPECT_EQ(testfiles::ReadFile(table), "old table") << provenance;
    }
    // Nor may a table that fails leave a new provenance behind.
    const fs::path provenance = dir_ / "p.json";
    const testfiles::CliResult result = Shell(
        Analyze("-o " + (dir_ / "missing" / "t.tsv").string() + " --provenance " + provenance.string()), ">/dev/null");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_FALSE(fs::exists(provenance));
}

TEST_F(OutputTargetsTest, EveryCommandReportsAFullStandardOutput) {
    // Enough texts for a table larger than any output buffer.
    for (int i = 0; i < 300; ++i) testfiles::WriteFile(dir_ / "many" / ("t" + std::to_string(i) + ".txt"), kText);
    const std::string many = (dir_ / "many").string();
    // The first word alone is 200000 letters long, so the two commands that read words get an
    // input far larger than a usual output buffer.
    const std::string words = std::string(200000, 'x') + "\ncats\n";
    testfiles::WriteFile(dir_ / "words", words);
    const struct {
        std::string args;
        // The words that the message puts between "Cannot write" and "to standard output".
        const char* what;
        bool input;  // reads the word list on standard input
    } cases[] = {
        {"analyze --lists-dir " + dir_.string() + " " + (dir_ / "a.txt").string(), "the table", false},
        {"analyze --lists-dir " + dir_.string() + " --format jsonl " + many, "the table", false},
        {"stats " + (dir_ / "a.txt").string(), "the statistics", false},
        {"explain " + (dir_ / "a.txt").string(), "the sentences", false},
        {"lemma", "the lemmas", true},
        {"syllables", "the syllable counts", true},
        {"--help", "the usage", false},
        {"analyze --help", "the usage", false},
        {"--version", "the version", false},
    };
    for (const auto& c : cases) {
        const fs::path err = dir_ / "stderr";
        // Built here and not with Shell, which ties standard input to /dev/null, while two of the
        // commands must read the word list.
        const std::string command = "LC_ALL=C " + std::string(LEXIVANE_BIN_DIR) + "/lexivane-cli " + c.args +
                                    " >/dev/full 2>" + err.string() + " <" +
                                    (c.input ? (dir_ / "words").string() : "/dev/null");
        const int status = std::system(command.c_str());
        const std::string message = testfiles::ReadFile(err);
        EXPECT_EQ(WEXITSTATUS(status), 1) << c.args << "\n" << message;
        // Short outputs such as the version matter most here: they fit into a buffer, so the
        // device refuses them only when the buffer is flushed, and an unchecked flush would end in
        // exit code 0.
        EXPECT_NE(message.find(std::string("Cannot write ") + c.what + " to standard output: No space left on device"),
                  std::string::npos)
            << c.args << "\n" << message;
    }
}

// Asking for the umask would clear it for an instant, in which a file
// another thread creates would be open to everyone.
TEST_F(OutputTargetsTest, TheUmaskIsReadWithoutChangingIt) {
    ASSERT_EQ(std::system("strace -V >/dev/null 2>&1"), 0) << "strace is needed (Debian package strace)";
    const fs::path trace = dir_ / "trace", table = dir_ / "old.tsv";
    testfiles::WriteFile(table, "old");
    ASSERT_EQ(::chmod(table.c_str(), 0600), 0);  // kept, unlike a new file's mode
    // -f follows threads and child processes, and the filter records calls of umask only, so
    // "umask(" in the trace means that some part of the run called it. The run both creates new
    // files, the word lists, and replaces an existing one.
    const std::string command = "LC_ALL=C strace -f -qq -e trace=umask -o " + trace.string() + " " +
                                std::string(LEXIVANE_BIN_DIR) + "/lexivane-cli " +
                                Analyze("--word-lists -o " + table.string()) + " 2>/dev/null";
    ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);
    // Makes sure that the table really was replaced; otherwise a trace without calls would prove
    // nothing.
    ASSERT_NE(testfiles::ReadFile(table), "old");
    EXPECT_EQ(testfiles::ReadFile(trace).find("umask("), std::string::npos) << testfiles::ReadFile(trace);
}

}  // namespace
