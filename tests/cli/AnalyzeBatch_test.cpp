// SPDX-License-Identifier: MIT
// lexivane-cli analyze over batches: -j gives the one-thread table and list
// files, --keep-going goes past a text it cannot read, --files-from takes
// paths from a script.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>

#include "CliRun.h"
#include "TestFiles.h"

namespace fs = std::filesystem;

namespace {

// Runs the command line tool on files made in a scratch folder and judges it by its exit code,
// standard output, messages and list files. A test writes its texts below dir_, builds the
// arguments from Listed paths, and passes them through Run, with standard input where the case
// needs it. Many tests take one run as the reference and compare others with it: other thread
// counts, or the same texts given as files, table rows or standard input. The expected exit code
// is 0 for success, 1 for a failure met while working and 2 for misused options. Tests that need
// another user or a system limit call RunCli directly with a command prefix.
class AnalyzeBatchTest : public ::testing::Test {
protected:
    // The arguments are one string that a shell splits, so a name holding a blank or a character
    // special to the shell must be quoted by the caller or come in through `input`.
    testfiles::CliResult Run(const std::string& args, const std::string& input = "") {
        return testfiles::RunCli(dir_, args, input);
    }
    std::string Listed(const std::string& name) const { return (dir_ / name).string(); }

    testfiles::ScratchDir scratch_{"cli-batch"};
    // Bound to the path of scratch_, so it must stay declared after it: members are initialised in
    // the order of their declaration.
    const fs::path& dir_ = scratch_.path();
};

// Name and content of every file below `folder`, the run's time-stamped
// folder name left out.
std::map<std::string, std::string> ListFiles(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Keyed by the bare file name, so two files of one name in different folders would count
        // as one. The key leaves out the folder above, which lets the results of two runs be
        // compared.
        if (entry.is_regular_file()) files[entry.path().filename().string()] = testfiles::ReadFile(entry.path());
    }
    return files;
}

// The names of the rows of a tab-separated table.
std::vector<std::string> RowNames(const std::string& table) {
    std::istringstream lines(table);
    std::string line;
    // The header line is read and dropped. Empty output, or a header alone, gives no names.
    std::getline(lines, line);
    std::vector<std::string> names;
    while (std::getline(lines, line)) names.push_back(line.substr(0, line.find('\t')));
    return names;
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The search goes on one byte after the last match, so overlapping matches count too: "aa"
    // occurs twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST_F(AnalyzeBatchTest, EveryThreadCountGivesTheOneThreadTableAndListFiles) {
    // A few thousand small texts, names repeating across folders, and a folder
    // named like a text in the middle: it cannot be read.
    for (int i = 0; i < 2000; ++i) {
        // Three values of i in a row share i / 3 and differ in i % 3, so n0.txt stands in d0, d1
        // and d2 with the same words. The list files of such texts would collide if they were
        // named by the text's name alone.
        std::string text = "Text " + std::to_string(i / 3) + " says: the cats were seen. Dogs ran!";
        testfiles::WriteFile(dir_ / "texts" / ("d" + std::to_string(i % 3)) / ("n" + std::to_string(i / 3) + ".txt"), text);
    }
    fs::create_directories(dir_ / "texts" / "d1" / "n500.5.txt");
    const std::string folders = Listed("texts/d0") + " " + Listed("texts/d1") + " " + Listed("texts/d2");
    for (const char* keepGoing : {"", "--keep-going "}) {
        std::map<std::string, std::string> oneLists;
        testfiles::CliResult one;
        for (const char* jobs : {"1", "2", "0"}) {
            SCOPED_TRACE(std::string(keepGoing) + "-j " + jobs);
            // A folder for each combination, such as lists2 and lists2k, so that ListFiles never
            // picks up the files of an earlier run.
            const std::string lists = Listed(std::string("lists") + jobs + (*keepGoing ? "k" : ""));
            const testfiles::CliResult result = Run(std::string("analyze ") + keepGoing + "--word-lists --lemma-lists -j " +
                                                    jobs + " --lists-dir " + lists + " " + folders);
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_NE(result.err.find("n500.5.txt"), std::string::npos) << result.err;
            const auto files = ListFiles(lists);
            // The run with one thread must come first in the list of jobs: it fills `one` and
            // `oneLists`, which the later runs are compared with. Both start empty again for the
            // other keep-going setting.
            if (std::string(jobs) == "1") {
                one = result;
                oneLists = files;
                // Without keep-going the run stops at the folder: no table.
                EXPECT_EQ(result.out.empty(), !*keepGoing);
                // 2000 texts with a word list and a lemma list each make about 4000 files. Had
                // repeated names overwritten each other, only 667 names would be left, 1334 files,
                // far below the bound. Without keep-going only the texts before the stop have
                // lists, hence the lower bound.
                EXPECT_GT(files.size(), *keepGoing ? 3900u : 1000u);
                // n1.txt is in all three folders, so the second of them gets the number in its
                // list file's name.
                EXPECT_TRUE(files.count("Word-Freq[9]_n1 (2).txt"));
                continue;
            }
            // Compared inside EXPECT_TRUE, so a failure does not print two tables of some 2000
            // rows, or thousands of files.
            EXPECT_TRUE(result.out == one.out);
            EXPECT_TRUE(files == oneLists);
        }
    }
}

