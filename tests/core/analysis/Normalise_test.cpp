// SPDX-License-Identifier: MIT
// Character folding and the token text: contractions, punctuation, clitics.
#include "analysis/Normalise.h"
#include "text/Trim.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "analysis/TokenStream.h"
#include "analysis/Tokens.h"
#include "documents/TextDecoding.h"

namespace {

// Checks the folding of characters and the making of token text, by tables and by comparison with
// a slower model. NormaliseCharacters reduces text to single-byte characters, while
// NormaliseForTokens expands contractions, blanks punctuation and squeezes blanks. StepByStep does
// the latter as plain successive replacements, and random texts must give the same result both
// ways. The streamed tokens must in turn equal the split token text.
struct Case {
    const char* input;
    const char* expected;
};

TEST(NormaliseForTokens, ContractionsPunctuationAndClitics) {
    // The rules are literal and mind letter case: "Won't" misses the "won't" rule and falls to
    // "n't", giving "Wo not". They also match anywhere, so the "'m" of "'maybe'" becomes " am" and
    // the word ends up as "amaybe".
    const Case cases[] = {
        {"It's John's.", "It 's John 's"},
        {"I'm we'll they've", "I am we will they have"},
        {"won't can't don't", "will not can not do not"},
        {"Won't", "Wo not"},
        {"IT'S", "IT S"},
        {"'maybe'", "amaybe"},
        {"file_size my_data", "file'size my'data"},
        {"a|b", "a b"},
        {"x-y a/b 42 [z] & _u", "x-y a/b 42 [z] & _u"},
        {"one\r\ntwo", "one\r\ntwo"},
        {" ... !?; ", ""},
        {"", ""},
        {"I'd you'd", "I 'd you 'd"},
        {"he said:  \"no\"  (twice)", "he said no twice"},
        {"\tword\t", "word"},
    };
    for (const Case& c : cases) EXPECT_EQ(NormaliseForTokens(c.input), c.expected) << c.input;
}

// Every occurrence of `from` replaced by `to`, left to right, without overlap.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t start = 0;
    // The search goes on behind the match in the source, so inserted text is not scanned again:
    // three blanks become two in one call, which is why StepByStep repeats that step. An empty
    // `from` would never advance.
    for (std::size_t at; (at = text.find(from, start)) != std::string_view::npos; start = at + from.size()) {
        out.append(text, start, at - start).append(to);
    }
    return out.append(text, start);
}

// The token text as the separate replacement steps give it, one after another.
std::string StepByStep(std::string text) {
    // Order matters: "won't" and "can't" must go before "n't", or "won't" would end as "wo not".
    // The underscore in " _s" and " _d" stands in for the apostrophe, which the punctuation step
    // would blank.
    for (auto [from, to] : {std::pair{"'s", " _s"}, {"'d", " _d"}, {"'m", " am"}, {"'ll", " will"},
                            {"'ve", " have"}, {"won't", "will not"}, {"can't", "can not"}, {"n't", " not"}}) {
        text = ReplaceAll(text, from, to);
    }
    for (char& c : text) {
        if (std::string_view(".|,?!;:\"()'").find(c) != std::string_view::npos) c = ' ';
    }
    text = std::string(Trim(text));
    // Underscores from the input are caught too, so "file_size" becomes "file'size".
    text = ReplaceAll(ReplaceAll(text, "_s", "'s"), "_d", "'d");
    while (text.find("  ") != std::string::npos) text = ReplaceAll(text, "  ", " ");
    return text;
}

TEST(NormaliseForTokens, OnePassEqualsTheStepsOneAfterAnother) {
    // Only letters and marks that occur in the rules, plus blanks and line ends, so that texts of
    // 0 to 15 characters hit contractions and their overlaps often.
    const std::string alphabet = "'_sdmlvewoncat. \r\n|";
    std::mt19937 random(7);
    for (int round = 0; round < 50000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 16);
        for (int i = 0; i < length; ++i) text.push_back(alphabet[random() % alphabet.size()]);
        const std::string tokenText = NormaliseForTokens(text);
        ASSERT_EQ(tokenText, StepByStep(text)) << '[' << text << ']';
        // Streamed without the token text, the tokens are the same.
        std::vector<std::string> streamed;
        ForEachNormalisedToken(text, [&](std::string_view token) { streamed.emplace_back(token); });
        // The views point into tokenText, which therefore has to outlive them.
        const std::vector<std::string_view> split = SplitTokens(tokenText);
        ASSERT_EQ(streamed, std::vector<std::string>(split.begin(), split.end())) << '[' << text << ']';
    }
}

TEST(NormaliseCharacters, FoldsFullWidthPunctuationOfGbkText) {
    const TextDecoding gbk;
    // Brackets gain a blank on both sides. Two dashes together become " --- " and a lone one a
    // blank, so three give " ---  ". Literals are split before "a" and "b" because a hex escape
    // would swallow them as further digits.
    const Case cases[] = {
        {"\xA3\xA8word\xA3\xA9", " ( word ) "},
        {"\xA1\xBE" "a" "\xA1\xBF", " [ a ] "},
        {"a\xA1\xAA\xA1\xAA" "b", "a --- b"},
        {"a\xA1\xAA" "b", "a b"},
        {"\xA1\xAA\xA1\xAA\xA1\xAA", " ---  "},
        {"\xA3\xBB\xA3\xBA\xA1\xAE\xA1\xB0\xA1\xB1\xA1\xAF\xA3\xAC\xA1\xA3\xA3\xBF\xA1\xA2\xA3\xA1", ";:'\"\"',.?,!"},
        {"\xD6\xD0\xCE\xC4!", "  !"},
    };
    for (const Case& c : cases) EXPECT_EQ(NormaliseCharacters(DecodeText(c.input, gbk)), c.expected) << c.input;
}

TEST(NormaliseCharacters, BlanksOtherCharactersAboveU0080AndCountsThem) {
    // The count is of characters, not bytes: the four bytes of the emoji make one blank and count
    // once, as does an invalid byte. Characters with a replacement, such as curly quotes or a pair
    // of dashes, are not counted; the lone dash is. U+0080 itself is kept as one byte.
    const struct {
        std::string input, expected;
        std::int64_t blanked;
    } cases[] = {
        {"caf\xC3\xA9 au lait", "caf  au lait", 1},
        {"\xE2\x80\x9Cquoted\xE2\x80\x9D it\xE2\x80\x99s", "\"quoted\" it's", 0},
        {"\xC2\x80", "\x80", 0},
        {"\xF0\x9F\x98\x80x", " x", 1},
        {"bad \xFF byte", "bad   byte", 1},
        {"\xE2\x80\x94\xE2\x80\x94 \xE2\x80\x94", " ---   ", 1},
        {"\xE4\xB8\xAD\xE6\x96\x87\xEF\xBC\x8C", "  ,", 2},
    };
    for (const auto& c : cases) {
        std::int64_t blanked = 0;
        EXPECT_EQ(NormaliseCharacters(c.input, blanked), c.expected) << c.input;
        EXPECT_EQ(blanked, c.blanked) << c.input;
        // The overload without a counter must give the same text.
        EXPECT_EQ(NormaliseCharacters(c.input), c.expected) << c.input;
    }
}

}  // namespace
