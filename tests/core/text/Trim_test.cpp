// SPDX-License-Identifier: MIT
// Trimming of characters of code 0x20 or less from both ends.
#include "text/Trim.h"

#include <gtest/gtest.h>

namespace {

TEST(Trim, RemovesBlanksAndControlsFromBothEndsOnly) {
    const struct {
        std::string input, trimmed;
    } cases[] = {
        {"", ""},
        {" \t\r\n", ""},
        {"word", "word"},
        {"  two words \r\n", "two words"},
        {std::string("\0\x1F word\x7F\0", 9), "word\x7F"},  // DEL is above 0x20
        {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},           // bytes above 0x7F stay
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Trim(c.input), c.trimmed) << c.input;
        std::string inPlace = c.input;
        TrimInPlace(inPlace);
        EXPECT_EQ(inPlace, c.trimmed) << c.input;
    }
}

}  // namespace
