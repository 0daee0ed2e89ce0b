// SPDX-License-Identifier: MIT
#include "TextPages.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "analysis/BandedTextHtml.h"
#include "analysis/Sophistication.h"
#include "analysis/Tokens.h"
#include "readability/ReadabilityEngine.h"

namespace {

// These two limits mirror the bit-fields of PagedSentence and PagedWord: 40 bits for an offset and
// 22 for a word's length. A change to a field's width has to be made here too.
constexpr std::uint64_t kOffsetMask = (std::uint64_t{1} << 40) - 1;
constexpr std::uint64_t kMaxWordBytes = (std::uint64_t{1} << 22) - 1;

std::uint32_t Clamped32(std::uint64_t value) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(value, std::numeric_limits<std::uint32_t>::max()));
}

// Keeps the sentences and the marked words of a text being measured.
class PagingSink : public SentenceSink {
public:
    // `text` has to view the same buffer that is then measured, because the offsets come from
    // pointer differences. Both the view and `out` are borrowed and must outlive the sink.
    PagingSink(std::string_view text, PagedText& out) : text_(text), out_(out) {}

    // The tallies grow before the early return, and a word with neither mark leaves no record. An
    // unfamiliar word of four syllables adds one to both tallies but is stored once, with both
    // bits set.
    void Word(std::string_view word, std::int64_t syllables, bool unfamiliar) override {
        const bool polysyllabic = syllables >= 3;
        out_.polysyllabicWords += polysyllabic ? 1 : 0;
        out_.unfamiliarWords += unfamiliar ? 1 : 0;
        if (!polysyllabic && !unfamiliar) return;
        const auto offset = static_cast<std::uint64_t>(word.data() - text_.data());
        // A length is clamped, since one that outgrew its 22 bits would wrap round to a small,
        // wrong one.
        const std::uint64_t length = std::min<std::uint64_t>(word.size(), kMaxWordBytes);
        out_.words.push_back({offset & kOffsetMask, length, polysyllabic, unfamiliar});
    }
    // The passive count shrinks to one bit, so the tally counts sentences with at least one
    // passive, not the passives themselves. A negative word count is stored as 0, as the field is
    // unsigned.
    void Sentence(const SentenceCounted& sentence) override {
        const auto begin = static_cast<std::uint64_t>(sentence.text.data() - text_.data());
        const bool passive = sentence.counts.passiveSentences > 0;
        out_.passiveSentences += passive ? 1 : 0;
        out_.sentences.push_back({begin & kOffsetMask, passive, Clamped32(sentence.text.size()),
                                  Clamped32(static_cast<std::uint64_t>(std::max<std::int64_t>(0, sentence.counts.words)))});
    }

private:
    std::string_view text_;
    PagedText& out_;
};

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where the page that starts at `begin` ends.
std::size_t PageCut(const PagedText& paged, std::size_t begin, std::size_t pageBytes) {
    const std::string& text = *paged.text;
    // With `begin` 0 and pages of 6144 bytes, the cut is sought from 6144 up to 12288. The caller
    // makes sure that more than `pageBytes` remain, so the target lies inside the text.
    const std::size_t target = begin + pageBytes;
    const std::size_t latest = std::min(text.size(), target + pageBytes);
    // The end of the first sentence that ends at or after the target.
    const auto sentence = std::lower_bound(paged.sentences.begin(), paged.sentences.end(), target,
                                           [](const PagedSentence& s, std::size_t at) { return s.End() < at; });
    // The binary search relies on the sentences being in text order. A sentence that ends exactly
    // at the target is taken; one that runs past `latest` would make the page too long, so a blank
    // is sought instead.
    if (sentence != paged.sentences.end() && sentence->End() <= latest) return sentence->End();
    // After the first blank or line break: never inside a word, nor between CR and LF.
    for (std::size_t at = target; at < latest; ++at) {
        if (text[at] == ' ' || text[at] == '\n') return at + 1;
    }
    // With no blank in reach, the cut steps back from the target over UTF-8 continuation bytes to
    // the first byte of a character. Stopping at `begin + 1` guarantees that the page holds
    // something and the caller's loop moves on.
    std::size_t at = target;
    while (at > begin + 1 && IsContinuationByte(text[at])) --at;
    return at;
}

}  // namespace

// `text` must not be null. The string stays in its own heap object, so moving the PagedText does
// not move the characters. Measuring comes before cutting because PageCut looks for its cuts in
// the finished sentence list.
PagedText MarkInPages(std::unique_ptr<std::string> text, std::size_t pageBytes) {
    PagedText paged;
    paged.text = std::move(text);
    const std::string& all = *paged.text;
    PagingSink sink(all, paged);
    paged.totals = ReadabilityEngine().Measure(all, &sink);
    paged.sentences.shrink_to_fit();
    paged.words.shrink_to_fit();
    // With 0 the target would be `begin` itself, where the last sentence may just have ended, and
    // the loop would never advance.
    pageBytes = std::max<std::size_t>(pageBytes, 16);
    paged.pageStarts.push_back(0);
    // What remains after the last start, up to `pageBytes`, is the last page. An empty text
    // therefore still has one page, from 0 to 0.
    for (std::size_t begin = 0; all.size() - begin > pageBytes;) {
        begin = PageCut(paged, begin, pageBytes);
        // A cut at the very end would otherwise add an empty page.
        if (begin == all.size()) break;
        paged.pageStarts.push_back(begin);
    }
    return paged;
}

