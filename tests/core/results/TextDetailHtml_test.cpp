// SPDX-License-Identifier: MIT
// The detail page of one text: escaping, the marks of sentences and words,
// the threshold of long sentences, the counts and formulas, the whole page.
#include "results/TextDetailHtml.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/BandedTextHtml.h"
#include "readability/ReadabilityFormulas.h"
#include "results/ResultFormat.h"

namespace {

// Marks and renders the same string in one call, so the marks handed to MarkedTextHtml fit the
// text beside them. A sentence must have more than longWords words to be marked long.
std::string Marked(const std::string& text, std::int64_t longWords) {
    return MarkedTextHtml(text, MarkText(ReadabilityEngine(), text), longWords);
}

// The search resumes one character after each hit, so overlapping hits would count too: "aa" in
// "aaa" gives 2.
std::int64_t Occurrences(const std::string& haystack, const std::string& needle) {
    std::int64_t count = 0;
    for (auto at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++count;
    return count;
}

TEST(TextDetailHtml, EscapesMarkupAndControlCharacters) {
    struct Case {
        const char* text;
        const char* html;
    };
    // The two control bytes \x01 and \x7F become one space each, hence the two spaces at the end
    // of that row, while a tab stays a tab.
    const Case cases[] = {
        {"a<b>&c", "a&lt;b&gt;&amp;c"},
        {"\"it's\"", "&quot;it&#39;s&quot;"},
        {"tab\there\x01\x7F", "tab\there  "},
        {"caf\xC3\xA9.txt", "caf\xC3\xA9.txt"},  // UTF-8 of a file name passes
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapeHtml(c.text), c.html) << c.text;
}

TEST(TextDetailHtml, MarksLongAndPassiveSentencesAndHardWords) {
    // Sentence 1: three words, passive; "Elizabeth" (4 syllables) a name.
    // Sentence 2: two words. "Quixotic" (3 syllables) is unfamiliar.
    const std::string text = "It was written by Elizabeth.\r\nQuixotic cats!\r\n";
    // The first sentence has five words, above the threshold of 4, and the second has two. The
    // long mark encloses the passive one, and both enclose the word marks and the full stop. On a
    // word, poly encloses unfamiliar. Each "\r\n" becomes "<br>" and a newline outside the
    // sentence spans.
    EXPECT_EQ(Marked(text, 4),
              "<span class=\"long\"><span class=\"passive\">It was written by "
              "<span class=\"poly\">Elizabeth</span>.</span></span><br>\n"
              "<span class=\"poly\"><span class=\"unfamiliar\">Quixotic</span></span> cats!<br>\n");
    // A higher threshold: nothing is long.
    EXPECT_EQ(Occurrences(Marked(text, 5), "class=\"long\""), 0);
}

TEST(TextDetailHtml, ALongSentenceHasMoreWordsThanTheThreshold) {
    std::string sentence;
    // One "Cats" and 24 times " sleep" make 25 words. The end mark is left off so that each case
    // can add its own ending or one more word.
    for (int i = 0; i < 25; ++i) sentence += i == 0 ? "Cats" : " sleep";
    // The first two rows hold together only if the default threshold is 25: 25 words are not long,
    // 26 are. The last row shows that a threshold of 0 marks even a sentence of one word.
    const struct {
        std::string text;
        std::int64_t longWords;
        bool isLong;
    } cases[] = {
        {sentence + ".", kDefaultLongSentenceWords, false},        // 25 words
        {sentence + " now.", kDefaultLongSentenceWords, true},      // 26 words
        {sentence + ".", 24, true},
        {"Cats.", 0, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Occurrences(Marked(c.text, c.longWords), "class=\"long\""), c.isLong ? 1 : 0)
            << c.text << " over " << c.longWords;
    }
}

TEST(TextDetailHtml, MarkupInTheTextIsShownNotObeyed) {
    const std::string text = "Is <b>x</b> & y<script>? Yes.";
    const std::string html = Marked(text, 25);
    // The renderer writes spans of its own, so the test looks for the tags of the input and not
    // for a bare "<".
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_EQ(html.find("</b>"), std::string::npos);
    // Marks may split "<b>x</b>" (its letters make one word), never its escapes.
    EXPECT_EQ(Occurrences(html, "&lt;"), 3);
    // The input holds three tags, <b>, </b> and <script>, so each angle bracket occurs three
    // times. A span opened inside an escape, or an escape escaped again to "&amp;lt;", would
    // change these counts.
    EXPECT_EQ(Occurrences(html, "&gt;"), 3);
    EXPECT_EQ(Occurrences(html, "&amp;"), 1);
}

TEST(TextDetailHtml, TheLegendCountsEachMark) {
    const std::string text = "It was written by Elizabeth.\r\nQuixotic cats!\r\n";
    // The seven words are five in the first sentence and two in the second. Elizabeth and Quixotic
    // both have three or more syllables, but Elizabeth is a name, so one unfamiliar word remains.
    const std::string legend = DetailLegendHtml(MarkText(ReadabilityEngine(), text), 4);
    for (const char* line : {"more than 4 words: 1 of 2 sentences", "Passive sentence</span></td><td>1 of 2",
                             "three or more syllables: 2 of 7 words", "proper names aside: 1 of 7 words"}) {
        EXPECT_NE(legend.find(line), std::string::npos) << line << "\n" << legend;
    }
}

TEST(TextDetailHtml, CountsAndFormulasUseTheSeparatorAndSayWhenUndefined) {
    // The counts are set by hand, so no text is analysed here. Eight sentences are below the 30
    // named in the SMOG warning checked further down.
    ReadabilityCounts counts;
    counts.words = 120;
    counts.characters = 540;
    counts.sentences = 8;
    counts.paragraphs = 2;
    counts.syllables = 180;
    counts.polysyllables = 12;
    counts.complexWords = 10;
    counts.unfamiliarWords = 9;
    counts.passiveSentences = 1;
    const std::string html = DetailCountsHtml(counts, ",");
    const ReadabilityFormulas formulas = ComputeFormulas(counts);
    // The expected figures come from the formula functions themselves, so the rows check label,
    // rounding to two decimals and separator, not the arithmetic. Taking *smog and *daleChall
    // needs counts for which both are defined.
    const std::pair<const char*, std::string> rows[] = {
        {"Words", "120"},
        {"Complex words (Gunning Fog)", "10"},
        {"Flesch-Kincaid Grade Level", FormatFixed(ReadabilityStatistic(counts, 10), 2, ",")},
        {"SMOG", FormatFixed(*formulas.smog, 2, ",")},
        {"Dale-Chall", FormatFixed(*formulas.daleChall, 2, ",")},
        {"Dale-Chall grade", formulas.daleChallGrade},
    };
    for (const auto& [name, value] : rows) {
        const std::string row = std::string("<tr><th>") + name + "</th><td>" + value + "</td></tr>";
        EXPECT_NE(html.find(row), std::string::npos) << row << "\n" << html;
    }
    EXPECT_NE(html.find("8,"), std::string::npos);
    EXPECT_NE(html.find("Warning, SMOG: fewer than 30 sentences"), std::string::npos);

    // Counts left at their defaults must still give a table, with "n/a" where a formula has no
    // result.
    const std::string empty = DetailCountsHtml(ReadabilityCounts{}, ".");
    EXPECT_NE(empty.find("<tr><th>SMOG</th><td>n/a</td></tr>"), std::string::npos);
    EXPECT_NE(empty.find("<tr><th>Flesch Reading Ease</th><td>n/a</td></tr>"), std::string::npos);
}

TEST(TextDetailHtml, ThePageHoldsTitleLegendTextAndCounts) {
    const std::string text = "Cats sleep.\r\n";
    const MarkedText marks = MarkText(ReadabilityEngine(), text);
    DetailPage page;
    page.title = "<odd> name.txt";
    page.text = text;
    // The page holds a pointer to the marks, so they must outlive the rendering, and they must
    // have been made from the same text as page.text.
    page.marks = &marks;
    const std::string html = TextDetailHtmlDocument(page);
    // Searching backwards from position 0 can match only at the very start, so this tests how the
    // page begins.
    EXPECT_EQ(html.rfind("<!DOCTYPE html>\n", 0), 0u);
    EXPECT_NE(html.find("<title>&lt;odd&gt; name.txt</title>"), std::string::npos);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("class=\"legend\""), std::string::npos);
    EXPECT_NE(html.find("Cats sleep.<br>"), std::string::npos);
    EXPECT_NE(html.find("<tr><th>Words</th><td>2</td></tr>"), std::string::npos);
    // Equal counts over the whole page, legend included, catch a span left open or closed twice.
    EXPECT_EQ(Occurrences(html, "<span"), Occurrences(html, "</span>"));
    // The closing tag and its newline are 8 characters. A page shorter than that would make substr
    // throw.
    EXPECT_EQ(html.substr(html.size() - 8), "</html>\n");
}

}  // namespace

