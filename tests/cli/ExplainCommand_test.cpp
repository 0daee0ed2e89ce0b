// SPDX-License-Identifier: MIT
// lexivane-cli explain as a user runs it: the tsv and jsonl shapes, rows that
// add up to what stats counts, and the failures it reports.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "TestFiles.h"

namespace {

namespace fs = std::filesystem;

// What one run of the program left behind: its exit code, or -1 when there was none, and the text
// of both streams. The tests compare these with figures worked out by hand, or with what the stats
// command reports for the same texts.
struct Result {
    int exitCode;
    std::string out, err;
};

// Four sentences of 6, 2, 4 and 2 words, quoted in the expected outputs below. Changing the file
// changes nearly every figure in them. The path is put into shell commands without quotes, so it
// may not contain blanks.
const std::string kHandworked = std::string(LEXIVANE_TEST_DATA) + "/explain/handworked.txt";

// Run is public because the free functions below, which compare explain with stats, receive the
// fixture and start the program through it. Each run overwrites the captured streams of the one
// before, so results are returned as strings and not as files.
class ExplainCommand : public ::testing::Test {
public:
    // Runs lexivane-cli with `args` (quoted for the shell); `redirect` replaces the capture of
    // stdout.
    Result Run(const std::string& args, const std::string& redirect = "") {
        const fs::path out = scratch_ / "stdout", err = scratch_ / "stderr";
        // With a `redirect` the shell does not touch this file. Emptying it first makes sure that
        // the result does not show the output of an earlier run and that there is a file to read.
        testfiles::WriteFile(out, "");
        const std::string command = "LC_ALL=C " + std::string(LEXIVANE_BIN_DIR) + "/lexivane-cli " +
                                    args + (redirect.empty() ? " >" + out.string() : redirect) +
                                    " 2>" + err.string();
        const int status = std::system(command.c_str());
        // system returns a wait status, not the exit code, so the code has to be extracted. If the
        // shell was ended by a signal there is no code to extract, and -1 matches none of the
        // expected values.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testfiles::ReadFile(out),
                testfiles::ReadFile(err)};
    }

protected:
    testfiles::ScratchDir scratch_{"explain"};
};

// A text without words has no grade level: an empty cell and null, as the
// estimated grade beside it, never the 0 of a division by nothing.
TEST_F(ExplainCommand, ATextWithoutWordsHasNoGradeLevel) {
    const fs::path empty = scratch_.path() / "empty.txt";
    testfiles::WriteFile(empty, "... !!!\n");
    const Result tsv = Run("explain " + empty.string());
    ASSERT_EQ(tsv.exitCode, 0) << tsv.err;
    // Six counts of 0, then two empty cells for the grades. Starting the match at
    // "estimated_grade\n" ties the row to the Totals header, because in the header of the sentence
    // rows that column is followed by "text".
    EXPECT_NE(tsv.out.find("estimated_grade\n0\t0\t0\t0\t0\t0\t\t\n"), std::string::npos) << tsv.out;
    const Result jsonl = Run("explain --format jsonl " + empty.string());
    ASSERT_EQ(jsonl.exitCode, 0) << jsonl.err;
    // The whole output is parsed as one value, which works because a text without sentences gives
    // the summary line alone. Any further line would make parse throw.
    const nlohmann::json totals = nlohmann::json::parse(jsonl.out)["summary"]["totals"];
    EXPECT_TRUE(totals["grade_level"].is_null()) << totals;
    EXPECT_TRUE(totals["estimated_grade"].is_null()) << totals;
}

