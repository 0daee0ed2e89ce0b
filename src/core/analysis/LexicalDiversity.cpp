// SPDX-License-Identifier: MIT
#include "analysis/LexicalDiversity.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Ids = TypeIds;

// Types counted by stamping each type with the number of the current
// segment: a new segment starts without clearing the table.
class SegmentTypes {
public:
    explicit SegmentTypes(std::uint32_t types) : stamp_(types, 0) {}
    void Restart() {
        ++segment_;
        types_ = 0;
        tokens_ = 0;
    }
    // Branch-free: whether a token is a new type is not predictable.
    void Add(std::uint32_t id) {
        ++tokens_;
        types_ += stamp_[id] != segment_;
        stamp_[id] = segment_;
    }
    std::size_t Types() const { return types_; }
    std::size_t Tokens() const { return tokens_; }

private:
    std::vector<std::uint32_t> stamp_;
    std::uint32_t segment_ = 1;
    std::size_t types_ = 0;
    std::size_t tokens_ = 0;
};

// The MTLD threshold 0.72 as the fraction 18/25, so that the strict test
// "TTR < 0.72" is exact in integers.
bool BelowThreshold(const SegmentTypes& segment) { return segment.Types() * 25 < segment.Tokens() * 18; }

// The factors of one reading direction, token by token.
class MtldFactors {
public:
    explicit MtldFactors(std::uint32_t types) : segment_(types) {}
    void Read(std::uint32_t id) {
        segment_.Add(id);
        if (BelowThreshold(segment_)) {
            factors_ += 1.0;
            segment_.Restart();
        }
    }
    // Tokens per factor, the remainder a partial factor; 0 without factors.
    double TokensPerFactor(std::size_t tokens) const {
        double factors = factors_;
        if (segment_.Tokens() > 0) {
            const double ttr = static_cast<double>(segment_.Types()) / static_cast<double>(segment_.Tokens());
            factors += (1.0 - ttr) / (1.0 - 0.72);
        }
        return factors > 0.0 ? static_cast<double>(tokens) / factors : 0.0;
    }

private:
    SegmentTypes segment_;
    double factors_ = 0.0;
};

// C(n - f, k) / C(n, k) as the product of (n - f - i) / (n - i), i < k.
double ChanceOfMissing(std::size_t n, std::size_t f) {
    double chance = 1.0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kHddSample); ++i) {
        if (n - i <= f) return 0.0;
        chance *= static_cast<double>(n - f - i) / static_cast<double>(n - i);
    }
    return chance;
}

// MTLD-MA walks the surplus 25 * types - 18 * tokens of a factor token by
// token (+7 for a new type, -18 for a repeat); the factor ends at the first
// token where it falls below 0, that is TTR < 0.72 = 18/25, exact in
// integers. The walk goes 8 tokens at a time, a byte of new-type bits: the
// surplus it adds and the lowest the surplus reaches inside it. Inside the
// byte where the factor ends, each half byte gives the token where a surplus
// (0 to 71; 72 stands for more) falls below 0, or 4 when it does not.
struct ByteSteps {
    std::array<std::int16_t, 256> sum{};
    std::array<std::int16_t, 256> lowest{};
    std::array<std::array<std::uint8_t, 73>, 16> end{};
};

constexpr ByteSteps MakeByteSteps() {
    ByteSteps steps;
    for (int byte = 0; byte < 256; ++byte) {
        int surplus = 0;
        int lowest = 0;
        for (int bit = 0; bit < 8; ++bit) {
            surplus += (byte >> bit & 1) != 0 ? 7 : -18;
            lowest = std::min(lowest, surplus);
        }
        steps.sum[byte] = static_cast<std::int16_t>(surplus);
        steps.lowest[byte] = static_cast<std::int16_t>(lowest);
    }
    for (int half = 0; half < 16; ++half) {
        for (int from = 0; from <= 72; ++from) {
            int surplus = from;
            int bit = 0;
            for (; bit < 4; ++bit) {
                surplus += (half >> bit & 1) != 0 ? 7 : -18;
                if (surplus < 0) break;
            }
            steps.end[half][from] = static_cast<std::uint8_t>(bit);
        }
    }
    return steps;
}

constexpr ByteSteps kByteSteps = MakeByteSteps();
constexpr std::uint32_t kNoToken = UINT32_MAX;

