// SPDX-License-Identifier: MIT
#include "readability/SyllableDictionary.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "readability/TabbedLines.h"

namespace {

// Finds syllable counts in a hash table whose slots hold offsets into the word list rather than
// copies of the words. One constructor fills the slots by hashing each line and probing linearly;
// the other adopts slots that Image() saved. Find() repeats the same hash and probe, so a change
// to HashWord makes existing images unusable.
std::size_t HashWord(std::string_view word) {
    // FNV-1a: short keys, no need for anything stronger.
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : word) h = (h ^ c) * 1099511628211ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

}  // namespace

SyllableDictionary::SyllableDictionary(std::string_view text) : text_(text) {
    // Slots store offsets and lengths in 32 bits, so a longer text could not be addressed.
    if (text.size() > 0xFFFFFFFFu) throw std::length_error("a syllable dictionary over 4 GiB");
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    // A power of two lets mask_ stand in for a modulo, and the spare room guarantees empty slots,
    // which end every probe. 100 lines give 216, rounded up to 256 slots.
    ownSlots_.resize(std::bit_ceil(lines * 2 + 16));
    mask_ = ownSlots_.size() - 1;
    ForEachTabbedLine(text, [&](std::string_view word, std::string_view count) {
        int syllables = 0;
        for (char c : count) {
            if (c < '0' || c > '9') break;
            syllables = syllables * 10 + (c - '0');
        }
        // Zero is Find()'s answer for an unknown word, so a line without a positive count is not
        // stored.
        if (syllables <= 0) return;
        for (std::size_t i = HashWord(word) & mask_;; i = (i + 1) & mask_) {
            Slot& slot = ownSlots_[i];
            if (slot.length == 0) {
                slot = {static_cast<std::uint32_t>(word.data() - text.data()), static_cast<std::uint32_t>(word.size()),
                        static_cast<std::uint32_t>(syllables)};
                ++size_;
                break;
            }
            if (text.substr(slot.offset, slot.length) == word) break;  // first entry wins
        }
    });
    slots_ = ownSlots_;
}

SyllableDictionary::SyllableDictionary(std::string_view text, TableImage image) : text_(text) {
    std::string_view size;
    slots_ = ReadTableImage<Slot>(image, size);
    // Masking needs a power-of-two slot count; an empty table fails this test too.
    if (!std::has_single_bit(slots_.size()) || size.size() != sizeof(std::uint64_t)) {
        throw std::logic_error("a built-in table is damaged");
    }
    std::uint64_t entries = 0;
    std::memcpy(&entries, size.data(), sizeof entries);
    size_ = static_cast<std::size_t>(entries);
    mask_ = slots_.size() - 1;
}

std::string SyllableDictionary::Image() const {
    // Widened to a fixed 8 bytes, the size the image constructor checks for.
    const std::uint64_t entries = size_;
    return MakeTableImage(slots_, std::string_view(reinterpret_cast<const char*>(&entries), sizeof entries));
}

int SyllableDictionary::Find(std::string_view lowerWord) const {
    for (std::size_t i = HashWord(lowerWord) & mask_;; i = (i + 1) & mask_) {
        const Slot& slot = slots_[i];
        if (slot.length == 0) return 0;
        if (slot.length == lowerWord.size() &&
            std::memcmp(text_.data() + slot.offset, lowerWord.data(), lowerWord.size()) == 0) {
            return static_cast<int>(slot.syllables);
        }
    }
}
