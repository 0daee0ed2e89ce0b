// SPDX-License-Identifier: MIT
#include "analysis/Tokens.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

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

LemmaTokens LemmatiseTokens(const std::vector<std::string_view>& tokens) {
    LemmaTokens lemmas;
    lemmas.tokens.reserve(tokens.size());
    std::unordered_map<std::string_view, std::string_view> known;
    known.reserve(tokens.size() / 16 + 64);
    std::string word;
    unsigned char result[kLemmaResultSize];
    for (std::string_view token : tokens) {
        auto [at, isNew] = known.try_emplace(token);
        if (isNew) {
            word.assign(token);
            DeInflection(word.c_str(), result);
            at->second = lemmas.distinct.emplace_back(reinterpret_cast<const char*>(result + 1), result[0]);
        }
        lemmas.tokens.push_back(at->second);
    }
    return lemmas;
}

int CountTypes(const std::vector<std::string_view>& tokens) {
    return static_cast<int>(AssignTypeIds(tokens).types);
}

double ComputeSttr(const std::vector<std::string_view>& tokens, int basis) {
    return ComputeSttr(AssignTypeIds(tokens), basis);
}
