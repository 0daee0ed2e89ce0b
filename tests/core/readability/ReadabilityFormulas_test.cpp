// SPDX-License-Identifier: MIT
// The standard readability formulas: their values on given counts and on
// hand-counted texts, the Dale-Chall grade bands, undefined values and the
// warnings for short texts.
#include "readability/ReadabilityFormulas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

ReadabilityCounts Counts(std::int64_t words, std::int64_t characters, std::int64_t sentences,
                         std::int64_t polysyllables, std::int64_t complexWords, std::int64_t unfamiliarWords) {
    ReadabilityCounts c;
    c.words = words;
    c.characters = characters;
    c.sentences = sentences;
    c.polysyllables = polysyllables;
    c.complexWords = complexWords;
    c.unfamiliarWords = unfamiliarWords;
    return c;
}

// The five formula values of a text.
struct Scores {
    double smog, colemanLiau, ari, gunningFog, daleChall;
};

void ExpectScores(const ReadabilityFormulas& f, const Scores& expected, const std::string& label) {
    ASSERT_TRUE(f.smog && f.colemanLiau && f.ari && f.gunningFog && f.daleChall) << label;
    EXPECT_DOUBLE_EQ(*f.smog, expected.smog) << label;
    EXPECT_DOUBLE_EQ(*f.colemanLiau, expected.colemanLiau) << label;
    EXPECT_DOUBLE_EQ(*f.ari, expected.ari) << label;
    EXPECT_DOUBLE_EQ(*f.gunningFog, expected.gunningFog) << label;
    EXPECT_DOUBLE_EQ(*f.daleChall, expected.daleChall) << label;
}

// Expected values were worked out by hand from the published formulas (exact
// fractions, square roots to 20 digits) and are compared to the last digit of
// a double.
struct FormulaCase {
    const char* name;
    ReadabilityCounts counts;
    Scores scores;
    const char* grade;
};

TEST(ReadabilityFormulas, EqualThePublishedFormulasOnGivenCounts) {
    const FormulaCase cases[] = {
        // 20 words a sentence, 4.7 characters a word, 8% unfamiliar words.
        {"typical prose", Counts(100, 470, 5, 12, 10, 8),
         {11.979248473330829, 10.356, 10.707, 12.0, 5.8917}, "5-6"},
        // Exactly 5% unfamiliar words: no adjustment.
        {"five percent unfamiliar", Counts(200, 800, 16, 0, 0, 10),
         {3.1291, 5.352, 3.66, 5.0, 1.4095}, "4 and below"},
        // Just over 5%: the adjustment applies.
        {"just over five percent", Counts(1000, 5300, 40, 90, 70, 51),
         {11.698219412168324, 14.18, 16.033, 12.8, 5.68179}, "5-6"},
        {"one word", Counts(1, 3, 1, 0, 0, 1),
         {3.1291, -27.76, -6.8, 0.4, 19.4761}, "16 and above"},
    };
    for (const FormulaCase& c : cases) {
        const ReadabilityFormulas f = ComputeFormulas(c.counts);
        ExpectScores(f, c.scores, c.name);
        EXPECT_EQ(f.daleChallGrade, c.grade) << c.name;
    }
}

TEST(ReadabilityFormulas, DaleChallGradeBandsFollowTheNewDaleChallTable) {
    const struct {
        double score;
        const char* band;
    } cases[] = {{-1.0, "4 and below"}, {4.9, "4 and below"},  {4.99, "4 and below"}, {5.0, "5-6"},
                 {5.9, "5-6"},          {6.0, "7-8"},          {6.99, "7-8"},         {7.0, "9-10"},
                 {8.0, "11-12"},        {8.9, "11-12"},        {9.0, "13-15"},        {9.99, "13-15"},
                 {10.0, "16 and above"}, {25.0, "16 and above"}};
    for (const auto& c : cases) EXPECT_EQ(DaleChallGradeBand(c.score), c.band) << c.score;
}

TEST(ReadabilityFormulas, AreUndefinedWithoutWordsOrSentences) {
    const struct {
        ReadabilityCounts counts;
        unsigned warning;
        const char* why;
    } cases[] = {{Counts(0, 0, 0, 0, 0, 0), kNoWords, "undefined: no words"},
                 {Counts(5, 20, 0, 1, 1, 1), kNoSentences, "undefined: no sentences"}};
    for (const auto& [counts, warning, why] : cases) {
        const ReadabilityFormulas f = ComputeFormulas(counts);
        EXPECT_FALSE(f.smog.has_value());
        EXPECT_FALSE(f.colemanLiau.has_value());
        EXPECT_FALSE(f.ari.has_value());
        EXPECT_FALSE(f.gunningFog.has_value());
        EXPECT_FALSE(f.daleChall.has_value());
        EXPECT_EQ(f.daleChallGrade, "");
        // Said as the diversity measures say it, naming the Flesch figures.
        EXPECT_EQ(f.warnings, warning);
        const std::vector<std::string> texts = FormulaWarningTexts(f.warnings);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find("Flesch Reading Ease"), std::string::npos) << texts[0];
        EXPECT_NE(texts[0].find(why), std::string::npos) << texts[0];
    }
}