TEST_F(AnalyzeBatchTest, KeepGoingGivesAFailedTextANamedRowWithEmptyCellsAndExitsOne) {
    testfiles::WriteFile(dir_ / "a.txt", "One fine day.");
    testfiles::WriteFile(dir_ / "c.txt", "Two more words here.");
    const std::string missing = Listed("b.txt");
    // The missing file stands between two readable ones: without --keep-going not even the row of
    // a.txt, which comes before it, may be printed.
    const testfiles::CliResult stopped = Run("analyze --lists-dir " + Listed("") + " " + Listed("a.txt") + " " + missing +
                                             " " + Listed("c.txt"));
    EXPECT_EQ(stopped.exitCode, 1);
    EXPECT_EQ(stopped.out, "");

    const testfiles::CliResult result = Run("analyze --keep-going --lists-dir " + Listed("") + " " + Listed("a.txt") +
                                            " " + missing + " " + Listed("c.txt"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("lexivane-cli: Cannot read file \"" + missing + "\""), std::string::npos) << result.err;
    std::istringstream lines(result.out);
    std::string header, a, b, c;
    std::getline(lines, header);
    std::getline(lines, a);
    std::getline(lines, b);
    std::getline(lines, c);
    EXPECT_TRUE(a.starts_with("a.txt\t")) << a;
    // getline takes off only the LF, so the CR of the row's CR LF ending is left. Name and 14 tabs
    // make 15 columns, all empty but the first; a new column in the table changes this number.
    EXPECT_EQ(b, "b.txt" + std::string(14, '\t') + "\r");
    EXPECT_NE(c.find("\t4\t4\t"), std::string::npos) << c;  // tokens, word types

    // The option alone does not change the exit code: with no failed text it is 0.
    const testfiles::CliResult clean = Run("analyze --keep-going --lists-dir " + Listed("") + " " + Listed("a.txt"));
    EXPECT_EQ(clean.exitCode, 0) << clean.err;
}

TEST_F(AnalyzeBatchTest, FilesFromTakesLinesOrNulSeparatedPathsBesideOperands) {
    testfiles::WriteFile(dir_ / "a.txt", "Alpha.");
    testfiles::WriteFile(dir_ / "b c.txt", "Beta gamma.");
    testfiles::WriteFile(dir_ / "d.txt", "Delta delta delta.");
    // The empty line between the two paths must be skipped, not taken as a path.
    testfiles::WriteFile(dir_ / "list", Listed("b c.txt") + "\n\n" + Listed("d.txt") + "\n");
    const std::string lists = " --lists-dir " + Listed("") + " ";
    // The NUL bytes are added as characters, since a string literal would end at them. In the
    // third case a.txt is given last on the command line but its row is expected first. In the
    // last case the CR belongs to the line end, and a line holding only CR LF is as good as empty.
    const struct {
        std::string args, input;
        std::vector<std::string> names;
    } cases[] = {
        {"--files-from -", Listed("a.txt") + "\n" + Listed("b c.txt") + "\n", {"a.txt", "b c.txt"}},
        {"--files-from - --null", Listed("b c.txt") + '\0' + Listed("d.txt") + '\0', {"b c.txt", "d.txt"}},
        {"--files-from " + Listed("list") + " " + Listed("a.txt"), "", {"a.txt", "b c.txt", "d.txt"}},
        {"--files-from -", Listed("a.txt") + "\r\n" + Listed("d.txt") + "\r\n\r\n", {"a.txt", "d.txt"}},
    };
    for (const auto& c : cases) {
        const testfiles::CliResult result = Run("analyze" + lists + c.args, c.input);
        ASSERT_EQ(result.exitCode, 0) << c.args << "\n" << result.err;
        EXPECT_EQ(RowNames(result.out), c.names) << c.args;
    }
    // A list that cannot be opened is a failure while working, exit code 1, and the message must
    // name the list.
    const testfiles::CliResult unreadable = Run("analyze" + lists + "--files-from " + Listed("nolist"));
    EXPECT_EQ(unreadable.exitCode, 1);
    EXPECT_NE(unreadable.err.find(Listed("nolist")), std::string::npos) << unreadable.err;
}

TEST_F(AnalyzeBatchTest, ANulSeparatedListWithoutNullIsAnError) {
    testfiles::WriteFile(dir_ / "a.txt", "Alpha.");
    testfiles::WriteFile(dir_ / "b.txt", "Beta.");
    const std::string list = Listed("a.txt") + '\0' + Listed("b.txt") + '\0';
    testfiles::WriteFile(dir_ / "list", list);
    for (const std::string& from : {std::string("-"), Listed("list")}) {
        // The same bytes come once through standard input and once from the file; in the second
        // round the input is passed as well but the option names the file. Both must fail before
        // any row is printed, with a message pointing to --null.
        const testfiles::CliResult result = Run("analyze --lists-dir " + Listed("") + " --files-from " + from, list);
        EXPECT_EQ(result.exitCode, 1) << from;
        EXPECT_EQ(result.out, "") << from;
        EXPECT_NE(result.err.find("--null"), std::string::npos) << result.err;
    }
}

// A name is shown with its control characters escaped, so that it cannot
// move the cursor or recolour the terminal.
TEST_F(AnalyzeBatchTest, MessagesShowControlCharactersInNamesEscaped) {
    const std::string red = Listed("\x1B[31mred\x1B[0m.txt"), tab = Listed("tab\there.txt");
    // The doubled backslash makes this the four visible characters \x1B, where `red` holds the
    // single escape byte.
    const std::string shownRed = Listed("\\x1B[31mred\\x1B[0m.txt");
    struct Case {
        std::string args, input, shown;
    } const cases[] = {
        {"analyze --lists-dir " + Listed("") + " --files-from -", red + "\n", shownRed},
        {"analyze --keep-going --lists-dir " + Listed("") + " --files-from -", tab + "\n", Listed("tab\\there.txt")},
        {"stats " + Listed("\x1B[31mred\x1B[0m.txt"), "", shownRed},
        {"explain " + Listed("\x1B[31mred\x1B[0m.txt"), "", shownRed},
        {"analyze --lists-dir " + Listed("") + " --files-from " + red, "", shownRed},
        {"analyze --lists-dir " + Listed("") + " -o " + Listed("no\x1B[2Jdir/out.tsv") + " " + Listed("a.txt"), "",
         Listed("no\\x1B[2Jdir/out.tsv")},
    };
    // Needed by the last case alone, whose text must be readable so that the error is about the
    // output file: the folder in its path is never made. The other cases fail because the named
    // file does not exist.
    testfiles::WriteFile(dir_ / "a.txt", "Alpha.");
    for (const Case& c : cases) {
        // The shell sees the arguments in single quotes.
        std::string quoted;
        // Each blank closes one quoted argument and opens the next: stats NAME becomes 'stats'
        // 'NAME'. The quotes keep the bracket and the escape byte from the shell's own reading.
        // This works only while no path holds a blank or a single quote.
        for (const char ch : c.args) quoted += ch == ' ' ? std::string("' '") : std::string(1, ch);
        const testfiles::CliResult result = Run("'" + quoted + "'", c.input);
        EXPECT_EQ(result.exitCode, 1) << c.args;
        EXPECT_NE(result.err.find(c.shown), std::string::npos) << c.shown << " in " << result.err;
        EXPECT_EQ(result.err.find('\x1B'), std::string::npos) << result.err;
        // The tab case must show \t as two characters; a raw tab anywhere in the messages fails
        // too.
        EXPECT_EQ(result.err.find('\t'), std::string::npos) << result.err;
    }
}

// On Linux "A.txt" and "a.txt" are two texts; only the same path, or the
// same file through a link, is listed once.
TEST_F(AnalyzeBatchTest, NamesDifferingInCaseAreTwoTextsTheSameFileIsOne) {
    testfiles::WriteFile(dir_ / "texts/A.txt", "Upper case name.");
    testfiles::WriteFile(dir_ / "texts/a.txt", "Lower case name, other words.");
    // The target is relative to the folder of the link, so it means texts/a.txt.
    fs::create_symlink("a.txt", dir_ / "texts/link.txt");
    // Five paths come in for two files: A.txt, a.txt and link.txt from the folder, then A.txt
    // again and ./a.txt from standard input. Two rows and three messages must come out.
    const testfiles::CliResult listed =
        Run("analyze --lists-dir " + Listed("") + " " + Listed("texts") + " --files-from -",
            Listed("texts/A.txt") + "\n" + Listed("texts/./a.txt") + "\n");
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_EQ(RowNames(listed.out), (std::vector<std::string>{"A.txt", "a.txt"}));
    for (const char* duplicate : {"texts/link.txt", "texts/A.txt", "texts/./a.txt"}) {
        // The closing quote and the words after it tie the match to this very path, shown as it
        // was given, with the dot folder kept.
        EXPECT_EQ(Occurrences(listed.err, "\"" + Listed(duplicate) + "\" is already in the list"), 1u) << listed.err;
    }
}

// Root reads any folder: the run is made as an ordinary user, to whom a
// folder without permissions cannot be listed.
TEST_F(AnalyzeBatchTest, AFolderThatCannotBeListedEndsTheRunNamingIt) {
    const bool root = ::geteuid() == 0;
    // setpriv is looked for only when the test runs as root; an ordinary user needs no switch.
    ASSERT_TRUE(!root || std::system("command -v setpriv >/dev/null") == 0) << "setpriv is needed to run as a user";
    testfiles::WriteFile(dir_ / "denied/a.txt", "Hidden words.");
    // The other user must be able to pass through the scratch folder to reach `denied`; otherwise
    // the run would fail at the wrong folder.
    fs::permissions(dir_, fs::perms::all, fs::perm_options::add);
    fs::permissions(dir_ / "denied", fs::perms::none, fs::perm_options::replace);
    const std::string asUser = root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    // LC_ALL=C keeps the system's error text in English, as the check for "Permission denied"
    // expects. The assignment has to stand before setpriv, which hands the environment on to the
    // tool.
    const testfiles::CliResult result =
        testfiles::RunCli(dir_, "analyze --lists-dir " + Listed("") + " " + Listed("denied"), "", "LC_ALL=C " + asUser);
    // Given back before the checks, since an ordinary user could not empty the folder when the
    // scratch folder is removed.
    fs::permissions(dir_ / "denied", fs::perms::owner_all, fs::perm_options::replace);
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("Cannot list folder \"" + Listed("denied") + "\": Permission denied"), std::string::npos)
        << result.err;
}