TEST(TextDetailHtml, BandsWrapEachTokenInItsClassAndShowMarkupAsText) {
    struct Case {
        const char* text;
        const char* html;
    };
    // Commas, full stops, quotation marks and spaces stay outside the spans. "<b>" is wrapped as
    // one off-list token, with its brackets escaped inside the span.
    const Case cases[] = {
        // 1k words are plain.
        {"The zyxq, 42 John.",
         "The <span class=\"band-off-list\">zyxq</span>, "
         "<span class=\"band-number\">42</span> <span class=\"band-name\">John</span>."},
        // A contraction stands for its tokens; markup in the text is shown.
        {"\"won't\"\r\ndata <b>",
         "&quot;won&#39;t&quot;<br>\ndata <span class=\"band-off-list\">&lt;b&gt;</span>"},
        {"Monday achievement", "Monday <span class=\"band-3k\">achievement</span>"},
        {"", ""},
    };
    for (const Case& c : cases) {
        // The range runs from 0 to the length in bytes, so the bands cover the whole text.
        EXPECT_EQ(BandedTextHtml(c.text, TokenBands().InRange(c.text, 0, std::string_view(c.text).size())), c.html)
            << c.text;
    }
}

TEST(TextDetailHtml, TheBandLegendGivesEachShareOrSaysItIsComing) {
    // Shares are shown with four decimals. Those set here fit exactly, except 1.0 / 3, which is
    // rounded to 0,3333.
    TSophistication shares;
    shares.Band1k = 0.5;
    shares.Band2k = 0.25;
    shares.Band3k = 0.125;
    shares.BandAcademic = 0.0625;
    shares.BandOffList = 0.0625;
    shares.BandNumbers = 1.0 / 3;
    // band_names undefined: "n/a"
    const std::string legend = BandLegendHtml(&shares, ",");
    // Each string runs from the band's class to the "<" after its figure, so a share in the wrong
    // row or with a fifth decimal fails.
    for (const char* row : {"band-1k\">1k</span></td><td>NGSL&nbsp;1&nbsp;to&nbsp;1,000</td><td class=\"share\">0,5000<",
                            "band-2k\">2k</span></td><td>NGSL&nbsp;1,001&nbsp;to&nbsp;2,000</td><td class=\"share\">0,2500<",
                            "band-3k\">3k</span></td><td>NGSL&nbsp;2,001&nbsp;to&nbsp;2,809</td><td class=\"share\">0,1250<",
                            "band-academic\">Academic</span></td><td>NAWL</td><td class=\"share\">0,0625<",
                            "band-off-list\">Off-list</span></td><td>on&nbsp;neither&nbsp;list</td><td class=\"share\">0,0625<",
                            "band-number\">Number</span></td><td>starts&nbsp;with&nbsp;a&nbsp;digit</td><td class=\"share\">0,3333<",
                            "band-name\">Name</span></td><td>capital,&nbsp;on&nbsp;no&nbsp;list</td><td class=\"share\">n/a<"}) {
        EXPECT_NE(legend.find(row), std::string::npos) << row << "\n" << legend;
    }
    EXPECT_EQ(legend.find("Counting"), std::string::npos);
    // A null pointer stands for shares not yet known: the seven rows remain, each with "..." for
    // its share, and a line says that counting goes on.
    const std::string coming = BandLegendHtml(nullptr, ".");
    EXPECT_EQ(Occurrences(coming, "<td class=\"share\">...</td>"), 7);
    EXPECT_NE(coming.find("Counting the bands of the whole text..."), std::string::npos);
}
