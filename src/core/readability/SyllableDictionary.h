// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/TableImage.h"

// The pronouncing dictionary's syllable counts: a flat open-addressing table
// over the embedded word list, made when the program is built and shared (read-only, so safe to
// use from several threads).
class SyllableDictionary {
public:
    // The table of the built-in dictionary.
    static const SyllableDictionary& BuiltIn();

    // Builds a table from 'word TAB count' lines; malformed lines are skipped.
    // `text` must outlive the table.
    explicit SyllableDictionary(std::string_view text);
    // The table of `text` used in place from an image that Image() made of
    // it; both must outlive the table.
    SyllableDictionary(std::string_view text, TableImage image);
    SyllableDictionary(const SyllableDictionary&) = delete;
    SyllableDictionary& operator=(const SyllableDictionary&) = delete;

    // The table as bytes, for the constructor above.
    std::string Image() const;

    // The syllables of `lowerWord` (lower-case letters), or 0 when unknown.
    int Find(std::string_view lowerWord) const;

    std::size_t size() const { return size_; }

private:
    // A word of the text; length 0 marks an empty slot.
    struct Slot {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
        std::uint32_t syllables = 0;
    };
    std::string_view text_;
    std::vector<Slot> ownSlots_;  // when built here
    std::span<const Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
};
