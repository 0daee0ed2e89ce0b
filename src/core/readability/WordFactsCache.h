// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// What a word form contributes to the readability counts, whatever sentence
// it stands in.
struct WordFacts {
    int characters = 0;
    int syllables = 0;
    bool be = false, participle = false, between = false;
    bool polysyllable = false, capital = false;
    bool complex = false, familiar = false;  // as the word of a sentence's start
};

// The facts of word forms already worked out, kept from one text to the next
// so that a run works out each distinct form once. Bounded: once it holds
// `capacity` forms it stops learning new ones. One thread at a time.
class WordFactsCache {
public:
    explicit WordFactsCache(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

    // The facts of `form`, worked out by `work(form)` when not known yet.
    template <class Work>
    const WordFacts& FactsOf(std::string_view form, Work work) {
        if (const auto found = facts_.find(form); found != facts_.end()) return found->second;
        if (facts_.size() >= capacity_) {
            scratch_ = work(form);
            return scratch_;
        }
        return facts_.emplace(std::string(form), work(form)).first->second;
    }
    std::size_t Size() const { return facts_.size(); }

    static constexpr std::size_t kDefaultCapacity = 1 << 18;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, WordFacts, Hash, std::equal_to<>> facts_;
    std::size_t capacity_;
    WordFacts scratch_;  // the facts of a form that was not kept
};
