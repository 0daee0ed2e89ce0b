// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "readability/ReadabilityEngine.h"
#include "readability/SentenceSink.h"

// A distinct word of a text (letter case folded) and how it occurs.
struct WordTally {
    std::string word;  // in lower case
    std::int64_t syllables = 0;
    std::int64_t occurrences = 0;
    std::int64_t unfamiliarOccurrences = 0;  // those Dale-Chall counts unfamiliar (names aside)
    std::int64_t firstSeen = 0;              // order of first appearance, 0 for the first word
};

// What makes a text hard, top N of each list; ties go to what comes first in the text.
struct SentenceSummary {
    std::vector<SentenceCounted> longestSentences;  // most words first
    std::vector<WordTally> mostSyllables;           // most syllables first, then most occurrences
    std::vector<WordTally> unfamiliarWords;         // most unfamiliar occurrences first
    std::vector<WordTally> offListWords;            // most occurrences first; only when asked for
};

// Whether a lower-case word is on no word list of the caller's (such as the
// sophistication measures' bands).
using OffListTest = std::function<bool(std::string_view lowerWord)>;

// Keeps every sentence the engine counts and tallies its words.
class SentenceDetail : public SentenceSink {
public:
    void Word(std::string_view word, std::int64_t syllables, bool unfamiliar) override;
    void Sentence(const SentenceCounted& sentence) override;

    // In text order; their text views point into the measured text.
    const std::vector<SentenceCounted>& Sentences() const { return sentences_; }
    std::vector<SentenceCounted> ReleaseSentences() { return std::move(sentences_); }
    // With `offList`, the summary also lists the words it holds off-list.
    SentenceSummary Summary(std::size_t top, const OffListTest& offList = {}) const;

private:
    std::vector<SentenceCounted> sentences_;
    std::unordered_map<std::string, WordTally> words_;  // by lower-case word
    std::string lower_;                                 // reused for each look-up
};

// A text measured with its sentences kept: the text's counts, each sentence
// (views into `text`, which must outlive it) and the summary of the top `top`.
struct TextDetail {
    ReadabilityCounts totals;
    std::vector<SentenceCounted> sentences;
    SentenceSummary summary;
};
TextDetail ExplainText(const ReadabilityEngine& engine, std::string_view text, std::size_t top,
                       const OffListTest& offList = {});
