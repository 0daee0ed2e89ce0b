// SPDX-License-Identifier: MIT
// The classic diversity indices: values worked by hand, the undefined cases
// and their warnings, the moving-average MTLD's start and stop rules, and
// agreement with an independent reference on random token lists.
#include "analysis/ClassicDiversity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/LexicalDiversity.h"
#include "analysis/Tokens.h"
#include "CommandOutput.h"
#include "TypeIdsOf.h"

namespace {

TypeIds Ids(const std::string& text) { return AssignTypeIds(SplitTokens(text)); }

constexpr double kUndefined = -1;  // marks an expected empty value

std::vector<std::optional<double>> Values(const TClassicIndices& v) {
    return {v.RootTTR, v.CTTR, v.HerdanC, v.Uber, v.Summer, v.YuleK, v.MaasA, v.MaasLgV0, v.MtldMa};
}

const char* const kNames[] = {"root_ttr", "cttr", "herdan_c", "uber", "summer",
                              "yule_k",   "maas_a", "maas_lgv0", "mtld_ma"};

void ExpectValue(const std::optional<double>& actual, double expected, const std::string& label) {
    if (expected == kUndefined) {
        EXPECT_FALSE(actual) << label << " gave " << actual.value_or(0);
    } else {
        ASSERT_TRUE(actual) << label;
        EXPECT_TRUE(std::isfinite(*actual)) << label;
        EXPECT_NEAR(*actual, expected, 1e-12 * std::max(1.0, std::abs(expected))) << label;
    }
}

TEST(ClassicDiversity, ValuesWorkedByHand) {
    const struct {
        const char* text;
        double values[9];
    } cases[] = {
        // N 4, V 3, frequencies 2 1 1. Yule: 10^4 (4 + 1 + 1 - 4) / 16 = 1250. Uber:
        // 0.60206^2 / log10(4/3) = 0.362476 / 0.124939. Maas a: sqrt(0.124939) / 0.60206.
        // MTLD-MA: "a a" is a factor of 2 (too short); from "a b c" none ends: no value.
        {"a a b c",
         {1.5, 1.0606601717798212, 0.7924812503605781, 2.901231779654046, 1.4583903512346337, 1250.0,
          0.5870955478638431, 0.7822990125886683, kUndefined}},
        {"A a B c",  // letter case ignored
         {1.5, 1.0606601717798212, 0.7924812503605781, 2.901231779654046, 1.4583903512346337, 1250.0,
          0.5870955478638431, 0.7822990125886683, kUndefined}},
        // Nothing to divide by.
        {"", {kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined,
              kUndefined}},
        // log N is 0: only V / sqrt(N), V / sqrt(2N) and Yule's K.
        {"a", {1.0, 0.7071067811865475, kUndefined, kUndefined, kUndefined, 0.0, kUndefined, kUndefined,
               kUndefined}},
        // V = N: Uber and Maas divide by log N - log V = 0.
        {"a b", {1.4142135623730951, 1.0, 1.0, kUndefined, 1.0, 0.0, kUndefined, kUndefined, kUndefined}},
        // N 10, V 3, frequencies 5 4 1: log10 N = 1, so Uber is 1 / (1 - log10 3), Maas a
        // sqrt(1 - log10 3); Yule 10^4 (25 + 16 + 1 - 10) / 100 = 3200; log10(log10 10) = 0,
        // so Summer has no value.
        {"a a a a a b b b b c",
         {0.9486832980505138, 0.6708203932499369, 0.47712125471966244, 1.9124892893931982, kUndefined, 3200.0,
          0.7231035508696785, 0.5429004429552641, kUndefined}},
    };
    for (const auto& c : cases) {
        const std::vector<std::optional<double>> values = Values(ComputeClassicIndices(Ids(c.text)));
        for (std::size_t i = 0; i < values.size(); ++i) {
            ExpectValue(values[i], c.values[i], std::string(kNames[i]) + " of \"" + c.text + "\"");
        }
    }
}

TEST(MtldMa, FactorsFromEachStartUntilOneRunsOut) {
    // d0 ... d6, then d0 four times (11 tokens). From the 1st token: 7 types in 10
    // tokens is 0.7, a factor of 10; from the 2nd: 7 in 10 again; the 3rd: 6 in 9;
    // then 7, 6, 5, 3, 2, 2, 2 tokens (too short to count); the 11th token alone
    // runs out and ends the procedure. (10 + 10 + 9) / 3.
    ExpectValue(ComputeMtldMa(Ids("d0 d1 d2 d3 d4 d5 d6 d0 d0 d0 d0")), 29.0 / 3.0, "mtld_ma");
    // A factor of exactly 9 counts.
    ExpectValue(ComputeMtldMa(Ids("d2 d3 d4 d5 d6 d0 d0 d0 d0")), 9.0, "mtld_ma of one 9-token factor");
    // Only short factors, or none: no value.
    ExpectValue(ComputeMtldMa(Ids("a a a a a a a a a a a a")), kUndefined, "mtld_ma of short factors");
    ExpectValue(ComputeMtldMa(Ids("a b c d e f g h i j k l")), kUndefined, "mtld_ma without a factor");
}

// MTLD-MA the obvious way: every factor counted afresh, its TTR compared
// exactly in integers (types / tokens < 72 / 100).
std::optional<double> NaiveMtldMa(const std::vector<int>& tokens) {
    std::uint64_t sum = 0, factors = 0;
    for (std::size_t start = 0; start < tokens.size(); ++start) {
        std::set<int> types;
        std::size_t end = start;
        for (; end < tokens.size(); ++end) {
            types.insert(tokens[end]);
            if (types.size() * 100 < (end - start + 1) * 72) break;
        }
        if (end == tokens.size()) break;
        if (end - start + 1 >= 9) {
            sum += end - start + 1;
            ++factors;
        }
    }
    if (factors == 0) return std::nullopt;
    return static_cast<double>(sum) / static_cast<double>(factors);
}

TEST(MtldMa, LongRandomListsAgreeWithTheObviousCount) {
    // Stretches of new words (long factors, where the walk skips whole words
    // of bits) between stretches drawn from a small vocabulary, and lists of
    // a few tokens to a few thousand.
    std::mt19937 random(20261217);
    for (int list = 0; list < 300; ++list) {
        const int length = std::uniform_int_distribution<int>(0, list < 100 ? 40 : 3000)(random);
        const int vocabulary = std::uniform_int_distribution<int>(1, 200)(random);
        std::vector<int> tokens;
        std::string text;
        int fresh = 1000;
        while (static_cast<int>(tokens.size()) < length) {
            const bool newWords = std::uniform_int_distribution<int>(0, 3)(random) == 0;
            const int stretch = std::uniform_int_distribution<int>(1, newWords ? 400 : 200)(random);
            for (int k = 0; k < stretch && static_cast<int>(tokens.size()) < length; ++k) {
                const double u = std::uniform_real_distribution<double>(0, 1)(random);
                tokens.push_back(newWords ? fresh++ : static_cast<int>(vocabulary * u * u));
                text += "w" + std::to_string(tokens.back()) + " ";
            }
        }
        const std::string label = "mtld_ma of random list " + std::to_string(list);
        const std::optional<double> expected = NaiveMtldMa(tokens);
        ExpectValue(ComputeMtldMa(Ids(text)), expected ? *expected : kUndefined, label);
    }
}

TEST(ClassicDiversity, WarningsSayWhyAValueIsMissing) {
    const auto warned = [](const TClassicDiversity& d, const std::string& part) {
        for (const std::string& w : d.Warnings) {
            if (w.find(part) != std::string::npos) return true;
        }
        return false;
    };
    const TClassicDiversity empty = MeasureClassicDiversity(Ids(""), Ids(""));
    EXPECT_TRUE(warned(empty, "root TTR, CTTR and Yule's K undefined for word forms: no tokens"));
    EXPECT_TRUE(warned(empty, "Maas undefined for lemmas: 2 tokens or more needed"));
    // Word forms all differ, lemmas repeat: only the word forms' Uber and Maas are missing.
    const TClassicDiversity distinct = MeasureClassicDiversity(Ids("a b c"), Ids("a a c"));
    EXPECT_TRUE(warned(distinct, "Uber and Maas undefined for word forms: no word form repeats"));
    EXPECT_FALSE(warned(distinct, "Uber and Maas undefined for lemmas"));
    EXPECT_TRUE(distinct.Lemma.Uber);
    const TClassicDiversity ten = MeasureClassicDiversity(Ids("a a a a a b b b b c"), Ids("a a a a a b b b b c"));
    EXPECT_TRUE(warned(ten, "Summer undefined for word forms: log10(log10 N) is 0 for 10 tokens"));
    EXPECT_TRUE(warned(ten, "MTLD-MA undefined for lemmas: no factor of 9 tokens or more"));
}

TEST(ClassicDiversity, RandomListsAgreeWithAnIndependentReference) {
    bool ok = false;
    const std::vector<std::vector<std::string>> rows = ReferenceRows("reference_classic.py 11 200", ok);
    ASSERT_TRUE(ok) << "the reference failed (python3 needed)";
    int checked = 0;
    for (const std::vector<std::string>& f : rows) {
        ASSERT_EQ(f.size(), 10u) << "list " << checked;
        const std::vector<std::optional<double>> values = Values(ComputeClassicIndices(Ids(f[0])));
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::string label = std::string(kNames[i]) + " of list " + std::to_string(checked);
            ExpectValue(values[i], f[i + 1] == "-" ? kUndefined : std::stod(f[i + 1]), label);
        }
        ++checked;
    }
    EXPECT_EQ(checked, 200);
}

}  // namespace
