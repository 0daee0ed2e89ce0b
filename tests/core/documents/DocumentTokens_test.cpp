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

}  // namespace
