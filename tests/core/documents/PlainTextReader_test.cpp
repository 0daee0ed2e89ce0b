// SPDX-License-Identifier: MIT
// The plain-text reader: it stops at the first NUL without reading on, keeps
// to the text limit, and ends lines as asked.
#include "documents/PlainTextReader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "ScopedTextLimit.h"
#include "TestFiles.h"
#include "documents/LoadText.h"

namespace fs = std::filesystem;

namespace {

class PlainTextReaderTest : public ::testing::Test {
protected:
    fs::path Write(const std::string& name, const std::string& bytes) {
        return testfiles::WriteFile(dir_ / name, bytes);
    }
    testfiles::ScratchDir scratch_{"plain"};
    const fs::path& dir_ = scratch_.path();
};

TEST(JoinLines, FollowsEachLineWithTheLineEndAsked) {
    const struct {
        std::string text, crLf, cr;
    } cases[] = {
        {"", "", ""},
        {"abc", "abc\r\n", "abc\r"},
        {"a\nb\rc\r\nd\r\n", "a\r\nb\r\nc\r\nd\r\n", "a\rb\rc\rd\r"},
        {"\r\r\n\n\r", "\r\n\r\n\r\n\r\n", "\r\r\r\r"},
        {"a\n\nb", "a\r\n\r\nb\r\n", "a\r\rb\r"},
        // Line feeds alone, the lines moved whole.
        {"\n", "\r\n", "\r"},
        {"ab\ncd\n", "ab\r\ncd\r\n", "ab\rcd\r"},
        {"\n\nlast", "\r\n\r\nlast\r\n", "\r\rlast\r"},
        {std::string("ab\0c\nd", 6), "ab\r\n", "ab\r"},
        {std::string("\0cd", 3), "", ""},
    };
    for (const auto& c : cases) {
        std::string crLf = c.text, cr = c.text;
        JoinLines(crLf, LineEnd::CrLf);
        JoinLines(cr, LineEnd::Cr);
        EXPECT_EQ(crLf, c.crLf) << c.text;
        EXPECT_EQ(cr, c.cr) << c.text;
    }
}

// A sparse file of 2 GiB whose content ends at its first byte: the reader
// stops at the first NUL and reads no more than one chunk.
TEST_F(PlainTextReaderTest, StopsAtTheFirstNulWithoutReadingTheRest) {
    const fs::path path = Write("sparse.txt", "x");
    fs::resize_file(path, std::uint64_t{2} << 30);
    RegularFile file(path);
    EXPECT_EQ(ReadPlainText(file, TextDecoding{}, LineEnd::CrLf), "x\r\n");
    EXPECT_LE(file.bytesRead(), std::uint64_t{1} << 20);
    fs::rename(path, dir_ / "sparse.doc");
    EXPECT_EQ(LoadText(dir_ / "sparse.doc", TextDecoding{}), "x");
}

TEST_F(PlainTextReaderTest, Utf16StopsAtANulCharacterNotAtAZeroByte) {
    RegularFile file(Write("u16.txt", std::string("\xFF\xFE" "a\0b\0\0\0c\0", 10)));
    EXPECT_EQ(ReadPlainText(file, TextDecoding{}, LineEnd::CrLf), "ab\r\n");
    // A forced code page of two-byte units is decoded whole and cut after.
    RegularFile forced(Write("forced.txt", std::string("\xE9\0a\0\0\0b\0", 8)));
    EXPECT_EQ(ReadPlainText(forced, TextDecoding{"UTF-16LE", ""}, LineEnd::CrLf), "\xC3\xA9" "a\r\n");
}

TEST_F(PlainTextReaderTest, ATextOverTheLimitIsRefusedByName) {
    const ScopedTextLimit limit(100);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"long.txt", std::string(101, 'a')},
        {"long.doc", std::string(101, 'a')},
        {"utf16.txt", "\xFF\xFE" + std::string(202, 'a')},
        {"utf8-mark.txt", "\xEF\xBB\xBF" + std::string(101, 'a')},
        // Single bytes that decode to two or three bytes each.
        {"cp1252.txt", [] { std::string s; for (int i = 0; i < 20; ++i) s += "caf\xE9 "; return s; }()},
        {"gbk.txt", std::string(80, '\xA3')},
    };
    for (const auto& c : cases) {
        const fs::path path = Write(c.name, c.bytes);
        try {
            LoadText(path, TextDecoding{});
            ADD_FAILURE() << c.name << " was read";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(path.string()), std::string::npos) << message;
            EXPECT_NE(message.find("longer than the limit of 100 bytes"), std::string::npos) << message;
        }
    }
    // At the limit a text is read, with the line end added after it.
    EXPECT_EQ(LoadText(Write("exact.txt", std::string(100, 'a')), TextDecoding{}), std::string(100, 'a') + "\r\n");
}

}  // namespace