PagedText MarkFirstPage(std::string_view text, std::size_t pageBytes) {
    // Three pages' worth, cut after a line break or blank, hold the first
    // page and the sentence that ends it, as the whole text would mark them.
    pageBytes = std::max<std::size_t>(pageBytes, 16);
    // For pages of 6144 bytes the piece is 18432 bytes, stretched to 24576 at most in search of a
    // blank. PageCut ends a page at twice `pageBytes` at the latest, here 12288, so the first page
    // fits well inside. An empty text skips both loops, so `text[cut - 1]` is not read at 0.
    std::size_t cut = std::min(text.size(), 3 * pageBytes);
    const std::size_t latest = std::min(text.size(), cut + pageBytes);
    while (cut < latest && text[cut - 1] != '\n' && text[cut - 1] != ' ') ++cut;
    while (cut < text.size() && IsContinuationByte(text[cut])) ++cut;  // never inside a character
    PagedText paged = MarkInPages(std::make_unique<std::string>(text.substr(0, cut)), pageBytes);
    // The text is cut before the page starts are dropped: PageEnd(0) reads the second start, and
    // without it would give the end of the whole piece. Totals, tallies and marks still cover the
    // measured piece, not just the page.
    paged.text->resize(paged.PageEnd(0));
    paged.pageStarts.resize(1);
    return paged;
}

std::string PageHtml(const PagedText& paged, std::size_t page, std::int64_t longSentenceWords) {
    const std::size_t begin = paged.PageBegin(page);
    const std::size_t end = paged.PageEnd(page);
    const std::string_view all(*paged.text);
    const std::string_view slice = all.substr(begin, end - begin);
    // The page's own marks, clipped to it, with offsets from its start.
    MarkedText marks;
    // The first sentence that ends after `begin` may have started on an earlier page. One that
    // ends exactly at `begin` belongs wholly to the page before and is passed over.
    auto sentence = std::upper_bound(paged.sentences.begin(), paged.sentences.end(), begin,
                                     [](std::size_t at, const PagedSentence& s) { return at < s.End(); });
    for (; sentence != paged.sentences.end() && sentence->begin < end; ++sentence) {
        const std::size_t from = std::max<std::size_t>(sentence->begin, begin);
        const std::size_t to = std::min(sentence->End(), end);
        SentenceCounted counted;
        counted.text = all.substr(from, to - from);
        // The count stays that of the whole sentence, so a sentence cut in two is judged long or
        // not alike on both pages.
        counted.counts.words = sentence->words;
        counted.counts.passiveSentences = sentence->passive;
        marks.sentences.push_back(counted);
    }
    auto word = std::upper_bound(paged.words.begin(), paged.words.end(), begin,
                                 [](std::size_t at, const PagedWord& w) { return at < w.End(); });
    for (; word != paged.words.end() && word->offset < end; ++word) {
        const std::size_t from = std::max<std::size_t>(word->offset, begin);
        const std::size_t to = std::min(word->End(), end);
        // The exact syllable count was not kept, only that it reached three, so 3 stands for all
        // of these words. Offsets count from the page's start: a word at 6150 on a page from 6144
        // gets 6.
        marks.words.push_back({from - begin, to - from, word->polysyllabic ? 3 : 0, word->unfamiliar != 0});
    }
    return MarkedTextHtml(slice, marks, longSentenceWords);
}

// Analyses the whole text a second time, apart from the measuring in MarkInPages, so the cost
// grows with the text and not with the page.
void MeasureBandShares(PagedText& paged) {
    paged.bandShares = MeasureSophistication(AnalyseNormalisedText(*paged.text));
}

std::string BandPageHtml(const PagedText& paged, std::size_t page, TokenBands& bands) {
    const std::size_t begin = paged.PageBegin(page);
    const std::size_t end = paged.PageEnd(page);
    std::vector<BandedToken> tokens = bands.InRange(*paged.text, begin, end);
    for (BandedToken& token : tokens) {  // clipped to the page, from its start
        const std::size_t from = std::max(token.offset, begin);
        const std::size_t to = std::min(token.End(), end);
        // A token from 6140 to 6150 on a page from 6144 becomes offset 0, length 6. The test keeps
        // the unsigned difference from wrapping when nothing of the token is on the page.
        token = {from - begin, to > from ? to - from : 0, token.band};
    }
    return BandedTextHtml(std::string_view(*paged.text).substr(begin, end - begin), tokens);
}

MarkTally TallyPagedMarks(const PagedText& paged, std::int64_t longSentenceWords) {
    MarkTally tally;
    tally.sentences = paged.totals.sentences;
    tally.words = paged.totals.words;
    for (const PagedSentence& sentence : paged.sentences) {
        // Long sentences are counted afresh because the limit is the caller's and may differ
        // between calls; the other tallies are fixed by the measuring. A sentence of exactly
        // `longSentenceWords` words is not long.
        tally.longSentences += static_cast<std::int64_t>(sentence.words) > longSentenceWords ? 1 : 0;
    }
    tally.passiveSentences = paged.passiveSentences;
    tally.polysyllabicWords = paged.polysyllabicWords;
    tally.unfamiliarWords = paged.unfamiliarWords;
    return tally;
}

// The sentences' texts are views, so `paged` must outlive the result, with its text unchanged.
MarkedText AsMarkedText(const PagedText& paged) {
    const std::string_view all(*paged.text);
    MarkedText marks;
    marks.totals = paged.totals;
    marks.sentences.reserve(paged.sentences.size());
    for (const PagedSentence& sentence : paged.sentences) {
        SentenceCounted counted;
        counted.text = all.substr(sentence.begin, sentence.length);
        counted.counts.words = sentence.words;
        counted.counts.passiveSentences = sentence.passive;
        marks.sentences.push_back(counted);
    }
    marks.words.reserve(paged.words.size());
    for (const PagedWord& word : paged.words) {
        marks.words.push_back({word.offset, word.length, word.polysyllabic ? 3 : 0, word.unfamiliar != 0});
    }
    return marks;
}
