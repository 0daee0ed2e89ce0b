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

std::vector<std::string> TokensOf(const std::filesystem::path& path) {
    const std::string text =
        NormaliseForTokens(NormaliseCharacters(LoadText(path, TextDecoding{})));
    std::vector<std::string> tokens;
    for (const auto token : SplitTokens(text)) tokens.emplace_back(token);
    return tokens;
}

TEST(DocumentTokens, DocumentsGiveTheTokensOfTheirText) {
    const std::vector<std::string> expected = TokensOf(kData / "sample.txt");
    ASSERT_GT(expected.size(), 100u);
    for (const char* document : {"sample.docx", "sample.doc", "sample.rtf"}) {
        const std::vector<std::string> tokens = TokensOf(kData / document);
        EXPECT_EQ(tokens, expected) << document;
        EXPECT_EQ(CountTypes(Views(tokens)), CountTypes(Views(expected))) << document;
    }
}

}  // namespace
