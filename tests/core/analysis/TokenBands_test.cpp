// SPDX-License-Identifier: MIT
// The band of each token by its place in the text: which bytes each token
// stands for and its band, shares that are the run's band_* shares, and a
// range banded on its own as the whole text bands it.
#include "analysis/TokenBands.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "analysis/StatisticsText.h"
#include "analysis/TextMeasurer.h"
#include "analysis/Tokens.h"
#include "word/StatisticsSession.h"

namespace {

struct Shown {
    std::string bytes;
    TokenBand band;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << '"' << shown.bytes << "\":" << static_cast<int>(shown.band);
}

std::vector<Shown> ShownTokens(std::string_view text, std::size_t begin = 0, std::size_t end = std::string::npos) {
    std::vector<Shown> shown;
    for (const BandedToken& token : TokenBands().InRange(text, begin, std::min(end, text.size()))) {
        shown.push_back({std::string(text.substr(token.offset, token.length)), token.band});
    }
    return shown;
}

// The record a run makes of `bytes`, with the sophistication measures.
TReadability RunRecord(const std::string& bytes) {
    RunSettings settings;
    settings.sophistication = true;
    TextMeasurer measurer(settings, [] { return MakeStatisticsSession(); });
    TextMeasurement measured = measurer.Measure(EntryOfBytes("text", bytes));
    measurer.Close();
    EXPECT_EQ(measured.error, "");
    return measured.record;
}

std::optional<double> Share(std::size_t part, std::size_t whole) {
    if (whole == 0) return std::nullopt;
    return static_cast<double>(part) / static_cast<double>(whole);
}

using enum TokenBand;

// The tokens of each band (TokenBand's order) in the whole `text`.
std::array<std::size_t, kTokenBands> BandCounts(std::string_view text) {
    std::array<std::size_t, kTokenBands> counts{};
    TokenBands().ForEach(text, 0, text.size(),
                         [&](const BandedToken& token) { ++counts[static_cast<std::size_t>(token.band)]; });
    return counts;
}

}  // namespace

