// SPDX-License-Identifier: MIT
// The pages of the detail view: where a text is cut, that the pages make up
// the text and its marks, and the marks kept in their packed form.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TextPages.h"

namespace {

// Checks a paged text against the same text marked whole. MarkInPages turns a text and a page size
// into a PagedText, whose PageBegin and PageEnd give the byte range of a page. PageHtml draws one
// page, and the drawn pages joined must equal MarkedTextHtml of the whole. The limit for long
// sentences is given only at drawing, so one paged text serves several limits. The texts repeat a
// short piece, so their lengths can be worked out by hand.
std::string Repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

PagedText Paged(const std::string& text, std::size_t pageBytes) {
    return MarkInPages(std::make_unique<std::string>(text), pageBytes);
}

TEST(TextPagesTest, PagesCutWhereTheyMayAndMakeUpTheText) {
    const struct {
        const char* name;
        std::string text;
        const char* mayEndWith;  // the last byte of every page but the last is one of these
    } cases[] = {
        {"sentences", Repeated("The letter was written by Elizabeth. Quixotic cats sleep. ", 40), "."},
        {"one sentence without an end", Repeated("and the keeper climbed ", 60), " d"},
        {"CR LF lines of one word", Repeated("Lighthouse\r\n", 60), "e\n"},
        {"no blank at all", Repeated("\xC3\xA9\xE2\x82\xAC", 120), "\xA9\xAC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The shortest text here is 120 times 5 bytes, 600 in all; at no more than 128 bytes a
        // page it needs at least 5 pages, so more than 3 can be asked of each case.
        const PagedText paged = Paged(c.text, 64);
        ASSERT_GT(paged.PageCount(), 3u);
        std::string joined;
        for (std::size_t page = 0; page < paged.PageCount(); ++page) {
            const std::size_t begin = paged.PageBegin(page), end = paged.PageEnd(page);
            ASSERT_LT(begin, end);
            EXPECT_LE(end - begin, 2 * 64u);
            joined += c.text.substr(begin, end - begin);
            if (page + 1 < paged.PageCount()) {
                // Bytes are compared, not characters: A9 and AC end the two characters of the last
                // text, so a cut inside one of them fails here, as does a cut between CR and LF.
                EXPECT_NE(std::string(c.mayEndWith).find(c.text[end - 1]), std::string::npos) << page;
            }
        }
        EXPECT_EQ(joined, c.text);
    }
}

TEST(TextPagesTest, PagesCutAtSentenceEndsHoldTheWholeTextsMarks) {
    const std::string text = Repeated("The letter was written by Elizabeth.\nQuixotic cats sleep. It rained. ", 30);
    const MarkedText whole = MarkText(ReadabilityEngine(), text);
    const PagedText paged = Paged(text, 100);
    // The piece is 69 bytes and the text 2070, so pages of at most 200 bytes make 11 or more.
    ASSERT_GT(paged.PageCount(), 10u);
    for (const std::int64_t longWords : {25, 3}) {
        std::string pages;
        for (std::size_t page = 0; page < paged.PageCount(); ++page) pages += PageHtml(paged, page, longWords);
        EXPECT_EQ(pages, MarkedTextHtml(text, whole, longWords)) << longWords;

        const MarkedText unpacked = AsMarkedText(paged);
        EXPECT_EQ(MarkedTextHtml(*paged.text, unpacked, longWords), MarkedTextHtml(text, whole, longWords));
        EXPECT_EQ(DetailLegendHtml(TallyPagedMarks(paged, longWords), longWords),
                  DetailLegendHtml(whole, longWords));
    }
}

TEST(TextPagesTest, ASentenceCutByAPageIsMarkedOnBoth) {
    // One passive sentence of 60 words, cut after a blank.
    const std::string text = "It was written by " + Repeated("Elizabeth ", 60) + "today.";
    const PagedText paged = Paged(text, 64);
    ASSERT_GT(paged.PageCount(), 2u);
    for (std::size_t page = 0; page < paged.PageCount(); ++page) {
        const std::string html = PageHtml(paged, page, 25);
        // rfind from position 0 can match only at the start, so a page beginning in mid-sentence
        // must open both spans again itself.
        EXPECT_EQ(html.rfind("<span class=\"long\"><span class=\"passive\">", 0), 0u) << html;
        if (page + 1 < paged.PageCount()) {
            EXPECT_NE(html.find("<span class=\"poly\">Elizabeth</span>"), std::string::npos) << html;
        }
    }
}

TEST(TextPagesTest, AnEmptyOrShortTextIsOnePage) {
    // The 64 letters fill one page exactly and must not spill into a second; the empty text still
    // has a page, from 0 to 0.
    for (const std::string& text : {std::string(), std::string("Short."), Repeated("x", 64)}) {
        const PagedText paged = Paged(text, 64);
        ASSERT_EQ(paged.PageCount(), 1u);
        EXPECT_EQ(paged.PageEnd(0), text.size());
    }
}

// The first page marked on its own is the whole text's first page, marks
// and all, for texts of every kind of cut, short and long.
TEST(TextPagesTest, TheFirstPageAloneIsTheFirstPageOfTheWhole) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"sentences", Repeated("The letter was written by Elizabeth. Quixotic cats sleep. ", 200)},
        {"one sentence without an end", Repeated("and the keeper climbed ", 300)},
        {"CR LF lines of one word", Repeated("Lighthouse\r\n", 300)},
        {"no blank at all", Repeated("\xC3\xA9\xE2\x82\xAC", 600)},
        {"shorter than a page", "Quixotic cats sleep."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PagedText whole = Paged(c.text, 64);
        const PagedText first = MarkFirstPage(c.text, 64);
        EXPECT_EQ(first.PageCount(), 1u);
        EXPECT_EQ(*first.text, whole.text->substr(0, whole.PageEnd(0)));
        // The limit of 25 is the hard case: 128 bytes of the keeper text hold at most 23 words,
        // yet its one sentence has 1200. The page marked alone must therefore judge a sentence by
        // words beyond its own end.
        for (const std::int64_t longWords : {2, 25}) {
            EXPECT_EQ(PageHtml(first, 0, longWords), PageHtml(whole, 0, longWords)) << longWords;
        }
    }
}

}  // namespace
