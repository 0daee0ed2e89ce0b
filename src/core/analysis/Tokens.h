// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/TypeIndex.h"

// The word tokens of a token text, in text order: the pieces between
// characters of code 0x20 or less. The views point into `text`.
std::vector<std::string_view> SplitTokens(std::string_view text);

// The word and lemma types of a text's word tokens. Each distinct spelling
// is looked up once: the lemmatiser sees one word at a time, so a spelling
// always has the same lemma.
struct TokenTypes {
    TypeIds words;   // word type of each token (letter case ignored)
    TypeIds lemmas;  // lemma type of each token
    std::vector<std::uint32_t> spellingOf;    // each token's distinct spelling
    std::deque<std::string> lemmaOfSpelling;  // the lemma of each spelling

    // The lemma tokens: one lemma per word token, in text order, viewing
    // `lemmaOfSpelling`.
    std::vector<std::string_view> LemmaTokens() const;
};

class LemmaCache;

// Types and lemmas of `words` through the lemmatiser library; with a cache,
// spellings it knows are not looked up again.
TokenTypes AnalyseTokens(const std::vector<std::string_view>& words, LemmaCache* cache = nullptr);