// One bit per token, with a zero word past the end so that any 64 bits from
// a token before the end can be read.
class TokenBits {
public:
    explicit TokenBits(std::size_t tokens) : words_(tokens / 64 + 2, 0) {}
    void Set(std::size_t k) { words_[k / 64] |= std::uint64_t{1} << (k % 64); }
    // Bits k, k + 1, ..., k + 63 from the lowest up.
    std::uint64_t From(std::size_t k) const {
        const std::size_t word = k / 64, shift = k % 64;
        const std::uint64_t low = words_[word] >> shift;
        return shift == 0 ? low : low | words_[word + 1] << (64 - shift);
    }

private:
    std::vector<std::uint64_t> words_;
};

// The token at which the factor from `start` ends, or `tokens` or more when
// it reaches the end of the text unfinished.
std::size_t FactorEnd(const TokenBits& fresh, std::size_t start, std::size_t tokens) {
    std::int64_t surplus = 0;
    for (std::size_t at = start; at < tokens; at += 64) {
        const std::uint64_t bits = fresh.From(at);
        // With this much surplus no 64 tokens can end the factor.
        if (surplus >= 18 * 64) {
            surplus += 25 * std::popcount(bits) - 18 * 64;
            continue;
        }
        // The surplus before each byte and which bytes the factor could end
        // in, without branches: most factors end within the first 64 tokens,
        // and in which byte is not predictable.
        std::array<std::int64_t, 8> before{};
        unsigned endsIn = 0;
        for (unsigned byte = 0; byte < 8; ++byte) {
            const std::size_t steps = bits >> (8 * byte) & 0xff;
            before[byte] = surplus;
            endsIn |= static_cast<unsigned>(surplus + kByteSteps.lowest[steps] < 0) << byte;
            surplus += kByteSteps.sum[steps];
        }
        if (endsIn == 0) continue;
        const auto byte = static_cast<unsigned>(std::countr_zero(endsIn));
        const std::size_t steps = bits >> (8 * byte) & 0xff;
        const std::size_t low = steps & 15, high = steps >> 4;
        const std::size_t lowEnd = kByteSteps.end[low][std::min<std::int64_t>(before[byte], 72)];
        // A byte of the low half's bits adds theirs and four repeats.
        const std::int64_t middle = std::clamp<std::int64_t>(before[byte] + kByteSteps.sum[low] + 4 * 18, 0, 72);
        const std::size_t highEnd = kByteSteps.end[high][static_cast<std::size_t>(middle)];
        return at + byte * 8 + (lowEnd < 4 ? lowEnd : 4 + highEnd);
    }
    return tokens;
}

std::string TokensNeeded(std::size_t tokens, const char* measure) {
    return std::to_string(tokens) + " tokens or more needed for " + measure;
}

std::string MattrWarning(int window) {
    return window < 1 ? "MATTR needs a window of 1 token or more" : TokensNeeded(window, "MATTR");
}

std::string MsttrWarning(int segment) {
    return segment < 1 ? "MSTTR needs a segment of 1 token or more" : TokensNeeded(segment, "MSTTR");
}

}  // namespace

std::optional<double> ComputeMtld(const TypeIds& typeIds) {
    const Ids& ids = typeIds;
    const std::size_t n = ids.size();
    // Both directions in one loop: their work is independent and overlaps.
    MtldFactors forwardFactors(typeIds.types), reverseFactors(typeIds.types);
    for (std::size_t i = 0; i < n; ++i) {
        forwardFactors.Read(ids[i]);
        reverseFactors.Read(ids[n - 1 - i]);
    }
    const double forward = forwardFactors.TokensPerFactor(n);
    const double reverse = reverseFactors.TokensPerFactor(n);
    // Both directions see the same tokens: either both have factors or
    // neither does.
    if (forward == 0.0 || reverse == 0.0) return std::nullopt;
    return (forward + reverse) / 2.0;
}

std::optional<double> ComputeMtldMa(const TypeIds& typeIds) {
    const std::size_t n = typeIds.size();
    if (n == 0) return std::nullopt;
    // The next occurrence of each token's type; the first occurrence of each
    // type is where `following` ends up.
    std::vector<std::uint32_t> next(n);
    std::vector<std::uint32_t> following(typeIds.types, kNoToken);
    for (std::size_t k = n; k-- > 0;) {
        const std::uint32_t id = typeIds[k];
        next[k] = following[id];
        following[id] = static_cast<std::uint32_t>(k);
    }
    // Bit k: token k's type does not occur between the current start and k,
    // so that token k is a new type of the factor from that start.
    TokenBits fresh(n);
    for (std::uint32_t first : following) {
        if (first != kNoToken) fresh.Set(first);
    }
    std::uint64_t lengthSum = 0;
    std::size_t factors = 0;
    for (std::size_t start = 0; start < n; ++start) {
        // The previous start's token leaves the factor: its type's next
        // occurrence is new from here on.
        if (start > 0 && next[start - 1] != kNoToken) fresh.Set(next[start - 1]);
        const std::size_t end = FactorEnd(fresh, start, n);
        if (end >= n) break;
        if (end - start + 1 >= kMtldMaShortest) {
            lengthSum += end - start + 1;
            ++factors;
        }
    }
    if (factors == 0) return std::nullopt;
    return static_cast<double>(lengthSum) / static_cast<double>(factors);
}

