// SPDX-License-Identifier: MIT
#include "text/AsciiCase.h"

#include <algorithm>

// Lowers and compares text byte by byte through AsciiLower, so lengths never change and comparing
// needs no lowered copy.
void LowerAsciiInPlace(std::string& text) {
    for (char& c : text) c = AsciiLower(c);
}

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    LowerAsciiInPlace(lower);
    return lower;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view suffix) {
    // The length test comes first, as the subtraction would wrap for a longer suffix.
    return text.size() >= suffix.size() && EqualsIgnoringAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}
