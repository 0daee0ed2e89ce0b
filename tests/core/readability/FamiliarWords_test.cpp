// SPDX-License-Identifier: MIT
// The Dale-Chall familiar words: the built-in list and the formula's rules
// for inflected forms, possessives, adverbs, compounds and numbers.
#include "readability/FamiliarWords.h"

#include <gtest/gtest.h>

namespace {

TEST(FamiliarWords, BuiltInListIsTheWholeNewDaleChallList) {
    const FamiliarWords& words = FamiliarWords::BuiltIn();
    // Besides plain words, the samples hold entries with a hyphen, a period and an apostrophe,
    // which must be stored with their punctuation.
    for (const char* listed : {"a", "youth", "old-fashioned", "mr.", "aren't", "o'clock"}) {
        EXPECT_TRUE(words.Listed(listed)) << listed;
    }
    EXPECT_FALSE(words.Listed("xylophone"));
    EXPECT_FALSE(words.Listed(""));
}

// The rule is only printed when a case fails; the test does not check which rule made a word
// familiar.
struct FamiliarCase {
    const char* word;
    bool familiar;
    const char* rule;
};

TEST(FamiliarWords, AppliesTheFormulasRulesForFormsOfListedWords) {
    // Several pairs mark where a rule stops. A comparative such as fatter counts, but walker does
    // not, though both end in -er. A compound needs each part to be familiar, so twenty-seven
    // passes and twenty-xylophone fails. An inflected form counts only if its base is listed,
    // which rules out decorating.
    const FamiliarCase cases[] = {
        {"house", true, "listed"},
        {"HOUSE", true, "letter case does not matter"},
        {"Mr", true, "listed abbreviation without its period"},
        {"don't", true, "listed contraction"},
        {"elephants", true, "plural in -s"},
        {"carries", true, "verb in -ies"},
        {"boy's", true, "possessive"},
        {"visited", true, "past in -ed"},
        {"dropped", true, "past with a doubled consonant"},
        {"hoping", true, "-ing dropping a final e"},
        {"tying", true, "-ing turning ie into y"},
        {"fatter", true, "comparative with a doubled consonant"},
        {"nicer", true, "comparative in -r"},
        {"happiest", true, "superlative turning y into i"},
        {"feeling", true, "-ing of a listed verb that is also a noun"},
        {"meaning", true, "-ing of a listed verb that is also a noun"},
        {"drinking", true, "-ing of a listed verb that is also an adjective"},
        {"smoking", true, "-ing dropping a final e, also a noun"},
        {"chopped", true, "doubled consonant, also an adjective"},
        {"baked", true, "-d of a listed verb, also an adjective"},
        {"saddest", true, "superlative with a doubled consonant"},
        {"warmly", true, "adverb in -ly"},
        {"busily", true, "adverb turning y into i"},
        {"gently", true, "adverb of an adjective in -le"},
        {"twenty-seven", true, "compound of familiar parts"},
        {"1863", true, "number"},
        {"3.5", true, "decimal number"},
        {"1990s", true, "number with a suffix"},
        {"decorating", false, "form of a word not on the list"},
        {"xylophone", false, "not on the list"},
        {"twenty-xylophone", false, "compound with an unfamiliar part"},
        {"oxen", false, "irregular plural the list does not hold"},
        {"walker", false, "-er of a verb is no comparative"},
        {"builder", false, "-er of a verb is no comparative"},
        {"quickness", false, "-ness is no inflection"},
        {"'", false, "no letters"},
        {"", false, "empty"},
    };
    const FamiliarWords& words = FamiliarWords::BuiltIn();
    for (const FamiliarCase& c : cases) {
        EXPECT_EQ(words.IsFamiliar(c.word), c.familiar) << c.word << " (" << c.rule << ")";
    }
}

TEST(FamiliarWords, ReadsAListOfItsOwn) {
    // The list mixes CR LF and LF, has an empty line and ends without a newline; each word must
    // still be read without stray characters.
    const FamiliarWords words("cat\r\ndog\n\nbird");
    // Only cat is in this list, so the plural shows that the rules for forms also apply to a list
    // given by the caller.
    EXPECT_TRUE(words.IsFamiliar("cats"));
    EXPECT_TRUE(words.IsFamiliar("bird"));
    // The built-in list accepts house, so this shows that a list given by the caller replaces it
    // and is not added to it.
    EXPECT_FALSE(words.IsFamiliar("house"));
}

}  // namespace
