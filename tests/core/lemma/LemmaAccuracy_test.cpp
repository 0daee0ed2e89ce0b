// SPDX-License-Identifier: MIT
// Lemma accuracy. The normal run scores the excerpt under tests/data/lemma in process,
// as the evaluation protocol scores: lower-cased prediction against lower-cased gold,
// over tokens and over distinct (form, gold) pairs. The full measurement by the protocol
// beside the project (../shared/eval/lemma) cuts the first sentences of the development
// treebank at test time, runs its extract.py and evaluate.py, and is skipped where the
// protocol or python3 is absent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "lemma/Lemmatiser.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExcerptSentences = 500;
// Both floors are percentages and are shared by the excerpt test and the full protocol; the
// sentence count above matters to the full protocol only.
constexpr double kMinTokenAccuracy = 98.0;
constexpr double kMinTypeAccuracy = 94.5;

// Inside single quotes the shell treats only the single quote itself as special. Each one becomes
// '\'': close the string, add an escaped quote, open it again. The path it's turns into 'it'\''s'.
std::string Quote(const fs::path& path) {
    std::string quoted = "'";
    for (char c : path.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The first `count` sentences (blocks separated by blank lines) of a CoNLL-U file.
std::string FirstSentences(const fs::path& path, int count) {
    std::ifstream in(path);
    std::string line, out;
    int sentences = 0;
    bool inSentence = false;
    // The count is tested before reading, so nothing after the blank line that ends the last
    // wanted sentence is consumed.
    while (sentences < count && std::getline(in, line)) {
        out += line + "\n";
        if (line.empty()) {
            // Only a blank line that follows text ends a sentence, so leading or repeated blank
            // lines do not use up the count.
            sentences += inSentence;
            inSentence = false;
        } else {
            inSentence = true;
        }
    }
    // A final sentence without a blank line after it is still returned, and a file that cannot be
    // opened gives an empty string.
    return out;
}

std::string Lemma(const std::string& form) {
    unsigned char result[kLemmaResultSize];
    DeInflection(form.c_str(), result);
    // The first byte of the result is the length and the characters start at the second, so the
    // string is built from the length and needs no terminator.
    return std::string(reinterpret_cast<const char*>(result + 1), result[0]);
}

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, which a plain char beyond
    // ASCII may be; hence the cast to unsigned char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST(LemmaAccuracy, ExcerptMeetsTheGoal) {
    std::ifstream gold(fs::path(LEXIVANE_TEST_DATA) / "lemma" / "ewt-dev-excerpt.tsv");
    ASSERT_TRUE(gold) << "the excerpt is missing";
    std::size_t tokens = 0, tokenHits = 0;
    std::map<std::pair<std::string, std::string>, bool> types;
    for (std::string line; std::getline(gold, line);) {
        const std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        // The form keeps its letter case because the lemmatiser may answer differently for a
        // capitalised word; only lemmas are compared in lower case.
        const std::string form = line.substr(0, tab), lemma = Lower(line.substr(tab + 1));
        const bool hit = Lower(Lemma(form)) == lemma;
        ++tokens;
        tokenHits += hit;
        // A repeated pair overwrites its own entry. A form seen 100 times with one gold lemma thus
        // weighs 100 in the token score and 1 in the type score.
        types[{form, lemma}] = hit;
    }
    // Catches a truncated excerpt and keeps the divisions below away from zero.
    ASSERT_GT(tokens, 5000u);
    std::size_t typeHits = 0;
    for (const auto& [type, hit] : types) typeHits += hit;
    const double token = 100.0 * static_cast<double>(tokenHits) / static_cast<double>(tokens);
    const double type = 100.0 * static_cast<double>(typeHits) / static_cast<double>(types.size());
    std::cout << "lemma accuracy on the excerpt: token " << token << ", type " << type << "\n";
    EXPECT_GE(token, kMinTokenAccuracy);
    EXPECT_GE(type, kMinTypeAccuracy);
}

class LemmaAccuracyTest : public ::testing::Test {
protected:
    // GTEST_SKIP returns from SetUp at once and the test body does not run. On both skip paths
    // work_ is still empty, which TearDown checks before deleting anything.
    void SetUp() override {
        protocol_ = fs::path(LEXIVANE_SHARED_DIR) / "eval" / "lemma";
        for (const char* name : {"extract.py", "evaluate.py", "en_ewt-ud-dev.conllu"})
            if (!fs::exists(protocol_ / name)) GTEST_SKIP() << "no " << (protocol_ / name);
        if (std::system("python3 -c pass >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
        // The process id keeps runs at the same time out of each other's directory.
        work_ =
            fs::temp_directory_path() / ("lexivane-lemma-accuracy-" + std::to_string(::getpid()));
        fs::create_directories(work_);
    }
    void TearDown() override {
        if (!work_.empty()) fs::remove_all(work_);
    }

    fs::path protocol_, work_;
};

TEST_F(LemmaAccuracyTest, FullProtocolOnTheDevelopmentTreebankMeetsTheGoal) {
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before extract.py opens it.
    std::ofstream(work_ / "excerpt.conllu")
        << FirstSentences(protocol_ / "en_ewt-ud-dev.conllu", kExcerptSentences);
    std::string extract = "python3 " + Quote(protocol_ / "extract.py") + " " + Quote(work_) + " " +
                          Quote("set=" + (work_ / "excerpt.conllu").string()) + " 2>/dev/null";
    ASSERT_EQ(std::system(extract.c_str()), 0) << extract;

    std::ifstream gold(work_ / "set.tsv");
    std::set<std::string> forms;
    // The scorer needs one prediction per form, so the set drops repeats; the form is the text
    // before the first tab.
    for (std::string line; std::getline(gold, line);) forms.insert(line.substr(0, line.find('\t')));
    ASSERT_GT(forms.size(), 1000u);
    LoadArrays();
    {
        // The enclosing block closes this file before evaluate.py reads it; without it the last
        // buffered lines could be missing.
        std::ofstream pred(work_ / "pred.tsv");
        unsigned char result[kLemmaResultSize];
        for (const std::string& form : forms) {
            DeInflection(form.c_str(), result);
            pred << form << '\t'
                 << std::string(reinterpret_cast<const char*>(result + 1), result[0]) << '\n';
        }
    }
    FreeArrays();

    std::string evaluate = "python3 " + Quote(protocol_ / "evaluate.py") + " " +
                           Quote(work_ / "set.tsv") + " " + Quote(work_ / "pred.tsv");
    std::FILE* pipe = ::popen(evaluate.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string report;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) report += buffer;
    // pclose waits for the script and returns its exit status, so a script that fails is reported
    // before its output is parsed.
    ASSERT_EQ(::pclose(pipe), 0) << report;

    // The match refers into report, which must stay alive and unchanged until both numbers are
    // converted.
    std::smatch match;
    ASSERT_TRUE(
        std::regex_search(report, match, std::regex(R"(tok\s+([0-9.]+)\s+type\s+([0-9.]+))")))
        << report;
    // A report with "tok 98.4 type 95.0" gives 98.4 and 95.0.
    double token = std::stod(match[1]), type = std::stod(match[2]);
    std::cout << "lemma accuracy on " << kExcerptSentences << " sentences: token " << token
              << ", type " << type << "\n";
    EXPECT_GE(token, kMinTokenAccuracy) << report;
    EXPECT_GE(type, kMinTypeAccuracy) << report;
}

}  // namespace
