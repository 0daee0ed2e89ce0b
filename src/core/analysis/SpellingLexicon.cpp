// SPDX-License-Identifier: MIT
#include "analysis/SpellingLexicon.h"

#include <algorithm>

#include "lemma/Lemmatiser.h"
#include "text/Trim.h"
#include "text/UnicodeWords.h"

SpellingLexicon::SpellingLexicon(std::size_t capacity)
    : capacity_(capacity), ids_(std::min<std::size_t>(capacity, 4096)),
      wordKeys_(std::min<std::size_t>(capacity, 4096)), lemmaKeys_(std::min<std::size_t>(capacity, 4096)) {}

void SpellingLexicon::StartText() {
    // The capacity is tested only here, so a single long text may exceed it without its ids
    // changing midway. The tables and spellings_ must be emptied together: ids index spellings_,
    // whose views point to text kept by ids_.
    if (spellings_.size() <= capacity_) return;
    ids_ = FlatStringMap<std::uint32_t>(4096);
    wordKeys_ = FlatStringMap<std::uint32_t>(4096);
    lemmaKeys_ = FlatStringMap<std::uint32_t>(4096);
    spellings_.clear();
}

std::uint32_t SpellingLexicon::IdOf(std::string_view spelling, std::uint64_t hash) {
    if (const std::uint32_t* id = ids_.Find(spelling, hash)) return *id;
    return Learn(spelling);
}

std::uint32_t SpellingLexicon::Learn(std::string_view spelling) {
    word_.assign(spelling);
    unsigned char result[kLemmaResultSize];
    DeInflection(word_.c_str(), result);
    Spelling learnt;
    // The lemma is kept by ids_ because `result` ends with this call.
    learnt.lemma = ids_.Keep(std::string_view(reinterpret_cast<const char*>(result + 1), result[0]));
    learnt.wordKey = TypeKey(wordKeys_, spelling);
    learnt.lemmaKey = TypeKey(lemmaKeys_, learnt.lemma);
    const auto id = static_cast<std::uint32_t>(spellings_.size());
    learnt.text = ids_.Keep(spelling);
    spellings_.push_back(learnt);
    // The id is entered last, so an exception on the way cannot leave an id without its spelling.
    ids_.InsertKept(learnt.text, id);
    return id;
}

std::uint32_t SpellingLexicon::TypeKey(FlatStringMap<std::uint32_t>& keys, std::string_view text) {
    lower_ = FoldCaseKey(Trim(text));
    if (const std::uint32_t* key = keys.Find(lower_)) return *key;
    // The size before insertion is the next free key, so keys run 0, 1, 2 without gaps; "Cat" and
    // "cat" share one.
    const auto key = static_cast<std::uint32_t>(keys.Size());
    keys.Insert(lower_, key);
    return key;
}
