// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// What the readability statistics are computed from.
struct ReadabilityCounts {
    std::int64_t words = 0;
    std::int64_t characters = 0;  // letters and digits of the words
    std::int64_t paragraphs = 0;  // paragraphs that hold words
    std::int64_t sentences = 0;
    std::int64_t syllables = 0;
    std::int64_t passiveSentences = 0;
    std::int64_t polysyllables = 0;    // words of three or more syllables
    std::int64_t complexWords = 0;     // polysyllables by Gunning's rules (IsComplexForm), proper names aside
    std::int64_t unfamiliarWords = 0;  // words that are not familiar to Dale-Chall, proper names aside
    std::int64_t sentenceWordSquares = 0;  // the sum over sentences of words squared: the spread of sentence length
};
