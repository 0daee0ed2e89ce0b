// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <cstddef>
#include <string_view>
#include <vector>

#include "readability/ReadabilityEngine.h"
#include "readability/SentenceSink.h"

// A word of a text as the engine counted it, by its place in the text.
struct MarkedWord {
    std::size_t offset = 0;  // of its first byte in the measured text
    std::size_t length = 0;
    std::int64_t syllables = 0;
    bool unfamiliar = false;  // as Dale-Chall counts it (proper names aside)
};

// A text measured with every sentence and word kept, in text order; each
// word lies inside its sentence. Sentence views point into the measured text.
struct MarkedText {
    ReadabilityCounts totals;
    std::vector<SentenceCounted> sentences;
    std::vector<MarkedWord> words;
};

// Measures `text` once and keeps its sentences and words.
MarkedText MarkText(const ReadabilityEngine& engine, std::string_view text);
