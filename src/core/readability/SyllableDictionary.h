// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The pronouncing dictionary's syllable counts: a flat open-addressing table
// over the embedded word list, built once and shared (read-only, so safe to
// use from several threads).
class SyllableDictionary {
public:
    // The table of the built-in dictionary.
    static const SyllableDictionary& BuiltIn();

    // Builds a table from 'word TAB count' lines; malformed lines are skipped.
    // `text` must outlive the table.
    explicit SyllableDictionary(std::string_view text);

    // The syllables of `lowerWord` (lower-case letters), or 0 when unknown.
    int Find(std::string_view lowerWord) const;

    std::size_t size() const { return size_; }

private:
    struct Slot {
        const char* word = nullptr;
        std::uint32_t length = 0;
        std::uint32_t syllables = 0;
    };
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
};
