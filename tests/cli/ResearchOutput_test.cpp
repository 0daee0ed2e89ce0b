// SPDX-License-Identifier: MIT
// lexivane-cli analyze in each output format, read back by independent
// readers (Python's csv and json, openpyxl): the same values in every format,
// names that survive, no dependence on the locale; the default table as before.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "GeneratedLocale.h"
#include "TestFiles.h"

namespace fs = std::filesystem;

namespace {

// Debian's interpreter, whose python3-openpyxl the reader needs.
constexpr const char* kPython = "/usr/bin/python3";

// What a finished child process left behind. From Analyze, out and err are its two streams. From
// Read, out holds both streams together and err the command that was run.
struct Result {
    int exitCode;
    std::string out, err;
};

// Makes one shell word of any text. Nothing is special inside single quotes except the quote
// itself, which is written by closing the quotes, adding an escaped quote and opening them again:
// it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Each test fills the folder texts_, runs analyze on the whole folder and looks at the output,
// either as plain text or through Read, which hands the file to a Python script. That way a
// mistake in the program's own writers cannot be hidden by the same mistake in a reader.
class ResearchOutputTest : public ::testing::Test {
protected:
    // The three names hold what the formats use themselves: comma and double quote for csv, tab
    // for the table, a line break for every format with one record per line. The second also has
    // letters outside ASCII.
    void SetUp() override {
        const std::string sentences = std::string(LEXIVANE_TEST_DATA) + "/sentences/";
        testfiles::WriteFile(texts_ / "a, \"quoted\".txt", testfiles::ReadFile(sentences + "news.txt"));
        testfiles::WriteFile(texts_ / "tab\there \xC3\xA9 \xE4\xB8\xAD.txt", testfiles::ReadFile(sentences + "howto.txt"));
        testfiles::WriteFile(texts_ / "line\nbreak.txt", "Short one. Very short!\n");
    }

    // The environment is put before the command as shell assignments, so a test can swap the
    // locale for a single run.
    Result Analyze(const std::string& options, const std::string& environment = "LC_ALL=C") {
        // Every call overwrites the same two files. Their contents are copied into the Result, so
        // a test can hold the results of several runs side by side.
        const fs::path out = dir_ / "stdout", err = dir_ / "stderr";
        const std::string command = environment + " " + std::string(LEXIVANE_BIN_DIR) + "/lexivane-cli analyze " +
                                    "--lists-dir " + Quote(dir_.string()) + " " + options + " " +
                                    Quote(texts_.string()) + " >" + Quote(out.string()) + " 2>" +
                                    Quote(err.string()) + " </dev/null";
        const int status = std::system(command.c_str());
        return {WEXITSTATUS(status), testfiles::ReadFile(out), testfiles::ReadFile(err)};
    }

    // Runs the independent reader; its exit code and what it printed.
    static Result Read(const std::string& arguments) {
        // Standard error is joined to standard output, so a Python traceback ends up in out, which
        // the tests print when a check fails.
        const std::string command = std::string(kPython) + " " LEXIVANE_SOURCE_DIR "/tests/support/read_results.py " +
                                    arguments + " 2>&1";
        std::string output;
        FILE* pipe = ::popen(command.c_str(), "r");
        // No exit code can be -1, so a reader that could not be started is never taken for one
        // that ran.
        if (!pipe) return {-1, "", "cannot start " + command};
        char buffer[4096];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        const int status = ::pclose(pipe);
        return {WEXITSTATUS(status), output, command};
    }

    // A missing openpyxl is a failure and not a skip, and the message names the packages to
    // install.
    static void RequireReader() {
        const std::string probe = std::string(kPython) + " -c 'import openpyxl' >/dev/null 2>&1";
        ASSERT_EQ(std::system(probe.c_str()), 0)
            << kPython << " with openpyxl is needed (Debian packages python3 and python3-openpyxl)";
    }

