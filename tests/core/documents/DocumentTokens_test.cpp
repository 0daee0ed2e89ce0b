// SPDX-License-Identifier: MIT
// A text saved as .docx, .doc and RTF by a word processor gives the same
// tokens and word types as the plain text it was made from.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "documents/LoadText.h"
#include "analysis/Normalise.h"
#include "analysis/Tokens.h"
#include "analysis/TypeIds.h"
#include "TypeIdsOf.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(LEXIVANE_TEST_DATA) / "documents";

// The text that is split into tokens.
std::string TokenText(const std::filesystem::path& path) {
    return NormaliseForTokens(NormaliseCharacters(LoadText(path, TextDecoding{})));
}

// sample.txt holds curly quotes, full-width punctuation, accented names,
// tabs, blank lines and contractions; lone-cr.txt ends its lines with CR only.
TEST(DocumentTokens, DocumentsGiveTheTokensOfTheirText) {
    for (const std::string name : {"sample", "lone-cr"}) {
        const std::string plain = TokenText(kData / (name + ".txt"));
        const std::vector<std::string_view> expected = SplitTokens(plain);
        ASSERT_GT(expected.size(), 10u) << name;
        for (const char* format : {".docx", ".doc", ".rtf", ".odt", ".fodt", ".html", ".epub"}) {
            const std::string text = TokenText(kData / (name + format));
            const std::vector<std::string_view> tokens = SplitTokens(text);
            EXPECT_EQ(tokens, expected) << name << format;
            EXPECT_EQ(AssignTypeIds(tokens).types, AssignTypeIds(expected).types) << name << format;
        }
    }
}

// A PDF keeps the words of its text; LibreOffice saves a non-breaking hyphen
// as a plain one (one word, not two) and shows no soft hyphen inside a line
// (the word whole), so the plain text is compared with those changed.
// Sentences are not compared: a PDF has no paragraph marks, and a paragraph
// that ends without a full stop runs on into the next one found by layout.
TEST(DocumentTokens, PdfGivesTheTokensOfItsText) {
    std::string plain = LoadText(kData / "sample.txt", TextDecoding{});
    for (std::size_t at; (at = plain.find("\u2011")) != std::string::npos;) plain.replace(at, 3, "-");
    for (std::size_t at; (at = plain.find("\u00AD")) != std::string::npos;) plain.erase(at, 2);
    plain = NormaliseForTokens(NormaliseCharacters(plain));
    const std::vector<std::string_view> expected = SplitTokens(plain);
    const std::string text = TokenText(kData / "sample.pdf");
    const std::vector<std::string_view> tokens = SplitTokens(text);
    EXPECT_EQ(tokens, expected);
    EXPECT_EQ(AssignTypeIds(tokens).types, AssignTypeIds(expected).types);
}

}  // namespace
