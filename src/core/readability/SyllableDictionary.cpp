// SPDX-License-Identifier: MIT
#include "readability/SyllableDictionary.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "readability/SyllableData.h"
#include "readability/TabbedLines.h"

namespace {

std::size_t HashWord(std::string_view word) {
    // FNV-1a: short keys, no need for anything stronger.
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : word) h = (h ^ c) * 1099511628211ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

}  // namespace

const SyllableDictionary& SyllableDictionary::BuiltIn() {
    static const SyllableDictionary table(SyllableDictionaryText());
    return table;
}

SyllableDictionary::SyllableDictionary(std::string_view text) {
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    slots_.resize(std::bit_ceil(lines * 2 + 16));
    mask_ = slots_.size() - 1;
    ForEachTabbedLine(text, [&](std::string_view word, std::string_view count) {
        int syllables = 0;
        for (char c : count) {
            if (c < '0' || c > '9') break;
            syllables = syllables * 10 + (c - '0');
        }
        if (syllables <= 0) return;
        for (std::size_t i = HashWord(word) & mask_;; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (slot.word == nullptr) {
                slot = {word.data(), static_cast<std::uint32_t>(word.size()),
                        static_cast<std::uint32_t>(syllables)};
                ++size_;
                break;
            }
            if (std::string_view(slot.word, slot.length) == word) break;  // first entry wins
        }
    });
}

int SyllableDictionary::Find(std::string_view lowerWord) const {
    for (std::size_t i = HashWord(lowerWord) & mask_;; i = (i + 1) & mask_) {
        const Slot& slot = slots_[i];
        if (slot.word == nullptr) return 0;
        if (slot.length == lowerWord.size() &&
            std::memcmp(slot.word, lowerWord.data(), lowerWord.size()) == 0) {
            return static_cast<int>(slot.syllables);
        }
    }
}
