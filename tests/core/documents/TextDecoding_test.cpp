// SPDX-License-Identifier: MIT
// Decoding of texts that are not UTF-8: GBK or a single-byte code page,
// chosen by the bytes, or forced.
#include "documents/TextDecoding.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include "ScopedTextLimit.h"

namespace {

struct Case {
    const char* name;
    std::string bytes;
    std::string text;  // UTF-8
};

TEST(DecodeText, LegacyTextsDecodeInTheCodePageTheirBytesFit) {
    const Case cases[] = {
        {"English in Windows-1252: curly quotes, dashes, accents",
         "\x93Hello,\x94 she said \x96 a caf\xE9 na\xEFve \x97 \x91yes\x92\x85",
         "\u201CHello,\u201D she said \u2013 a caf\u00E9 na\u00EFve \u2014 \u2018yes\u2019\u2026"},
        {"short Windows-1252 quote", "\x93Hi\x94", "\u201CHi\u201D"},
        {"short Windows-1252 accent", "caf\xE9", "caf\u00E9"},
        {"Windows-1252 accent inside a word", "na\xEFve", "na\u00EFve"},
        {"Windows-1252 euro sign", "\x80" "5", "\u20AC5"},
        {"English in GBK with full-width punctuation",
         "My father is a teacher\xA3\xAC and my mother is a doctor\xA1\xA3 \xA1\xB0Yes\xA1\xB1\xA3\xBF",
         "My father is a teacher\uFF0C and my mother is a doctor\u3002 \u201CYes\u201D\uFF1F"},
        {"short GBK", "Hi\xA3\xAC", "Hi\uFF0C"},
        {"Chinese in GBK", "\xCE\xD2\xCA\xC7\xD1\xA7\xC9\xFA\xA3\xAC\xCE\xD2\xCF\xB2\xBB\xB6\xB6\xC1\xCA\xE9\xA1\xA3",
         "\u6211\u662F\u5B66\u751F\uFF0C\u6211\u559C\u6B22\u8BFB\u4E66\u3002"},
        {"GBK with a cut last character", "\xCE\xD2\xCA\xC7\xD1\xA7\xC9\xFA\xA3", "\u6211\u662F\u5B66\u751F\uFFFD"},
        {"no sign either way: GBK", "\xE9\x80", "\u95AB"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeText(c.bytes, TextDecoding{}), c.text) << c.name;
}

TEST(ChooseLegacyCodepage, AForcedCodePageWinsAndTheLocalesSingleByteCodePageStandsInForWindows1252) {
    const std::string quoted = "\x93Hi\x94 caf\xE9";
    const std::string gbk = "Hi\xA3\xAC there\xA1\xA3";
    struct Choice {
        std::string bytes;
        std::string forced;
        std::string locale;
        const char* expected;
    } const choices[] = {
        {quoted, "", "", "windows-1252"},
        {gbk, "", "", "GBK"},
        {quoted, "GBK", "", "GBK"},
        {gbk, "windows-1252", "", "windows-1252"},
        {quoted, "", "UTF-8", "windows-1252"},
        {quoted, "", "ANSI_X3.4-1968", "windows-1252"},  // the C locale's
        {quoted, "", "ISO-8859-1", "windows-1252"},      // Windows-1252 covers it
        {quoted, "", "ISO-8859-7", "ISO-8859-7"},
        {quoted, "", "KOI8-R", "KOI8-R"},
        {quoted, "", "no-such-code-page", "windows-1252"},
        {gbk, "", "ISO-8859-7", "GBK"},
        {std::string("Hi\xA3\xAC\0\x93Hi\x94\x96", 10), "", "", "GBK"},  // nothing after a NUL counts
        {"", "", "", "GBK"},
    };
    for (const Choice& c : choices) {
        TextDecoding decoding;
        decoding.legacyCodepage = c.forced;
        decoding.localeCodepage = c.locale;
        EXPECT_EQ(ChooseLegacyCodepage(c.bytes, decoding), c.expected)
            << "forced '" << c.forced << "', locale '" << c.locale << "': " << c.bytes;
    }
}

}  // namespace

namespace {

// 4 GiB and 16 bytes of legacy text, mapped without memory behind it: a
// length cut to 32 bits would decode 16 bytes and succeed; the decoder must
// see the whole length and stop at the text limit instead.
TEST(DecodeText, LengthsOver4GiBAreNotNarrowed) {
    const std::size_t size = (std::size_t{1} << 32) + 16;
    void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(memory, MAP_FAILED) << "cannot map 4 GiB of address space";
    static_cast<char*>(memory)[0] = '\xE9';  // not UTF-8, so a code page decodes it
    const ScopedTextLimit limit(1 << 20);
    try {
        DecodeText(std::string_view(static_cast<const char*>(memory), size), TextDecoding{"windows-1252", ""});
        ADD_FAILURE() << "decoded";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("longer than the limit"), std::string::npos) << error.what();
    }
    ::munmap(memory, size);
}

}  // namespace

namespace {

// After a UTF-8 byte-order mark the text is UTF-8: its ill-formed sequences
// become U+FFFD, as undecodable bytes do elsewhere, instead of passing on.
TEST(DecodeText, IllFormedBytesAfterAUtf8MarkBecomeReplacementCharacters) {
    const Case cases[] = {
        {"valid", "\xEF\xBB\xBF" "caf\xC3\xA9", "caf\u00E9"},
        {"a Windows-1252 byte", "\xEF\xBB\xBF" "caf\xE9!", "caf\uFFFD!"},
        {"a cut sequence at the end", "\xEF\xBB\xBF" "ab\xE2\x82", "ab\uFFFD"},
        {"a surrogate", "\xEF\xBB\xBF" "a\xED\xA0\x80z", "a\uFFFD\uFFFD\uFFFDz"},
        {"an overlong form", "\xEF\xBB\xBF" "\xC0\xAFx", "\uFFFD\uFFFDx"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeText(c.bytes, TextDecoding{}), c.text) << c.name;
        EXPECT_EQ(DecodeOwnedText(std::string(c.bytes), TextDecoding{}), c.text) << c.name;
    }
}

}  // namespace
