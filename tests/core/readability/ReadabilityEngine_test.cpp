// SPDX-License-Identifier: MIT
// The readability engine: word, sentence and paragraph segmentation, passive
// sentences, the statistics and their formulas, and odd input.
#include "readability/ReadabilityEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Opened in binary so that the bytes arrive untranslated, then a CR is put before each LF. The
// fixtures must therefore be stored with bare LF: a stored CR LF would come out as CR CR LF. A
// file that can't be opened gives an empty string rather than an error, and the test shows it only
// through its wrong counts.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(LEXIVANE_TEST_DATA) + "/readability/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The run hands texts over with CR LF line ends.
    std::string crlf;
    for (char c : text.str()) {
        if (c == '\n') crlf.push_back('\r');
        crlf.push_back(c);
    }
    return crlf;
}

// Built on the first call and then shared, so the tests in this file set up one engine instead of
// one each. It is handed out as const, and facts that carry over between texts live in a separate
// WordFactsCache.
const ReadabilityEngine& Engine() {
    static const ReadabilityEngine engine;
    return engine;
}

// The tolerances leave room for a few disputed syllables. With 271 words, 1.5 points of reading
// ease are 1.5 / 84.6 * 271, or about 5 syllables, and 0.3 of a grade is about 7. Sentences and
// paragraphs must match exactly, because one sentence more or less moves both formulas.
TEST(ReadabilityEngine, MatchesPublishedFiguresForTheGettysburgAddress) {
    const ReadabilityCounts counts = Engine().Measure(ReadFixture("gettysburg.txt"));
    EXPECT_NEAR(counts.words, 271, 1);
    EXPECT_EQ(counts.sentences, 10);
    EXPECT_EQ(counts.paragraphs, 3);
    EXPECT_NEAR(ReadabilityStatistic(counts, 7), 4.2, 0.05);
    EXPECT_NEAR(ReadabilityStatistic(counts, 9), 65.0, 1.5);
    EXPECT_NEAR(ReadabilityStatistic(counts, 10), 10.9, 0.3);
}

// "Sin." has no verb, yet its end mark makes it a sentence: 6 words and 1 word give 7 words in 2
// sentences.
TEST(ReadabilityEngine, CountsFragmentsAsSentences) {
    const ReadabilityCounts counts = Engine().Measure("What did the preacher talk about? Sin.\r\n");
    EXPECT_EQ(counts.words, 7);
    EXPECT_EQ(counts.sentences, 2);
}

// The name only labels a failure; the text is measured by itself, so no case depends on another.
struct SentenceCase {
    const char* name;
    const char* text;
    int sentences;
    int words;
};

// A full stop alone doesn't end a sentence, and neither does a capital after it: "U.S. Army" runs
// on while "U.S. The" breaks. Initials count as words, so "J. R. R. Tolkien wrote it." has 6. An
// ellipsis ends a sentence before "Really" but not before the lower-case "then". A double dash
// parts two words even without blanks, while a single hyphen keeps "well-known" as one.
TEST(ReadabilityEngine, SegmentsSentences) {
    const SentenceCase cases[] = {
        {"plain", "One two. Three four! Five six? Seven.", 4, 7},
        {"closing quotes and brackets", "He said \"Stop.\" Then he left. (It was late.) Fine.", 4, 10},
        {"question inside a quote", "\"Where?\" she asked. Nobody knew.", 2, 5},
        {"semicolon", "It rained; we stayed in; the end.", 1, 7},
        {"no final mark", "It rained all day", 1, 4},
        {"decimals", "Pi is 3.14 or so. It is 2.5 times that.", 2, 10},
        {"titles", "Mr. Smith met Dr. Jones at St. Paul's. They talked.", 2, 10},
        {"initials", "J. R. R. Tolkien wrote it. E. B. White did not.", 2, 11},
        {"abbreviation inside", "See e.g. the U.S. Army and Acme Inc. for details.", 1, 10},
        {"abbreviation at the end", "He moved to the U.S. The move was hard.", 2, 9},
        {"abbreviation before a number", "See No. 5 and p. 12 of Vol. 3 today.", 1, 10},
        {"etc before a new sentence", "Bring pens, paper, etc. We start at nine.", 2, 8},
        {"ellipsis", "Wait... then go. It works... Really.", 3, 6},
        {"period before lower case", "Use approx. ten grams.", 1, 4},
        {"dash", "We can not dedicate -- we can not consecrate.", 1, 8},
        {"dash without blanks", "We can not dedicate--we can not consecrate.", 1, 8},
        {"hyphenated compound", "A well-known battle-field.", 1, 3},
        {"punctuation only", "-- ... !!! ?", 0, 0},
        {"empty", "", 0, 0},
    };
    for (const SentenceCase& c : cases) {
        const ReadabilityCounts counts = Engine().Measure(c.text);
        EXPECT_EQ(counts.sentences, c.sentences) << c.name;
        EXPECT_EQ(counts.words, c.words) << c.name;
    }
}

