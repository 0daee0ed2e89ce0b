// SPDX-License-Identifier: MIT
// MTLD, MATTR, HD-D and MSTTR over type ids: values worked by hand, their
// boundaries and undefined cases, the warnings of a text, letter case, and
// agreement with an independent reference on random token lists.
#include "analysis/LexicalDiversity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "analysis/Tokens.h"
#include "TypeIdsOf.h"

namespace {

// Type ids of the blank-separated words of `text`.
TypeIds Ids(const std::string& text) { return AssignTypeIds(SplitTokens(text)); }

// `count` distinct words "<prefix>0", "<prefix>1" ..., blank-separated.
std::string Distinct(int count, const std::string& prefix = "d") {
    std::string text;
    for (int i = 0; i < count; ++i) text += prefix + std::to_string(i) + " ";
    return text;
}

std::string Repeat(const std::string& word, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += word + " ";
    return text;
}

// 18 distinct words, the first of them 7 more times, then 10 new words.
std::string MtldFixture() { return Distinct(18) + Repeat("d0", 7) + Distinct(10, "n"); }

constexpr double kUndefined = -1;  // marks an expected empty value in the tables

void ExpectValue(const std::optional<double>& actual, double expected, const std::string& label) {
    if (expected == kUndefined) {
        EXPECT_FALSE(actual) << label << " gave " << actual.value_or(0);
    } else {
        ASSERT_TRUE(actual) << label;
        EXPECT_NEAR(*actual, expected, 1e-12) << label;
    }
}

TEST(Mtld, ValuesWorkedByHand) {
    const struct {
        const char* text;
        double mtld;
    } cases[] = {
        {"", kUndefined},
        {"a", kUndefined},
        {"a b c", kUndefined},            // no type repeats: no factor either way
        {"a a", 2.0},                     // 1/2 < 0.72 completes a factor
        {"a a a a", 2.0},                 // two factors of two tokens
        {"a b a", 3.0},                   // 2/3 completes one factor at the end
        {"The THE the tHe", 2.0},         // letter case ignored
        // Forward: a factor, then "b c" adds nothing: 4. Reverse: "c b a a"
        // ends at 3/4, a partial factor of 0.25/0.28: 4.48. The mean of the
        // two, not 4 over the mean factor count (4.2264...).
        {"a a b c", (4.0 + 4.0 * 0.28 / 0.25) / 2.0},
    };
    for (const auto& c : cases) ExpectValue(ComputeMtld(Ids(c.text)), c.mtld, c.text);
}

TEST(Mtld, TtrOfExactly072DoesNotCompleteAFactor) {
    // Forward: 18 types in 25 tokens is 0.72, not below it; no factor, and
    // the 35 tokens end at 28/35: 35 / (0.2 / 0.28) = 49. Reverse: 11 types
    // in 16 tokens complete a factor; "d0 d17 ... d1 d0" adds (1/19) / 0.28.
    const std::optional<double> mtld = ComputeMtld(Ids(MtldFixture()));
    ASSERT_TRUE(mtld);
    EXPECT_NEAR(*mtld, (49.0 + 35.0 / (1.0 + (1.0 / 19.0) / 0.28)) / 2.0, 1e-12);
    EXPECT_EQ(std::round(*mtld * 100) / 100, 39.23);  // "at or below" would give 32.23
}

// A token list, a window or segment size, and the value it gives.
struct SizedCase {
    const char* text;
    int size;
    double value;
};

TEST(Mattr, ValuesWorkedByHand) {
    const SizedCase cases[] = {
        {"a b a b", 2, 1.0},
        {"a a b", 2, 0.75},                // 1/2 and 2/2
        {"a b a c", 3, (2.0 / 3 + 1.0) / 2},
        {"a a b", 3, 2.0 / 3},             // N = W: one window
        {"a b", 3, kUndefined},            // N = W - 1
        {"a a b", 1, 1.0},
        {"A a", 2, 0.5},
        {"a a b", 0, kUndefined},
        {"a a b", -4, kUndefined},
        {"", 1, kUndefined},
    };
    for (const auto& c : cases) {
        ExpectValue(ComputeMattr(Ids(c.text), c.size), c.value, std::string(c.text) + " W=" + std::to_string(c.size));
    }
}

TEST(Mattr, DefaultWindowBoundary) {
    const std::string fifty = Distinct(25) + Distinct(25);  // 25 types, each twice
    ExpectValue(ComputeMattr(Ids(fifty), 50), 0.5, "N = 50");
    ExpectValue(ComputeMattr(Ids(Distinct(49)), 50), kUndefined, "N = 49");
    // The window slides: "d0" leaves, a new type comes in.
    ExpectValue(ComputeMattr(Ids(fifty + "x"), 50), (0.5 + 26.0 / 50) / 2, "N = 51");
}

TEST(Hdd, ValuesWorkedByHand) {
    const struct {
        std::string label;
        std::string text;
        double hdd;
    } cases[] = {
        {"41 tokens", Distinct(41), kUndefined},
        {"42 distinct", Distinct(42), 42.0},
        {"one type 42 times", Repeat("a", 42), 1.0},
        // 43 distinct: each is drawn with chance 1 - C(42,42)/C(43,42) = 42/43.
        {"43 distinct", Distinct(43), 42.0},
        // "a" twice is always drawn; 41 singles with chance 42/43 each.
        {"one pair", Repeat("A", 1) + Repeat("a", 1) + Distinct(41), 1.0 + 41.0 * 42 / 43},
        // 42 singles, each drawn half the time, and "a" 42 times, missed
        // with chance 1/C(84,42) (about 1e-24).
        {"half and half", Repeat("a", 42) + Distinct(42), 22.0},
    };
    for (const auto& c : cases) ExpectValue(ComputeHdd(Ids(c.text)), c.hdd, c.label);
}

TEST(Hdd, LongTextsStayFinite) {
    // 1000 types, each 1000 times: the binomials are far beyond a double,
    // the product of ratios is not. Chance of a type: 1 - C(999000,42)/C(10^6,42).
    std::vector<std::uint32_t> ids(1'000'000);
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<std::uint32_t>(i % 1000);
    const auto lnBinomial = [](double n, double k) { return std::lgamma(n + 1) - std::lgamma(k + 1) - std::lgamma(n - k + 1); };
    const double expected = 1000 * (1 - std::exp(lnBinomial(999000, 42) - lnBinomial(1e6, 42)));
    const std::optional<double> hdd = ComputeHdd(TypeIds{ids, 1000});
    ASSERT_TRUE(hdd);
    EXPECT_NEAR(*hdd, expected, 1e-5);  // lgamma near 1.3e7 keeps about 9 digits
}

TEST(Msttr, ValuesWorkedByHand) {
    const SizedCase cases[] = {
        {"a a b b c c", 2, 0.5},
        {"a b a b", 2, 1.0},               // each segment counts its types afresh
        {"a b a a b", 2, 0.75},            // the remainder "b" is dropped
        {"a a b", 3, 2.0 / 3},             // exactly one segment
        {"a b", 3, kUndefined},            // less than one segment
        {"A a B b", 2, 0.5},
        {"a b", 0, kUndefined},
        {"", 1, kUndefined},
    };
    for (const auto& c : cases) {
        ExpectValue(ComputeMsttr(Ids(c.text), c.size), c.value, std::string(c.text) + " segment " + std::to_string(c.size));
    }
}

TEST(MeasureDiversity, WarningsSayWhyAValueIsMissing) {
    const std::string mtld0 = "MTLD undefined for word forms: no word form repeats";
    const std::string mtldLemma = "MTLD undefined for lemmas: no lemma repeats";
    const std::string unreliable = "MTLD is unreliable under 100 tokens";
    const std::string hdd = "42 tokens or more needed for HD-D";
    const struct {
        std::string label;
        std::string words, lemmas;
        int window, segment;
        std::vector<std::string> warnings;
    } cases[] = {
        {"empty", "", "", 50, 100,
         {"100 tokens or more needed for MSTTR", "50 tokens or more needed for MATTR", mtld0, mtldLemma, unreliable, hdd}},
        {"41 tokens", Repeat("a", 41), Repeat("a", 41), 41, 41, {unreliable, hdd}},
        {"42 tokens", Repeat("a", 42), Repeat("a", 42), 43, 42, {"43 tokens or more needed for MATTR", unreliable}},
        {"only the lemmas repeat", Distinct(100), Repeat("a", 100), 50, 100, {mtld0}},
        {"no window", Repeat("a", 100), Repeat("a", 100), 0, -1,
         {"MSTTR needs a segment of 1 token or more", "MATTR needs a window of 1 token or more"}},
        {"long enough", Repeat("a", 100), Repeat("a", 100), 50, 100, {}},
    };
    for (const auto& c : cases) {
        const TDiversity d = MeasureDiversity(Ids(c.words), Ids(c.lemmas), c.window, c.segment);
        EXPECT_EQ(d.Warnings, c.warnings) << c.label;
    }
}

TEST(MeasureDiversity, FillsWordAndLemmaValuesFromTheirOwnIds) {
    // Word forms "a b a b" against lemmas "a a a a", MATTR window 2, segment 2.
    const TDiversity d = MeasureDiversity(Ids("a b a b"), Ids("a a a a"), 2, 2);
    ExpectValue(d.WordMSTTR, 1.0, "word MSTTR");
    ExpectValue(d.WordMATTR, 1.0, "word MATTR");
    ExpectValue(d.WordMTLD, 4.0, "word MTLD");  // "a b a" is 2/3, a factor; "b" adds none
    ExpectValue(d.WordHDD, kUndefined, "word HD-D");
    ExpectValue(d.LemmaMSTTR, 0.5, "lemma MSTTR");
    ExpectValue(d.LemmaMATTR, 0.5, "lemma MATTR");
    ExpectValue(d.LemmaMTLD, 2.0, "lemma MTLD");
    ExpectValue(d.LemmaHDD, kUndefined, "lemma HD-D");
}

// Splits a line at tabs.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
}