TEST(TokenBands, EachTokenHasItsBytesAndItsBand) {
    struct Case {
        const char* text;
        std::vector<Shown> tokens;
    };
    const Case cases[] = {
        // One of each band; a number and a name stand outside them.
        {"The difficulty, achievement and algorithm of zyxq: 42 for John.",
         {{"The", k1}, {"difficulty", k2}, {"achievement", k3}, {"and", k1}, {"algorithm", Academic},
          {"of", k1}, {"zyxq", OffList}, {"42", Number}, {"for", k1}, {"John", Name}}},
        // A form's lemma decides ("running": run, "data": datum, listed as
        // "data"); a capital makes no name of a listed word ("Monday",
        // "Data"), but does of an unlisted one.
        {"Running data on Monday. Data Zyxq zyxq",
         {{"Running", k1}, {"data", k1}, {"on", k1}, {"Monday", k1}, {"Data", k1}, {"Zyxq", Name},
          {"zyxq", OffList}}},
        // Contractions: their made tokens stand for the bytes they replace;
        // "won't" and "can't" stand for two tokens, the second of no bytes.
        {"I'm sure we don't; won't they? can't",
         {{"I", k1}, {"'m", k1}, {"sure", k1}, {"we", k1}, {"do", k1}, {"n't", k1}, {"won't", k1}, {"", k1},
          {"they", k1}, {"can't", k1}, {"", k1}}},
        // Punctuation parts tokens; quotes and brackets are no part of them.
        {"(\"cat|dog\") 3.5 x-ray", {{"cat", k2}, {"dog", k1}, {"3", Number}, {"5", Number}, {"x-ray", OffList}}},
        {"", {}},
        {" \n\t.,;", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ShownTokens(c.text), c.tokens) << c.text;
}

TEST(TokenBands, TheSharesOfTheTokensAreTheRunsBandShares) {
    // Texts whose tokens are easy to miscount: contractions, clitics written
    // with an underscore, numbers, names, capitals, punctuation inside words,
    // line ends of three kinds and control characters.
    const std::string root = std::string(LEXIVANE_TEST_DATA) + "/estimate/onestop-excerpt/";
    std::vector<std::string> texts = {
        "I'm sure we don't; won't they? can't it_s John_s 'tis rock'n'roll o'clock '' ' s'\n",
        "Data DATA data. 1990s, 3rd; Mr. Zyxq met Anna in Paris\r\nat 10:30\rand ate\x01 cake_d well.\n",
        "The keeper climbed the stairs of the lighthouse every evening. He trimmed the wick, wiped the great "
        "lens and watched the ships pass beyond the rocks (storms came often).",
    };
    for (const char* path : {"adv/Banksy-adv.txt", "ele/Amazon-ele.txt"}) {
        texts.push_back(ReadStatisticsText(root + path, TextDecoding{}).text);
    }
    for (const std::string& bytes : texts) {
        SCOPED_TRACE(bytes.substr(0, 40));
        const TReadability record = RunRecord(bytes);
        ASSERT_TRUE(record.Sophistication.has_value());
        const TSophistication& run = *record.Sophistication;
        const std::string text = StatisticsTextOfBytes(bytes, TextDecoding{}).text;
        const auto counts = BandCounts(text);
        std::size_t all = 0;
        for (const std::size_t count : counts) all += count;
        EXPECT_EQ(all, static_cast<std::size_t>(record.Tokens));
        const std::size_t banded = all - counts[static_cast<std::size_t>(Number)] - counts[static_cast<std::size_t>(Name)];
        const std::pair<TokenBand, std::optional<double>> shares[] = {
            {k1, run.Band1k}, {k2, run.Band2k}, {k3, run.Band3k}, {Academic, run.BandAcademic}, {OffList, run.BandOffList}};
        for (const auto& [band, share] : shares) {
            EXPECT_EQ(Share(counts[static_cast<std::size_t>(band)], banded), share) << static_cast<int>(band);
        }
        EXPECT_EQ(Share(counts[static_cast<std::size_t>(Number)], all), run.BandNumbers);
        EXPECT_EQ(Share(counts[static_cast<std::size_t>(Name)], all), run.BandNames);
    }
}

TEST(TokenBands, ARangeIsBandedAsTheWholeTextBandsIt) {
    const std::string text = "The keeper won't climb; wonderful Zyxq stairs don't\nend, 42 times.";
    const std::vector<BandedToken> whole = TokenBands().InRange(text, 0, text.size());
    ASSERT_EQ(whole.size(), 13u);
    // Every range, at every cut, holds the tokens of the whole text that it
    // overlaps, whole and with their bands, however it cuts them.
    for (std::size_t begin = 0; begin < text.size(); ++begin) {
        for (std::size_t end = begin + 1; end <= text.size(); ++end) {
            std::vector<Shown> expected;
            bool firstShown = false;  // of a contraction that makes two tokens
            for (const BandedToken& token : whole) {
                const bool second = token.length == 0 && token.offset > 0;
                const bool shown = second ? firstShown : token.offset < end && std::max(token.End(), token.offset + 1) > begin;
                if (shown) expected.push_back({text.substr(token.offset, token.length), token.band});
                firstShown = shown;
            }
            ASSERT_EQ(ShownTokens(text, begin, end), expected) << begin << ".." << end;
        }
    }
    // Cut in the middle of a word, of a contraction and just after one.
    const auto at = [&](const char* piece) { return text.find(piece); };
    EXPECT_EQ(ShownTokens(text, at("wonderful") + 3, at("wonderful") + 5), (std::vector<Shown>{{"wonderful", k2}}));
    EXPECT_EQ(ShownTokens(text, at("won't") + 3, at("won't") + 4), (std::vector<Shown>{{"won't", k1}, {"", k1}}));
    EXPECT_EQ(ShownTokens(text, at("don't") + 1, at("don't") + 3), (std::vector<Shown>{{"do", k1}, {"n't", k1}}));
    EXPECT_EQ(ShownTokens(text, at("won't") + 5, at("won't") + 6), (std::vector<Shown>{}));
}
