// SPDX-License-Identifier: MIT
// Letters beyond ASCII, kept: the characters (NFKC, letters of any script),
// word types by full case folding, lemmas, syllables and characters of
// accented words and words of other scripts, and the text without the option
// as it was.
#include "analysis/Normalise.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/FrequencyList.h"
#include "analysis/StatisticsText.h"
#include "analysis/Tokens.h"
#include "lemma/Lemmatiser.h"
#include "readability/ReadabilityEngine.h"
#include "text/UnicodeWords.h"
#include "text/Utf.h"

namespace {

std::string Letters(std::string text, std::int64_t* blankedOut = nullptr) {
    std::int64_t blanked = 0;
    NormaliseLettersInPlace(text, blanked);
    if (blankedOut) *blankedOut = blanked;
    return text;
}

struct CharacterCase {
    const char* input;
    const char* expected;
    std::int64_t blanked;
};

TEST(NormaliseLetters, KeepsLettersOfAnyScriptAndFoldsTheRest) {
    const CharacterCase cases[] = {
        {"caf\u00E9 na\u00EFve Z\u00FCrich r\u00E9sum\u00E9", "caf\u00E9 na\u00EFve Z\u00FCrich r\u00E9sum\u00E9", 0},
        {"\uFB01rst \uFB02ow", "first flow", 0},                       // ligatures become their letters
        {"\uFF21\uFF22\uFF23\uFF11\uFF12", "ABC12", 0},                // full-width forms become ASCII
        {"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC \u0440\u0443\u0441\u0441\u043A\u0438\u0439",
         "\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC \u0440\u0443\u0441\u0441\u043A\u0438\u0439", 0},
        {"e\u0301te", "\u00E9te", 0},                                  // a combining accent joins its ASCII letter
        {"x e\u0301", "x \u00E9", 0},
        {"q\u0303", "q\u0303", 0},                                     // no precomposed form: the mark stays
        {"\u0130stanbul \u0131s\u0131k", "\u0130stanbul \u0131s\u0131k", 0},
        {"stra\u00DFe", "stra\u00DFe", 0},
        // Punctuation folds as without the option; other symbols are blanks.
        {"\u201Cquoted\u201D \u2018it\u2019s\u2019", "\"quoted\" 'it's'", 0},
        {"a\u2014\u2014b c\u2014d", "a --- b c d", 1},
        {"\uFF08x\uFF09\u3010y\u3011", " ( x )  [ y ] ", 0},
        {"\u20AC5 \u00A9 \u2013", " 5    ", 3},
        {"wait\u2026", "wait...", 0},                                 // NFKC spells the ellipsis out
        {"a\u00A0b", "a b", 0},                                        // a no-break space is a space
        {"a\u0080b \xFF", "a b  ", 2},                                 // a C1 control and an undecodable byte
        {"", "", 0},
    };
    for (const CharacterCase& c : cases) {
        SCOPED_TRACE(c.input);
        std::int64_t blanked = -1;
        EXPECT_EQ(Letters(c.input, &blanked), c.expected);
        EXPECT_EQ(blanked, c.blanked);
    }
}

TEST(NormaliseLetters, WithoutTheOptionTheTextIsAsBefore) {
    // What a text reads as, from the same bytes, with and without the option.
    const std::string bytes = "The caf\u00E9 \uFB01rst\u2014na\u00EFve \u0080x.";
    TextDecoding off;
    TextDecoding on;
    on.unicodeLetters = true;
    const StatisticsText before = StatisticsTextOfBytes(bytes, off);
    EXPECT_EQ(before.text, "The caf   rst na ve \x80x.\r\n");  // the reader ends the line
    EXPECT_EQ(before.blankedCharacters, 4);
    EXPECT_EQ(before.text, NormaliseCharacters(bytes + "\r\n"));
    const StatisticsText after = StatisticsTextOfBytes(bytes, on);
    EXPECT_EQ(after.text, "The caf\u00E9 first na\u00EFve  x.\r\n");
    EXPECT_EQ(after.blankedCharacters, 2);  // the single em dash and U+0080
}

// Word types of a text read with the letters kept: spelling and count of
// each type, in order of first appearance.
std::vector<std::pair<std::string, std::size_t>> WordTypes(const std::string& text) {
    const TokenTypes types = AnalyseNormalisedText(Letters(text));
    std::vector<std::pair<std::string, std::size_t>> out;
    for (const FrequencyTally& tally : types.WordTallies()) out.emplace_back(tally.spelling, tally.count);
    return out;
}

TEST(UnicodeLetterTypes, IgnoreCaseByFullCaseFoldingAndKeepTheAccents) {
    using Types = std::vector<std::pair<std::string, std::size_t>>;
    struct TypeCase {
        const char* text;
        Types expected;
    };
    const TypeCase cases[] = {
        {"caf\u00E9 Caf\u00E9 CAF\u00C9 cafe", {{"caf\u00E9", 3}, {"cafe", 1}}},
        {"na\u00EFve, Z\u00FCrich's r\u00E9sum\u00E9.", {{"na\u00EFve", 1}, {"Z\u00FCrich", 1}, {"'s", 1}, {"r\u00E9sum\u00E9", 1}}},
        // Full folding: the sharp s is "ss", so these are one type.
        {"STRASSE stra\u00DFe Strasse", {{"stra\u00DFe", 3}}},
        {"\u039B\u0388\u039E\u0397 \u03BB\u03AD\u03BE\u03B7", {{"\u03BB\u03AD\u03BE\u03B7", 2}}},
        {"\u0420\u0423\u0421\u0421\u041A\u0418\u0419 \u0440\u0443\u0441\u0441\u043A\u0438\u0439", {{"\u0440\u0443\u0441\u0441\u043A\u0438\u0439", 2}}},
        // Default (not Turkic) folding: dotless i stays apart from i, and
        // capital dotted I folds to i with a combining dot, apart from i too.
        {"\u0131s\u0131k Isik isik", {{"\u0131s\u0131k", 1}, {"isik", 2}}},
        {"\u0130stanbul istanbul", {{"\u0130stanbul", 1}, {"istanbul", 1}}},
                // Hyphens stay inside words; apostrophes go but for the clitics, as
        // without the option.
        {"well-known caf\u00E9-bar l'\u00E9t\u00E9", {{"well-known", 1}, {"caf\u00E9-bar", 1}, {"l", 1}, {"\u00E9t\u00E9", 1}}},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.text);
        Types got = WordTypes(c.text);
        // The spelling a line shows is the one of greatest bytes; compare
        // spellings folded where a type holds several.
        for (std::size_t i = 0; i < got.size() && i < c.expected.size(); ++i) {
            EXPECT_EQ(FoldCaseKey(got[i].first), FoldCaseKey(c.expected[i].first));
        }
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].second, c.expected[i].second);
    }
}

