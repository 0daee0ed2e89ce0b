// SPDX-License-Identifier: MIT
#include "analysis/TokenBands.h"

#include <algorithm>
#include <string>

#include "analysis/TokenStream.h"
#include "analysis/Tokens.h"

namespace {

// A byte at which the token stream ends every token and starts afresh: the
// tokens of a run between two of them depend on that run alone.
bool EndsTokens(char c) {
    const token_text::ByteRole role = token_text::kByteRoles[static_cast<unsigned char>(c)];
    return role == token_text::kBlank || role == token_text::kControl;
}

}  // namespace

TokenBand TokenBands::BandOf(std::string_view spelling) {
    const std::uint32_t id = lexicon_.IdOf(spelling);
    if (id >= bandOfId_.size()) bandOfId_.resize(std::max<std::size_t>(id + 1, bandOfId_.size() * 2), kTokenBands);
    std::uint8_t& band = bandOfId_[id];
    if (band == kTokenBands) band = static_cast<std::uint8_t>(BandOfToken(spelling, lexicon_[id].lemma));
    return static_cast<TokenBand>(band);
}

void TokenBands::ForEach(std::string_view text, std::size_t begin, std::size_t end,
                         const std::function<void(const BandedToken&)>& take) {
    end = std::min(end, text.size());
    if (begin >= end) return;
    // From the start of the run that holds `begin`; a run longer than any
    // token a text may hold is cut (the run refuses such a text).
    std::size_t at = begin;
    while (at > 0 && !EndsTokens(text[at - 1]) && begin - at < kLongestToken) --at;
    const auto overlaps = [&](const BandedToken& token) {
        return token.offset < end && std::max(token.End(), token.offset + 1) > begin;
    };
    // The tokens a contraction makes stand for the bytes between the token
    // before them and the next token of the text's own bytes.
    std::vector<TokenBand> made;
    std::size_t cursor = 0;  // where the last token's bytes end
    const auto placeMade = [&](std::size_t upTo) {
        if (!made.empty() && overlaps({cursor, upTo - cursor, made[0]})) {
            for (std::size_t i = 0; i < made.size(); ++i) take({cursor, i == 0 ? upTo - cursor : 0, made[i]});
        }
        made.clear();
        cursor = upTo;
    };
    while (at < end) {
        while (at < text.size() && EndsTokens(text[at])) ++at;
        if (at >= end) break;
        std::size_t runEnd = at;
        while (runEnd < text.size() && !EndsTokens(text[runEnd]) && runEnd - at < kLongestToken) ++runEnd;
        const std::string_view run = text.substr(at, runEnd - at);
        cursor = at;
        ForEachNormalisedToken(run, [&](std::string_view token) {
            const TokenBand band = BandOf(token);
            const bool ownBytes = token.data() >= run.data() && token.data() < run.data() + run.size();
            if (!ownBytes) {
                made.push_back(band);
                return;
            }
            const auto offset = static_cast<std::size_t>(token.data() - text.data());
            placeMade(offset);
            const BandedToken banded{offset, token.size(), band};
            if (overlaps(banded)) take(banded);
            cursor = banded.End();
        });
        placeMade(runEnd);
        at = runEnd;
    }
}

std::vector<BandedToken> TokenBands::InRange(std::string_view text, std::size_t begin, std::size_t end) {
    std::vector<BandedToken> tokens;
    ForEach(text, begin, end, [&](const BandedToken& token) { tokens.push_back(token); });
    return tokens;
}
