// SPDX-License-Identifier: MIT
// XML parts: a token far longer than the chunks the parser is fed is not
// scanned again for every chunk, and exceptions of the handlers and of the
// reading come out of the parse as they were thrown.
#include "documents/XmlPart.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>
#include <utility>

#include "TestFiles.h"
#include "documents/DocumentReader.h"

namespace {

// Serves `before`, then a token of `tokenBytes` made by `open` + filler +
// `close`, then `after`, and counts the bytes that expat (before 2.6) scans
// again: on every call, what it was given since the unfinished token began.
struct TokenFeed {
    std::string before, open, close, after;
    std::size_t tokenBytes = 0;
    std::uint64_t served = 0, rescanned = 0;

    std::size_t total() const { return before.size() + tokenBytes + after.size(); }

    char ByteAt(std::uint64_t at) const {
        if (at < before.size()) return before[at];
        at -= before.size();
        if (at < open.size()) return open[at];
        if (at < tokenBytes - close.size()) return 'x';
        if (at < tokenBytes) return close[at - (tokenBytes - close.size())];
        return after[at - tokenBytes];
    }

    std::size_t Read(char* buffer, std::size_t capacity) {
        const std::uint64_t tokenStart = before.size(), tokenEnd = tokenStart + tokenBytes;
        if (served > tokenStart && served < tokenEnd) rescanned += served - tokenStart;
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(capacity, total() - served));
        for (std::size_t i = 0; i < count; ++i) buffer[i] = ByteAt(served + i);
        served += count;
        return count;
    }
};

TEST(XmlPart, ALongTokenIsNotScannedAgainForEveryChunk) {
    std::string manyElements = "<r>";
    for (int i = 0; i < 40000; ++i) manyElements += "<e/>";
    const struct {
        const char* name;
        std::string open, close;
    } tokens[] = {
        {"attribute", "<a b=\"", "\"/>"},
        {"comment", "<!--", "-->"},
        {"processing instruction", "<?p ", "?>"},
    };
    for (const auto& token : tokens) {
        TokenFeed feed{manyElements, token.open, token.close, "</r>", std::size_t{4} << 20};
        XmlPartParser parser;
        parser.Parse("part.xml", [&](char* buffer, std::size_t capacity) { return feed.Read(buffer, capacity); });
        EXPECT_EQ(feed.served, feed.total()) << token.name;
        // Fed in fixed chunks of 64 KiB, expat would scan 128 MiB again.
        EXPECT_LE(feed.rescanned, 2 * feed.tokenBytes) << token.name;
    }
}

// Exceptions of the reading pass expat's frames only as a stored exception.
TEST(XmlPart, AnExceptionOfTheReadingComesOutAsItWasThrown) {
    XmlPartParser parser;
    int calls = 0;
    EXPECT_THROW(parser.Parse("part.xml",
                              [&](char* buffer, std::size_t) -> std::size_t {
                                  if (++calls > 1) throw std::out_of_range("read failed");
                                  std::memcpy(buffer, "<r>", 3);
                                  return 3;
                              }),
                 std::out_of_range);
}

// A handler's exception stops the parser and comes out of the parse.
class ThrowingParser : public XmlPartParser {
public:
    ThrowingParser() { XML_SetStartElementHandler(parser(), &ThrowingParser::OnStart); }
    int starts = 0;

private:
    static void OnStart(void* self, const XML_Char*, const XML_Char**) {
        auto& parser = Self<ThrowingParser>(self);
        parser.Guard([&] {
            if (++parser.starts == 2) throw std::length_error("handler failed");
        });
    }
};

TEST(XmlPart, AnExceptionOfAHandlerStopsTheParseAndComesOut) {
    ThrowingParser parser;
    bool given = false;
    EXPECT_THROW(parser.Parse("part.xml",
                              [&](char* buffer, std::size_t) -> std::size_t {
                                  if (std::exchange(given, true)) return 0;
                                  std::memcpy(buffer, "<r><a/><b/><c/></r>", 19);
                                  return 19;
                              }),
                 std::length_error);
    EXPECT_EQ(parser.starts, 2);
}

// A package made in memory with libzip and written to a file.
std::filesystem::path WritePackage(const std::filesystem::path& path, const std::string& documentXml) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* zip = memory ? zip_open_from_source(memory, ZIP_TRUNCATE, &error) : nullptr;
    zip_source_keep(memory);
    zip_source_t* part = zip ? zip_source_buffer(zip, documentXml.data(), documentXml.size(), 0) : nullptr;
    if (!part || zip_file_add(zip, "word/document.xml", part, ZIP_FL_OVERWRITE) < 0 || zip_close(zip) != 0)
        throw std::runtime_error("cannot build the package");
    zip_stat_t stat;
    if (zip_source_stat(memory, &stat) != 0 || zip_source_open(memory) != 0) throw std::runtime_error("cannot stat");
    std::string bytes(stat.size, '\0');
    if (zip_source_read(memory, bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
        throw std::runtime_error("cannot read the package back");
    zip_source_close(memory);
    zip_source_free(memory);
    zip_error_fini(&error);
    return testfiles::WriteFile(path, bytes);
}

// Attributes, comments and runs of text of 4 MiB in a package are read
// whole, and the text around them is kept.
TEST(XmlPart, APackageWithHugeTokensReadsWhole) {
    const testfiles::ScratchDir dir("xmlpart");
    std::minstd_rand random(7);
    std::string filler(std::size_t{4} << 20, 'x');
    for (char& c : filler) c = static_cast<char>('a' + random() % 26);
    const std::string xml = "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                            "<w:body><w:p><w:r><w:t w:x=\"" + filler + "\">Before</w:t></w:r></w:p><!--" + filler +
                            "--><w:p><w:r><w:t>" + filler + "</w:t></w:r></w:p><w:p><w:r><w:t>After</w:t></w:r></w:p>"
                            "</w:body></w:document>";
    const std::string text = ReadDocumentText(WritePackage(dir / "huge.docx", xml), TextDecoding{});
    EXPECT_EQ(text, "Before\r" + filler + "\rAfter");
}

}  // namespace
