// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <cstddef>
#include <string_view>

#include "text/FlatStringMap.h"

// What a word form contributes to the readability counts, whatever sentence
// it stands in.
struct WordFacts {
    int characters = 0;
    std::int64_t syllables = 0;
    bool be = false, participle = false, between = false;
    bool polysyllable = false, capital = false;
    bool complex = false, familiar = false;  // as the word of a sentence's start
};

// The facts of word forms already worked out, kept from one text to the next
// so that a run works out each distinct form once. Bounded: once it holds
// `capacity` forms it stops learning new ones. One thread at a time. A
// form's facts stay valid until the next form is learnt.
class WordFactsCache {
public:
    explicit WordFactsCache(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

    // The facts of `form`, worked out by `work(form)` when not known yet.
    template <class Work>
    const WordFacts& FactsOf(std::string_view form, Work work) {
        return FactsOf(form, HashString(form), work);
    }
    // FactsOf for a form whose HashString is `hash`.
    template <class Work>
    const WordFacts& FactsOf(std::string_view form, std::uint64_t hash, Work work) {
        if (const WordFacts* found = facts_.Find(form, hash)) return *found;
        if (facts_.Size() >= capacity_) {
            scratch_ = work(form);
            return scratch_;
        }
        return facts_.Insert(form, work(form));
    }
    // Starts loading where FactsOf of a form with HashString `hash` looks
    // first, for a look-up soon.
    void Prefetch(std::uint64_t hash) const { facts_.Prefetch(hash); }
    std::size_t Size() const { return facts_.Size(); }

    static constexpr std::size_t kDefaultCapacity = 1 << 18;

private:
    FlatStringMap<WordFacts> facts_{1024};
    std::size_t capacity_;
    WordFacts scratch_;  // the facts of a form that was not kept
};
