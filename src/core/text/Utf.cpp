// SPDX-License-Identifier: MIT
#include "text/Utf.h"

#include <unicode/utf.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Decoding and encoding rest on ICU's UTF-8 macros, which work on unsigned bytes, hence this cast.
// The macros report an ill-formed sequence by a negative code point, and each caller decides what
// that means: IsValidUtf8 stops, ReplaceInvalidUtf8 writes one U+FFFD for the bytes skipped, and
// NextCodePoint takes a single byte.
const std::uint8_t* Bytes(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
        return;
    }
    // Must come before the append below, which checks neither the value nor the room in the
    // buffer.
    if (U_IS_SURROGATE(c) || c > 0x10FFFF) c = kReplacementCharacter;
    std::uint8_t units[U8_MAX_LENGTH];
    std::size_t length = 0;
    U8_APPEND_UNSAFE(units, length, c);
    out.append(reinterpret_cast<const char*>(units), length);
}

bool IsValidUtf8(std::string_view bytes) {
    const std::uint8_t* s = Bytes(bytes);
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n;) {
        // Runs of ASCII, mostly all there is in English, eight bytes at a time.
        std::uint64_t eight;
        // The length test runs first, so the copy never reads past the end. memcpy allows any
        // alignment, and the mask picks the top bit of each byte, which is clear in ASCII.
        if (i + 8 <= n && (std::memcpy(&eight, s + i, 8), (eight & 0x8080808080808080ULL) == 0)) {
            i += 8;
            continue;
        }
        if (U8_IS_SINGLE(s[i])) {
            ++i;
            continue;
        }
        UChar32 c = 0;
        U8_NEXT(s, i, n, c);
        if (c < 0) return false;
    }
    return true;
}

std::string ReplaceInvalidUtf8(std::string_view bytes) {
    std::string valid;
    valid.reserve(bytes.size());
    const std::uint8_t* s = Bytes(bytes);
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t start = i;
        UChar32 c = 0;
        U8_NEXT(s, i, bytes.size(), c);
        // One mark stands for all the bytes the macro skipped: E2 82 before "a" gives a single
        // U+FFFD, then "a".
        if (c < 0) AppendUtf8(valid, kReplacementCharacter);
        else valid.append(bytes.substr(start, i - start));
    }
    return valid;
}

std::size_t CountCodePoints(std::string_view text) {
    return static_cast<std::size_t>(
        std::ranges::count_if(text, [](char c) { return !U8_IS_TRAIL(static_cast<std::uint8_t>(c)); }));
}

// `at` must be less than the size of the text, since the first byte is read without a check.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    UChar32 c = 0;
    U8_NEXT(Bytes(text), at, text.size(), c);
    if (c >= 0) return static_cast<char32_t>(c);
    // Goes back to just after the first byte, so E2 82 before "a" gives two U+FFFD here, one for
    // each byte.
    at = start + 1;
    return kReplacementCharacter;
}
