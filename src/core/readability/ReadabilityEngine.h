// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

#include "readability/ReadabilityCounts.h"
#include "readability/Syllables.h"
#include "readability/WordFactsCache.h"

class FamiliarWords;
class SentenceSink;

// The readability engine: segments a text into paragraphs, sentences and
// words in one pass and counts their characters and syllables.
//
// The text is plain bytes (anything >= 0x80 is taken as punctuation), lines
// end with CR LF, LF or CR. A sentence ends at ".", "!" or "?" (closing quotes
// or brackets may follow), not at abbreviations, initials or decimal points,
// nor before a word that starts in lower case; a line that holds words ends
// its sentence too unless the next line plainly continues it (it starts in
// lower case, or this one ends with a comma, a joiner or a word such as "the").
// List markers that start a line ("1.", "(a)", "iv)", "*") are not words.
// Hyphenated compounds are one word; "--" separates words. A word that starts
// with a capital letter and does not start its sentence is a proper name:
// neither complex nor unfamiliar.
class ReadabilityEngine {
public:
    explicit ReadabilityEngine(SyllableCounter::Source source = SyllableCounter::Source::DictionaryAndRules);

    // The counts of `text`. Never throws on any input unless `sink` does.
    // A `sink` is told each word and each sentence as they are counted, so
    // its sentences add up to the returned counts.
    ReadabilityCounts Measure(std::string_view text, SentenceSink* sink = nullptr) const;
    // The same, taking the facts of word forms from `facts` and keeping
    // there those it works out, for the next texts.
    ReadabilityCounts Measure(std::string_view text, WordFactsCache& facts, SentenceSink* sink = nullptr) const;

    const SyllableCounter& Syllables() const { return syllables_; }

private:
    SyllableCounter syllables_;
    const FamiliarWords* familiar_;
};

// Statistic `number` of the readability statistics list, in this order:
// 1 words, 2 characters, 3 paragraphs, 4 sentences, 5 sentences per
// paragraph, 6 words per sentence, 7 characters per word, 8 passive
// sentences (percent), 9 Flesch Reading Ease, 10 Flesch-Kincaid Grade Level.
// Ratios over a zero count are 0 (a text without words has reading ease 0).
// The two formulas use unrounded counts and are not clamped. Throws
// std::out_of_range for any other number.
double ReadabilityStatistic(const ReadabilityCounts& counts, int number);
