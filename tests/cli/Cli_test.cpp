// SPDX-License-Identifier: MIT
// lexivane-cli as a user runs it: output format, exit codes, failures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <vector>

#include "GeneratedLocale.h"
#include "CliRun.h"
#include "TestFiles.h"

namespace fs = std::filesystem;

namespace {

using Result = testfiles::CliResult;

// Each test gets its own fixture object, and with it a scratch folder for the run. Write puts the
// input files there, Run starts the program, and the test then judges what a user would see: the
// exit code, both output streams and the files left on disk. Tests pass --lists-dir when a run is
// to succeed, so that frequency lists land in the scratch folder and not at the program's default
// place.
class CliTest : public ::testing::Test {
protected:
    void Write(const std::string& name, const std::string& content) { testfiles::WriteFile(dir_ / name, content); }

    // `args` is read by a shell, so a test must quote blanks and special characters itself.
    // `environment` can hold more than assignments: two tests end it with a launching command,
    // `timeout 10` or `setpriv ...`. A caller that passes it replaces the default altogether and
    // must repeat LC_ALL=C if its messages or figures depend on it.
    Result Run(const std::string& args, const std::string& input = "", const std::string& environment = "LC_ALL=C") {
        return testfiles::RunCli(dir_, args, input, environment);
    }