// The system refuses threads beyond a limit of processes (which root does
// not meet, so the run is made as an ordinary user): the run goes on with
// those it started, says so once, and gives every row. Under a limit of
// address space the threads take what texts would need: the run may then
// end, but with a message, never an abort.
TEST_F(AnalyzeBatchTest, ThreadsTheSystemRefusesDoNotEndTheRun) {
    const bool root = ::geteuid() == 0;
    ASSERT_TRUE(!root || std::system("command -v setpriv >/dev/null") == 0) << "setpriv is needed to run as a user";
    const std::string asUser = root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    for (int i = 0; i < 300; ++i) {
        testfiles::WriteFile(dir_ / "many" / ("t" + std::to_string(1000 + i) + ".txt"), "Some words " + std::to_string(i) + ".");
    }
    const std::string args = "analyze -j 64 --lists-dir " + Listed("") + " " + Listed("many");
    ASSERT_EQ(std::system("command -v prlimit >/dev/null"), 0) << "prlimit is needed to limit the processes";
    // prlimit comes before setpriv so that the limit is set first and passed on to the tool, which
    // then runs as the user it applies to. With 8 processes allowed, 64 threads cannot all start.
    const testfiles::CliResult limited = testfiles::RunCli(dir_, args, "", "LC_ALL=C prlimit --nproc=8 " + asUser);
    ASSERT_EQ(limited.exitCode, 0) << limited.err;
    EXPECT_EQ(RowNames(limited.out).size(), 300u);
    EXPECT_EQ(Occurrences(limited.err, "worker thread"), 1u) << limited.err;
    // The message gives the number started before these words and a reason in the bracket; neither
    // is fixed here, as both depend on the system.
    EXPECT_NE(limited.err.find(" of 64 worker threads could be started ("), std::string::npos) << limited.err;

    // ulimit is built into the shell and counts in units of 1024 bytes, so this is about 293 MiB
    // of address space. It must run in the same shell before the tool, hence the && in the prefix.
    const testfiles::CliResult small = testfiles::RunCli(dir_, args, "", "ulimit -v 300000 && LC_ALL=C");
    EXPECT_TRUE(small.exitCode == 0 || small.exitCode == 1) << small.exitCode << "\n" << small.err;
    // The C++ runtime writes these words when an exception is caught by nobody, for instance one
    // thrown inside a worker thread.
    EXPECT_EQ(small.err.find("terminate called"), std::string::npos) << small.err;
    EXPECT_EQ(Occurrences(small.err, "worker thread"), 1u) << small.err;
}

}  // namespace

