// SPDX-License-Identifier: MIT
// The document reader: the text of each format, the choice of format by
// content, the plain-text fallback, and damaged or hostile documents.
#include "documents/DocumentReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

#include "ScopedTextLimit.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(LEXIVANE_TEST_DATA) / "documents";

// features.fodt as each format gives it; "<PB>" is where the page break
// stands (a break character only in .docx, a paragraph property elsewhere).
const std::string kFeatures =
    "The first paragraph.\r"
    "Name\tPlace\tYear\r"
    "One line\vand the next\r"
    "\u201C"
    "Curly\u201D and \u2018single\u2019 quotes, don\u2019t stop\uFF1B"
    "full\uFF0Dwidth\uFF0Cpunctuation\u3002\r"
    "Zo\u00EB Bront\u00EB met \u0141ukasz \u017B\u00F3\u0142\u0107 in \u00C6r\u00F8sk\u00F8bing.\r"
    "cell one\r\acell two\rsecond line\r\a\r\a"
    "cell three\r\acell four\r\a\r\a"
    "This is page 1 of the text.\r"
    "A note here\x02 ends.\r"
    "Keep this and that, newly added too.\r"
    "See the linked words here.\r"
    "Non\u00A0breaking space and hy\x1Fphen\x1F"
    "ation, twenty\x1Eone.<PB>"
    "After the page break.\r"
    "Last paragraph.";