TEST(UnicodeLetterTypes, FrequencyListsAreUtf8WithTheAccentedSpelling) {
    const TokenTypes types = AnalyseNormalisedText(Letters("Z\u00FCrich caf\u00E9 cafe \u00E9t\u00E9 zebra"));
    const CaseInsensitiveCollation collation("en");
    std::size_t lines = 0;
    // Collated as letters: é sorts with e, ü with u, not after z.
    EXPECT_EQ(RenderFrequencyList(types.WordTallies(), collation, lines),
              "cafe\t1\r\ncaf\u00E9\t1\r\n\u00E9t\u00E9\t1\r\nzebra\t1\r\nZ\u00FCrich\t1\r\n");
}

std::string LemmaOf(const std::string& word) {
    unsigned char result[kLemmaResultSize];
    DeInflection(word.c_str(), result);
    return std::string(reinterpret_cast<const char*>(result + 1), result[0]);
}

TEST(UnicodeLetterLemmas, AWordWithLettersBeyondAsciiIsItsOwnLemma) {
    LoadArrays();
    EXPECT_EQ(LemmaOf("caf\u00E9s"), "caf\u00E9s");  // no plural rule for such a word
    EXPECT_EQ(LemmaOf("Z\u00FCrich"), "Z\u00FCrich");
    EXPECT_EQ(LemmaOf("\u0441\u043B\u043E\u0432\u0430"), "\u0441\u043B\u043E\u0432\u0430");
    EXPECT_EQ(LemmaOf("cafes"), "cafe");  // ASCII words as before
    // Cut to the result area's 67 bytes, a lemma ends at a whole character.
    std::string longWord;
    for (int i = 0; i < 40; ++i) longWord += "\u00E9";  // 80 bytes
    const std::string lemma = LemmaOf(longWord);
    EXPECT_EQ(lemma.size(), 66u);
    EXPECT_TRUE(IsValidUtf8(lemma));
}

ReadabilityCounts Counts(const std::string& text) {
    static const ReadabilityEngine engine;
    return engine.Measure(Letters(text));
}

