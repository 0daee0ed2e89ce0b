// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

// Syllables of a word from its spelling alone: each vowel group is silent,
// one syllable, or splits into two or three, as weighed by context rules
// (data/syllables/letter-rules.txt, learnt by tools/gen-syllables.py).
class LetterRules {
public:
    // The built-in rules, loaded once and shared read-only.
    static const LetterRules& BuiltIn();

    // Loads 'feature TAB w0 w1 w2 w3' lines; malformed lines are skipped.
    explicit LetterRules(std::string_view text);

    // The syllables of `lowerWord` (lower-case letters a-z only): at least 1
    // for a non-empty word, 0 for an empty one.
    int Count(std::string_view lowerWord) const;

private:
    std::unordered_map<std::string, std::array<float, 4>> weights_;
};
