// SPDX-License-Identifier: MIT
#include "analysis/ClassicDiversity.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/LexicalDiversity.h"

namespace {

// The sum over types of their frequency squared: Yule's sum of i^2 V(i).
std::uint64_t SumOfSquaredFrequencies(const TypeIds& ids) {
    // Indexed by type id, so every id must be below ids.types. Ids 0 1 0 give frequencies 2 and 1,
    // and the sum 5.
    std::vector<std::uint32_t> frequency(ids.types, 0);
    for (std::size_t i = 0; i < ids.size(); ++i) ++frequency[ids[i]];
    std::uint64_t sum = 0;
    // f is widened to 64 bits before it is squared: 70000 squared no longer fits in 32.
    for (std::uint64_t f : frequency) sum += f * f;
    return sum;
}

// The warnings of one kind of type ("word forms", "word form").
void AddWarnings(const TClassicIndices& v, std::size_t tokens, const char* kinds, const char* kind,
                 std::vector<std::string>& warnings) {
    const std::string of = std::string(" undefined for ") + kinds + ": ";
    if (!v.MtldMa) {
        warnings.push_back("MTLD-MA" + of + "no factor of " + std::to_string(kMtldMaShortest) + " tokens or more");
    }
    if (tokens < 1) {
        warnings.push_back("root TTR, CTTR and Yule's K" + of + "no tokens");
    }
    if (tokens < 2) {
        warnings.push_back("Herdan's C, Uber, Summer and Maas" + of + "2 tokens or more needed");
        // Stops here so that the checks below do not give a second reason for the same empty
        // values.
        return;
    }
    // Uber also answers for both Maas values, which are set in the same branch.
    if (!v.Uber) warnings.push_back("Uber and Maas" + of + "no " + kind + " repeats");
    if (!v.Summer) {
        warnings.push_back("Summer" + of + (tokens == 10 ? "log10(log10 N) is 0 for 10 tokens" : "2 types or more needed"));
    }
}

}  // namespace

TClassicIndices ComputeClassicIndices(const TypeIds& typeIds) {
    TClassicIndices v;
    const std::size_t tokens = typeIds.size();
    v.MtldMa = ComputeMtldMa(typeIds);
    if (tokens < 1) return v;
    const double n = static_cast<double>(tokens);
    const double types = static_cast<double>(typeIds.types);
    v.RootTTR = types / std::sqrt(n);
    v.CTTR = types / std::sqrt(2.0 * n);
    // Ids 0 1 0 give 1e4 * (5 - 3) / 9, about 2222; without repeats the sum equals n and K is 0.
    v.YuleK = 1e4 * (static_cast<double>(SumOfSquaredFrequencies(typeIds)) - n) / (n * n);
    if (tokens < 2) return v;
    const double logN = std::log10(n);
    const double logV = std::log10(types);
    // The base of the logarithm cancels out in this ratio.
    v.HerdanC = std::log(types) / std::log(n);
    // A single type makes logV 0, whose own logarithm is minus infinity.
    if (typeIds.types >= 2 && tokens != 10) v.Summer = std::log10(logV) / std::log10(logN);
    // With V = N both logN - logV and the root under lg V0 would be 0 as divisors. For 100 tokens
    // of 10 types, logN is 2 and logV 1: Uber is 4, a is 0.5 and lg V0 about 1.155.
    if (typeIds.types < tokens) {
        v.Uber = logN * logN / (logN - logV);
        v.MaasA = std::sqrt((logN - logV) / (logN * logN));
        v.MaasLgV0 = logV / std::sqrt(1.0 - (logV / logN) * (logV / logN));
    }
    return v;
}

TClassicDiversity MeasureClassicDiversity(const TypeIds& words, const TypeIds& lemmas) {
    TClassicDiversity d;
    d.Word = ComputeClassicIndices(words);
    d.Lemma = ComputeClassicIndices(lemmas);
    AddWarnings(d.Word, words.size(), "word forms", "word form", d.Warnings);
    AddWarnings(d.Lemma, lemmas.size(), "lemmas", "lemma", d.Warnings);
    return d;
}
