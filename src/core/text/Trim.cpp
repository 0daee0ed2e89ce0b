// SPDX-License-Identifier: MIT
#include "text/Trim.h"

namespace {

// Both functions narrow a begin and end pair over the same bytes, and the in-place one reuses the
// view. The cast matters: as a signed char, a UTF-8 byte such as 0xC3 would be negative and count
// as blank.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20; }

}  // namespace

std::string_view Trim(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlankOrControl(text[begin])) ++begin;
    while (end > begin && IsBlankOrControl(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

void TrimInPlace(std::string& text) {
    const std::string_view trimmed = Trim(text);
    const auto begin = static_cast<std::size_t>(trimmed.data() - text.data());
    // The tail is cut before the head, since erasing first would shift the text and leave the end
    // position wrong. For "  ab ", begin is 2, the text shrinks to 4 characters, then loses the
    // first 2.
    text.resize(begin + trimmed.size());
    text.erase(0, begin);
}
