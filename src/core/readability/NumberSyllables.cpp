// SPDX-License-Identifier: MIT
#include "readability/NumberSyllables.h"

#include <cstdint>
#include <string>

namespace {

// zero .. nineteen
constexpr int kSmall[20] = {2, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 3, 1, 2, 2, 2, 2, 3, 2, 2};
// twenty .. ninety, by tens digit
constexpr int kTens[10] = {0, 0, 2, 2, 2, 2, 2, 3, 2, 2};
constexpr int kHundred = 2;  // also thousand, million, billion, trillion ...

int BelowHundred(int n) { return n < 20 ? kSmall[n] : kTens[n / 10] + (n % 10 ? kSmall[n % 10] : 0); }

int BelowThousand(int n) {  // 1 .. 999
    int syllables = 0;
    if (n >= 100) syllables += kSmall[n / 100] + kHundred;
    if (n % 100) syllables += BelowHundred(n % 100);
    return syllables;
}

// Sums of a number's syllables are 64-bit: a token of 2^30 digits has more
// than an int holds.
std::int64_t DigitByDigit(std::string_view digits) {
    std::int64_t syllables = 0;
    for (char c : digits) syllables += kSmall[c - '0'];
    return syllables;
}

std::int64_t Cardinal(std::string_view digits) {
    // Leading zeros and very long strings are read one digit at a time.
    if (digits.size() > 1 && digits[0] == '0') return DigitByDigit(digits);
    if (digits.size() > 15) return DigitByDigit(digits);
    if (digits.size() == 4) {
        const int year = std::stoi(std::string(digits));
        // Years are read in pairs: eighteen sixty-three, nineteen oh five,
        // nineteen hundred.
        if (year >= 1100 && year < 2000) {
            const int low = year % 100;
            return BelowHundred(year / 100) +
                   (low == 0 ? kHundred : low < 10 ? 1 + kSmall[low] : BelowHundred(low));
        }
    }
    int syllables = 0;
    const std::size_t groups = (digits.size() + 2) / 3;
    std::size_t pos = 0;
    for (std::size_t g = 0; g < groups; ++g) {
        const std::size_t width = g == 0 ? digits.size() - (groups - 1) * 3 : 3;
        const int value = std::stoi(std::string(digits.substr(pos, width)));
        pos += width;
        if (value == 0) continue;
        syllables += BelowThousand(value);
        if (g + 1 < groups) syllables += kHundred;  // thousand, million ...
    }
    return syllables == 0 ? kSmall[0] : syllables;
}

}  // namespace

std::int64_t NumberSyllables(std::string_view text) {
    std::string whole, fraction;
    bool point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            (point ? fraction : whole).push_back(c);
        } else if (c == '.' && !point) {
            point = true;
        }
    }
    if (whole.empty() && fraction.empty()) return 0;
    std::int64_t syllables = whole.empty() ? 0 : Cardinal(whole);
    if (!fraction.empty()) syllables += 1 + DigitByDigit(fraction);  // point ...
    return syllables;
}
