// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "readability/MarkedText.h"
#include "results/ResultRecord.h"

// The default of "long": sentences of more words than this are marked.
inline constexpr std::int64_t kDefaultLongSentenceWords = 25;

// `text` with & < > " ' as entities and every other control character but
// tab as a blank, so that it is always safe as HTML text or attribute value.
std::string EscapeHtml(std::string_view text);

// The measured `text` as HTML: sentences of more than `longSentenceWords`
// words in <span class="long">, passive sentences in <span class="passive">,
// words of three or more syllables in <span class="poly">, unfamiliar words
// in <span class="unfamiliar"> (nested where several apply), line breaks as
// <br>. `marks` must come from MarkText on this very text.
std::string MarkedTextHtml(std::string_view text, const MarkedText& marks, std::int64_t longSentenceWords);

// A legend of the four marks, each with how often it occurs in `marks`.
std::string DetailLegendHtml(const MarkedText& marks, std::int64_t longSentenceWords);

// How often each mark occurs, for a legend of marks kept in another form.
struct MarkTally {
    std::int64_t sentences = 0;
    std::int64_t words = 0;
    std::int64_t longSentences = 0;
    std::int64_t passiveSentences = 0;
    std::int64_t polysyllabicWords = 0;
    std::int64_t unfamiliarWords = 0;
};
std::string DetailLegendHtml(const MarkTally& tally, std::int64_t longSentenceWords);

// Appends `text` escaped (EscapeHtml), each line break (CR LF, CR or LF) as
// <br>.
void AppendTextHtml(std::string& out, std::string_view text);

// The class of the span of a word band, by its place in the order 1k, 2k,
// 3k, academic, off-list, number, name: "band-1k", "band-2k", "band-3k",
// "band-academic", "band-off-list", "band-number", "band-name" ("" past them).
const char* BandHtmlClass(std::size_t band);

// A legend of the word bands, each with its colour and its share of tokens
// as `shares` has it (the band_* figures of a run), with four decimals and
// `decimalSeparator`; `shares` null: the shares are still being counted.
std::string BandLegendHtml(const TSophistication* shares, const std::string& decimalSeparator);

// A table of the counts and of the readability formulas computed from them,
// numbers with two decimals and `decimalSeparator`, and the formulas' warnings.
std::string DetailCountsHtml(const ReadabilityCounts& counts, const std::string& decimalSeparator);

// The style sheet of the marks, the legend and the counts.
std::string DetailStyleSheet();

// The whole page: the title, the legend, the marked text and the counts beside it.
struct DetailPage {
    std::string title;  // the text's file name
    std::string_view text;
    const MarkedText* marks = nullptr;
    std::int64_t longSentenceWords = kDefaultLongSentenceWords;
    std::string decimalSeparator = ".";
    // With `bands`, the page shows the words by their bands instead of the
    // marks: `bands` appends the text so (AppendBandedTextHtml), their legend
    // with `bandShares` heads the counts, and `marks` need only the totals.
    std::function<void(std::string& out)> bands;
    const TSophistication* bandShares = nullptr;
};
std::string TextDetailHtmlDocument(const DetailPage& page);
