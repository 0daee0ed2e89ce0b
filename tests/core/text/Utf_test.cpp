// SPDX-License-Identifier: MIT
// UTF-8 encoding, validation and decoding, and the pairing of UTF-16 units.
#include "text/Utf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the UTF helpers at the edges of their ranges: encoding code points, validating and
// repairing bytes, counting, decoding step by step, and joining UTF-16 units. Whatever cannot be a
// character is expected to come out as U+FFFD, the bytes EF BF BD. The tests share no state.
TEST(Utf, AppendsCodePointsAsUtf8) {
    const struct {
        char32_t c;
        std::string utf8;
    } cases[] = {
        {U'A', "A"},
        {0x7F, "\x7F"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x2014, "\xE2\x80\x94"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xEF\xBF\xBD"},  // a surrogate is no character
        {0xDFFF, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        // The leading "x" proves that the encoder appends and leaves what the string already held.
        std::string out = "x";
        AppendUtf8(out, c.c);
        EXPECT_EQ(out, "x" + c.utf8) << std::hex << static_cast<unsigned>(c.c);
    }
}

TEST(Utf, ValidatesAndRepairsUtf8) {
    const struct {
        std::string bytes;
        bool valid;
        // One U+FFFD stands for each longest run that could still have begun a character. E2 80 is
        // such a run and gives one; A0 may not follow ED, so ED A0 80 gives three.
        std::string repaired;
    } cases[] = {
        {"", true, ""},
        {"plain", true, "plain"},
        {"caf\xC3\xA9 \xF0\x9F\x98\x80", true, "caf\xC3\xA9 \xF0\x9F\x98\x80"},
        {"a\xFF" "b", false, "a\xEF\xBF\xBD" "b"},
        {"\xC0\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD"},      // overlong
        {"\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // encoded surrogate
        {"\xF4\x90\x80\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
        {"end\xE2\x80", false, "end\xEF\xBF\xBD"},            // cut short: one maximal part
        // Past runs of eight ASCII bytes and across their boundaries.
        {"eight ok\xC3\xA9 and eight more bytes", true, "eight ok\xC3\xA9 and eight more bytes"},
        {"sixteen ascii by\xFF", false, "sixteen ascii by\xEF\xBF\xBD"},
        {"seven b\xC3\xA9ight", true, "seven b\xC3\xA9ight"},
        {"seven b\xC3", false, "seven b\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
        EXPECT_EQ(ReplaceInvalidUtf8(c.bytes), c.repaired) << c.bytes;
    }
}

TEST(Utf, CountsCodePoints) {
    EXPECT_EQ(CountCodePoints(""), 0u);
    EXPECT_EQ(CountCodePoints("abc"), 3u);
    // Fourteen bytes make eight code points: four in the word, two spaces, the dash and the emoji.
    EXPECT_EQ(CountCodePoints("caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80"), 8u);
}

// Unlike the repair above, which turns a cut-short E2 80 into one U+FFFD, decoding yields one for
// each of the two bytes.
TEST(Utf, NextCodePointTakesOneByteOfAnIllFormedSequence) {
    const std::string text = "a\xC3\xA9\xE2\x80" "b\xF0\x9F\x98\x80";
    std::vector<char32_t> decoded;
    // The loop has no step of its own: NextCodePoint moves the position on, and must do so even
    // over bad bytes or the loop would not end.
    for (std::size_t at = 0; at < text.size();) decoded.push_back(NextCodePoint(text, at));
    const std::vector<char32_t> expected = {U'a', 0xE9, 0xFFFD, 0xFFFD, U'b', 0x1F600};
    EXPECT_EQ(decoded, expected);
}

// A pair joins as 0x10000 + (0x3D << 10) + 0x200 = 0x1F600 for D83D DE00.
TEST(Utf, PairsUtf16Surrogates) {
    const struct {
        std::u16string units;
        std::vector<char32_t> expected;
    } cases[] = {
        {u"ab", {U'a', U'b'}},
        {{0xD83D, 0xDE00}, {0x1F600}},
        {{0xD83D, u'x'}, {0xFFFD, U'x'}},            // lead without trail
        {{0xDE00, u'x'}, {0xFFFD, U'x'}},            // trail without lead
        {{0xD83D, 0xD83D, 0xDE00}, {0xFFFD, 0x1F600}},  // a second lead
        {{u'x', 0xD83D}, {U'x', 0xFFFD}},            // a lead at the end
    };
    for (const auto& c : cases) {
        // A lead waits inside the pairer for the next unit, so each case starts with a fresh one.
        Utf16Pairer pairer;
        std::vector<char32_t> out;
        const auto emit = [&out](char32_t code) { out.push_back(code); };
        for (char16_t unit : c.units) pairer.Push(unit, emit);
        // Without this call a lead at the end would stay pending, and the last case would give
        // only "x".
        pairer.Finish(emit);
        EXPECT_EQ(out, c.expected) << "case of " << c.units.size() << " units starting " << std::hex
                                   << static_cast<unsigned>(c.units[0]);
    }
}

}  // namespace