TEST(ReadabilityFormulas, WarnWhereAFormulaIsUnreliable) {
    const struct {
        std::int64_t words, sentences;
        unsigned warnings;
    } cases[] = {{99, 30, kShortText},
                 {100, 29, kFewSmogSentences},
                 {100, 30, 0},
                 {12, 2, kShortText | kFewSmogSentences}};
    for (const auto& c : cases) {
        const ReadabilityFormulas f = ComputeFormulas(Counts(c.words, c.words * 4, c.sentences, 3, 2, 1));
        EXPECT_EQ(f.warnings, c.warnings) << c.words << " words, " << c.sentences << " sentences";
        EXPECT_EQ(FormulaWarningTexts(f.warnings).size(),
                  static_cast<std::size_t>((c.warnings & kShortText ? 1 : 0) + (c.warnings & kFewSmogSentences ? 1 : 0)));
    }
    const std::vector<std::string> texts = FormulaWarningTexts(kShortText | kFewSmogSentences);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("100 words"), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("SMOG"), std::string::npos) << texts[1];
    EXPECT_NE(texts[1].find("30 sentences"), std::string::npos) << texts[1];
}

// Texts whose counts are worked out by hand in the comments; the engine must
// find the same counts and the formulas must give the published values.
struct TextCase {
    const char* text;
    ReadabilityCounts counts;  // words, characters, sentences, polysyllables, complex, unfamiliar
    std::int64_t syllables;
    Scores scores;
};

TEST(ReadabilityFormulas, EqualThePublishedFormulasOnHandCountedTexts) {
    const TextCase cases[] = {
        // The(1) cat(1) sat(1) on(1) the(1) mat(1): 17 letters. Beautiful(3)
        // elephants(3) were(1) walking(2) slowly(2): 35 letters. Polysyllables and
        // complex words: Beautiful (a sentence's first word is no proper name),
        // elephants. Every word is familiar (elephants, walking: regular forms).
        {"The cat sat on the mat. Beautiful elephants were walking slowly.\r\n",
         Counts(11, 52, 2, 2, 2, 0), 17,
         {8.8418462747788826, 6.6145454545454545, 3.5854545454545455, 9.4727272727272727, 0.2728}},
        // Yesterday(3) Jennifer(3) visited(3) Canberra(3): 32 letters.
        // We(1) were(1) decorating(4) the(1) house(1): 24 letters.
        // They(1) created(3) twenty-seven(4) boxes(2): 27 letters (the hyphen is none).
        // Polysyllables: all seven of three syllables or more. Complex: Yesterday,
        // decorating (Jennifer, Canberra are names; visited, created reach three
        // by -ed; twenty-seven is hyphenated). Unfamiliar: decorating, created.
        {"Yesterday Jennifer visited Canberra. We were decorating the house. They created "
         "twenty-seven boxes.\r\n",
         Counts(13, 83, 3, 7, 2, 2), 30,
         {11.855464076750408, 14.910769230769231, 10.808205128205127, 7.8871794871794872,
          6.2806641025641026}},
    };
    const ReadabilityEngine engine;
    for (const TextCase& c : cases) {
        const ReadabilityCounts counts = engine.Measure(c.text);
        EXPECT_EQ(counts.words, c.counts.words) << c.text;
        EXPECT_EQ(counts.characters, c.counts.characters) << c.text;
        EXPECT_EQ(counts.sentences, c.counts.sentences) << c.text;
        EXPECT_EQ(counts.syllables, c.syllables) << c.text;
        EXPECT_EQ(counts.polysyllables, c.counts.polysyllables) << c.text;
        EXPECT_EQ(counts.complexWords, c.counts.complexWords) << c.text;
        EXPECT_EQ(counts.unfamiliarWords, c.counts.unfamiliarWords) << c.text;
        const ReadabilityFormulas f = ComputeFormulas(counts);
        ExpectScores(f, c.scores, c.text);
        EXPECT_EQ(f.warnings, kShortText | kFewSmogSentences);
    }
}

}  // namespace
