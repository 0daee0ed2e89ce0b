// SPDX-License-Identifier: MIT
// Tokens, type counts, frequency lines and the standardised type-token ratio.
#include "analysis/Tokens.h"

#include <gtest/gtest.h>

#include "analysis/FrequencyList.h"
#include "lemma/Lemmatiser.h"

namespace {

std::vector<std::string_view> Repeat(std::string_view word, int times) {
    return std::vector<std::string_view>(static_cast<std::size_t>(times), word);
}

std::vector<std::string> Distinct(int count) {
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i) words.push_back("w" + std::to_string(i));
    return words;
}

TEST(SplitTokens, EveryControlCharacterAndBlankSeparates) {
    const auto tokens = SplitTokens(" one two\r\nthree\tfour\x01" "five  ");
    const std::vector<std::string_view> expected = {"one", "two", "three", "four", "five"};
    EXPECT_EQ(tokens, expected);
    EXPECT_TRUE(SplitTokens("").empty());
    EXPECT_TRUE(SplitTokens(" \r\n ").empty());
    EXPECT_EQ(SplitTokens("well-known --- [x] 's 42").size(), 5u);
}

TEST(CountTypes, IgnoresAsciiLetterCaseOnly) {
    EXPECT_EQ(CountTypes(SplitTokens("the The THE cat")), 2);
    EXPECT_EQ(CountTypes(SplitTokens("A a \x80 \x80")), 2);
    EXPECT_EQ(CountTypes({}), 0);
    EXPECT_EQ(CountTypes({"", "a", ""}), 2);
}

TEST(ComputeSttr, AveragesChunkRatiosIncludingTheRemainder) {
    const std::vector<std::string> hundred = Distinct(100);
    std::vector<std::string_view> tokens = Repeat("same", 100);
    tokens.insert(tokens.end(), hundred.begin(), hundred.end());
    EXPECT_DOUBLE_EQ(ComputeSttr(tokens, 100), 0.505);  // 0.01 and 1.0

    std::vector<std::string_view> mixedCase;
    for (int i = 0; i < 100; ++i) mixedCase.push_back(i % 2 ? "Word" : "wORD");
    EXPECT_DOUBLE_EQ(ComputeSttr(mixedCase, 100), 0.01);

    // 101 tokens, 60 types in the first 100: ratios 0.6 and 1.0.
    const std::vector<std::string> sixty = Distinct(60);
    std::vector<std::string_view> uneven(sixty.begin(), sixty.end());
    for (int i = 0; i < 41; ++i) uneven.push_back("w0");
    EXPECT_DOUBLE_EQ(ComputeSttr(uneven, 100), 0.8);

    // Fewer tokens than the basis: the plain type-token ratio.
    const auto few = SplitTokens("a b a c");
    EXPECT_DOUBLE_EQ(ComputeSttr(few, 1000), 0.75);
    EXPECT_EQ(ComputeSttr(std::vector<std::string_view>{}, 100), 0.0);
}

TEST(ComputeSttr, ThreeChunksWeighEqually) {
    const std::vector<std::string> words = Distinct(250);
    std::vector<std::string_view> tokens(words.begin(), words.end());
    for (std::size_t i = 200; i < 250; i += 2) tokens[i + 1] = tokens[i];  // last chunk: 25 types in 50
    EXPECT_DOUBLE_EQ(ComputeSttr(tokens, 100), (1.0 + 1.0 + 0.5) / 3);
}

TEST(AnalyseTokens, EachTokenGetsItsWordTypeAndLemma) {
    LoadArrays();
    const auto words = SplitTokens("Cats cats went CATS dog");
    const TokenTypes types = AnalyseTokens(words);
    EXPECT_EQ(types.words.ids, (std::vector<std::uint32_t>{0, 0, 1, 0, 2}));
    EXPECT_EQ(types.words.types, 3u);
    const auto lemmas = types.LemmaTokens();
    ASSERT_EQ(lemmas.size(), words.size());
    EXPECT_EQ(types.lemmas.ids[0], types.lemmas.ids[1]);
    EXPECT_EQ(types.lemmas.types, static_cast<std::uint32_t>(CountTypes(lemmas)));
    FreeArrays();
}

TEST(BuildFrequencyList, OneSortedLinePerTypeWithTabAndCount) {
    const CaseInsensitiveCollation collation("en");
    const auto tokens = SplitTokens("the The cat THE zebra Apple apple");
    const auto before = tokens;
    const std::vector<std::string> expected = {"apple\t2", "cat\t1", "the\t3", "zebra\t1"};
    EXPECT_EQ(BuildFrequencyList(tokens, collation), expected);
    EXPECT_EQ(tokens, before);
    EXPECT_TRUE(BuildFrequencyList({}, collation).empty());
}

TEST(BuildFrequencyList, CaseVariantsStayTogetherInEveryLocale) {
    for (const char* locale : {"", "en_US_POSIX", "de", "tr"}) {
        const CaseInsensitiveCollation collation(locale);
        const auto lines = BuildFrequencyList(SplitTokens("Zed apple ZED Apple I i"), collation);
        EXPECT_EQ(lines.size(), 3u) << locale;
    }
}

TEST(CollationLocaleOf, TakesTheCLibrarysLocaleNameToIcus) {
    struct Case {
        const char* posix;
        const char* icu;
    } const cases[] = {
        {"da_DK.UTF-8", "da_DK"}, {"de_DE.ISO-8859-1", "de_DE"}, {"en_GB", "en_GB"},
        {"C", "en_US_POSIX"},     {"C.UTF-8", "en_US_POSIX"},    {"POSIX", "en_US_POSIX"},
        {"", "en_US_POSIX"},      {nullptr, "en_US_POSIX"},
    };
    for (const Case& c : cases) EXPECT_EQ(CollationLocaleOf(c.posix), c.icu) << (c.posix ? c.posix : "null");
    // Danish sorts "aa" as its last letter: the name reaches the collator.
    const CaseInsensitiveCollation danish(CollationLocaleOf("da_DK.UTF-8"));
    EXPECT_EQ(BuildFrequencyList(SplitTokens("aardvark zoo"), danish),
              (std::vector<std::string>{"zoo\t1", "aardvark\t1"}));
}

}  // namespace
