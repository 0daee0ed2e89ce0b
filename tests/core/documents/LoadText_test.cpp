// SPDX-License-Identifier: MIT
// Reading plain texts: which paths are text files, decoding, NUL, line ends.
#include "documents/LoadText.h"

#include <gtest/gtest.h>

#include "TestFiles.h"

namespace fs = std::filesystem;

namespace {

// Exercises LoadText on files of exact bytes written into a scratch folder, and EndsWithTxt on
// bare strings that need no file. Write puts the bytes under dir_ and hands back the path, which
// goes straight into LoadText, so an expectation pairs raw input with the text returned.
class LoadTextTest : public ::testing::Test {
protected:
    fs::path Write(const std::string& name, const std::string& bytes) {
        return testfiles::WriteFile(dir_ / name, bytes);
    }
    testfiles::ScratchDir scratch_{"load"};
    // Bound from scratch_, so scratch_ must stay declared first: members are initialised in
    // declaration order.
    const fs::path& dir_ = scratch_.path();
};

TEST(EndsWithTxt, ComparesTheLastFourCharactersInAnyCase) {
    EXPECT_TRUE(EndsWithTxt("/a/b.txt"));
    EXPECT_TRUE(EndsWithTxt("/a/B.TXT"));
    EXPECT_TRUE(EndsWithTxt(".txt"));
    EXPECT_FALSE(EndsWithTxt("txt"));
    EXPECT_FALSE(EndsWithTxt("/a/notes.txt.bak"));
    EXPECT_FALSE(EndsWithTxt("/a/report.doc"));
}

TEST_F(LoadTextTest, DecodesByByteOrderMarkUtf8OrLegacyCodePage) {
    const TextDecoding decoding;
    // The explicit length of 8 keeps the zero bytes, at which a plain literal would end; the marks
    // FF FE and FE FF tell the byte order.
    EXPECT_EQ(LoadText(Write("le.txt", std::string("\xFF\xFEh\0i\0\n\0", 8)), decoding), "hi\r\n");
    EXPECT_EQ(LoadText(Write("be.TXT", std::string("\xFE\xFF\0h\0i", 6)), decoding), "hi\r\n");
    EXPECT_EQ(LoadText(Write("bom.txt", "\xEF\xBB\xBFhi"), decoding), "hi\r\n");
    EXPECT_EQ(LoadText(Write("utf8.txt", "caf\xC3\xA9"), decoding), "caf\xC3\xA9\r\n");
    // A3 A8 is one GBK character, U+FF08, which takes three bytes in UTF-8: EF BC 88.
    EXPECT_EQ(LoadText(Write("gbk.txt", "\xA3\xA8x"), decoding), "\xEF\xBC\x88x\r\n");
    EXPECT_EQ(LoadText(Write("cp1252.txt", "caf\xE9"), TextDecoding{"windows-1252", ""}), "caf\xC3\xA9\r\n");
    // A UTF-16 text is not cut at the zero bytes of its code units, only at a NUL character.
    EXPECT_EQ(LoadText(Write("nul.txt", std::string("\xFF\xFE" "a\0\0\0b\0", 8)), decoding), "a\r\n");
}

TEST_F(LoadTextTest, UnreadableFileNamesItself) {
    const fs::path missing = dir_ / "missing.txt";
    try {
        LoadText(missing, TextDecoding{});
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(missing.string()), std::string::npos) << error.what();
    }
    fs::create_directories(dir_ / "folder.txt");
    EXPECT_THROW(LoadText(dir_ / "folder.txt", TextDecoding{}), std::runtime_error);
}

}  // namespace
