// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class SyllableDictionary;

// Counts the syllables of words as they stand in a text.
class SyllableCounter {
public:
    enum class Source {
        DictionaryAndRules,  // the pronouncing dictionary, then derived forms, then letter rules
        RulesOnly,           // the letter rules alone (to measure them)
    };

    explicit SyllableCounter(Source source = Source::DictionaryAndRules);

    // The syllables of `word`: letters, digits and the joiners of a written
    // word (hyphens, slashes, apostrophes). Parts are summed: "battle-field"
    // 3, "1990s" 4, "50%" 3; digits are read as spoken English; contractions
    // count as spoken ("don't" 1, "isn't" 2); British spellings count as
    // their American entry ("behaviour" 3); a word in capitals that the
    // dictionary lacks is spelt out when it has two to five letters or no
    // vowel ("GDPR" 4, "HTML" 4), while "NATO" stays a word. 0 when `word` holds no letter
    // or digit.
    std::int64_t Count(std::string_view word) const;

private:
    std::int64_t Letters(std::string_view lower, bool allCapitals) const;
    std::int64_t Contraction(std::string_view lower, bool allCapitals) const;
    int Derived(std::string_view lower, int depth) const;
    int Known(std::string_view lower) const;

    const SyllableDictionary* dictionary_;  // null for RulesOnly
};
