// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace string_hash {

inline std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 32;
    h *= 0xd6e8feb86659fd93ULL;
    h ^= h >> 32;
    return h;
}

// Bytes 'A'..'Z' of `word` taken to 'a'..'z', eight at a time; other bytes,
// those of 0x80 and above included, are left alone.
inline std::uint64_t LowerAsciiWord(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    const std::uint64_t low7 = word & (0x7F * kOnes);
    const std::uint64_t atLeastA = low7 + (0x80 - 'A') * kOnes;       // high bit: byte >= 'A'
    const std::uint64_t aboveZ = low7 + (0x80 - 'Z' - 1) * kOnes;     // high bit: byte > 'Z'
    const std::uint64_t upper = atLeastA & ~aboveZ & ~word & (0x80 * kOnes);
    return word | (upper >> 2);  // 0x80 >> 2 is the 0x20 between the cases
}

}  // namespace string_hash

// A hash of short byte strings such as words, eight bytes per step. With
// `FoldCase`, strings equal when A-Z are taken as a-z hash alike. Inlined:
// it runs once per token.
template <bool FoldCase = false>
[[gnu::always_inline]] inline std::uint64_t HashString(std::string_view text) {
    const char* p = text.data();
    std::size_t n = text.size();
    std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ (n * 0xff51afd7ed558ccdULL);
    while (n >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        if constexpr (FoldCase) word = string_hash::LowerAsciiWord(word);
        h = string_hash::Mix(h ^ word) * 0x9E3779B97F4A7C15ULL;
        p += 8;
        n -= 8;
    }
    if (n > 0) {
        // The last n bytes as one number, read without a byte loop through
        // memory: overlapping reads of the same bytes give the same bits.
        std::uint64_t word;
        if (text.size() >= 8) {
            std::memcpy(&word, p + n - 8, 8);
            word >>= (8 - n) * 8;
        } else if (n >= 4) {
            std::uint32_t first, last;
            std::memcpy(&first, p, 4);
            std::memcpy(&last, p + n - 4, 4);
            word = first | (std::uint64_t{last} << ((n - 4) * 8));
        } else {
            const auto byte = [p](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(p[i])}; };
            word = byte(0) | (byte(n / 2) << (n / 2 * 8)) | (byte(n - 1) << ((n - 1) * 8));
        }
        if constexpr (FoldCase) word = string_hash::LowerAsciiWord(word);
        h = (h ^ word) * 0x9E3779B97F4A7C15ULL;
    }
    return string_hash::Mix(h);
}

// Whether `n` bytes at `a` and `b` are equal: words of up to sixteen bytes
// are compared by two overlapping reads each, without a call.
[[gnu::always_inline]] inline bool EqualBytes(const char* a, const char* b, std::size_t n) {
    const auto read8 = [](const char* p) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        return word;
    };
    const auto read4 = [](const char* p) {
        std::uint32_t word;
        std::memcpy(&word, p, 4);
        return word;
    };
    if (n >= 8) {
        if (n > 16) return std::memcmp(a, b, n) == 0;
        return read8(a) == read8(b) && read8(a + n - 8) == read8(b + n - 8);
    }
    if (n >= 4) return read4(a) == read4(b) && read4(a + n - 4) == read4(b + n - 4);
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}