std::string Features(const std::string& pageBreak) {
    std::string text = kFeatures;
    text.replace(text.find("<PB>"), 4, pageBreak);
    return text;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

std::filesystem::path WriteFile(const std::string& name, const std::string& bytes) {
    const auto path = std::filesystem::path(testing::TempDir()) / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// The reader's message, or "" when it read the file.
std::string ErrorOf(const std::filesystem::path& path) {
    try {
        ReadDocumentText(path, TextDecoding{});
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

TEST(DocumentReader, GivesTheWholeStoryOfEachFormat) {
    const struct {
        const char* file;
        std::string text;
    } cases[] = {
        {"features.docx", Features("\f\r")},
        {"renamed-part.docx", Features("\f\r")},
        {"features.doc", Features("\r")},
        {"features.rtf", Features("\r")},
        // The page number field as saved without a layout of the pages.
        {"features.odt", Replaced(Features("\r"), "page 1", "page 0")},
        {"features.fodt", Features("\r")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadDocumentText(kData / c.file, TextDecoding{}), c.text) << c.file;
    }
}

TEST(DocumentReader, ChoosesTheFormatByContent) {
    const std::string docx = ReadDocumentText(kData / "features.docx", TextDecoding{});
    const std::string rtf = ReadDocumentText(kData / "features.rtf", TextDecoding{});
    std::filesystem::copy_file(kData / "features.docx", testing::TempDir() + "/package.doc",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(kData / "features.rtf", testing::TempDir() + "/letter.doc",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(ReadDocumentText(testing::TempDir() + "/package.doc", TextDecoding{}), docx);
    EXPECT_EQ(ReadDocumentText(testing::TempDir() + "/letter.doc", TextDecoding{}), rtf);
}

TEST(DocumentReader, ReadsAnythingElseAsPlainText) {
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"notes.txt.bak", "\r\n  Hello\r\nworld\nagain\rend \r\n\r\n", "Hello\rworld\ragain\rend"},
        {"cut.doc", "before\0after", "before"},
        {"bom.doc",
         "\xEF\xBB\xBF"
         "caf\xC3\xA9",
         "caf\xC3\xA9"},
        {"empty.doc", "", ""},
        // Texts that mention a format's marks but are not in that format.
        {"header.txt", "Every PDF opens with %PDF-1.7 in its first line.", "Every PDF opens with %PDF-1.7 in its first line."},
        {"tags.txt", "Put <html> and <body> first.", "Put <html> and <body> first."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadDocumentText(WriteFile(c.name, c.bytes), TextDecoding{}), c.text) << c.name;
    }
}

TEST(DocumentReader, RtfControlsAndCodepages) {
    const struct {
        const char* rtf;
        std::string text;
    } cases[] = {
        {R"({\rtf1\ansi\ansicpg1252 caf\'e9 \u8364? \uc0\u8364 end})",
         "caf\u00E9 \u20AC \u20AC"
         "end"},
        {R"({\rtf1{\fonttbl{\f1\fcharset204 Arial;}}\f1 \'c4\'e0})", "\u0414\u0430"},
        {R"({\rtf1\ansicpg936 \'d6\'d0\'ce\'c4})", "\u4E2D\u6587"},
        {R"({\rtf1\mac caf\'8e})", "caf\u00E9"},
        {R"({\rtf1 \u-10188?\u-8930?})", "\U0001D11E"},
        {R"({\rtf1 a{\*\unknown hidden}{\pict\bin3 }}{}b})", "ab"},
        {R"({\rtf1 keep {\deleted gone }this})", "keep this"},
        {R"({\rtf1 {\field{\*\fldinst PAGE}{\fldrslt 7}} pages})", "7 pages"},
        {R"({\rtf1 a\cell b\cell\row z})", "a\r\ab\r\a\r\az"},
        {R"({\rtf1 \{x\}\\ \~\-\_\line\tab\page z})", "{x}\\ \u00A0\x1F\x1E\v\t\fz"},
        {R"({\rtf1{\header head}{\footnote note}body\par}trailing)", "body"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadDocumentText(WriteFile("case.rtf", c.rtf), TextDecoding{}), c.text) << c.rtf;
    }
}

TEST(DocumentReader, DamagedAndHostileDocumentsGiveAClearError) {
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"truncated.docx", "damaged ZIP package"},
        {"noise.docx", "damaged ZIP package"},
        {"bomb.docx", "ZIP bomb"},
        {"bomb.odt", "ZIP bomb"},
        {"bomb.epub", "ZIP bomb"},
        {"missing-page.epub", "lacks (book/gone.xhtml)"},
        {"recursive.pdf", "damaged PDF"},
        {"scanned.pdf", "has no text layer"},
        {"huge-stream.pdf", "has no text layer"},
        {"entities.docx", "document type declaration"},
        {"no-document.doc", "without a word-processing document"},
        {"truncated.doc", "damaged compound file"},
        {"noise.doc", "damaged compound file"},
        {"encrypted.doc", "encrypted"},
        {"encrypted.docx", "encrypted"},
        {"encrypted.pdf", "encrypted"},
        {"workbook.doc", "holds no Word document"},
        {"outside.doc", "points outside the WordDocument stream"},
        {"claiming.doc", "more text than the document"},
    };
    for (const auto& c : cases) {
        const std::string message = ErrorOf(kData / c.file);
        EXPECT_NE(message.find(c.file), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
}

// A PDF with only an owner password (here forbidding copying and printing)
// opens without one, so its text is read; one that needs a password to open
// is refused above.
TEST(DocumentReader, APdfWithOnlyAnOwnerPasswordIsRead) {
    EXPECT_EQ(ReadDocumentText(kData / "owner-password.pdf", TextDecoding{}), "Read without a password.");
}

// Every prefix of a document and copies with bytes overwritten are read or
// refused with an error, never crash or hang.
TEST(DocumentReader, TruncatedAndCorruptedCopiesNeverCrash) {
    std::minstd_rand random(20260101);
    for (const char* file : {"features.docx", "features.doc", "features.rtf", "features.odt", "features.fodt"}) {
        std::ifstream in(kData / file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        const std::string name = std::string("damaged-") + file;
        for (std::size_t length = 0; length < bytes.size(); length += 37) {
            ErrorOf(WriteFile(name, bytes.substr(0, length)));
        }
        for (int copy = 0; copy < 100; ++copy) {
            std::string damaged = bytes;
            for (int i = 0; i < 8; ++i) {
                damaged[random() % damaged.size()] = static_cast<char>(random());
            }
            ErrorOf(WriteFile(name, damaged));
        }
    }
}

TEST(DocumentReader, DeepRtfNestingIsRefused) {
    const auto path = WriteFile("deep.rtf", "{\\rtf1 " + std::string(1'000'000, '{'));
    EXPECT_NE(ErrorOf(path).find("nested too deeply"), std::string::npos);
}

TEST(DocumentReader, MissingFilesAndFoldersNameThePath) {
    const auto missing = std::filesystem::path(testing::TempDir()) / "missing.doc";
    EXPECT_NE(ErrorOf(missing).find("missing.doc"), std::string::npos);
    EXPECT_NE(ErrorOf(kData).find("it is a folder"), std::string::npos);
}

}  // namespace

namespace {

// Bombs made by make-lying-bombs.py: their headers claim a compressed size
// that makes any ratio look harmless, or a small uncompressed size. They are
// refused by what they unpack from what is read.
TEST(DocumentReader, BombsWhoseHeadersLieAreRefusedByWhatTheyUnpack) {
    for (const char* file : {"bomb-claims-packed.docx", "bomb-claims-small.docx"}) {
        const std::string message = ErrorOf(kData / file);
        EXPECT_NE(message.find(file), std::string::npos) << message;
        EXPECT_NE(message.find("ZIP bomb"), std::string::npos) << message;
    }
}

TEST(DocumentReader, ADocumentWhoseTextExceedsTheLimitIsRefusedByName) {
    const ScopedTextLimit limit(100);
    for (const char* file : {"features.docx", "features.doc", "features.rtf", "features.odt", "features.fodt"}) {
        const std::string message = ErrorOf(kData / file);
        EXPECT_NE(message.find(file), std::string::npos) << message;
        EXPECT_NE(message.find("longer than the limit of 100 bytes"), std::string::npos) << message;
    }
}

}  // namespace

namespace {

// A run of double-byte characters longer than the decoder's chunks, with a
// character across each chunk's end, decodes as a whole.
TEST(DocumentReader, LongRtfByteRunsDecodeAcrossChunks) {
    const std::size_t characters = 600'000;  // 1.2 million bytes in the run
    std::string rtf = "{\\rtf1\\ansicpg936 \\'41";
    std::string text = "A";
    for (std::size_t i = 0; i < characters; ++i) {
        rtf += "\\'d6\\'d0";
        text += "\u4E2D";
    }
    EXPECT_EQ(ReadDocumentText(WriteFile("run.rtf", rtf + "}"), TextDecoding{}), text);
}

}  // namespace

namespace {

std::string Fodt(const std::string& body) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
  xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
  xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
  xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
  xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0">
 <office:master-styles><style:master-page><style:header><text:p>Running head</text:p></style:header>
 </style:master-page></office:master-styles>
 <office:body><office:text>)" +
           body + "</office:text></office:body></office:document>";
}

// White space as OpenDocument prescribes it, and what is no body text.
TEST(DocumentReader, OpenDocumentSpacesAndLeftOutText) {
    const struct {
        std::string body;
        std::string text;
    } cases[] = {
        {"<text:p>  two\n  words\t here </text:p>", "two words here"},
        {"<text:p>a<text:s text:c=\"3\"/>b<text:s/>c</text:p>", "a   b c"},
        {"<text:h>Title</text:h><text:p>Body</text:p>", "Title\rBody"},
        {"<text:p>seen<office:annotation><text:p>comment</text:p></office:annotation> text</text:p>", "seen text"},
        {"<text:p>x<draw:frame><draw:text-box><text:p>boxed</text:p></draw:text-box></draw:frame>y</text:p>",
         "xy"},
        {"<text:list><text:list-item><text:number>1.</text:number><text:p>item</text:p></text:list-item>"
         "</text:list>",
         "item"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadDocumentText(WriteFile("case.fodt", Fodt(c.body)), TextDecoding{}), c.text) << c.body;
    }
}

TEST(DocumentReader, AnOpenDocumentPackageIsChosenByContent) {
    std::filesystem::copy_file(kData / "features.odt", testing::TempDir() + "/package.txt",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(ReadDocumentText(testing::TempDir() + "/package.txt", TextDecoding{}),
              ReadDocumentText(kData / "features.odt", TextDecoding{}));
    const std::string message = ErrorOf(
        WriteFile("nobody.fodt", R"(<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"/>)"));
    EXPECT_NE(message.find("nobody.fodt"), std::string::npos) << message;
    EXPECT_NE(message.find("without a text body"), std::string::npos) << message;
}

}  // namespace

namespace {

// The visible text of a page: paragraphs, collapsed white space, entities
// and encodings; what a browser does not show is left out.
TEST(DocumentReader, HtmlGivesTheVisibleTextOfItsBody) {
    const struct {
        std::string html;
        std::string text;
    } cases[] = {
        {"<!DOCTYPE html><title>Title</title><p>One\n  two</p><p>Three<br>four", "One two\rThree\vfour"},
        {"<html><body><div>a<div>b</div>c</div><h1>Head</h1><ul><li>x<li>y</ul>", "a\rb\rc\rHead\rx\ry"},
        {"<html><script>var a = '<p>no</p>';</script><style>p{}</style><p>yes</p><noscript>no</noscript>",
         "yes"},
        {"<html><nav>Home | About</nav><div role=navigation>Menu</div><p>Body</p>", "Body"},
        {"<html><p hidden>h</p><p aria-hidden=true>a</p><p style='display: none'>d</p>"
         "<span style=\"visibility:hidden\">v</span><p>seen</p>",
         "seen"},
        {"<html><p>caf&eacute; &amp; &#8220;quotes&#8221; non&nbsp;breaking hy&shy;phen</p>",
         "caf\u00E9 & \u201Cquotes\u201D non\u00A0breaking hy\x1Fphen"},
        {"<html><table><tr><td>one<td>two</tr><tr><th>three</table>end", "one\r\atwo\r\a\r\athree\r\a\r\aend"},
        {"<html><pre>line  one\nline two</pre>", "line  one\rline two"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><body>"
         "<p>X<b/>HTML</p></body></html>",
         "XHTML"},
        // A declared legacy charset, and a page that declares none.
        {"<html><meta charset=\"windows-1252\"><p>caf\xE9 \x93q\x94</p>", "caf\u00E9 \u201Cq\u201D"},
        {"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">"
         "<p>na\xEFve</p>",
         "na\u00EFve"},
        {"\xEF\xBB\xBF<html><p>caf\xC3\xA9</p>", "caf\u00E9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadDocumentText(WriteFile("case.html", c.html), TextDecoding{}), c.text) << c.html;
    }
}

// A page of some megabytes, whose tree is built in memory of the reader's
// own (and the markup released before the text is built), gives the text
// that its parts give one by one: long texts and attribute values, entities,
// hidden and left-out elements, tables and preformatted text included.
TEST(DocumentReader, LargeHtmlGivesTheTextOfItsParts) {
    const std::string part =
        "<div class=a>Some <b>bold</b> &amp; <a href='x'>linked</a> text&mdash;here</div><ul><li>one<li>two</ul>"
        "<script>var x = '<p>no</p>';</script><nav>menu</nav><p hidden>h</p><p style='display:none'>d</p>"
        "<table><tr><td>c1<td>c2</tr></table><pre>a  b\nc</pre><p>br<br>line hy&shy;phen caf\xC3\xA9</p>"
        "<p title='" + std::string(5000, 't') + "'>" + std::string(6000, 'w') + " end</p>";
    const std::string one = ReadDocumentText(WriteFile("part.html", "<html><body>" + part), TextDecoding{});
    ASSERT_NE(one.find("c1\r\ac2"), std::string::npos) << one;
    std::string page = "<html><body>";
    std::string text;
    while (page.size() < (std::size_t{3} << 20)) {
        page += part;
        text += (text.empty() ? "" : "\r") + one;
    }
    EXPECT_EQ(ReadDocumentText(WriteFile("large.html", page), TextDecoding{}), text);
}

TEST(DocumentReader, DeeplyNestedHtmlIsRefusedByName) {
    std::string deep = "<html><body>";
    for (int i = 0; i < 1'000'000; ++i) deep += "<div>";
    const std::string message = ErrorOf(WriteFile("deep.html", deep));
    EXPECT_NE(message.find("deep.html"), std::string::npos) << message;
    EXPECT_NE(message.find("nested more than"), std::string::npos) << message;
    // Elements that close one another, end tags and void elements do not
    // count as nesting.
    std::string flat = "<html><body>";
    for (int i = 0; i < 100'000; ++i) flat += "<p>a<li>b<br><img src=x><span>c</span>";
    EXPECT_EQ(ErrorOf(WriteFile("flat.html", flat)), "");
}

}  // namespace

namespace {

TEST(DocumentReader, EpubGivesItsSpineInOrder) {
    EXPECT_EQ(ReadDocumentText(kData / "spine-order.epub", TextDecoding{}), "First.\rSecond.");
}

}  // namespace