// A line break ends a paragraph only where the lines don't read on, so a wrapped line, a trailing
// comma or a broken "Mr." joins with the next line. List markers aren't words: "Steps:", "Mix the
// flour.", "Add water" and "Bake" give 1 + 3 + 2 + 1 = 7. Yet "1863." at a line's start is a word
// that closes its sentence, not a list number.
TEST(ReadabilityEngine, SegmentsLinesAndParagraphs) {
    const struct {
        const char* name;
        const char* text;
        int sentences;
        int paragraphs;
        int words;
    } cases[] = {
        {"heading", "Introduction\r\nThe text begins here. It goes on.\r\n", 3, 2, 8},
        {"heading before a blank line", "Part One\r\n\r\nIt begins.\r\n", 2, 2, 4},
        {"wrapped line", "The brave men who\r\nstruggled here have gone.\r\n", 1, 1, 8},
        {"wrapped after a comma", "The brave men, living and dead,\r\nWho struggled here.\r\n", 1, 1, 9},
        {"wrapped after a joining word", "the great city of\r\nLondon burned.\r\n", 1, 1, 6},
        {"numbered list", "Steps:\r\n1. Mix the flour.\r\n2. Add water\r\n3) Bake\r\n", 4, 4, 7},
        {"lettered list", "(a) first item\r\n(b) second item\r\na) third\r\niv. fourth\r\n", 4, 4, 6},
        {"bullets", "Buy:\r\n* milk\r\n- bread\r\n", 3, 3, 3},
        {"year at line start is a word", "It ended in\r\n1863. Then peace.\r\n", 2, 1, 6},
        {"title broken across lines", "We met Mr.\r\nSmith today.\r\n", 1, 1, 5},
        {"lone CR and LF", "One line\rTwo line\nThree line", 3, 3, 6},
        {"blank lines only", "\r\n\r\n  \r\n", 0, 0, 0},
    };
    for (const auto& c : cases) {
        const ReadabilityCounts counts = Engine().Measure(c.text);
        EXPECT_EQ(counts.sentences, c.sentences) << c.name;
        EXPECT_EQ(counts.paragraphs, c.paragraphs) << c.name;
        EXPECT_EQ(counts.words, c.words) << c.name;
    }
}

// Small documents segmented by hand: headings, lists, titles, initials,
// quotes, decimals, money, an ellipsis, dates and times.
TEST(ReadabilityEngine, SegmentsDocumentsAsAReaderDoes) {
    const struct {
        // Relative to the readability folder that ReadFixture puts in front, hence the step up to
        // the sibling folder.
        const char* file;
        int sentences;
    } cases[] = {{"../sentences/howto.txt", 18}, {"../sentences/news.txt", 11}};
    for (const auto& c : cases) {
        EXPECT_EQ(Engine().Measure(ReadFixture(c.file)).sentences, c.sentences) << c.file;
    }
}

// The apostrophe, quotes, currency sign, decimal point and comma add nothing: Don't 4, cost 4,
// 5.50 3 and ok 2 make 13.
TEST(ReadabilityEngine, CountsLettersAndDigitsAsCharacters) {
    const ReadabilityCounts counts = Engine().Measure("\"Don't\" cost $5.50, ok?");
    EXPECT_EQ(counts.words, 4);
    EXPECT_EQ(counts.characters, 4 + 4 + 3 + 2);
}

// Counts sentences, not verbs, so three sentences with one passive give 1. The zero cases guard
// against judging by the ending: "indeed" and "hundred" follow "was" and end in -ed, but are no
// participles.
TEST(ReadabilityEngine, FindsPassiveSentences) {
    const struct {
        const char* text;
        int passive;
    } cases[] = {
        {"The ball was thrown.", 1},
        {"The ball was not thrown.", 1},
        {"The house is being built.", 1},
        {"It has been decided.", 1},
        {"They got fired.", 1},
        {"The cat sat. The dog was fed. The bird sang.", 1},
        {"He was happy.", 0},
        {"She threw the ball.", 0},
        {"It was indeed late.", 0},
        {"It was a hundred.", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Engine().Measure(c.text).passiveSentences, c.passive) << c.text;
    }
}

