// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "analysis/Sophistication.h"
#include "analysis/SpellingLexicon.h"

// A token of a text as the lexical measures count it, with its band, by the
// place of the bytes it stands for. A contraction made of two tokens
// ("won't": will, not) stands as a whole for its first token; the second has
// no bytes of its own (length 0, at the start of the first).
struct BandedToken {
    std::size_t offset = 0;
    std::size_t length = 0;
    TokenBand band = TokenBand::OffList;
    std::size_t End() const { return offset + length; }
};

// The tokens of a statistics text with their bands, exactly those that
// MeasureSophistication(AnalyseNormalisedText(text)) counts, each classed as
// it counts it (BandOfToken), so that shares of these tokens are its
// band_* shares. A range of the text is banded on its own, reading no more
// than the runs without blanks that hold its ends: a page of a long text
// costs a page's worth. Keeps the lemmas and bands it has looked up for
// the next call; not to be shared between threads.
class TokenBands {
public:
    // Calls `take` with each token that overlaps [begin, end) (a token of no
    // bytes: that lies in it; the second of a contraction's: with the first),
    // in text order, not cut at the range's ends.
    void ForEach(std::string_view text, std::size_t begin, std::size_t end,
                 const std::function<void(const BandedToken&)>& take);
    // Those tokens, for a range as short as a page.
    std::vector<BandedToken> InRange(std::string_view text, std::size_t begin, std::size_t end);

private:
    TokenBand BandOf(std::string_view spelling);

    SpellingLexicon lexicon_;
    std::vector<std::uint8_t> bandOfId_;  // by lexicon id; kTokenBands: not yet looked up
};