std::optional<double> ComputeMattr(const TypeIds& typeIds, int window) {
    const Ids& ids = typeIds;
    if (window < 1 || ids.size() < static_cast<std::size_t>(window)) return std::nullopt;
    // A count per type of the tokens in the window, slid one token at a time.
    const std::size_t width = static_cast<std::size_t>(window);
    std::vector<std::uint32_t> count(typeIds.types, 0);
    std::size_t types = 0;
    for (std::size_t i = 0; i < width; ++i) types += count[ids[i]]++ == 0;
    std::uint64_t typeSum = types;
    for (std::size_t i = width; i < ids.size(); ++i) {
        types += count[ids[i]]++ == 0;
        types -= --count[ids[i - width]] == 0;
        typeSum += types;
    }
    const std::size_t windows = ids.size() - width + 1;
    return static_cast<double>(typeSum) / (static_cast<double>(width) * static_cast<double>(windows));
}

std::optional<double> ComputeHdd(const TypeIds& typeIds) {
    const std::size_t n = typeIds.size();
    if (n < static_cast<std::size_t>(kHddSample)) return std::nullopt;
    std::vector<std::uint32_t> frequency(typeIds.types, 0);
    for (std::size_t i = 0; i < n; ++i) ++frequency[typeIds[i]];
    // Types of one frequency share their chance: work it out once per
    // frequency (a text has few distinct frequencies).
    const std::size_t highest = frequency.empty() ? 0 : *std::max_element(frequency.begin(), frequency.end());
    std::vector<std::uint32_t> typesWithFrequency(highest + 1, 0);
    for (std::uint32_t f : frequency) ++typesWithFrequency[f];
    double sum = 0.0;
    for (std::size_t f = 1; f <= highest; ++f) {
        if (typesWithFrequency[f] != 0) sum += typesWithFrequency[f] * (1.0 - ChanceOfMissing(n, f));
    }
    return sum;
}

std::optional<double> ComputeMsttr(const TypeIds& typeIds, int segment) {
    const Ids& ids = typeIds;
    if (segment < 1 || ids.size() < static_cast<std::size_t>(segment)) return std::nullopt;
    const std::size_t width = static_cast<std::size_t>(segment);
    const std::size_t segments = ids.size() / width;
    SegmentTypes types(typeIds.types);
    std::uint64_t typeSum = 0;
    for (std::size_t s = 0; s < segments; ++s) {
        for (std::size_t i = s * width; i < (s + 1) * width; ++i) types.Add(ids[i]);
        typeSum += types.Types();
        types.Restart();
    }
    return static_cast<double>(typeSum) / (static_cast<double>(width) * static_cast<double>(segments));
}

TDiversity MeasureDiversity(const TypeIds& words, const TypeIds& lemmas, int mattrWindow, int msttrSegment) {
    TDiversity d;
    d.WordMSTTR = ComputeMsttr(words, msttrSegment);
    d.WordMATTR = ComputeMattr(words, mattrWindow);
    d.WordMTLD = ComputeMtld(words);
    d.WordHDD = ComputeHdd(words);
    d.LemmaMSTTR = ComputeMsttr(lemmas, msttrSegment);
    d.LemmaMATTR = ComputeMattr(lemmas, mattrWindow);
    d.LemmaMTLD = ComputeMtld(lemmas);
    d.LemmaHDD = ComputeHdd(lemmas);

    std::vector<std::string>& w = d.Warnings;
    if (!d.WordMSTTR || !d.LemmaMSTTR) w.push_back(MsttrWarning(msttrSegment));
    if (!d.WordMATTR || !d.LemmaMATTR) w.push_back(MattrWarning(mattrWindow));
    if (!d.WordMTLD) w.emplace_back("MTLD undefined for word forms: no word form repeats");
    if (!d.LemmaMTLD) w.emplace_back("MTLD undefined for lemmas: no lemma repeats");
    if (std::min(words.size(), lemmas.size()) < kMtldReliableTokens) {
        w.push_back("MTLD is unreliable under " + std::to_string(kMtldReliableTokens) + " tokens");
    }
    if (!d.WordHDD || !d.LemmaHDD) w.push_back(TokensNeeded(kHddSample, "HD-D"));
    return d;
}
