// SPDX-License-Identifier: MIT
// Sentence-level detail: each sentence's counts on a hand-worked text, the
// summary's order, and sentences that add up to the text's counts.
#include "readability/SentenceDetail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "analysis/Normalise.h"
#include "documents/LoadText.h"

namespace {

namespace fs = std::filesystem;

// The path is joined from a macro that must be a string literal, as the folder list further down
// also requires.
const std::string kHandworked = std::string(LEXIVANE_TEST_DATA) + "/explain/handworked.txt";

// The sentence number isn't stored: it is the place in the array plus one, so the entries must
// keep the order of the text.
struct ExpectedSentence {
    const char* text;
    std::int64_t words, syllables, polysyllables, unfamiliar;
    bool passive;
    double gradeLevel;  // 0.39 * words + 11.8 * syllables / words - 15.59
};

// Syllables are written as one term for each word, so a mismatch can be traced to its word. The
// first sentence has 1 + 2 + 1 + 2 + 1 + 4 = 11 syllables in 6 words, which gives grade 2.34 +
// 21.63 - 15.59, or about 8.38. Its text keeps the line break inside it.
TEST(SentenceDetail, EachSentenceHasItsOwnHandWorkedCounts) {
    const std::string text = testfiles::ReadFile(kHandworked);
    ASSERT_FALSE(text.empty()) << kHandworked;
    const ExpectedSentence expected[] = {
        // "Elizabeth" is a name (capital, not first): a polysyllable, yet not unfamiliar.
        {"The letter was written\nby Elizabeth.", 6, 1 + 2 + 1 + 2 + 1 + 4, 1, 0, true,
         2.34 + 11.8 * 11 / 6 - 15.59},
        {"Cats sleep.", 2, 2, 0, 0, false, 0.78 + 11.8 - 15.59},
        {"Quixotic philosophers contemplate everything!", 4, 3 + 4 + 3 + 3, 4, 3, false,
         1.56 + 11.8 * 13 / 4 - 15.59},
        // A capital that opens a sentence is no name: "Philosophers" stays unfamiliar.
        {"Philosophers contemplate.", 2, 4 + 3, 2, 2, false, 0.78 + 11.8 * 7 / 2 - 15.59},
    };
    const TextDetail detail = ExplainText(ReadabilityEngine(), text, 10);
    ASSERT_EQ(detail.sentences.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const SentenceCounted& got = detail.sentences[i];
        const ExpectedSentence& want = expected[i];
        SCOPED_TRACE(want.text);
        EXPECT_EQ(got.number, static_cast<std::int64_t>(i + 1));
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ(got.counts.sentences, 1);
        EXPECT_EQ(got.counts.words, want.words);
        EXPECT_EQ(got.counts.syllables, want.syllables);
        EXPECT_EQ(got.counts.polysyllables, want.polysyllables);
        EXPECT_EQ(got.counts.unfamiliarWords, want.unfamiliar);
        EXPECT_EQ(got.counts.passiveSentences, want.passive ? 1 : 0);
        // The hand-worked values have 0.39 * words already multiplied out, so the last digits may
        // round differently; hence a tolerance and not equality.
        EXPECT_NEAR(ReadabilityStatistic(got.counts, 10), want.gradeLevel, 1e-9);
    }
    // The totals are the sums of the rows above: 6 + 2 + 4 + 2 words and 11 + 2 + 13 + 7
    // syllables.
    EXPECT_EQ(detail.totals.sentences, 4);
    EXPECT_EQ(detail.totals.words, 14);
    EXPECT_EQ(detail.totals.syllables, 33);
}

// Keeps the order of the tallies, so comparing the result checks the ranking as well as the
// members.
std::vector<std::string> Words(const std::vector<WordTally>& tallies) {
    std::vector<std::string> words;
    for (const WordTally& tally : tallies) words.push_back(tally.word);
    return words;
}

// Reduces sentences to their numbers, which are enough to tell apart two of equal length.
std::vector<std::int64_t> Numbers(const std::vector<SentenceCounted>& sentences) {
    std::vector<std::int64_t> numbers;
    for (const SentenceCounted& sentence : sentences) numbers.push_back(sentence.number);
    return numbers;
}

// Sentences 2 and 4 both have two words, so the earlier one ranks first. Words rank by syllables,
// then by how often they occur, then by first appearance: "contemplate" occurs twice and so comes
// before the earlier "quixotic". The text has 12 different words, and the limit of 10 drops "cats"
// and "sleep". Forms are tallied in lower case, which joins "Philosophers" with "philosophers".
TEST(SentenceDetail, SummaryRanksAndBreaksTiesByFirstAppearance) {
    const std::string text = testfiles::ReadFile(kHandworked);
    const ReadabilityEngine engine;
    const SentenceSummary all = ExplainText(engine, text, 10).summary;
    EXPECT_EQ(Numbers(all.longestSentences), (std::vector<std::int64_t>{1, 3, 2, 4}));
    // Four syllables: "philosophers" occurs twice, "elizabeth" once; then three.
    EXPECT_EQ(Words(all.mostSyllables),
              (std::vector<std::string>{"philosophers", "elizabeth", "contemplate", "quixotic",
                                        "everything", "letter", "written", "the", "was", "by"}));
    EXPECT_EQ(Words(all.unfamiliarWords),
              (std::vector<std::string>{"philosophers", "contemplate", "quixotic"}));
    EXPECT_EQ(all.unfamiliarWords[0].unfamiliarOccurrences, 2);
    EXPECT_EQ(all.mostSyllables[0].syllables, 4);

    // The limit applies to each list separately and cuts from the end of the ranking; 0 leaves
    // them all empty.
    const SentenceSummary two = ExplainText(engine, text, 2).summary;
    EXPECT_EQ(Numbers(two.longestSentences), (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(Words(two.unfamiliarWords),
              (std::vector<std::string>{"philosophers", "contemplate"}));
    const SentenceSummary none = ExplainText(engine, text, 0).summary;
    EXPECT_TRUE(none.longestSentences.empty() && none.mostSyllables.empty() &&
                none.unfamiliarWords.empty());
}

// The sentences of each text add up to its counts measured without a sink,
// and are views of the text in order, none overlapping the next.
void ExpectSentencesAddUp(const fs::path& folder) {
    const std::vector<fs::path> files = testfiles::TextFilesIn(folder);
    // Without this an empty folder would pass, as the loop would check nothing.
    ASSERT_FALSE(files.empty()) << "no texts in " << folder;
    const ReadabilityEngine engine;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string text = NormaliseCharacters(LoadText(file, TextDecoding{}));
        const ReadabilityCounts plain = engine.Measure(text);
        const TextDetail detail = ExplainText(engine, text, 10);
        ReadabilityCounts sum;
        // Moves to the end of each sentence in turn. The next may start there or later, since
        // blanks between sentences belong to none, but never before it. The comparison relies on
        // the sentences being views into this text, which must stay alive and unchanged meanwhile.
        const char* end = text.data();
        for (const SentenceCounted& sentence : detail.sentences) {
            sum.sentences += sentence.counts.sentences;
            sum.words += sentence.counts.words;
            sum.characters += sentence.counts.characters;
            sum.syllables += sentence.counts.syllables;
            sum.passiveSentences += sentence.counts.passiveSentences;
            sum.polysyllables += sentence.counts.polysyllables;
            sum.complexWords += sentence.counts.complexWords;
            sum.unfamiliarWords += sentence.counts.unfamiliarWords;
            // Sums are updated first, so with one counted per sentence the third must bear number
            // 3; a gap or a repeat in the numbering fails here.
            ASSERT_EQ(sentence.number, sum.sentences);
            ASSERT_GE(sentence.text.data(), end);
            ASSERT_FALSE(sentence.text.empty());
            end = sentence.text.data() + sentence.text.size();
        }
        ASSERT_LE(end, text.data() + text.size());
        EXPECT_EQ(sum.sentences, plain.sentences);
        EXPECT_EQ(sum.words, plain.words);
        EXPECT_EQ(sum.characters, plain.characters);
        EXPECT_EQ(sum.syllables, plain.syllables);
        EXPECT_EQ(sum.passiveSentences, plain.passiveSentences);
        EXPECT_EQ(sum.polysyllables, plain.polysyllables);
        EXPECT_EQ(sum.complexWords, plain.complexWords);
        EXPECT_EQ(sum.unfamiliarWords, plain.unfamiliarWords);
        // Taken from the totals, because the loop doesn't add up paragraphs: one paragraph can
        // span several sentences.
        EXPECT_EQ(detail.totals.paragraphs, plain.paragraphs);
        // Keeps a text that loads as empty from passing with zeros on both sides.
        EXPECT_GT(plain.sentences, 0);
    }
}

TEST(SentenceDetail, SentencesAddUpToTheTextsCounts) {
    for (const char* folder : {LEXIVANE_SOURCE_DIR "/samples", LEXIVANE_TEST_DATA "/readability",
                               LEXIVANE_TEST_DATA "/sentences", LEXIVANE_TEST_DATA "/explain"}) {
        // A fatal failure inside the helper only returns from the helper, so the remaining folders
        // are still checked.
        ExpectSentencesAddUp(folder);
    }
}

TEST(SentenceDetail, SentencesAddUpOnRealTexts) {
    const fs::path folder = testfiles::RealTextsFolder();
    // A folder without texts fails this test rather than skipping it.
    ASSERT_FALSE(testfiles::TextFilesIn(folder).empty()) << folder;
    ExpectSentencesAddUp(folder);
}

}  // namespace
