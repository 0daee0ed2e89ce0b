// SPDX-License-Identifier: MIT
#include "analysis/LemmaCache.h"

#include "lemma/Lemmatiser.h"

// Runs the lemmatiser only for spellings missing from the map, and keeps the lemma while there is
// room.
std::string_view LemmaCache::LemmaOf(std::string_view spelling) {
    if (const std::string_view* found = lemmas_.Find(spelling)) return *found;
    word_.assign(spelling);
    unsigned char result[kLemmaResultSize];
    DeInflection(word_.c_str(), result);
    const std::string_view lemma(reinterpret_cast<const char*>(result + 1), result[0]);
    if (lemmas_.Size() >= capacity_) {
        // This view holds only until the next spelling that is not kept overwrites scratch_.
        scratch_.assign(lemma);
        return scratch_;
    }
    return lemmas_.Insert(spelling, lemmas_.Keep(lemma));
}
