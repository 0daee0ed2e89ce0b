// SPDX-License-Identifier: MIT
// ASCII case folding: only A-Z and a-z change, UTF-8 bytes stay.
#include "text/AsciiCase.h"

#include <gtest/gtest.h>

namespace {

// Checks ASCII case folding, case mapping and case-blind comparison against tables of inputs and
// expected results. Each test stands alone and shares no state with the others. The copying fold
// and the in-place fold run on the same rows and must agree, even past an embedded NUL, which is
// why that row gives its length.
TEST(AsciiCase, FoldsOnlyAsciiLetters) {
    const struct {
        std::string input, lower;
    } cases[] = {
        {"", ""},
        {"Hello WORLD", "hello world"},
        {"@[`{", "@[`{"},  // the neighbours of A-Z and a-z
        {"CAF\xC3\x89 \xC3\xA9", "caf\xC3\x89 \xC3\xA9"},
        {std::string("A\0B", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LowerAscii(c.input), c.lower) << c.input;
        std::string inPlace = c.input;
        LowerAsciiInPlace(inPlace);
        EXPECT_EQ(inPlace, c.lower) << c.input;
    }
}

TEST(AsciiCase, MapsSingleCharacters) {
    EXPECT_EQ(AsciiLower('A'), 'a');
    EXPECT_EQ(AsciiLower('Z'), 'z');
    EXPECT_EQ(AsciiLower('['), '[');
    EXPECT_EQ(AsciiUpper('a'), 'A');
    EXPECT_EQ(AsciiUpper('z'), 'Z');
    EXPECT_EQ(AsciiUpper('{'), '{');
    // A byte above 0x7F comes back unchanged; where char is signed its value is negative, which a
    // range check must allow for.
    EXPECT_EQ(AsciiUpper('\xE9'), '\xE9');
}

TEST(AsciiCase, ComparesIgnoringCase) {
    const struct {
        std::string_view a, b;
        // The suffix sought is b, so swapping "essay.txt" and ".txt" turns true into false.
        bool equal, endsWith;
    } cases[] = {
        {"Essay.TXT", "essay.txt", true, true},
        {"essay.txt", ".txt", false, true},
        {"essay.txt", ".TXT", false, true},
        {".txt", "essay.txt", false, false},
        {"essay.txv", ".txt", false, false},
        {"", "", true, true},
        {"x", "", false, true},
        {"@", "`", false, false},  // differ by 0x20 but are no letters
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EqualsIgnoringAsciiCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(EndsWithIgnoringAsciiCase(c.a, c.b), c.endsWith) << c.a << " / " << c.b;
    }
}

}  // namespace
