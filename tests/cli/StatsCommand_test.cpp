// SPDX-License-Identifier: MIT
// lexivane-cli stats and syllables, run as a user runs them.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "GeneratedLocale.h"

namespace {

// Runs lexivane-cli through the shell and compares its printed text and exit code with exact
// expectations. RunCli returns both in an Output, where an exit code of -1 means that the program
// was not found, could not be started or did not exit normally. Tests check for -1 first where a
// missing program would otherwise show up as a confusing mismatch. The expected rows rest on small
// data files whose counts can be worked out by hand.
struct Output {
    std::string text;
    int exitCode;
};

// `environment` goes before the program as shell assignments. The arguments are not quoted, so
// redirections such as "< file" work but a path with spaces would be split. Error output is merged
// into `text`.
Output RunCli(const std::string& arguments, const std::string& environment = "") {
    const std::string program = std::string(LEXIVANE_BIN_DIR) + "/lexivane-cli";
    Output out{"", -1};
    // Without this check the shell would report a missing program as exit code 127.
    if (!std::filesystem::exists(program)) return out;
    FILE* pipe = popen((environment + " " + program + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.text.append(buffer, n);
    const int status = pclose(pipe);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

const std::string kData = std::string(LEXIVANE_TEST_DATA) + "/readability/";

TEST(StatsCommand, WritesAHeaderAndOneRowPerFileAndReportsAFileItCannotRead) {
    const Output out = RunCli("stats " + kData + "preacher.txt " + kData + "missing.txt " + kData + "preacher.txt");
    if (out.exitCode == -1) FAIL() << "lexivane-cli did not run";
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_NE(out.text.find("File\tWords\tCharacters\tParagraphs\tSentences\t"), std::string::npos);
    // The averages follow from the counts: 7 words in 2 sentences give 3.5, and 30 characters in 7
    // words give 4.285714285714286.
    const std::string row = kData + "preacher.txt\t7\t30\t1\t2\t2\t3.5\t4.285714285714286\t0\t";
    std::size_t first = out.text.find(row);
    ASSERT_NE(first, std::string::npos) << out.text;
    EXPECT_NE(out.text.find(row, first + 1), std::string::npos) << "the file after the failure is measured";
    EXPECT_NE(out.text.find("missing.txt"), out.text.rfind(row)) << out.text;
}

// The difficulty estimate's candidate features, as its fitting script reads
// them: preacher.txt has sentences of 6 and 1 words (mean 3.5, spread 2.5).
TEST(StatsCommand, FeaturesGiveEveryCandidateOfTheEstimate) {
    const Output out = RunCli("stats --features " + kData + "preacher.txt");
    if (out.exitCode == -1) FAIL() << "lexivane-cli did not run";
    EXPECT_EQ(out.exitCode, 0) << out.text;
    EXPECT_EQ(out.text.substr(0, out.text.find('\n')),
              "File\tsentence_length\tlog_sentence_length\tsentence_length_sd\tsyllables_per_word\t"
              "characters_per_word\tpolysyllable_share\tcomplex_word_share\tunfamiliar_share\tpassive_share");
    // The second value is the natural logarithm of 3.5. The spread divides by the number of
    // sentences: both lie 2.5 from the mean, so the root of (6.25 + 6.25) / 2 is 2.5.
    EXPECT_NE(out.text.find(kData + "preacher.txt\t3.5\t1.252762968495368\t2.5\t"), std::string::npos) << out.text;
    // A text without words has no features: every cell is empty.
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "lexivane-features-empty.txt";
    { FILE* file = std::fopen(empty.c_str(), "w"); ASSERT_NE(file, nullptr); std::fclose(file); }
    const Output none = RunCli("stats --features " + empty.string());
    std::filesystem::remove(empty);
    // Nine tabs and then the line end: one empty cell for each of the nine features.
    EXPECT_NE(none.text.find(empty.string() + "\t\t\t\t\t\t\t\t\t\n"), std::string::npos) << none.text;
}

TEST(StatsCommand, UsesTheDecimalSeparatorOfTheLocale) {
    ASSERT_TRUE(testlocale::Build("de_DE"));
    const Output out = RunCli("stats " + kData + "preacher.txt", testlocale::ShellEnvironment("de_DE"));
    // The tabs on both sides make this match a whole cell, not the end of a longer number such as
    // 13,5.
    EXPECT_NE(out.text.find("\t3,5\t"), std::string::npos) << out.text;
}

TEST(SyllablesCommand, CountsWithAndWithoutTheDictionary) {
    const Output both = RunCli("syllables < /dev/null");
    if (both.exitCode == -1) FAIL() << "lexivane-cli did not run";
    EXPECT_EQ(both.exitCode, 0);
    // Wrong usage exits with 2, unlike the 1 that stats gives for a file it cannot read.
    EXPECT_EQ(RunCli("syllables --bogus").exitCode, 2);
    EXPECT_EQ(RunCli("stats").exitCode, 2);
    const Output dictionary = RunCli("syllables < " + kData + "words.txt");
    EXPECT_EQ(dictionary.text, "every\t3\nbattle-field\t3\n");
    const Output rules = RunCli("syllables --rules-only < " + kData + "words.txt");
    EXPECT_EQ(rules.exitCode, 0);
    // Only the word and its tab are compared, which leaves the count found by the rules open.
    EXPECT_EQ(rules.text.substr(0, 6), "every\t");
}

}  // namespace
