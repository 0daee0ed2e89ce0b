// SPDX-License-Identifier: MIT
#include "analysis/LemmaCache.h"

#include "lemma/Lemmatiser.h"

std::string_view LemmaCache::LemmaOf(std::string_view spelling) {
    if (const auto found = lemmas_.find(spelling); found != lemmas_.end()) return found->second;
    std::string word(spelling);
    unsigned char result[kLemmaResultSize];
    DeInflection(word.c_str(), result);
    std::string lemma(reinterpret_cast<const char*>(result + 1), result[0]);
    if (lemmas_.size() >= capacity_) {
        scratch_ = std::move(lemma);
        return scratch_;
    }
    return lemmas_.emplace(std::move(word), std::move(lemma)).first->second;
}
