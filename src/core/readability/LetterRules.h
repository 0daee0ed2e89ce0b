// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/TableImage.h"

// Syllables of a word from its spelling alone: each vowel group is silent,
// one syllable, or splits into two or three, as weighed by context rules
// (data/syllables/letter-rules.txt, learnt by tools/gen-syllables.py).
class LetterRules {
public:
    // The built-in rules, loaded once and shared read-only.
    static const LetterRules& BuiltIn();

    // Indexes 'feature TAB w0 w1 w2 w3' lines; the first line of a feature
    // counts, and a feature whose weights do not read as four numbers is
    // taken as absent. `text` must outlive the rules: the weights are read
    // from it when a feature is looked up, so that loading costs little.
    explicit LetterRules(std::string_view text);
    // The rules of `text` used in place from an image that Image() made of
    // them; both must outlive the rules.
    LetterRules(std::string_view text, TableImage image);
    LetterRules(const LetterRules&) = delete;
    LetterRules& operator=(const LetterRules&) = delete;

    // The index as bytes, for the constructor above.
    std::string Image() const;

    // The syllables of `lowerWord` (lower-case letters a-z only): at least 1
    // for a non-empty word, 0 for an empty one.
    int Count(std::string_view lowerWord) const;

private:
    // The weights of `feature`, if it has a line.
    std::optional<std::array<float, 4>> Weights(std::string_view feature) const;

    // Open addressing over the lines: the hash of a line's feature and the
    // line's offset in the text; offset kNoLine marks an empty slot.
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t line = kNoLine;
    };
    static constexpr std::uint32_t kNoLine = 0xFFFFFFFF;

    std::string_view text_;
    std::vector<Slot> ownSlots_;  // when built here
    std::span<const Slot> slots_;
    std::size_t mask_ = 0;
};