void ExpectReference(const std::optional<double>& actual, const std::string& reference, const std::string& label) {
    if (reference == "-") {
        EXPECT_FALSE(actual) << label;
        return;
    }
    ASSERT_TRUE(actual) << label;
    const double expected = std::stod(reference);
    EXPECT_NEAR(*actual, expected, 1e-10 * std::max(1.0, std::abs(expected))) << label;
}

TEST(LexicalDiversity, RandomListsAgreeWithAnIndependentReference) {
    const std::string command = "python3 " LEXIVANE_SOURCE_DIR "/tests/support/reference_diversity.py 7 300";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr) << command;
    std::string output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    ASSERT_EQ(::pclose(pipe), 0) << "the reference failed (python3 needed): " << command;
    std::stringstream lines(output);
    int checked = 0;
    for (std::string line; std::getline(lines, line); ++checked) {
        const std::vector<std::string> f = Fields(line);
        ASSERT_EQ(f.size(), 7u) << line;
        const TypeIds ids = Ids(f[2]);
        const std::string label = "list " + std::to_string(checked) + ": " + line.substr(0, 80);
        ExpectReference(ComputeMsttr(ids, std::stoi(f[1])), f[3], "MSTTR " + label);
        ExpectReference(ComputeMattr(ids, std::stoi(f[0])), f[4], "MATTR " + label);
        ExpectReference(ComputeMtld(ids), f[5], "MTLD " + label);
        ExpectReference(ComputeHdd(ids), f[6], "HD-D " + label);
    }
    EXPECT_EQ(checked, 300);
}

}  // namespace
