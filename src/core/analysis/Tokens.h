// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The word tokens of a token text, in text order: the pieces between
// characters of code 0x20 or less. The views point into `text`.
std::vector<std::string_view> SplitTokens(std::string_view text);

// The lemma of each token, in the same order, from the lemmatiser library
// (LoadArrays must have been called).
std::vector<std::string> LemmatiseTokens(const std::vector<std::string_view>& tokens);

// Number of types: distinct tokens when letters A-Z are taken as a-z.
int CountTypes(const std::vector<std::string_view>& tokens);

// Standardised type-token ratio over consecutive chunks of `basis` tokens
// (the remainder is a chunk of its own with equal weight). 0 without tokens.
double ComputeSttr(const std::vector<std::string_view>& tokens, int basis);

// Views of a list of strings, for the counting functions above.
std::vector<std::string_view> Views(const std::vector<std::string>& strings);
