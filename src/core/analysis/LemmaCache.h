// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/FlatStringMap.h"

// The lemmas of spellings already looked up, kept from one text to the next
// so that a run looks up each distinct spelling once. Bounded: once it holds
// `capacity` spellings it stops learning new ones. Not shared between
// threads: each worker has its own.
class LemmaCache {
public:
    explicit LemmaCache(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

    // The lemma of `spelling` as the lemmatiser library gives it.
    std::string_view LemmaOf(std::string_view spelling);
    std::size_t Size() const { return lemmas_.Size(); }

    static constexpr std::size_t kDefaultCapacity = 200000;

private:
    FlatStringMap<std::string_view> lemmas_{4096};  // the lemmas' bytes are kept by the map too
    std::size_t capacity_;
    std::string word_;     // the spelling as the lemmatiser takes it, with its terminating zero
    std::string scratch_;  // the lemma of a spelling that was not kept
};
