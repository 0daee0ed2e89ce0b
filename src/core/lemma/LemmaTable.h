// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexivane::lemma {

// Parts of speech of which a form is a base (dictionary) form.
enum BaseMask : std::uint8_t { kNounBase = 1, kVerbBase = 2, kAdjectiveBase = 4, kAdverbBase = 8 };

// The built-in table of known forms (data/lemma/LemmaTable.inc): for each form its lemma and
// the parts of speech of which it is a base form. Immutable once built, so reads may run
// concurrently.
class LemmaTable {
public:
    struct Entry {
        std::string_view lemma;
        std::uint8_t bases = 0;
    };

    LemmaTable();

    // The entry of `form` (byte for byte, letter case included), or nullptr.
    const Entry* Find(std::string_view form) const;

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t entry = 0;  // index + 1; 0 marks an empty slot
    };

    std::vector<std::string_view> forms_;  // point into the built-in text
    std::vector<Entry> entries_;
    std::string lemmas_;  // lemmas that differ from their form
    std::vector<Slot> slots_;
    std::uint32_t slotMask_ = 0;
};

}  // namespace lexivane::lemma