TEST_F(ExplainCommand, WritesSentenceRowsThenTheSummarySectionsAsTsv) {
    // The limit cuts the ranked lists and not the sentence rows: all four sentences are written,
    // but three are listed as longest. Sentences 2 and 4 both have 2 words, and the earlier one
    // takes the last place.
    const Result result = Run("explain --top 3 " + kHandworked);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The totals are the sums of the rows, for instance 11 + 2 + 13 + 7 = 33 syllables, but the
    // grades are worked out anew from those sums. By the Flesch-Kincaid formula, 0.39 * 14 / 4 +
    // 11.8 * 33 / 14 - 15.59 gives 13.59, which is no average of the four grades above it. The
    // terms of the estimate are rounded one by one, so the printed ones add up to 5.94 beside a
    // total of 5.95.
    EXPECT_EQ(
        result.out,
        "sentence\twords\tsyllables\tpolysyllables\tunfamiliar_words\tpassive\tgrade_level\testimated_grade\ttext\n"
        "1\t6\t11\t1\t0\t1\t8.38\t0.62\tThe letter was written by Elizabeth.\n"
        "2\t2\t2\t0\t0\t0\t-3.01\t-5.64\tCats sleep.\n"
        "3\t4\t13\t4\t3\t0\t24.32\t14.26\tQuixotic philosophers contemplate everything!\n"
        "4\t2\t7\t2\t2\t0\t26.49\t17.53\tPhilosophers contemplate.\n"
        "\nTotals\n"
        "sentences\twords\tsyllables\tpolysyllables\tunfamiliar_words\tpassive_sentences\tgrade_"
        "level\testimated_grade\n"
        "4\t14\t33\t7\t5\t1\t13.59\t5.95\n"
        // Sentences of 6, 2, 4 and 2 words: log 3.5, a spread of sqrt(60 / 4 - 3.5^2),
        // 5 of 14 words unfamiliar, 1 of 4 sentences passive.
        "\nEstimated grade\n"
        "feature\tvalue\tgrades\n"
        "constant\t\t10.86\n"
        "log_sentence_length\t1.2528\t-6.23\n"
        "sentence_length_sd\t1.6583\t-3.17\n"
        "unfamiliar_share\t0.3571\t4.26\n"
        "passive_share\t0.2500\t0.22\n"
        "warning\tEstimated Grade: fewer than 100 words, too short a text to estimate reliably\n"
        "note\ta sentence's estimated grade rests on that one sentence: short spans are noisy\n"
        "\nLongest sentences\n"
        "sentence\twords\ttext\n"
        "1\t6\tThe letter was written by Elizabeth.\n"
        "3\t4\tQuixotic philosophers contemplate everything!\n"
        "2\t2\tCats sleep.\n"
        "\nMost syllables\n"
        "word\tsyllables\toccurrences\n"
        "philosophers\t4\t2\nelizabeth\t4\t1\ncontemplate\t3\t2\n"
        "\nMost frequent unfamiliar words\n"
        "word\toccurrences\tband\n"
        "philosophers\t2\tacademic\ncontemplate\t2\toff-list\nquixotic\t1\toff-list\n"
        // Off the NGSL and the NAWL: proper names too, which Dale-Chall leaves aside.
        "\nMost frequent off-list words\n"
        "word\toccurrences\n"
        "contemplate\t2\nelizabeth\t1\nquixotic\t1\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(ExplainCommand, WritesOneJsonObjectPerSentenceThenTheSummary) {
    const Result result = Run("explain --format jsonl --top 2 " + kHandworked);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<nlohmann::json> lines;
    std::istringstream in(result.out);
    for (std::string line; std::getline(in, line);) {
        // Checked before parsing, so that a malformed line is shown in the failure and does not
        // end the test with an exception.
        ASSERT_TRUE(nlohmann::json::accept(line)) << line;
        lines.push_back(nlohmann::json::parse(line));
    }
    // Four sentences and the summary. An ASSERT, since the lines are accessed by index from here
    // on.
    ASSERT_EQ(lines.size(), 5u) << result.out;
    // Parsed values are compared, so neither the order of the keys nor the spacing matters. The
    // types do: passive is true or false here, where the tsv writes 1 or 0.
    EXPECT_EQ(lines[0], nlohmann::json::parse(
                            R"({"sentence": 1, "text": "The letter was written by Elizabeth.",
        "words": 6, "syllables": 11, "polysyllables": 1, "unfamiliar_words": 0, "passive": true,
        "grade_level": 8.38, "estimated_grade": 0.62})"));
    EXPECT_EQ(lines[1]["grade_level"], -3.01);
    EXPECT_EQ(lines[3]["passive"], false);
    const nlohmann::json& summary = lines[4]["summary"];
    ASSERT_EQ(lines[4].size(), 1u) << lines[4];
    EXPECT_EQ(summary["totals"],
              nlohmann::json::parse(R"({"sentences": 4, "words": 14, "syllables": 33,
        "polysyllables": 7, "unfamiliar_words": 5, "passive_sentences": 1, "grade_level": 13.59,
        "estimated_grade": 5.95})"));
    // The estimate's constant and terms add up to it.
    const nlohmann::json& estimate = summary["estimated_grade"];
    // The terms come unrounded in this format while the total has two decimals, so the sum may
    // differ from it by half of the last digit, 0.005.
    double sum = estimate["constant"].get<double>();
    for (const nlohmann::json& feature : estimate["features"]) sum += feature["grades"].get<double>();
    EXPECT_NEAR(sum, 5.95, 0.005) << estimate;
    EXPECT_EQ(estimate["features"][0]["feature"], "log_sentence_length") << estimate;
    // 14 words in 4 sentences are 3.5 on average. The value must be the full logarithm, not the
    // 1.2528 of the tsv.
    EXPECT_DOUBLE_EQ(estimate["features"][0]["value"].get<double>(), std::log(3.5)) << estimate;
    // With --top 2 each list ends after two entries. Words with equally many syllables are ordered
    // by occurrences: philosophers, met twice, precedes elizabeth, met once, against the alphabet.
    EXPECT_EQ(summary["longest_sentences"], nlohmann::json::parse(R"([
        {"sentence": 1, "words": 6, "text": "The letter was written by Elizabeth."},
        {"sentence": 3, "words": 4, "text": "Quixotic philosophers contemplate everything!"}])"));
    EXPECT_EQ(summary["most_syllables"], nlohmann::json::parse(R"([
        {"word": "philosophers", "syllables": 4, "occurrences": 2},
        {"word": "elizabeth", "syllables": 4, "occurrences": 1}])"));
    EXPECT_EQ(summary["unfamiliar_words"], nlohmann::json::parse(R"([
        {"word": "philosophers", "occurrences": 2, "band": "academic"},
        {"word": "contemplate", "occurrences": 2, "band": "off-list"}])"));
    EXPECT_EQ(summary["off_list_words"], nlohmann::json::parse(R"([
        {"word": "contemplate", "occurrences": 2}, {"word": "elizabeth", "occurrences": 1}])"));
}

// The three counts that can be had from both commands. Sentences are not read from a cell but
// counted as rows.
struct Totals {
    long long sentences = 0, words = 0, syllables = 0;
};

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    // An empty cell in the middle is kept, but getline yields nothing after a final tab: "a\t\tb"
    // gives 3 cells and "a\t" gives 1. A check of the number of cells therefore relies on the last
    // one being filled.
    for (std::string cell; std::getline(in, cell, '\t');) cells.push_back(cell);
    return cells;
}

