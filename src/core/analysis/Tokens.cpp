// SPDX-License-Identifier: MIT
#include "analysis/Tokens.h"

#include <algorithm>

#include "analysis/TypeCounter.h"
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

std::vector<std::string> LemmatiseTokens(const std::vector<std::string_view>& tokens) {
    std::vector<std::string> lemmas;
    lemmas.reserve(tokens.size());
    std::string word;
    unsigned char result[kLemmaResultSize];
    for (std::string_view token : tokens) {
        word.assign(token);
        DeInflection(word.c_str(), result);
        lemmas.emplace_back(reinterpret_cast<const char*>(result + 1), result[0]);
    }
    return lemmas;
}

std::vector<std::string_view> Views(const std::vector<std::string>& strings) {
    return std::vector<std::string_view>(strings.begin(), strings.end());
}

int CountTypes(const std::vector<std::string_view>& tokens) {
    TypeCounter counter(tokens.size());
    for (std::string_view token : tokens) counter.Add(token);
    return counter.Count();
}

double ComputeSttr(const std::vector<std::string_view>& tokens, int basis) {
    if (tokens.empty() || basis <= 0) return 0.0;
    const std::size_t chunk = static_cast<std::size_t>(basis);
    TypeCounter counter(std::min(chunk, tokens.size()));
    double sum = 0.0;
    std::size_t chunks = 0;
    for (std::size_t start = 0; start < tokens.size(); start += chunk) {
        const std::size_t end = std::min(start + chunk, tokens.size());
        counter.Reset();
        for (std::size_t i = start; i < end; ++i) counter.Add(tokens[i]);
        sum += static_cast<double>(counter.Count()) / static_cast<double>(end - start);
        ++chunks;
    }
    return sum / static_cast<double>(chunks);
}
