// SPDX-License-Identifier: MIT
// Tokens, type counts and frequency lines.
#include "analysis/Tokens.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "analysis/FrequencyList.h"
#include "analysis/SpellingLexicon.h"
#include "analysis/TypeIds.h"
#include "lemma/Lemmatiser.h"
#include "TypeIdsOf.h"

namespace {

TEST(SplitTokens, EveryControlCharacterAndBlankSeparates) {
    const auto tokens = SplitTokens(" one two\r\nthree\tfour\x01" "five  ");
    const std::vector<std::string_view> expected = {"one", "two", "three", "four", "five"};
    EXPECT_EQ(tokens, expected);
    EXPECT_TRUE(SplitTokens("").empty());
    EXPECT_TRUE(SplitTokens(" \r\n ").empty());
    EXPECT_EQ(SplitTokens("well-known --- [x] 's 42").size(), 5u);
}

TEST(LongestRunWithoutBlanks, CountsBytesAboveBlankAtAnyPlaceInAWord) {
    struct Case {
        std::string text;
        std::size_t longest;
    };
    const std::vector<Case> cases = {
        {"", 0},
        {" \t\r\n", 0},
        {"a", 1},
        {"ab cdefghij k", 8},                     // a run over a word's end
        {"abcdefgh", 8},                          // a whole word, then the end
        {"abcdefghijklmnopq", 17},                // two words and a tail
        {"a b c d e f g h i j", 1},               // many blanks in one word
        {"ab\x7f\x80\xff!  x", 6},             // DEL and bytes beyond ASCII are not blanks
        {std::string("ab\0cd\x1f\x20\x21\x21", 9), 2},  // every byte up to 0x20 is one
        {"word word word word word tokenised", 9},
    };
    for (const Case& c : cases) EXPECT_EQ(LongestRunWithoutBlanks(c.text), c.longest) << c.text;

    // Against a byte at a time, on texts with blanks at every offset.
    std::mt19937 random(7);
    const std::string alphabet = std::string("\0\t \x1f\x20\x21" "AZaz~\x7f\x80\xc3\xff", 15);
    for (int round = 0; round < 2000; ++round) {
        std::string text(std::uniform_int_distribution<int>(0, 70)(random), 'x');
        const int blankChance = std::uniform_int_distribution<int>(1, 30)(random);
        for (char& c : text) {
            if (std::uniform_int_distribution<int>(0, blankChance)(random) == 0) {
                c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
            }
        }
        std::size_t longest = 0, run = 0;
        for (const char c : text) {
            run = static_cast<unsigned char>(c) > 0x20 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        ASSERT_EQ(LongestRunWithoutBlanks(text), longest) << "round " << round;
    }
}

TEST(AssignTypeIds, IgnoresAsciiLetterCaseOnly) {
    EXPECT_EQ(AssignTypeIds(SplitTokens("the The THE cat")).types, 2u);
    EXPECT_EQ(AssignTypeIds(SplitTokens("A a \x80 \x80")).types, 2u);
    EXPECT_EQ(AssignTypeIds({}).types, 0u);
    EXPECT_EQ(AssignTypeIds({"", "a", ""}).types, 2u);
}

TEST(AnalyseTokens, EachTokenGetsItsWordTypeAndLemma) {
    LoadArrays();
    const auto words = SplitTokens("Cats cats went CATS dog");
    const TokenTypes types = AnalyseTokens(words);
    EXPECT_EQ(types.words.ToVector(), (std::vector<std::uint32_t>{0, 0, 1, 0, 2}));
    EXPECT_EQ(types.words.types, 3u);
    const auto lemmas = types.LemmaTokens();
    ASSERT_EQ(lemmas.size(), words.size());
    EXPECT_EQ(types.lemmas[0], types.lemmas[1]);
    EXPECT_EQ(types.lemmas.types, AssignTypeIds(lemmas).types);
    FreeArrays();
}

// A run's lexicon, however often it starts afresh, types each text as a text
// on its own is typed.
TEST(AnalyseNormalisedText, ARunsLexiconTypesEachTextAsAloneAtAnyCapacity) {
    LoadArrays();
    const std::vector<std::string> texts = {"The cats sat. The cat's hat!", "Dogs don't bark; dogs barked.",
                                            "", "THE Cats and the dogs won't sit."};
    const CaseInsensitiveCollation collation("en");
    for (const std::size_t capacity : {std::size_t{0}, std::size_t{3}, SpellingLexicon::kDefaultCapacity}) {
        SpellingLexicon lexicon(capacity);
        for (const std::string& text : texts) {
            const TokenTypes alone = AnalyseNormalisedText(text);
            const TokenTypes inRun = AnalyseNormalisedText(text, &lexicon);
            EXPECT_EQ(inRun.words.ToVector(), alone.words.ToVector()) << capacity << ' ' << text;
            EXPECT_EQ(inRun.lemmas.ToVector(), alone.lemmas.ToVector()) << capacity << ' ' << text;
            EXPECT_EQ(BuildFrequencyList(inRun.LemmaTallies(), collation),
                      BuildFrequencyList(alone.LemmaTallies(), collation));
            EXPECT_EQ(inRun.spellings, alone.spellings);
        }
    }
    FreeArrays();
}

TEST(BuildFrequencyList, OneSortedLinePerTypeWithTabAndCount) {
    const CaseInsensitiveCollation collation("en");
    const auto tokens = SplitTokens("the The cat THE zebra Apple apple");
    const auto before = tokens;
    const std::vector<std::string> expected = {"apple\t2", "cat\t1", "the\t3", "zebra\t1"};
    EXPECT_EQ(BuildFrequencyList(tokens, collation), expected);
    EXPECT_EQ(tokens, before);
    EXPECT_TRUE(BuildFrequencyList(std::vector<std::string_view>{}, collation).empty());
}

TEST(AnalyseText, TalliesGiveTheListsOfTheTokens) {
    LoadArrays();
    const CaseInsensitiveCollation collation("en");
    const std::string text = " Cats cats went\r\nCATS dog\tDogs going went went \x80 ";
    const TokenTypes types = AnalyseText(text);
    const auto words = SplitTokens(text);
    EXPECT_EQ(types.Tokens(), words.size());
    EXPECT_EQ(types.words.ToVector(), AssignTypeIds(words).ToVector());
    EXPECT_EQ(BuildFrequencyList(types.WordTallies(), collation), BuildFrequencyList(words, collation));
    const std::vector<std::string> lemmaLines = BuildFrequencyList(types.LemmaTallies(), collation);
    EXPECT_EQ(lemmaLines, BuildFrequencyList(types.LemmaTokens(), collation));
    EXPECT_EQ(lemmaLines.size(), types.lemmas.types);
    EXPECT_TRUE(AnalyseText(" \r\n ").WordTallies().empty());
    FreeArrays();
}

TEST(AnalyseText, KeptSpellingsOutliveTheText) {
    LoadArrays();
    const CaseInsensitiveCollation collation("en");
    std::string text = "a b A a I i \x80 b going";
    TokenTypes types = AnalyseText(text);
    const std::vector<std::string> words = BuildFrequencyList(types.WordTallies(), collation);
    const std::vector<std::string> lemmas = BuildFrequencyList(types.LemmaTallies(), collation);
    types.KeepSpellings();
    std::fill(text.begin(), text.end(), 'z');  // what the views would see now
    EXPECT_EQ(BuildFrequencyList(types.WordTallies(), collation), words);
    EXPECT_EQ(BuildFrequencyList(types.LemmaTallies(), collation), lemmas);
    const TokenTypes copy = types;
    EXPECT_EQ(BuildFrequencyList(copy.WordTallies(), collation), words);
    FreeArrays();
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

// A worker's numbering outlives a text that ran out of memory while the
// numbering grew: the next text must find it whole (the old order of growth
// left the first table longer than the second, and the next key was written
// past the end). The address space
// is limited in a child process so that the second of its two tables cannot
// grow after the first did.
TEST(DenseNumbering, GrowingThatRunsOutOfMemoryLeavesItUsable) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory takes the address space this test limits";
#endif
    EXPECT_EXIT(
        {
            DenseNumbering numbering;
            numbering.StartRound();
            numbering.NumberOf(1);
            rlimit limit{};
            getrlimit(RLIMIT_AS, &limit);
            constexpr std::uint32_t kKey = 40'000'000;  // tables of 320 MB and 160 MB
            // Room for the larger table only, beside what the process maps already.
            std::FILE* status = std::fopen("/proc/self/statm", "r");
            unsigned long pages = 0;
            if (!status || std::fscanf(status, "%lu", &pages) != 1) std::_Exit(3);
            std::fclose(status);
            limit.rlim_cur = pages * 4096ul + 330'000'000ul + 100'000'000ul;
            if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(4);
            try {
                numbering.NumberOf(kKey);
                std::_Exit(5);  // both tables grew: the limit did not bite
            } catch (const std::bad_alloc&) {
            }
            // The next text: its keys are numbered, or refused again for want
            // of memory, but never written outside the tables.
            numbering.StartRound();
            try {
                for (std::uint32_t key = kKey - 1; key > kKey - 1000; --key) numbering.NumberOf(key);
                std::_Exit(numbering.Count() == 999 ? 0 : 6);
            } catch (const std::bad_alloc&) {
                std::_Exit(0);
            }
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace

