// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

// The word tokens of a token text, in text order: the pieces between
// characters of code 0x20 or less. The views point into `text`.
std::vector<std::string_view> SplitTokens(std::string_view text);

// Lemma tokens: one lemma per word token, in the same order. The views
// point into `distinct`, which holds each lemma once.
struct LemmaTokens {
    std::deque<std::string> distinct;
    std::vector<std::string_view> tokens;
};

// The lemma of each token from the lemmatiser library (LoadArrays must have
// been called). The lemmatiser sees one word at a time, so each distinct
// token is looked up once.
LemmaTokens LemmatiseTokens(const std::vector<std::string_view>& tokens);

// Number of types: distinct tokens when letters A-Z are taken as a-z.
int CountTypes(const std::vector<std::string_view>& tokens);

// Standardised type-token ratio of a token list (see TypeIndex.h).
double ComputeSttr(const std::vector<std::string_view>& tokens, int basis);
