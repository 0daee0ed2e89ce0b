// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/TokenBands.h"
#include "readability/MarkedText.h"
#include "results/TextDetailHtml.h"

// A measured text kept for the detail view in a compact form, cut into pages
// that are shown one at a time: a long text as rich text at once takes the
// window seconds to lay out and many times its size in memory.
//
// Only what the view marks is kept: each sentence's place, words and voice,
// and the words of three or more syllables or unfamiliar ones.
// Packed into 16 and 8 bytes: a long text has millions of them. A text of a
// terabyte or a word of 4 MB are beyond what the view could show anyway.
struct PagedSentence {
    std::uint64_t begin : 40;  // byte offset into the text
    std::uint64_t passive : 1;
    std::uint32_t length;  // bytes
    std::uint32_t words;
    std::size_t End() const { return begin + length; }
};
struct PagedWord {
    std::uint64_t offset : 40;
    std::uint64_t length : 22;  // bytes
    std::uint64_t polysyllabic : 1;
    std::uint64_t unfamiliar : 1;
    std::size_t End() const { return offset + length; }
};
static_assert(sizeof(PagedSentence) == 16 && sizeof(PagedWord) == 8);

struct PagedText {
    std::unique_ptr<std::string> text;
    ReadabilityCounts totals;
    std::vector<PagedSentence> sentences;
    std::vector<PagedWord> words;          // marked words only, in text order
    std::vector<std::size_t> pageStarts;  // the first is 0; a page runs to the next start or the end
    std::int64_t passiveSentences = 0;
    std::int64_t polysyllabicWords = 0;
    std::int64_t unfamiliarWords = 0;
    // The whole text's word band shares, as a run measures them; only when
    // the view shows the bands (MeasureBandShares).
    std::optional<TSophistication> bandShares;

    std::size_t PageCount() const { return pageStarts.size(); }
    std::size_t PageBegin(std::size_t page) const { return pageStarts[page]; }
    std::size_t PageEnd(std::size_t page) const {
        return page + 1 < pageStarts.size() ? pageStarts[page + 1] : text->size();
    }
};

// About this many bytes of text make a page: laid out in a few tens of
// milliseconds, and a screen or more of text.
inline constexpr std::size_t kDetailPageBytes = 6 * 1024;

// Measures `text` as MarkText does and cuts it into pages of about
// `pageBytes`: at the end of a sentence where one ends soon after, else after
// a blank or line break, else at a character's start.
PagedText MarkInPages(std::unique_ptr<std::string> text, std::size_t pageBytes = kDetailPageBytes);

// A text longer than this opens on its first page, marked on its own, while
// the whole is measured: a text of many megabytes takes a second or more.
inline constexpr std::size_t kDetailFirstPartFrom = 1024 * 1024;

// The first page of `text` as MarkInPages would cut it, marked from the
// text's first few pages only: a view of one page with the text's start.
PagedText MarkFirstPage(std::string_view text, std::size_t pageBytes = kDetailPageBytes);

// One page as MarkedTextHtml writes the whole text; a sentence cut by the page
// boundary is marked on both pages.
std::string PageHtml(const PagedText& paged, std::size_t page, std::int64_t longSentenceWords);

// Measures the word band shares of the whole text into `paged.bandShares`.
void MeasureBandShares(PagedText& paged);

// One page with each word in the colour of its band (BandedTextHtml); a word
// cut by the page boundary is coloured on both pages. Bands only the page.
std::string BandPageHtml(const PagedText& paged, std::size_t page, TokenBands& bands);

// How often each mark occurs in the whole text.
MarkTally TallyPagedMarks(const PagedText& paged, std::int64_t longSentenceWords);

// The whole text's marks in the form the HTML page takes (views into
// `paged.text`), for saving it.
MarkedText AsMarkedText(const PagedText& paged);