namespace {

// Takes over the scratch folder and Run unchanged; it only gives the tests of tables and standard
// input a suite of their own.
class AnalyzeTableTest : public AnalyzeBatchTest {};

// A table whose ids are the names of files holding its texts gives, on any
// number of threads, the table and list files of those files; its path
// column is TABLE:ROW.
TEST_F(AnalyzeTableTest, TableRowsGiveTheTableAndListsOfOneFilePerRow) {
    std::string csv = "id,text\n", files;
    for (int i = 0; i < 40; ++i) {
        const std::string name = "r" + std::to_string(i) + ".txt";
        std::string text = "Row " + std::to_string(i % 7) + " says: the caf\xC3\xA9 \xE2\x80\x9Cwas\xE2\x80\x9D seen.";
        // A line break, a comma and quotes inside one cell, which a reader splitting at lines or
        // commas would break apart.
        if (i % 5 == 0) text += "\nSecond line, \"quoted\"; more words here!";
        // Comes after the second line is added, so rows 0, 9, 18, 27 and 36 are truly empty, in
        // the file as in the cell.
        if (i % 9 == 0) text.clear();
        testfiles::WriteFile(dir_ / "files" / name, text);
        files += " " + Listed("files/" + name);
        // The id is the file's name, so that the file column and the names of the list files agree
        // with the run over files. Quotes in the text are doubled, as CSV asks.
        csv += name + ",\"" + std::regex_replace(text, std::regex("\""), "\"\"") + "\"\n";
    }
    testfiles::WriteFile(dir_ / "t.csv", csv);
    const std::string common = "analyze --format jsonl --word-lists --lemma-lists ";
    const testfiles::CliResult byFile = Run(common + "-j 1 --lists-dir " + Listed("l1") + files);
    ASSERT_EQ(byFile.exitCode, 0) << byFile.err;
    const auto withoutPaths = [](std::string table) {
        return std::regex_replace(table, std::regex("\"path\":\"[^\"]*\""), "");
    };
    for (const char* jobs : {"1", "2"}) {
        SCOPED_TRACE(jobs);
        const std::string lists = Listed(std::string("t") + jobs);
        const testfiles::CliResult byRow =
            Run(common + "-j " + jobs + " --lists-dir " + lists + " --text-column text --id-column id " + Listed("t.csv"));
        ASSERT_EQ(byRow.exitCode, 0) << byRow.err;
        EXPECT_EQ(withoutPaths(byRow.out), withoutPaths(byFile.out));
        // The header is row 1, so i = 39 is row 41. Rows are counted, not lines: seven cells hold
        // a line break, and by lines the last row would begin at 48.
        EXPECT_NE(byRow.out.find("\"path\":\"" + Listed("t.csv") + ":41\""), std::string::npos) << byRow.out;
        EXPECT_TRUE(ListFiles(lists) == ListFiles(Listed("l1")));
    }
}

TEST_F(AnalyzeTableTest, DashReadsOneTextFromStandardInput) {
    const std::string text = "The cat sat. It was \xE2\x80\x9Chappy\xE2\x80\x9D!\r\nA dog ran.";
    testfiles::WriteFile(dir_ / "-", text);  // a file of that name is not read
    testfiles::WriteFile(dir_ / "in.txt", text);
    const testfiles::CliResult byFile = Run("analyze --format jsonl " + Listed("in.txt"));
    const testfiles::CliResult byStdin = Run("analyze --format jsonl -", text);
    ASSERT_EQ(byStdin.exitCode, 0) << byStdin.err;
    // The name differs as well as the path here, in.txt against a dash, so both are taken out
    // before comparing.
    const auto figures = [](const std::string& table) {
        return std::regex_replace(table, std::regex("\"(file|path)\":\"[^\"]*\""), "");
    };
    EXPECT_EQ(figures(byStdin.out), figures(byFile.out));
    EXPECT_NE(byStdin.out.find("\"file\":\"-\""), std::string::npos) << byStdin.out;
}

// The committed table in its four forms (tests/data/tables/make-tables.py)
// gives the same output but for the path column; --sheet picks another sheet
// of the workbook, and an unknown sheet is named with the sheets there are.
TEST_F(AnalyzeTableTest, OneTableInEveryFormatGivesTheSameOutput) {
    const std::string data = std::string(LEXIVANE_TEST_DATA) + "/tables/";
    const auto withoutPaths = [](const std::string& table) {
        return std::regex_replace(table, std::regex("\"path\":\"[^\"]*\""), "");
    };
    const std::string common = "analyze --format jsonl -j 2 --text-column text --id-column id ";
    const testfiles::CliResult csv = Run(common + data + "table.csv");
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    // Shows that the ids became the names and that the table has rows, so the comparisons below
    // are not between empty outputs.
    EXPECT_NE(csv.out.find("\"file\":\"accents\""), std::string::npos) << csv.out;
    for (const char* form : {"table.tsv", "table.jsonl", "table.xlsx"}) {
        const testfiles::CliResult other = Run(common + data + form);
        ASSERT_EQ(other.exitCode, 0) << form << other.err;
        EXPECT_EQ(withoutPaths(other.out), withoutPaths(csv.out)) << form;
    }
    const testfiles::CliResult sheet = Run("analyze --format jsonl --text-column body --sheet Other " + data + "table.xlsx");
    ASSERT_EQ(sheet.exitCode, 0) << sheet.err;
    // Without --id-column a row is named by its file and row number; 2 is the first row below the
    // header.
    EXPECT_NE(sheet.out.find("\"file\":\"table.xlsx:2\""), std::string::npos) << sheet.out;
    const testfiles::CliResult unknown = Run("analyze --text-column body --sheet Gone " + data + "table.xlsx");
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.err.find("table.xlsx"), std::string::npos) << unknown.err;
    EXPECT_NE(unknown.err.find("no sheet \"Gone\"; its sheets: \"Texts\", \"Other\""), std::string::npos) << unknown.err;
}

