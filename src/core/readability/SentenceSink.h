// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

#include "readability/ReadabilityCounts.h"

// One sentence as the readability engine counted it.
struct SentenceCounted {
    std::int64_t number = 0;  // 1 for the text's first sentence
    std::string_view text;  // from its first word to its last token, a view into the measured text
    ReadabilityCounts counts;  // its own counts: sentences 1, passiveSentences 0 or 1, paragraphs 0
};

// Receives the engine's segmentation while it measures a text: every word,
// then the sentence that holds those words, in text order. The engine calls
// it only when one is given, so measuring without one costs nothing extra.
class SentenceSink {
public:
    virtual ~SentenceSink() = default;

    // A word of the sentence being read: its core (letters to letters, as
    // counted), its syllables, and whether Dale-Chall counts it unfamiliar.
    virtual void Word(std::string_view word, std::int64_t syllables, bool unfamiliar) = 0;

    // A sentence ends; its words have all been passed to Word().
    virtual void Sentence(const SentenceCounted& sentence) = 0;
};