    testfiles::ScratchDir scratch_{"research"};
    // The order of these three members matters: the reference needs scratch_, and texts_ is built
    // from the reference.
    const fs::path& dir_ = scratch_.path();
    const fs::path texts_ = dir_ / "texts";
};

TEST_F(ResearchOutputTest, EveryFormatHoldsTheSameValuesAndNames) {
    RequireReader();
    // The four files differ only in their extension, and the reader gets just this common prefix
    // to find them.
    const std::string prefix = (dir_ / "run").string();
    const Result jsonl = Analyze("--format jsonl -o " + Quote(prefix + ".jsonl"));
    ASSERT_EQ(jsonl.exitCode, 0) << jsonl.err;
    ASSERT_EQ(Analyze("--format csv -o " + Quote(prefix + ".csv")).exitCode, 0);
    ASSERT_EQ(Analyze("--format xlsx -o " + Quote(prefix + ".xlsx")).exitCode, 0);
    // The table has its extra columns only on request, so it needs these four options to be
    // comparable. The other three runs get no such options.
    const Result tsv = Analyze("--diversity --counts --formulas --sophistication");
    ASSERT_EQ(tsv.exitCode, 0) << tsv.err;
    testfiles::WriteFile(prefix + ".tsv", tsv.out);
    // Begins with the last column of the default table, so it also fixes where the requested
    // columns are attached, not only their order.
    EXPECT_NE(tsv.out.find("\tLemma STTR\tWord MSTTR\tWord MATTR\tWord MTLD\tWord HD-D\tLemma MSTTR\t"),
              std::string::npos);
    EXPECT_NE(tsv.out.find("\tBlanked Characters\tSMOG\tColeman-Liau\tARI\tGunning Fog\tDale-Chall\tDale-Chall Grade\t"
                           "Estimated Grade\tBand 1k\t"),
              std::string::npos);

    const Result read = Read("agree " + Quote(prefix));
    EXPECT_EQ(read.exitCode, 0) << read.out;
    const std::string records = testfiles::ReadFile(prefix + ".jsonl");
    // The names as JSON writes them: the double quotes, the line break and the tab are escaped,
    // while the UTF-8 bytes stay as they are.
    EXPECT_NE(records.find("\"file\":\"a, \\\"quoted\\\".txt\""), std::string::npos) << records;
    EXPECT_NE(records.find("\"file\":\"line\\nbreak.txt\""), std::string::npos) << records;
    EXPECT_NE(records.find("\"file\":\"tab\\there \xC3\xA9 \xE4\xB8\xAD.txt\""), std::string::npos) << records;
}

TEST_F(ResearchOutputTest, SophisticationIsInTheTableOnRequestAndAlwaysInTheResearchFormats) {
    const Result plain = Analyze("");
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(plain.out.find("Band 1k"), std::string::npos) << plain.out;
    const Result table = Analyze("--sophistication");
    ASSERT_EQ(table.exitCode, 0) << table.err;
    // The band columns follow directly on "Lemma STTR" because no other group of columns was
    // requested.
    EXPECT_NE(table.out.find("\tLemma STTR\tBand 1k\tBand 2k\tBand 3k\tBand Academic\tBand Off-List\tBand Numbers\t"
                             "Band Names\tTypes Band 1k\t"),
              std::string::npos)
        << table.out;
    // A tab follows the last column name too, before the CR LF.
    EXPECT_NE(table.out.find("\tSophisticated Types\tLexical Density\t\r\n"), std::string::npos) << table.out;
    const Result jsonl = Analyze("--format jsonl");
    ASSERT_EQ(jsonl.exitCode, 0) << jsonl.err;
    // Each line is a JSON document of its own and is parsed alone, so a raw line break inside a
    // name would make the parse fail.
    std::istringstream lines(jsonl.out);
    int records = 0;
    for (std::string line; std::getline(lines, line); ++records) {
        const nlohmann::json record = nlohmann::json::parse(line);
        for (const char* key : {"band_1k", "band_2k", "band_3k", "band_academic", "band_off_list", "band_numbers",
                                "band_names", "types_band_1k", "types_band_off_list", "mean_log_frequency",
                                "frequency_coverage", "sophisticated_types", "lexical_density"}) {
            EXPECT_TRUE(record.contains(key)) << key << " in " << line;
        }
        // A record may hold null here instead of a number, and then there are no shares to add.
        if (record["band_1k"].is_number()) {
            double sum = 0;
            // These five shares divide up the whole and must add up to 1. Numbers and names have
            // columns of their own that are not part of the sum.
            for (const char* key : {"band_1k", "band_2k", "band_3k", "band_academic", "band_off_list"}) {
                sum += record[key].get<double>();
            }
            EXPECT_NEAR(sum, 1.0, 1e-9) << line;
        }
    }
    // Without this check an empty output would pass, since the loop would never run.
    EXPECT_GT(records, 0);
}

TEST_F(ResearchOutputTest, ACommaLocaleChangesNoFormatButTheTable) {
    RequireReader();
    // The locale is built for the test, so the result does not depend on which locales the machine
    // has installed.
    ASSERT_TRUE(testlocale::Build("de_DE"));
    const std::string german = testlocale::ShellEnvironment("de_DE");
    for (const char* format : {"csv", "jsonl"}) {
        const Result c = Analyze(std::string("--format ") + format);
        const Result de = Analyze(std::string("--format ") + format, german);
        ASSERT_EQ(c.exitCode, 0) << c.err;
        ASSERT_EQ(de.exitCode, 0) << de.err;
        // Compared as whole texts: a single decimal comma would be enough to fail, and in csv it
        // would also split a cell in two.
        EXPECT_EQ(de.out, c.out) << format;
        EXPECT_NE(c.out.find('.'), std::string::npos);
    }
    const std::string c = (dir_ / "c.xlsx").string(), de = (dir_ / "de.xlsx").string();
    ASSERT_EQ(Analyze("--format xlsx -o " + Quote(c)).exitCode, 0);
    ASSERT_EQ(Analyze("--format xlsx -o " + Quote(de), german).exitCode, 0);
    // The workbooks are compared by the cells the reader prints and not by their bytes, because an
    // xlsx file is a zip archive, whose bytes can differ for the same content.
    const Result cCells = Read("cells " + Quote(c)), deCells = Read("cells " + Quote(de));
    ASSERT_EQ(cCells.exitCode, 0) << cCells.out;
    EXPECT_NE(cCells.out.find("0.8"), std::string::npos) << "numbers with decimals expected: " << cCells.out;
    EXPECT_EQ(deCells.out, cCells.out);
}

TEST_F(ResearchOutputTest, WithoutOptionsTheTableIsAsBefore) {
    // The stored table was made from three texts with plain names, so the fixture's own texts have
    // to go first.
    fs::remove_all(texts_);
    fs::create_directories(texts_);
    const std::string sentences = std::string(LEXIVANE_TEST_DATA) + "/sentences/";
    for (const char* name : {"howto.txt", "news.txt"}) fs::copy_file(sentences + name, texts_ / name);
    testfiles::WriteFile(texts_ / "tiny.txt", "Short one. Very short!\n");
    const Result result = Analyze("");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The whole output is compared, header, figures and line ends. A wanted change to the default
    // columns, or to the two sentence files, needs a new default.tsv.
    EXPECT_EQ(result.out, testfiles::ReadFile(LEXIVANE_TEST_DATA "/results/default.tsv"));
}

TEST_F(ResearchOutputTest, ProvenanceFileHoldsTheRunsSettings) {
    RequireReader();
    const fs::path provenance = dir_ / "run.json";
    // Both numbers are settings that must come back from the file, and the reader's line below
    // repeats them. The 3 in "texts 3" is the number of files that SetUp writes.
    const Result result = Analyze("--format csv --basis 200 --mattr-window 30 --provenance " +
                                  Quote(provenance.string()));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const Result read = Read("provenance " + Quote(provenance.string()));
    EXPECT_EQ(read.exitCode, 0) << read.out;
    EXPECT_EQ(read.out, "basis 200, mattr_window 30, texts 3, format csv\n");
    // Which texts: the folder operand, no file list, no filter.
    const std::string json = testfiles::ReadFile(provenance);
    // One string covers three neighbouring keys, so their order is fixed as well, and the unused
    // list and filter must be there as null, not left out.
    EXPECT_NE(json.find("\"folders\":[\"" + texts_.string() + "\"],\"list\":null,\"filter\":null,"),
              std::string::npos)
        << json;
}

// A text cell that a spreadsheet would take for a formula gets a leading
// apostrophe in the csv and the tab-separated table, after which the table
// blanks its separators; jsonl keeps names as they are. The csv is UTF-8
// for any name, as jsonl is.
TEST_F(ResearchOutputTest, SpreadsheetsSeeNamesAsTextAndTheCsvIsUtf8) {
    RequireReader();
    fs::remove_all(texts_);
    // The apostrophe depends on the first character only, so "plain=.txt" stays as it is. For a
    // name that starts with a tab it comes first and the tab is blanked afterwards, giving "'
    // name.txt" in the table, while the csv keeps the tab. In the last name neither FF nor C3
    // forms a valid UTF-8 sequence, so the csv has a replacement character for each, and the table
    // keeps the raw bytes.
    const struct {
        std::string name, csv, tsv;  // the csv cell as Python's json shows it, the tsv field
    } cases[] = {
        {"=2+3.txt", "\"'=2+3.txt\"", "'=2+3.txt"},
        {"-x.txt", "\"'-x.txt\"", "'-x.txt"},
        {"@a.txt", "\"'@a.txt\"", "'@a.txt"},
        {"+1.txt", "\"'+1.txt\"", "'+1.txt"},
        {"\tname.txt", "\"'\\tname.txt\"", "' name.txt"},
        {"\rcr.txt", "\"'\\rcr.txt\"", "' cr.txt"},
        {"plain=.txt", "\"plain=.txt\"", "plain=.txt"},
        {"bad\xFF\xC3name.txt", "\"bad\xEF\xBF\xBD\xEF\xBF\xBDname.txt\"", "bad\xFF\xC3name.txt"},
    };
    for (const auto& c : cases) testfiles::WriteFile(texts_ / c.name, "The cat sat. A dog ran.\n");
    const fs::path csv = dir_ / "run.csv";
    ASSERT_EQ(Analyze("--format csv -o " + Quote(csv.string())).exitCode, 0);
    const Result rows = Read("rows " + Quote(csv.string()));
    ASSERT_EQ(rows.exitCode, 0) << rows.out;
    const Result tsv = Analyze("");
    ASSERT_EQ(tsv.exitCode, 0) << tsv.err;
    const Result jsonl = Analyze("--format jsonl");
    for (const auto& c : cases) {
        // The opening bracket ties the match to the first cell of a row; without it "=2+3.txt"
        // could also match inside the path. The CR LF does the same for the table below.
        EXPECT_NE(rows.out.find("[" + c.csv + ", "), std::string::npos) << c.csv << " in " << rows.out;
        EXPECT_NE(tsv.out.find("\r\n" + c.tsv + "\t"), std::string::npos) << c.tsv << " in " << tsv.out;
    }
    EXPECT_NE(jsonl.out.find("{\"file\":\"=2+3.txt\","), std::string::npos) << jsonl.out;
    EXPECT_NE(jsonl.out.find("{\"file\":\"bad\xEF\xBF\xBD\xEF\xBF\xBDname.txt\","), std::string::npos) << jsonl.out;
    // The apostrophe is for text cells only. A negative number also starts with a minus sign but
    // must stay a number.
    EXPECT_NE(tsv.out.find("\t-"), std::string::npos) << "no negative figure: the texts must give one, unquoted";
}

// A text without words has no Flesch figures: every format leaves Reading
// Ease, Text Difficulty and Grade Level empty (null in jsonl), never 0 and
// 100, and says why among the warnings.
TEST_F(ResearchOutputTest, ATextWithoutWordsHasNoFleschFiguresInAnyFormat) {
    fs::remove_all(texts_);
    fs::create_directories(texts_);
    // Three ways to have no words: no bytes at all, only white space, only punctuation.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {{"empty.txt", ""}, {"blank.txt", "  \n\n\t\n"}, {"marks.txt", "... !!! --- ???\n"}};
    for (const auto& c : cases) testfiles::WriteFile(texts_ / c.name, c.text);
    const Result tsv = Analyze("");
    const Result csv = Analyze("--format csv");
    const Result jsonl = Analyze("--format jsonl");
    for (const Result* result : {&tsv, &csv, &jsonl}) ASSERT_EQ(result->exitCode, 0) << result->err;
    for (const auto& c : cases) {
        const std::string name = c.name, path = (texts_ / c.name).string();
        // Four tabs in a row are the end of the name and three empty fields; the 0 after them is
        // the next column. The csv has the path as its second column, so there the empty cells
        // start after it.
        EXPECT_NE(tsv.out.find("\r\n" + name + "\t\t\t\t0\t"), std::string::npos) << name << " in " << tsv.out;
        EXPECT_NE(csv.out.find("\r\n" + name + "," + path + ",,,,0,"), std::string::npos) << name << " in " << csv.out;
        EXPECT_NE(jsonl.out.find("{\"file\":\"" + name + "\",\"path\":\"" + path +
                                 "\",\"reading_ease\":null,\"text_difficulty\":null,\"grade_level\":null,"),
                  std::string::npos)
            << name << " in " << jsonl.out;
    }
    const std::string why = "Flesch Reading Ease, Text Difficulty, Flesch-Kincaid Grade Level and every other formula "
                            "undefined: no words";
    std::size_t warned = 0;
    // Counts how often the warning occurs. There must be exactly one for each text, so a warning
    // that is missing or repeated fails too.
    for (auto at = jsonl.out.find(why); at != std::string::npos; at = jsonl.out.find(why, at + 1)) ++warned;
    EXPECT_EQ(warned, std::size(cases)) << jsonl.out;
}

TEST_F(ResearchOutputTest, AWorkbookNeedsAFile) {
    const Result result = Analyze("--format xlsx");
    // Refused as a wrong command line, with nothing on standard output, not even the start of a
    // workbook.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("--format xlsx needs -o FILE"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
}

TEST_F(ResearchOutputTest, AFailedWriteKeepsTheOldFile) {
    const fs::path target = dir_ / "kept.xlsx";
    testfiles::WriteFile(target, "old");
    // The folder stays writable, so renaming a new file over this one would still be possible. The
    // test wants the mode of the file itself to be respected: a write error with exit code 1, and
    // the old content kept.
    fs::permissions(target, fs::perms::owner_read);
    const Result result = Analyze("--format xlsx -o " + Quote(target.string()));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("kept.xlsx"), std::string::npos) << result.err;
    EXPECT_EQ(testfiles::ReadFile(target), "old");
}

}  // namespace
