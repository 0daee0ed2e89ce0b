// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/FlatStringMap.h"

// Numbers keys (small integers) densely in order of first appearance, anew
// for each round, without clearing a table between rounds.
class DenseNumbering {
public:
    void StartRound() {
        ++round_;
        count_ = 0;
    }
    std::uint32_t NumberOf(std::uint32_t key) {
        if (key >= roundOf_.size()) Grow(key);
        if (roundOf_[key] != round_) {
            roundOf_[key] = round_;
            number_[key] = count_++;
        }
        return number_[key];
    }
    std::uint32_t Count() const { return count_; }

private:
    // number_ grows first: NumberOf trusts roundOf_'s size, so a failure to
    // grow (std::bad_alloc) must never leave roundOf_ the longer of the two.
    [[gnu::noinline]] void Grow(std::uint32_t key) {
        const std::size_t size = std::max<std::size_t>(std::size_t{key} + 1, roundOf_.size() * 2);
        number_.resize(size);
        roundOf_.resize(size, 0);
    }

    std::vector<std::uint64_t> roundOf_;  // 0: never numbered
    std::vector<std::uint32_t> number_;
    std::uint64_t round_ = 0;
    std::uint32_t count_ = 0;
};

// What the spellings of a run's tokens are: for each distinct spelling its
// lemma, and keys for its word type (the spelling case-folded, FoldCaseKey)
// and its lemma type (the lemma likewise), all kept from one text to the
// next, so that a run hashes a token once and looks up each distinct
// spelling's lemma once. Bounded: a text that starts while it holds more
// than `capacity` spellings starts it afresh. Not shared between threads:
// each worker has its own.
class SpellingLexicon {
public:
    struct Spelling {
        std::string_view text;       // the spelling; lives as long as the lexicon's run
        std::uint32_t wordKey = 0;   // equal for spellings of one word type
        std::uint32_t lemmaKey = 0;  // equal for spellings of one lemma type
        std::string_view lemma;      // as the lemmatiser gives it; lives as long as the lexicon's run
    };

    explicit SpellingLexicon(std::size_t capacity = kDefaultCapacity);

    // Called before each text.
    void StartText();
    // The id of `spelling`, learnt when new; ids are kept until the next
    // StartText that starts afresh.
    std::uint32_t IdOf(std::string_view spelling) { return IdOf(spelling, HashString(spelling)); }
    // IdOf for a spelling whose HashString is `hash`.
    std::uint32_t IdOf(std::string_view spelling, std::uint64_t hash);
    // Starts loading what IdOf of a spelling with HashString `hash` reads
    // first, for a look-up a token or so later.
    void Prefetch(std::uint64_t hash) const { ids_.Prefetch(hash); }
    const Spelling& operator[](std::uint32_t id) const { return spellings_[id]; }

    std::size_t Size() const { return spellings_.size(); }
    std::uint32_t WordKeys() const { return static_cast<std::uint32_t>(wordKeys_.Size()); }
    std::uint32_t LemmaKeys() const { return static_cast<std::uint32_t>(lemmaKeys_.Size()); }

    static constexpr std::size_t kDefaultCapacity = 200000;

    // A text's own numbers of the spellings, word types and lemma types it
    // meets, for whoever numbers the text's tokens.
    DenseNumbering textSpellings, textWords, textLemmas;

private:
    std::uint32_t Learn(std::string_view spelling);
    // The key of `text`'s type (trimmed, FoldCaseKey) in `keys`.
    std::uint32_t TypeKey(FlatStringMap<std::uint32_t>& keys, std::string_view text);

    std::size_t capacity_;
    FlatStringMap<std::uint32_t> ids_;        // spelling, byte for byte
    FlatStringMap<std::uint32_t> wordKeys_;   // lower-cased spelling
    FlatStringMap<std::uint32_t> lemmaKeys_;  // lower-cased lemma
    std::vector<Spelling> spellings_;
    std::string word_;  // the spelling as the lemmatiser takes it, with its terminating zero
    std::string lower_;
};