TEST(UnicodeLetterReadability, AccentedWordsAreWordsLookedUpWithoutTheirAccents) {
    struct PlainCase {
        const char* accented;
        const char* plain;
    };
    const PlainCase cases[] = {
        {"The caf\u00E9 was na\u00EFve.", "The cafe was naive."},
        {"R\u00E9sum\u00E9 from Z\u00FCrich.", "Resume from Zurich."},
        {"Cr\u00E8me br\u00FBl\u00E9e, fa\u00E7ade, pi\u00F1ata.", "Creme brulee, facade, pinata."},
        {"The stra\u00DFe and \u00E6ther.", "The strasse and aether."},
    };
    for (const PlainCase& c : cases) {
        SCOPED_TRACE(c.accented);
        const ReadabilityCounts accented = Counts(c.accented);
        const ReadabilityCounts plain = Counts(c.plain);
        EXPECT_EQ(accented.words, plain.words);
        EXPECT_EQ(accented.syllables, plain.syllables);
        EXPECT_EQ(accented.sentences, plain.sentences);
        EXPECT_EQ(accented.unfamiliarWords, plain.unfamiliarWords);
    }
    // Characters are characters, not bytes: an accented letter counts once.
    EXPECT_EQ(Counts("caf\u00E9 na\u00EFve").characters, 9);
    EXPECT_EQ(Counts("e\u0301te").characters, 3);
    EXPECT_EQ(Counts("q\u0303").characters, 2);  // a mark that does not compose is a character
}

TEST(UnicodeLetterReadability, WordsOfOtherScriptsCountTheirVowelGroups) {
    struct ScriptCase {
        const char* word;
        std::int64_t syllables;
    };
    const ScriptCase cases[] = {
        {"\u03BB\u03AD\u03BE\u03B7", 2},                  // Greek: ε, η
        {"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC", 4},
        {"\u0440\u0443\u0441\u0441\u043A\u0438\u0439", 2},  // Cyrillic: у, ий
        {"\u044F\u0437\u044B\u043A", 2},
        {"\u6F22\u5B57", 1},                              // no vowel letters: one syllable
        {"\u05E9\u05DC\u05D5\u05DD", 1},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.word);
        const ReadabilityCounts counts = Counts(std::string(c.word) + ".");
        EXPECT_EQ(counts.words, 1);
        EXPECT_EQ(counts.syllables, c.syllables);
        EXPECT_EQ(counts.unfamiliarWords, 1);
    }
}

TEST(UnicodeLetterReadability, AWordStartingInLowerCaseContinuesTheSentence) {
    EXPECT_EQ(Counts("It ended in Paris. \u00E9t\u00E9 came.").sentences, 1);
    EXPECT_EQ(Counts("It ended in Paris. \u00C9t\u00E9 came.").sentences, 2);
    // A capital beyond ASCII inside a sentence is a proper name: not complex.
    EXPECT_EQ(Counts("We met \u00C9milienne yesterday.").complexWords, Counts("We met Emilienne yesterday.").complexWords);
}

TEST(UnicodeLetterReadability, ALoneHighByteIsPunctuationAsWithoutTheOption) {
    // The text without the option holds no letter beyond ASCII, but may hold
    // the byte 0x80: it stays outside words.
    static const ReadabilityEngine engine;
    const ReadabilityCounts counts = engine.Measure("\x80word\x80 a\x80\x80.");
    EXPECT_EQ(counts.words, 2);
    EXPECT_EQ(counts.characters, 5);
}

}  // namespace

namespace {

TEST(NormaliseLetters, ALongRunWithoutAsciiIsNormalisedInPiecesAsAWhole) {
    // 100,000 ideographs and accented letters without a blank, with a
    // combining accent after every letter: pieces end only where a character
    // cannot join the one before, so the accents compose throughout.
    std::string text, expected;
    for (int i = 0; i < 50000; ++i) {
        text += "\u5B57e\u0301";
        expected += "\u5B57\u00E9";
    }
    // The ASCII "e" inside the run ends it; each accent joins its "e".
    EXPECT_EQ(Letters(text), expected);
    std::string cjk;
    for (int i = 0; i < 100000; ++i) cjk += "\u5B57\u0438\u0306";  // и + breve is й
    std::string composed;
    for (int i = 0; i < 100000; ++i) composed += "\u5B57\u0439";
    EXPECT_EQ(Letters(cjk), composed);
}

}  // namespace
