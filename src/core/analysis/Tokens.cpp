// SPDX-License-Identifier: MIT
#include "analysis/Tokens.h"

#include <algorithm>
#include <cstdint>

#include "analysis/LemmaCache.h"
#include "analysis/TypeIndex.h"
#include "lemma/Lemmatiser.h"

std::vector<std::string_view> SplitTokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    tokens.reserve(text.size() / 5 + 1);
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        while (i < n && data[i] <= 0x20) ++i;
        const std::size_t start = i;
        while (i < n && data[i] > 0x20) ++i;
        if (i > start) tokens.emplace_back(text.data() + start, i - start);
    }
    return tokens;
}

namespace {

std::string_view LemmaWithoutCache(std::string_view spelling, std::string& word, unsigned char* result) {
    word.assign(spelling);
    DeInflection(word.c_str(), result);
    return std::string_view(reinterpret_cast<const char*>(result + 1), result[0]);
}

}  // namespace

TokenTypes AnalyseTokens(const std::vector<std::string_view>& words, LemmaCache* cache) {
    TokenTypes types;
    TypeIndex spellings(words.size(), true);
    types.spellingOf.reserve(words.size());
    for (std::string_view word : words) types.spellingOf.push_back(spellings.IdOf(word));

    // Per distinct spelling: its word type, its lemma and the lemma's type.
    std::vector<std::string_view> spellingText(spellings.Count());
    for (std::size_t i = 0; i < words.size(); ++i) spellingText[types.spellingOf[i]] = words[i];
    TypeIndex wordIndex(spellingText.size()), lemmaIndex(spellingText.size());
    std::vector<std::uint32_t> wordType(spellingText.size()), lemmaType(spellingText.size());
    std::string word;
    unsigned char result[kLemmaResultSize];
    for (std::size_t s = 0; s < spellingText.size(); ++s) {
        wordType[s] = wordIndex.IdOf(spellingText[s]);
        const std::string_view lemma =
            cache ? cache->LemmaOf(spellingText[s]) : LemmaWithoutCache(spellingText[s], word, result);
        lemmaType[s] = lemmaIndex.IdOf(types.lemmaOfSpelling.emplace_back(lemma));
    }

    types.words.types = wordIndex.Count();
    types.lemmas.types = lemmaIndex.Count();
    types.words.ids.reserve(words.size());
    types.lemmas.ids.reserve(words.size());
    for (std::uint32_t spelling : types.spellingOf) {
        types.words.ids.push_back(wordType[spelling]);
        types.lemmas.ids.push_back(lemmaType[spelling]);
    }
    return types;
}

std::vector<std::string_view> TokenTypes::LemmaTokens() const {
    std::vector<std::string_view> lemmas;
    lemmas.reserve(spellingOf.size());
    for (std::uint32_t spelling : spellingOf) lemmas.emplace_back(lemmaOfSpelling[spelling]);
    return lemmas;
}
