// SPDX-License-Identifier: MIT
// Syllable counting: dictionary words, derived forms, numbers, contractions,
// compounds, acronyms, British spellings, and the tables' own parsing.
#include "readability/Syllables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>
#include <utility>

#include "readability/BritishSpelling.h"
#include "readability/LetterRules.h"
#include "readability/NumberSyllables.h"
#include "readability/SyllableDictionary.h"

namespace {

struct Case {
    const char* word;
    int syllables;
};

TEST(SyllableCounter, CountsWordsAsTheyStandInText) {
    const Case cases[] = {
        {"the", 1}, {"nation", 2}, {"dedicated", 4}, {"Liberty", 3}, {"proposition", 4},
        // forms the dictionary may lack, made from words it has
        {"unhappiness", 4}, {"carelessly", 3}, {"bookshelves", 2}, {"reboxes", 3},
        // hyphens and slashes join parts that are counted separately
        {"battle-field", 3}, {"and/or", 2}, {"well-known", 2},
        // contractions as spoken
        {"don't", 1}, {"can't", 1}, {"isn't", 2}, {"couldn't", 2}, {"we'll", 1},
        {"nation's", 2}, {"boss's", 2}, {"o'clock", 2},
        // digits read aloud
        {"1863", 5}, {"271", 7}, {"3.14", 4}, {"1,000,000", 3}, {"1990s", 4}, {"2nd", 2},
        {"21st", 3}, {"50%", 4}, {"007", 6},
        // unknown capitals without vowels are spelt out
        {"HTML", 4}, {"WWW", 9},
        // nothing to count
        {"", 0}, {"--", 0}, {"'", 0},
    };
    const SyllableCounter counter;
    for (const Case& c : cases) EXPECT_EQ(counter.Count(c.word), c.syllables) << c.word;
}

TEST(SyllableCounter, KnowsAcronymsAndBritishSpellings) {
    const Case cases[] = {
        // the pronouncing dictionary, first pronunciation
        {"realize", 3}, {"realized", 3}, {"tsunami", 3}, {"DNA", 3}, {"EU", 2}, {"ATM", 3},
        {"CEO", 3}, {"NATO", 2}, {"every", 3},
        // two to five capitals that the dictionary lacks are spelt out, "W" as three
        {"GDPR", 4}, {"UNHCR", 5}, {"WWF", 7}, {"EIB", 3}, {"ATMs", 3}, {"CEO's", 3},
        // only when written in capitals, and only up to five letters
        {"Eib", 1}, {"eib", 1}, {"BLORPAX", 2},
        // British spellings count as the American entry
        {"behaviour", 3}, {"realise", 3}, {"analyse", 3}, {"centre", 2}, {"organise", 3},
        {"organisation", 5}, {"civilisation", 5}, {"analysed", 3}, {"realising", 4},
        {"colourful", 3}, {"litre", 2}, {"calibre", 3}, {"Behaviour", 3}, {"BEHAVIOUR", 3},
        // words no table knows fall to the letter rules
        {"frabjous", 2}, {"snorkelage", 3},
    };
    const SyllableCounter counter;
    for (const Case& c : cases) EXPECT_EQ(counter.Count(c.word), c.syllables) << c.word;
}

TEST(AmericanSpelling, MapsBritishEndingsOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"behaviour", "behavior"}, {"neighbours", "neighbors"}, {"favourite", "favorite"},
        {"realise", "realize"}, {"realised", "realized"}, {"organising", "organizing"},
        {"organisations", "organizations"}, {"analyse", "analyze"}, {"paralysed", "paralyzed"},
        {"centre", "center"}, {"fibres", "fibers"}, {"catalogue", "catalog"},
        // no British ending, a vowel before -re, or too short to have a stem
        {"figure", ""}, {"adore", ""}, {"our", ""}, {"rise", ""}, {"cat", ""}, {"", ""},
    };
    for (const auto& [british, american] : cases) EXPECT_EQ(AmericanSpelling(british), american) << british;
}

TEST(SyllableCounter, RulesAloneStillCountEveryWord) {
    const Case cases[] = {{"cat", 1}, {"make", 1}, {"walked", 1}, {"table", 2}, {"banana", 3},
                          {"strengths", 1}, {"xyzzy", 2}, {"nth", 1}};
    const SyllableCounter rules(SyllableCounter::Source::RulesOnly);
    for (const Case& c : cases) EXPECT_EQ(rules.Count(c.word), c.syllables) << c.word;
}

TEST(SyllableCounter, NeverFailsOnOddBytes) {
    const SyllableCounter counter;
    const std::string odd[] = {std::string("\x80\xff\x01", 3), std::string(500, 'a'),
                               std::string(300, '9'), "a'b'c'd", "'''", "x-", "-x",
                               std::string("ab\0cd", 5)};
    for (const std::string& word : odd) EXPECT_GE(counter.Count(word), 0) << word;
    EXPECT_EQ(counter.Count(std::string(300, '9')), 300);  // nine, nine, ...
}

// A token at the 1 GiB text limit has up to 3 * 2^30 syllables (a "W" spelt
// out, a zero read digit by digit): more than an int holds. A word's count,
// and every sum of them, is 64-bit; a test of such a token would need gigabytes.
static_assert(std::is_same_v<decltype(SyllableCounter().Count("")), std::int64_t>);
static_assert(std::is_same_v<decltype(NumberSyllables("")), std::int64_t>);

TEST(NumberSyllables, ReadsNumbersAloud) {
    const Case cases[] = {{"0", 2},   {"7", 2},        {"11", 3},   {"20", 2},    {"70", 2 + 1},
                          {"100", 3}, {"101", 4},      {"1000", 3}, {"2000", 3},  {"1900", 4},
                          {"1905", 4}, {"2024", 6},    {"12,345", 9}, {"0.5", 4}, {".5", 2},
                          {"", 0},    {"abc", 0}};
    for (const Case& c : cases) EXPECT_EQ(NumberSyllables(c.word), c.syllables) << c.word;
}

TEST(SyllableDictionary, SkipsMalformedLinesAndKeepsTheFirstEntry) {
    const SyllableDictionary table("apple\t2\n\tbad\nnocount\t\nzero\t0\nword\t1\nword\t3\nlast\t4");
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table.Find("apple"), 2);
    EXPECT_EQ(table.Find("word"), 1);
    EXPECT_EQ(table.Find("last"), 4);
    EXPECT_EQ(table.Find("zero"), 0);
    EXPECT_EQ(table.Find("missing"), 0);
    EXPECT_GT(SyllableDictionary::BuiltIn().size(), 100000u);
}

TEST(LetterRules, EmptyRulesCountVowelGroups) {
    const LetterRules none("broken line\nb\tnot numbers\n");
    EXPECT_EQ(none.Count("banana"), 3);
    EXPECT_EQ(none.Count("make"), 2);  // without weights nothing is silent
    EXPECT_EQ(none.Count("rhythm"), 1);
    EXPECT_EQ(none.Count(""), 0);
    const LetterRules silentFinalE("te\t5 0 0 0\n");  // final group e, tail "e"
    EXPECT_EQ(silentFinalE.Count("make"), 1);
}

}  // namespace