// The sums of the sentence rows of explain's tsv: the lines before the first blank one.
Totals SumOfRows(const std::string& tsv) {
    Totals sum;
    std::istringstream in(tsv);
    std::string line;
    std::getline(in, line);  // header
    // The blank line separates the sentence rows from the Totals section. Reading past it would
    // add the totals to the rows they are meant to be compared with.
    while (std::getline(in, line) && !line.empty()) {
        const std::vector<std::string> cells = Cells(line);
        sum.sentences += 1;
        // Columns 1 and 2 are words and syllables, after the sentence number. at() throws on a row
        // that is too short instead of reading beyond it.
        sum.words += std::stoll(cells.at(1));
        sum.syllables += std::stoll(cells.at(2));
    }
    return sum;
}

// The sentence rows of explain add up to the sentences, words and syllables
// that stats counts, text by text.
void ExpectRowsAddUpToStats(ExplainCommand& test, const Result& stats,
                            const std::vector<fs::path>& files) {
    ASSERT_EQ(stats.exitCode, 0) << stats.err;
    std::istringstream rows(stats.out);
    std::string line;
    std::getline(rows, line);  // header
    // Rows of stats are matched to files by position, so `files` has to be in the order in which
    // stats was given them.
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        ASSERT_TRUE(std::getline(rows, line));
        const std::vector<std::string> cells = Cells(line);  // File, statistics 1 to 10, syllables
        ASSERT_EQ(cells.size(), 12u) << line;
        // One run per text, because explain accepts a single FILE. The quotes keep a name with
        // blanks together.
        const Result explain = test.Run("explain '" + file.string() + "'");
        ASSERT_EQ(explain.exitCode, 0) << explain.err;
        const Totals sum = SumOfRows(explain.out);
        // Compared as text, so stats must write these counts as plain whole numbers: words in cell
        // 1, sentences in cell 4, syllables in cell 11.
        EXPECT_EQ(std::to_string(sum.words), cells[1]);
        EXPECT_EQ(std::to_string(sum.sentences), cells[4]);
        EXPECT_EQ(std::to_string(sum.syllables), cells[11]);
    }
}

// `every`: 1 checks each text, 10 every tenth (each run of the program costs a start).
void CheckFolder(ExplainCommand& test, const fs::path& folder, std::size_t every = 1) {
    std::vector<fs::path> files;
    const std::vector<fs::path> all = testfiles::TextFilesIn(folder);
    // The first text is included whatever the step, so a folder with texts never yields an empty
    // selection. With a step of 10, 25 texts give numbers 0, 10 and 20. The step must be at least
    // 1, or the loop would not advance.
    for (std::size_t i = 0; i < all.size(); i += every) files.push_back(all[i]);
    // An empty folder would otherwise leave nothing to compare, and a wrong path should show as
    // such.
    ASSERT_FALSE(files.empty()) << "no texts in " << folder;
    std::string paths;
    for (const fs::path& file : files) paths += " '" + file.string() + "'";
    ExpectRowsAddUpToStats(test, test.Run("stats" + paths), files);
}

TEST_F(ExplainCommand, RowsAddUpToTheTotalsOfStats) {
    for (const char* folder : {LEXIVANE_SOURCE_DIR "/samples", LEXIVANE_TEST_DATA "/readability",
                               LEXIVANE_TEST_DATA "/sentences"}) {
        // A fatal failure inside CheckFolder returns from that function only, so the remaining
        // folders are still checked.
        CheckFolder(*this, folder);
    }
}

// Every real text is checked in process by the readability tests; here a
// tenth of them go through the program as a user runs it.
TEST_F(ExplainCommand, RowsAddUpToTheTotalsOfStatsOnRealTexts) {
    const fs::path folder = testfiles::RealTextsFolder();
    // Missing texts fail the test here and do not skip it, so a setup without them cannot pass
    // unnoticed.
    ASSERT_FALSE(testfiles::TextFilesIn(folder).empty()) << folder;
    CheckFolder(*this, folder, 10);
}

// A file that cannot be read is a failure of the run, exit 1, while a wrong command line is exit
// 2. In either case standard output stays empty, so a script that reads it never receives part of
// a result.
TEST_F(ExplainCommand, ReportsWhatItCannotDoAndWritesNothing) {
    const std::string missing = (scratch_ / "missing.txt").string();
    const struct {
        std::string args;
        int exitCode;
        std::string message;  // part of standard error
    } cases[] = {
        {"explain " + missing, 1, "missing.txt"},
        {"explain " + kHandworked + " " + kHandworked, 2, "one FILE"},
        {"explain", 2, "no file given"},
        {"explain --format xml " + kHandworked, 2, "--format takes tsv or jsonl"},
        {"explain --top -1 " + kHandworked, 2, "--top takes"},
        {"explain --codepage nonesuch " + kHandworked, 2, "unknown code page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Result result = Run(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

TEST_F(ExplainCommand, ReportsAnOutputItCannotWrite) {
    if (!fs::exists("/dev/full")) FAIL() << "this test needs /dev/full";
    // On Linux every write to /dev/full fails with "No space left on device". Output this short
    // may sit in a buffer, where the error appears only when it is flushed, so the program has to
    // check that step as well to end with 1.
    const Result result = Run("explain " + kHandworked, " >/dev/full");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("Cannot write the sentences to standard output: No space left on device"), std::string::npos)
        << result.err;
}

}  // namespace