TEST(ReadabilityEngine, SurvivesAnyBytes) {
    std::string all;
    // The counter is an int because an 8-bit one could never reach 256 and the loop would not end.
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    const std::string odd[] = {all, std::string(100000, '.'), std::string(100000, 'a'),
                               std::string(5000, '\r'), "\x80\x80\x80", "a\0b. c"};
    for (const std::string& text : odd) {
        const ReadabilityCounts counts = Engine().Measure(text);
        EXPECT_GE(counts.words, 0);
        // Holds for any input because a sentence needs at least one word; a run of full stops must
        // not count as sentences.
        EXPECT_LE(counts.sentences, counts.words);
    }
}

// The statistics are numbered from 1, hence expected[n - 1]. The last six are derived: 4 / 2
// sentences a paragraph, 20 / 4 words a sentence, 90 / 20 characters a word, 1 of 4 sentences
// passive as 25 percent, then the two Flesch formulas with 30 / 20 = 1.5 syllables a word.
TEST(ReadabilityStatistic, ComputesTheTenStatisticsInOrder) {
    ReadabilityCounts c;
    c.words = 20;
    c.characters = 90;
    c.paragraphs = 2;
    c.sentences = 4;
    c.syllables = 30;
    c.passiveSentences = 1;
    const double expected[] = {20, 90, 2, 4, 2, 5, 4.5, 25,
                               206.835 - 1.015 * 5 - 84.6 * 1.5, 0.39 * 5 + 11.8 * 1.5 - 15.59};
    for (int n = 1; n <= 10; ++n) EXPECT_DOUBLE_EQ(ReadabilityStatistic(c, n), expected[n - 1]) << n;
}

TEST(ReadabilityStatistic, ShowsFiguresUnclampedAndZeroForNoWords) {
    ReadabilityCounts one;
    one.words = one.sentences = one.syllables = one.paragraphs = 1;
    // One word of one syllable gives 206.835 - 1.015 - 84.6 = 121.22, and the grade below is 0.39
    // + 11.8 - 15.59 = -3.4. Clamping to the usual ranges would break both checks.
    EXPECT_GT(ReadabilityStatistic(one, 9), 100.0);
    EXPECT_LT(ReadabilityStatistic(one, 10), 0.0);
    const ReadabilityCounts none;
    // The averages would divide by zero here, so they must come out as 0 and not as NaN. A number
    // outside 1 to 10 must still throw, even when there are no words.
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(ReadabilityStatistic(none, n), 0.0) << n;
    for (int n : {0, 11, -1}) EXPECT_THROW(ReadabilityStatistic(none, n), std::out_of_range) << n;
}

// Compares field by field, so a count added to ReadabilityCounts has to be added here too, or the
// cache test below won't notice when it differs.
bool SameCounts(const ReadabilityCounts& a, const ReadabilityCounts& b) {
    return a.words == b.words && a.characters == b.characters && a.paragraphs == b.paragraphs &&
           a.sentences == b.sentences && a.syllables == b.syllables && a.passiveSentences == b.passiveSentences &&
           a.polysyllables == b.polysyllables && a.complexWords == b.complexWords &&
           a.unfamiliarWords == b.unfamiliarWords;
}

// Facts kept from earlier texts (including a form seen first as a proper
// name, then at a sentence's start) give the counts of a fresh measurement.
TEST(ReadabilityEngine, FactsKeptAcrossTextsGiveTheSameCounts) {
    const std::vector<std::string> texts = {ReadFixture("gettysburg.txt"), ReadFixture("preacher.txt"),
                                            "We met Nation. Nation was conceived and dedicated.\r\n",
                                            ReadFixture("gettysburg.txt")};
    // Capacity 0 can keep nothing, 5 is soon full, and the default has ample room, so the counts
    // must not depend on what the cache managed to keep.
    for (const std::size_t capacity : {std::size_t{0}, std::size_t{5}, WordFactsCache::kDefaultCapacity}) {
        // Made outside the loop over the texts, so that later texts meet facts learnt from earlier
        // ones. The last text repeats the first for that reason.
        WordFactsCache facts(capacity);
        for (const std::string& text : texts) {
            EXPECT_TRUE(SameCounts(Engine().Measure(text, facts), Engine().Measure(text)))
                << "capacity " << capacity << ": " << text.substr(0, 40);
        }
        EXPECT_LE(facts.Size(), capacity);
    }
    // A fresh cache shows that facts are really stored, which the comparison above can't tell, and
    // that measuring the same text again adds no entry.
    WordFactsCache facts;
    Engine().Measure(texts[0], facts);
    const std::size_t learnt = facts.Size();
    EXPECT_GT(learnt, 100u);
    Engine().Measure(texts[0], facts);
    EXPECT_EQ(facts.Size(), learnt);
}

}  // namespace
