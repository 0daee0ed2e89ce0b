// SPDX-License-Identifier: MIT
// The standardised type-token ratio over the type ids the run assigns.
#include "analysis/Sttr.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "analysis/Tokens.h"
#include "TypeIdsOf.h"

namespace {

// The STTR of a token list, through the type ids as the run makes them.
double Sttr(const std::vector<std::string_view>& tokens, int basis) {
    return ComputeSttr(AssignTypeIds(tokens), basis);
}

std::vector<std::string_view> Repeat(std::string_view word, int times) {
    return std::vector<std::string_view>(static_cast<std::size_t>(times), word);
}

std::vector<std::string> Distinct(int count) {
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i) words.push_back("w" + std::to_string(i));
    return words;
}

TEST(ComputeSttr, AveragesChunkRatiosIncludingTheRemainder) {
    const std::vector<std::string> hundred = Distinct(100);
    std::vector<std::string_view> tokens = Repeat("same", 100);
    tokens.insert(tokens.end(), hundred.begin(), hundred.end());
    EXPECT_DOUBLE_EQ(Sttr(tokens, 100), 0.505);  // 0.01 and 1.0

    std::vector<std::string_view> mixedCase;
    for (int i = 0; i < 100; ++i) mixedCase.push_back(i % 2 ? "Word" : "wORD");
    EXPECT_DOUBLE_EQ(Sttr(mixedCase, 100), 0.01);

    // 101 tokens, 60 types in the first 100: ratios 0.6 and 1.0.
    const std::vector<std::string> sixty = Distinct(60);
    std::vector<std::string_view> uneven(sixty.begin(), sixty.end());
    for (int i = 0; i < 41; ++i) uneven.push_back("w0");
    EXPECT_DOUBLE_EQ(Sttr(uneven, 100), 0.8);

    // Fewer tokens than the basis: the plain type-token ratio.
    const auto few = SplitTokens("a b a c");
    EXPECT_DOUBLE_EQ(Sttr(few, 1000), 0.75);
    EXPECT_EQ(Sttr({}, 100), 0.0);
}

TEST(ComputeSttr, ThreeChunksWeighEqually) {
    const std::vector<std::string> words = Distinct(250);
    std::vector<std::string_view> tokens(words.begin(), words.end());
    for (std::size_t i = 200; i < 250; i += 2) tokens[i + 1] = tokens[i];  // last chunk: 25 types in 50
    EXPECT_DOUBLE_EQ(Sttr(tokens, 100), (1.0 + 1.0 + 0.5) / 3);
}

}  // namespace
