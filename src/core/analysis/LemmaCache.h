// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

// The lemmas of spellings already looked up, kept from one text to the next
// so that a run looks up each distinct spelling once. Bounded: once it holds
// `capacity` spellings it stops learning new ones. Not shared between
// threads: each worker has its own.
class LemmaCache {
public:
    explicit LemmaCache(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

    // The lemma of `spelling` as the lemmatiser library gives it.
    std::string_view LemmaOf(std::string_view spelling);
    std::size_t Size() const { return lemmas_.size(); }

    static constexpr std::size_t kDefaultCapacity = 200000;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> lemmas_;
    std::size_t capacity_;
    std::string scratch_;  // the lemma of a spelling that was not kept
};
