// SPDX-License-Identifier: MIT
// A text saved as .docx, .doc and RTF by a word processor gives the same
// tokens and word types as the plain text it was made from.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/LoadText.h"
#include "analysis/Normalise.h"
#include "analysis/Tokens.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(LEXIVANE_TEST_DATA) / "documents";

// The text that is split into tokens.
std::string TokenText(const std::filesystem::path& path) {
    return NormaliseForTokens(NormaliseCharacters(LoadText(path, TextDecoding{})));
}

TEST(DocumentTokens, DocumentsGiveTheTokensOfTheirText) {
    const std::string plain = TokenText(kData / "sample.txt");
    const std::vector<std::string_view> expected = SplitTokens(plain);
    ASSERT_GT(expected.size(), 100u);
    for (const char* document : {"sample.docx", "sample.doc", "sample.rtf"}) {
        const std::string text = TokenText(kData / document);
        const std::vector<std::string_view> tokens = SplitTokens(text);
        EXPECT_EQ(tokens, expected) << document;
        EXPECT_EQ(CountTypes(tokens), CountTypes(expected)) << document;
    }
}

}  // namespace