TEST_F(AnalyzeTableTest, MisusedTableOptionsAreUsageErrors) {
    testfiles::WriteFile(dir_ / "t.csv", "id,text\na,x\n");
    // What the options alone show to be wrong ends with 2. The unknown column ends with 1, since
    // it takes reading the table to find out, and the message lists the columns there are. In the
    // second case the list of paths and the text would both be read from standard input.
    const struct {
        std::string args, said;
        int exitCode;
    } cases[] = {
        {"--id-column id " + Listed("t.csv"), "--id-column needs --text-column", 2},
        {"--files-from - -", "standard input", 2},
        {"--text-column body " + Listed("t.csv"), "\"id\", \"text\"", 1},
        {"--sheet Texts " + Listed("t.csv"), "--sheet needs --text-column", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const testfiles::CliResult result = Run("analyze " + c.args);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
    }
}

// A folder lists the other documents only with --all-documents; a file named
// on the command line or in --files-from is read by its content, whatever
// its name.
TEST_F(AnalyzeBatchTest, AllDocumentsListsOtherDocumentsOfAFolder) {
    testfiles::WriteFile(dir_ / "a.txt", "Alpha.");
    testfiles::WriteFile(dir_ / "b.html", "<html><body><p>Beta <b>gamma</b>.</p><script>x y z</script>");
    testfiles::WriteFile(dir_ / "page.data", "<!DOCTYPE html><p>Delta epsilon zeta.");
    const std::string lists = " --lists-dir " + Listed("") + " ";
    // Neither b.html nor page.data is listed by default.
    EXPECT_EQ(RowNames(Run("analyze" + lists + Listed("")).out), std::vector<std::string>{"a.txt"});
    const testfiles::CliResult all = Run("analyze" + lists + "--all-documents " + Listed(""));
    ASSERT_EQ(all.exitCode, 0) << all.err;
    // page.data is left out even now, although its content is HTML: within a folder the name
    // decides.
    EXPECT_EQ(RowNames(all.out), (std::vector<std::string>{"a.txt", "b.html"}));
    // Only Beta and gamma count. Had the script's x, y and z been read as text, there would be 5
    // tokens.
    EXPECT_NE(all.out.find("\t2\t2\t"), std::string::npos) << all.out;  // tokens, word types of b.html
    const testfiles::CliResult named = Run("analyze" + lists + "--files-from -", Listed("page.data") + "\n");
    ASSERT_EQ(named.exitCode, 0) << named.err;
    // Delta, epsilon and zeta: the markup is taken off although the name does not tell that this
    // is HTML.
    EXPECT_NE(named.out.find("\t3\t3\t"), std::string::npos) << named.out;
}

}  // namespace
