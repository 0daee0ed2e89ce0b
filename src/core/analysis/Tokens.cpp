// SPDX-License-Identifier: MIT
#include "analysis/Tokens.h"

#include <algorithm>
#include <cstdint>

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
    std::size_t wordBytes = 0;
    for (std::string_view token : tokens) wordBytes += token.size();
    lemmas.text.reserve(wordBytes + wordBytes / 8);
    std::vector<std::uint32_t> ends;
    ends.reserve(tokens.size());
    std::string word;
    unsigned char result[kLemmaResultSize];
    for (std::string_view token : tokens) {
        word.assign(token);
        DeInflection(word.c_str(), result);
        lemmas.text.append(reinterpret_cast<const char*>(result + 1), result[0]);
        ends.push_back(static_cast<std::uint32_t>(lemmas.text.size()));
    }
    // Views only now, when the text no longer moves.
    lemmas.tokens.reserve(ends.size());
    std::uint32_t start = 0;
    for (std::uint32_t end : ends) {
        lemmas.tokens.emplace_back(lemmas.text.data() + start, end - start);
        start = end;
    }
    return lemmas;
}

int CountTypes(const std::vector<std::string_view>& tokens) {
    return static_cast<int>(AssignTypeIds(tokens).types);
}

double ComputeSttr(const std::vector<std::string_view>& tokens, int basis) {
    return ComputeSttr(AssignTypeIds(tokens), basis);
}
