// SPDX-License-Identifier: MIT
// Marked text: every counted word by its place in the text, inside its sentence.
#include "readability/MarkedText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The expected words stand in text order, so index i ties a mark to its word, and each mark's
// offset counts from the start of the whole text, not of its sentence.
TEST(MarkedText, WordsAreFoundByTheirPlaceInsideTheirSentences) {
    const std::string text = "\"The letter was written\r\nby Elizabeth.\" Cats sleep.\r\n";
    const MarkedText marked = MarkText(ReadabilityEngine(), text);
    const char* words[] = {"The", "letter", "was", "written", "by", "Elizabeth", "Cats", "sleep"};
    // Fatal on purpose, since the loop below indexes marked.words up to this size.
    ASSERT_EQ(marked.words.size(), std::size(words));
    EXPECT_EQ(marked.totals.words, static_cast<std::int64_t>(std::size(words)));
    for (std::size_t i = 0; i < std::size(words); ++i) {
        EXPECT_EQ(text.substr(marked.words[i].offset, marked.words[i].length), words[i]) << i;
    }
    EXPECT_EQ(marked.words[5].syllables, 4);  // Elizabeth
    EXPECT_FALSE(marked.words[5].unfamiliar);  // a name within its sentence

    ASSERT_EQ(marked.sentences.size(), 2u);
    EXPECT_EQ(marked.sentences[0].text, "\"The letter was written\r\nby Elizabeth.\"");
    EXPECT_EQ(marked.sentences[0].counts.passiveSentences, 1);
    EXPECT_EQ(marked.sentences[1].text, "Cats sleep.");
    // The subtraction is valid only because the sentence's text is a view into the same string; a
    // copy would make it meaningless. Here "Cats" starts at offset 40, and so does its sentence.
    const auto begin = static_cast<std::size_t>(marked.sentences[1].text.data() - text.data());
    EXPECT_GE(marked.words[6].offset, begin);
}

TEST(MarkedText, ATextWithoutWordsHasNoMarks) {
    // The marks must not outlive this string, which is made anew for each pass.
    for (const std::string text : {"", " \r\n-- ... \r\n", "1. *"}) {
        const MarkedText marked = MarkText(ReadabilityEngine(), text);
        EXPECT_TRUE(marked.words.empty()) << text;
        EXPECT_TRUE(marked.sentences.empty()) << text;
    }
}

}  // namespace