    testfiles::ScratchDir scratch_{"cli"};
    // Must stay below scratch_: members are initialised in the order of declaration, and this one
    // refers to the path that scratch_ holds.
    const fs::path& dir_ = scratch_.path();
};

TEST_F(CliTest, AnalysesAFolderIntoTheExportFormatInFileNameOrder) {
    // Counted as It, s, John, s, book, The, the, THE, cat: 9 tokens. Without regard to case there
    // are 6 types: it, s, john, book, the, cat. That is where the "\t9\t6\t" below comes from.
    // This file is written before A.txt, so the order of the rows cannot come from the order of
    // creation.
    Write("texts/b.txt", "It's John's book. The the THE cat!\r\n");
    Write("texts/A.txt", "Hello world\n");
    Write("texts/skip.md", "not a text");
    const Result result = Run("analyze --lists-dir " + dir_.string() + " --word-lists " + (dir_ / "texts").string());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::istringstream lines(result.out);
    std::string header, first, second, rest;
    std::getline(lines, header);
    std::getline(lines, first);
    std::getline(lines, second);
    // Header and two texts make three lines. A fourth would mean that skip.md had been taken for a
    // text.
    EXPECT_FALSE(std::getline(lines, rest));
    EXPECT_EQ(header.substr(0, 18), "File\tReading Ease\t");
    // getline removes the \n but leaves the \r, which shows that the table ends its lines with
    // CRLF. The header also has a tab after its last name, so the tail is 10 + 1 + 1 = 12
    // characters.
    EXPECT_EQ(header.substr(header.size() - 12), "Lemma STTR\t\r");
    EXPECT_EQ(first.substr(0, 6), "A.txt\t");
    EXPECT_EQ(second.substr(0, 6), "b.txt\t");
    EXPECT_NE(second.find("\t9\t6\t"), std::string::npos) << second;  // tokens, word types
    EXPECT_NE(result.err.find("sec(s) used!"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir_ / "Frequency Lists"));
}

// The expected German table is not written out here: it is the table of the C run with its decimal
// points turned into commas. A change to the figures therefore needs no change in this test, but a
// cell formatted without regard to the locale, or rounded differently under it, fails.
TEST_F(CliTest, CommaLocaleGivesTheCLocaleFiguresWithCommas) {
    ASSERT_TRUE(testlocale::Build("de_DE"));
    Write("texts/a.txt", "The cat sat. A dog ran.\n");  // reading ease above 100
    Write("texts/b.txt", "Cats and a cat ran, and the dogs ran. Extraordinarily complicated considerations "
                         "necessitate reorganisation.\n");
    const std::string args = "analyze --lists-dir " + dir_.string() + " " + (dir_ / "texts").string();
    const Result c = Run(args + " -o " + (dir_ / "c.xls").string());
    ASSERT_EQ(c.exitCode, 0) << c.err;
    const std::string cTable = testfiles::ReadFile(dir_ / "c.xls");
    // Guards the comparisons below. If no cell had a decimal point, the converted table would
    // equal the original, and a program that ignored the locale would pass.
    ASSERT_NE(testlocale::WithDecimalCommas(cTable), cTable) << "the texts must give cells with decimals";

    const std::string german = testlocale::ShellEnvironment("de_DE");
    const Result saved = Run(args + " -o " + (dir_ / "de.xls").string(), "", german);
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    EXPECT_EQ(testfiles::ReadFile(dir_ / "de.xls"), testlocale::WithDecimalCommas(cTable));
    // Without -o the table takes the other way out, through standard output, and must follow the
    // locale there too.
    const Result printed = Run(args, "", german);
    EXPECT_EQ(printed.out, testlocale::WithDecimalCommas(cTable));

    // The time used goes to standard error, outside the tables compared above, so its decimal sign
    // is checked apart: a point in the C run, a comma in the German one. The digits vary from run
    // to run, hence a pattern.
    EXPECT_TRUE(std::regex_search(c.err, std::regex("(^|\n)\\d+\\.\\d\\d sec\\(s\\) used!\n"))) << c.err;
    EXPECT_TRUE(std::regex_search(saved.err, std::regex("(^|\n)\\d+,\\d\\d sec\\(s\\) used!\n"))) << saved.err;
}

// Each case makes one category Danish and leaves the other at C. If the lists followed
// LC_MESSAGES, or the locale as a whole, at least one of the two expected orders would come out
// reversed.
TEST_F(CliTest, FrequencyListsFollowTheCollationCategoryAlone) {
    ASSERT_TRUE(testlocale::Build("da_DK"));  // Danish sorts "aa" as the last letter
    Write("texts/w.txt", "zoo aardvark\n");
    struct Case {
        const char* collate;
        const char* messages;
        const char* expected;
    } const cases[] = {
        {"da_DK.UTF-8", "C", "zoo\t1\r\naardvark\t1\r\n"},
        {"C", "da_DK.UTF-8", "aardvark\t1\r\nzoo\t1\r\n"},
    };
    for (const Case& c : cases) {
        // The folder is named after the collation, so that the search below cannot pick up the
        // list written by the other case.
        const fs::path lists = dir_ / c.collate;
        // LC_ALL has to be unset because it overrides the single LC_ categories, and LANGUAGE
        // because it can override the choice of message language. LANG=C then covers the
        // categories not named here, and LOCPATH tells the C library where the locale built for
        // the test is.
        const std::string environment = "env -u LC_ALL -u LANGUAGE LOCPATH='" + testlocale::Folder().string() +
                                        "' LANG=C LC_COLLATE=" + c.collate + " LC_MESSAGES=" + c.messages;
        const Result result =
            Run("analyze --word-lists --lists-dir '" + lists.string() + "' " + (dir_ / "texts").string(), "",
                environment);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        std::string content;
        // The lists lie some levels down, in a folder named after the time of the run, so the file
        // is searched for by name. If it is not found, content stays empty and the comparison
        // fails.
        for (const auto& entry : fs::recursive_directory_iterator(lists)) {
            if (entry.path().filename() == "Word-Freq[2]_w.txt") content = testfiles::ReadFile(entry.path());
        }
        EXPECT_EQ(content, c.expected) << "LC_COLLATE=" << c.collate;
    }
}

TEST_F(CliTest, BadUsageExitsTwo) {
    // 150 lies between two steps of the basis and 4100 is one step past the last. "analyze" alone
    // names no text, and "bogus" is no command.
    for (const char* args : {"analyze --basis 150 x.txt", "analyze --basis 4100 x.txt", "analyze", "bogus",
                             "analyze --codepage nonsense x.txt", "analyze --filter ( x.txt"}) {
        EXPECT_EQ(Run(args).exitCode, 2) << args;
    }
    // In quotes the parenthesis reaches the program as a pattern that cannot be compiled, and the
    // message must say where in the pattern the trouble is.
    EXPECT_NE(Run("analyze --filter '(' x.txt").err.find("offset"), std::string::npos);
    EXPECT_EQ(Run("--version").out, "lexivane-cli 1.0\n");
}

TEST_F(CliTest, HelpAndUsageComeFromTheCommandTable) {
    // Both texts are compared as beginnings, so the option descriptions that follow may change
    // without touching these cases. The exit codes separate help that was asked for, 0, from a
    // usage text printed because of a mistake, 2.
    const struct {
        const char* args;
        int exitCode;
        const char* out;  // what standard output begins with
        const char* err;  // what standard error begins with
    } cases[] = {
        {"--help", 0, "Usage: lexivane-cli COMMAND [OPTIONS] [ARGS...]\n\nCommands:\n  analyze ", ""},
        {"", 2, "", "Usage: lexivane-cli COMMAND [OPTIONS] [ARGS...]\n"},
        {"stats --help", 0, "Usage: lexivane-cli stats [--codepage NAME] [--unicode-letters] [--features] PATH...\n\nWrites one", ""},
        {"syllables -h", 0, "Usage: lexivane-cli syllables [--rules-only] < words\n\nReads one word", ""},
        {"lemma extra", 2, "",
         "lexivane-cli lemma: unexpected argument 'extra'\n\nUsage: lexivane-cli lemma < words\n"},
        {"analyze --basis=150 x.txt", 2, "",
         "lexivane-cli analyze: --basis takes 100, 200, ... 4000, not '150'\n\nUsage: lexivane-cli analyze "},
    };
    for (const auto& c : cases) {
        const Result result = Run(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.args;
        EXPECT_TRUE(result.out.starts_with(c.out)) << c.args << "\n" << result.out;
        EXPECT_TRUE(result.err.starts_with(c.err)) << c.args << "\n" << result.err;
    }
    const std::string help = Run("--help").out;
    // The leading newline and two blanks tie each match to the start of a line in the command
    // list. The blanks after the name belong to the check as well: names are padded to 11
    // characters, as in "syllables" and 2 blanks or "lemma" and 6, so that the descriptions line
    // up.
    for (const char* line : {"\n  lemma      lemmatise", "\n  stats      readability", "\n  syllables  count"}) {
        EXPECT_NE(help.find(line), std::string::npos) << line;
    }
}

// The readable text comes first on the command line, so the run has something to write before it
// meets the missing one. Still no output file may appear: without --keep-going one failure stops
// the whole table.
TEST_F(CliTest, UnreadableTextFailsNamingItAndWritesNoOutput) {
    Write("texts/a.txt", "fine");
    const fs::path missing = dir_ / "texts" / "gone.txt";
    const fs::path output = dir_ / "out.xls";
    const Result result = Run("analyze --lists-dir " + dir_.string() + " -o " + output.string() + " " +
                              (dir_ / "texts/a.txt").string() + " " + missing.string());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(missing.string()), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(CliTest, FilterKeepsMatchingPathsAndOutputGoesToAFile) {
    Write("texts/keep.txt", "one two");
    Write("texts/drop.txt", "three");
    const fs::path output = dir_ / "out.xls";
    // The blanks around the pattern are deliberate. The name keep.txt contains none, yet it must
    // match, so they may not count as part of the expression. The option parser hands them on as
    // they are (see the cases in CommandOptions_test.cpp).
    const Result result = Run("analyze --lists-dir " + dir_.string() + " --filter '  keep ' -o " + output.string() +
                              " " + (dir_ / "texts").string());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string content = testfiles::ReadFile(output);
    EXPECT_NE(content.find("keep.txt\t"), std::string::npos);
    // Searched without the tab after the name, so that a mention of the dropped file anywhere in
    // the table fails.
    EXPECT_EQ(content.find("drop.txt"), std::string::npos);
}

// The first alternative can divide a run of 25 letters a among the nested repeats in 2^24 ways,
// over 16 million, and finds no b after any of them. The engine gives up before it reaches the
// second alternative, which would have matched. That must end the run as bad usage, exit 2, and
// not count as "no match", which would quietly leave the text out while b.txt still got its row.
TEST_F(CliTest, AFilterThatReachesTheEnginesLimitStopsBeforeAnyText) {
    Write("texts/" + std::string(25, 'a') + ".txt", "one two");
    Write("texts/b.txt", "three");
    const fs::path output = dir_ / "out.xls";
    const Result result = Run("analyze --lists-dir " + dir_.string() + " --word-lists --filter '(a+)+b|\\.txt$' -o " +
                              output.string() + " " + (dir_ / "texts").string());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("match limit exceeded"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(output));
    EXPECT_FALSE(fs::exists(dir_ / "Frequency Lists"));  // the run never started
}

TEST_F(CliTest, SeparatorsInAFileNameAreBlanksInTheTable) {
    Write("texts/tab\there.txt", "one two");
    // A newline in a name would break a row in two and a tab would shift its columns. Each such
    // character becomes one blank, so "line\nbreak\r.txt" turns into "line break .txt", with a
    // blank left before the dot by the \r.
    Write("texts/line\nbreak\r.txt", "three");
    const Result result = Run("analyze --lists-dir " + dir_.string() + " " + (dir_ / "texts").string());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::istringstream lines(result.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    // Header and two texts. A newline that slipped through from the second name would make it four
    // lines.
    ASSERT_EQ(rows.size(), 3u) << result.out;
    // The row for "line..." precedes the one for "tab...", although the files were created the
    // other way round. The 16 characters are the 15 of the name and the tab that ends the cell.
    EXPECT_EQ(rows[1].substr(0, 16), "line break .txt\t") << rows[1];
    EXPECT_EQ(rows[2].substr(0, 13), "tab here.txt\t") << rows[2];
    for (std::size_t i = 0; i < rows.size(); ++i) {  // 16 fields in the header, 15 in a row
        EXPECT_EQ(std::count(rows[i].begin(), rows[i].end(), '\t'), i == 0 ? 15 : 14) << rows[i];
    }
    EXPECT_TRUE(fs::exists(dir_ / "texts/tab\there.txt"));  // the name on disk is untouched
}

TEST_F(CliTest, AnUnwritableListsFolderGivesTheReasonItCannotBeMade) {
    Write("texts/a.txt", "one two");
    const fs::path lists = dir_ / "lists";
    fs::create_directories(lists);
    // Sets all permissions before the write bits are taken away, so the folder ends as readable
    // and searchable for everyone, whatever the umask was when it was created.
    fs::permissions(lists, fs::perms::all, fs::perm_options::replace);
    fs::permissions(lists, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Root may create folders anywhere: it runs the program as an ordinary
    // user, for whom the folder is read-only all the same.
    const std::string asUser = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    // setpriv stands after the assignment, so LC_ALL=C still reaches the program through it. That
    // fixes the wording "Permission denied" tested below, which is the system's own text and would
    // otherwise depend on the locale.
    const Result result =
        Run("analyze --word-lists --lists-dir " + lists.string() + " " + (dir_ / "texts/a.txt").string(), "", "LC_ALL=C " + asUser);
    // The owner's rights come back before the checks, so that anything left inside the folder can
    // be removed afterwards.
    fs::permissions(lists, fs::perms::owner_all);
    EXPECT_EQ(result.exitCode, 1);
    // The message is matched up to the slash after "Frequency Lists", because the folder below it
    // is named after the time of the run.
    EXPECT_NE(result.err.find("Cannot create folder \"" + lists.string() + "/Frequency Lists/"), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("Permission denied"), std::string::npos) << result.err;
}

TEST_F(CliTest, LemmaWritesWordTabLemma) {
    // Three lines go in, one of them blank, and three must come out: a blank line is answered and
    // not skipped, so that output and input can be paired line by line.
    const Result result = Run("lemma", "cats\n\nlongword\n");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 3);
    EXPECT_EQ(result.out.substr(0, 5), "cats\t");
}

// A FIFO under a text's name would block a reader for ever; it is refused by
// name at once. The timeout turns a hang into exit 124.
TEST_F(CliTest, AFifoInAFolderEndsTheRunWithItsName) {
    for (const char* name : {"x.txt", "x.doc"}) {
        // Clears the FIFO of the previous round, which would otherwise stop this run too and under
        // the wrong name. Write then makes the folder again, so it has to come before mkfifo.
        fs::remove_all(dir_ / "texts");
        Write("texts/a.txt", "Hello world\n");
        ASSERT_EQ(::mkfifo((dir_ / "texts" / name).c_str(), 0600), 0) << name;
        const Result result = Run("analyze --lists-dir " + dir_.string() + " " + (dir_ / "texts").string(), "", "LC_ALL=C timeout 10");
        EXPECT_EQ(result.exitCode, 1) << name << ": " << result.err;
        EXPECT_NE(result.err.find("\"" + (dir_ / "texts" / name).string() + "\": it is not a regular file"),
                  std::string::npos)
            << result.err;
    }
}

}  // namespace

namespace {

// A field of the first JSON line of `jsonl`, as it is written.
std::string JsonField(const std::string& jsonl, const std::string& key) {
    // The value runs up to the next comma or closing brace. Numbers and true or false come out
    // whole; a string would keep its quotes and be cut at a comma inside it. The pattern allows
    // for no blank after the colon: one would become part of the value.
    std::smatch match;
    if (!std::regex_search(jsonl, match, std::regex("\"" + key + "\":([^,}]*)"))) return "missing";
    return match[1];
}

}  // namespace

TEST_F(CliTest, UnicodeLettersKeepAccentedWordsWholeWhereTheDefaultBlanksTheirLetters) {
    // By default the é, the ï, the ligature U+FB01 and the É become 4 blanks, which leaves The,
    // caf, was, na, ve, The, rst, CAF: 8 tokens. With the option the 7 words stay whole, and NFKC
    // turns the ligature into the two letters "fi", hence "first" in the list. In both lists the
    // spellings that differ by case share one entry, shown in the form met first.
    Write("texts/u.txt", "The caf\u00E9 was na\u00EFve. The \uFB01rst CAF\u00C9!\n");
    struct Case {
        // Pasted straight in front of the next option, so an option given here has to end in a
        // blank.
        const char* option;
        const char* tokens;
        const char* blanked;
        const char* words;  // the word list
    } const cases[] = {
        // Without the option, as always: each letter beyond ASCII is a blank.
        {"", "8", "4", "caf\t2\r\nna\t1\r\nrst\t1\r\nThe\t2\r\nve\t1\r\nwas\t1\r\n"},
        {"--unicode-letters ", "7", "0", "caf\u00E9\t2\r\nfirst\t1\r\nna\u00EFve\t1\r\nThe\t2\r\nwas\t1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // The option becomes part of both names, which keeps the two cases apart. Its trailing
        // blank comes along, which is why these paths are quoted in the command.
        const fs::path lists = dir_ / (std::string("lists") + c.option);
        const fs::path provenance = dir_ / (std::string("provenance") + c.option);
        const Result result = Run(std::string("analyze ") + c.option + "--format jsonl --word-lists --lists-dir '" +
                                  lists.string() + "' --provenance '" + provenance.string() + "' " +
                                  (dir_ / "texts").string());
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(JsonField(result.out, "tokens"), c.tokens);
        EXPECT_EQ(JsonField(result.out, "blanked_characters"), c.blanked);
        std::string content;
        for (const auto& entry : fs::recursive_directory_iterator(lists)) {
            // One text with --word-lists alone gives one list, so its name need not be known. A
            // further text or --lemma-lists would make the file found last win.
            if (entry.is_regular_file()) content = testfiles::ReadFile(entry.path());
        }
        EXPECT_EQ(content, c.words);
        EXPECT_EQ(JsonField(testfiles::ReadFile(provenance), "unicode_letters"),
                  *c.option ? "true" : "false");
    }
    // The statistics read the text as the run does.
    const Result stats = Run("stats --unicode-letters " + (dir_ / "texts" / "u.txt").string());
    ASSERT_EQ(stats.exitCode, 0) << stats.err;
    EXPECT_NE(stats.out.find("\t7\t"), std::string::npos) << stats.out;  // 7 words
}
