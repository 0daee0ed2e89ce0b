// SPDX-License-Identifier: MIT
// Hostile structures made by hand for each binary reader: every length, count
// and offset of a Word 97 document, of the compound file around it and of
// RTF set to 0, to all ones, to its largest value and past the end. Each
// case ends with the document's sound text or with a BoundaryError naming
// the file; none may hang, crash or read outside its buffers.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CompoundFile.h"
#include "TestFiles.h"
#include "documents/DocumentReader.h"
#include "errors/BoundaryError.h"

namespace {

using cfb::Put16;
using cfb::Put32;

// The text of the sound document; its second sentence is marked as deleted.
const std::string kKeptSentence = "Kept words stay. ";
const std::string kText = kKeptSentence + "Gone words go.\r";
// What it gives, trimmed; and what it gives when the mark is lost.
const std::string kKept = "Kept words stay.";
const std::string kAll = "Kept words stay. Gone words go.";

// Offsets in the WordDocument stream.
constexpr std::size_t kNFib = 0x02, kFlags = 0x0A, kCsw = 0x20, kCslw = 0x3E, kCcpText = 0x4C, kCbRgFcLcb = 0x98,
                      kFcPlcfBteChpx = 0xFA, kLcbPlcfBteChpx = 0xFE, kFcClx = 0x1A2, kLcbClx = 0x1A6;
constexpr std::uint32_t kTextAt = 0x800;      // the text, one byte a character
constexpr std::uint32_t kChpxPage = 3;        // the character property page, at 3 * 512
constexpr std::size_t kPageAt = kChpxPage * 512;
constexpr std::size_t kChpxAt = kPageAt + 0x100;  // the run properties that mark deletion

// The streams of a Word 97 document holding kText in one compressed piece
// whose table stream starts with `prcs` (property modifiers before the
// piece table).
struct Word97 {
    std::string document, table;
    std::size_t pcdtAt = 0;  // where the piece table starts in the table stream
};

Word97 MakeWord97(const std::string& prcs = "") {
    Word97 doc;
    std::string& d = doc.document;
    d.assign(4096, '\0');
    Put16(d, 0x00, 0xA5EC);
    Put16(d, kNFib, 0x00C1);
    Put16(d, kFlags, 0x0200 | 0x0004);  // 1Table, complex
    Put16(d, kCsw, 14);
    Put16(d, kCslw, 22);
    Put16(d, kCbRgFcLcb, 0x5D);
    Put32(d, kCcpText, static_cast<std::uint32_t>(kText.size()));
    d.replace(kTextAt, kText.size(), kText);

    // One page of character runs: the second sentence is marked deleted.
    const auto start = static_cast<std::uint32_t>(kTextAt), split = start + static_cast<std::uint32_t>(kKeptSentence.size()),
               end = start + static_cast<std::uint32_t>(kText.size());
    Put32(d, kPageAt + 0, start);
    Put32(d, kPageAt + 4, split);
    Put32(d, kPageAt + 8, end);
    d[kPageAt + 12] = 0;                                          // first run: no properties
    d[kPageAt + 13] = static_cast<char>((kChpxAt - kPageAt) / 2);  // second run
    d[kPageAt + 511] = 2;                                         // crun
    d[kChpxAt] = 3;                                               // cb
    Put16(d, kChpxAt + 1, 0x0800);                                // sprmCFRMarkDel
    d[kChpxAt + 3] = 1;

    std::string& t = doc.table;
    t = prcs;
    doc.pcdtAt = t.size();
    t += '\x02';
    t.append(4, '\0');
    Put32(t, t.size() - 4, 16);
    const std::size_t cps = t.size();
    t.append(16, '\0');
    Put32(t, cps + 4, static_cast<std::uint32_t>(kText.size()));
    Put32(t, cps + 8 + 2, (kTextAt * 2) | 0x40000000);  // compressed
    const std::size_t plc = t.size();
    t.append(12, '\0');
    Put32(t, plc, start);
    Put32(t, plc + 4, end);
    Put32(t, plc + 8, kChpxPage);
    Put32(d, kFcClx, 0);
    Put32(d, kLcbClx, static_cast<std::uint32_t>(plc));
    Put32(d, kFcPlcfBteChpx, static_cast<std::uint32_t>(plc));
    Put32(d, kLcbPlcfBteChpx, 12);
    return doc;
}

cfb::Image ImageOf(const Word97& doc) { return cfb::Image({{"WordDocument", doc.document}, {"1Table", doc.table}}); }

// What reading `bytes` gives: the text, or "error: <kind>: <message>".
std::string Outcome(const std::string& name, const std::string& bytes) {
    static const testfiles::ScratchDir dir("hostile");
    const auto path = testfiles::WriteFile(dir / name, bytes);
    try {
        return ReadDocumentText(path, TextDecoding{});
    } catch (const BoundaryError& error) {
        const std::string message = error.what();
        if (message.find(path.string()) == std::string::npos) return "unnamed error: " + message;
        return std::string("error: ") + ErrorKindName(error.kind()) + ": " + message;
    } catch (const std::exception& error) {
        return std::string("no BoundaryError: ") + error.what();
    }
}

struct Case {
    std::string name;
    std::function<void(Word97&)> damage;
    std::string expected;  // the text, or a part of the error's message
};

// The sound document reads as intended: the tests below damage it.
TEST(HostileDocuments, TheSoundDocumentReads) {
    EXPECT_EQ(Outcome("sound.doc", ImageOf(MakeWord97()).bytes), kKept);
    EXPECT_EQ(Outcome("prc.doc", ImageOf(MakeWord97(std::string("\x01\x03\x00\x35\x08\x01", 6))).bytes), kKept);
}

// An outcome against what a case expects: the text, or an error whose
// outcome starts with `expected` ("error: <kind>: ...").
void ExpectOutcome(const std::string& caseName, const std::string& outcome, const std::string& expected) {
    if (expected.starts_with("error: "))
        EXPECT_TRUE(outcome.starts_with(expected)) << caseName << "\n  gave: " << outcome;
    else
        EXPECT_EQ(outcome, expected) << caseName;
}

// Fields of the file information block and of the piece table.
TEST(HostileDocuments, Word97LengthsCountsAndOffsets) {
    const std::string damaged = "error: damaged: ";
    const auto at16 = [](std::size_t at, std::uint16_t value) {
        return [=](Word97& w) { Put16(w.document, at, value); };
    };
    const auto at32 = [](std::size_t at, std::uint32_t value) {
        return [=](Word97& w) { Put32(w.document, at, value); };
    };
    const auto pcdt32 = [](std::size_t offset, std::uint32_t value) {
        return [=](Word97& w) { Put32(w.table, w.pcdtAt + offset, value); };
    };
    const std::uint32_t tableSize = static_cast<std::uint32_t>(MakeWord97().table.size());
    const std::uint32_t textUnits = static_cast<std::uint32_t>(kText.size());
    const std::vector<Case> cases = {
        {"nFib 0", at16(kNFib, 0), damaged + "Cannot read file"},
        {"csw 0xFFFF", at16(kCsw, 0xFFFF), damaged},
        {"csw 0x7FFF", at16(kCsw, 0x7FFF), damaged},
        {"cslw 0", at16(kCslw, 0), damaged},
        {"cslw 0xFFFF", at16(kCslw, 0xFFFF), damaged},
        {"cbRgFcLcb 0", at16(kCbRgFcLcb, 0), damaged},
        {"cbRgFcLcb 0xFFFF", at16(kCbRgFcLcb, 0xFFFF), kKept},
        {"ccpText 0", at32(kCcpText, 0), ""},
        {"ccpText past the text", at32(kCcpText, textUnits + 1), kKept},
        {"ccpText 0xFFFFFFFF", at32(kCcpText, 0xFFFFFFFF), kKept},
        {"fcClx past the table", at32(kFcClx, tableSize), damaged},
        {"fcClx 0xFFFFFFFF", at32(kFcClx, 0xFFFFFFFF), damaged},
        {"lcbClx 0", at32(kLcbClx, 0), damaged},
        {"lcbClx 1", at32(kLcbClx, 1), damaged},
        {"lcbClx past the table", at32(kLcbClx, tableSize + 1), damaged},
        {"lcbClx 0xFFFFFFFF", at32(kLcbClx, 0xFFFFFFFF), damaged},
        {"fcPlcfBteChpx 0xFFFFFFFF", at32(kFcPlcfBteChpx, 0xFFFFFFFF), damaged},
        {"lcbPlcfBteChpx 0xFFFFFFFC", at32(kLcbPlcfBteChpx, 0xFFFFFFFC), damaged},
        {"lcbPlcfBteChpx 0", at32(kLcbPlcfBteChpx, 0), kAll},
        {"Pcdt length 0", pcdt32(1, 0), damaged},
        {"Pcdt length 3", pcdt32(1, 3), damaged},
        {"Pcdt length 17", pcdt32(1, 17), damaged},
        {"Pcdt length past the table", pcdt32(1, 28), damaged},
        {"Pcdt length 0xFFFFFFFF", pcdt32(1, 0xFFFFFFFF), damaged},
        {"first cp 0xFFFFFFFF", pcdt32(5, 0xFFFFFFFF), damaged},
        {"last cp 0", pcdt32(9, 0), ""},
        {"last cp 0xFFFFFFFF", pcdt32(9, 0xFFFFFFFF), kKept},
        {"fc 0xFFFFFFFF", pcdt32(15, 0xFFFFFFFF), damaged},
        {"fc 0x3FFFFFFF", pcdt32(15, 0x3FFFFFFF), damaged},
        {"fc past the end, compressed", pcdt32(15, 0x7FFFFFFF), damaged},
        {"fc at the last byte", pcdt32(15, 0x40000000 | (4095 * 2)), damaged},
        {"character page 0xFFFFFFFF", [](Word97& w) { Put32(w.table, w.pcdtAt + 29, 0xFFFFFFFF); }, damaged},
        {"character page past the end", [](Word97& w) { Put32(w.table, w.pcdtAt + 29, 8); }, damaged},
        {"runs on a page 0", [](Word97& w) { w.document[kPageAt + 511] = 0; }, kAll},
        {"runs on a page 0xFF", [](Word97& w) { w.document[kPageAt + 511] = '\xFF'; }, kAll},
        {"run properties at 0xFF", [](Word97& w) { w.document[kPageAt + 13] = '\xFF'; }, kAll},
        {"run properties 0xFF long", [](Word97& w) { w.document[kChpxAt] = '\xFF'; }, kKept},
        {"run ends before it starts", [](Word97& w) { Put32(w.document, kPageAt + 8, 0); }, kAll},
        {"run of 0xFFFFFFFF", [](Word97& w) { Put32(w.document, kPageAt + 8, 0xFFFFFFFF); }, kKept},
        {"one page named 100,000 times",
         [](Word97& w) {
             const std::size_t pages = 100000, at = w.table.size();
             w.table.append(4 + 8 * pages, '\0');
             for (std::size_t i = 0; i <= pages; ++i) Put32(w.table, at + 4 * i, kTextAt + (i == pages ? 64 : 0));
             for (std::size_t i = 0; i < pages; ++i) Put32(w.table, at + 4 * (pages + 1) + 4 * i, kChpxPage);
             Put32(w.document, kFcPlcfBteChpx, static_cast<std::uint32_t>(at));
             Put32(w.document, kLcbPlcfBteChpx, static_cast<std::uint32_t>(4 + 8 * pages));
         },
         kKept},
    };
    for (const Case& c : cases) {
        Word97 doc = MakeWord97();
        c.damage(doc);
        ExpectOutcome(c.name, Outcome("case.doc", ImageOf(doc).bytes), c.expected);
    }
}

// Property modifiers before the piece table: their length is unsigned, and
// one that runs past the piece table (a negative length read as signed would
// stand still, step back before the buffer, or jump back into its own data)
// is refused.
TEST(HostileDocuments, Word97PropertyModifierLengths) {
    const std::string damaged = "error: damaged: ";
    const auto prc = [](std::uint16_t length, const std::string& data = "") {
        std::string bytes = "\x01..";
        Put16(bytes, 1, length);
        return bytes + data;
    };
    // A length of -24 from offset 24 would land on the copy of the piece
    // table inside the first modifier's data.
    const std::string inner = MakeWord97().table;
    const std::string pcdtInside = prc(static_cast<std::uint16_t>(inner.size() - 12), inner.substr(0, inner.size() - 12));
    const struct {
        const char* name;
        std::string prcs;
        std::string expected;
    } cases[] = {
        {"0", prc(0), kKept},
        {"two", prc(2, "ab") + prc(1, "c"), kKept},
        {"-3", prc(0xFFFD), damaged},
        {"-4", prc(0xFFFC), damaged},
        {"-1", prc(0xFFFF), damaged},
        {"0x7FFF", prc(0x7FFF), damaged},
        {"0x8000", prc(0x8000), damaged},
        {"past the end", prc(40), damaged},
        {"back into its own data", pcdtInside + prc(static_cast<std::uint16_t>(-static_cast<int>(pcdtInside.size()))), damaged},
        {"cut short", "\x01\x05", damaged},
        {"only a type", "\x01", damaged},
    };
    for (const auto& c : cases) {
        ExpectOutcome(c.name, Outcome("prc.doc", ImageOf(MakeWord97(c.prcs)).bytes), c.expected);
    }
}

// Fields of the compound file around the sound document: its header, its
// allocation tables and its directory. The table stream (under 4096 bytes)
// lies in the mini stream; WordDocument in sectors of its own.
TEST(HostileDocuments, CompoundFileLengthsCountsAndOffsets) {
    using namespace cfb;
    const std::string damaged = "error: damaged: ";
    const std::string missing = "error: damaged: ";  // a stream that cannot be found: no Word document
    const auto head16 = [](std::size_t at, std::uint16_t value) { return [=](Image& f) { Put16(f.bytes, at, value); }; };
    const auto head32 = [](std::size_t at, std::uint32_t value) { return [=](Image& f) { Put32(f.bytes, at, value); }; };
    const auto fat = [](std::function<std::uint32_t(const Image&)> sector, std::function<std::uint32_t(const Image&)> value) {
        return [=](Image& f) { Put32(f.bytes, Image::FatEntry(sector(f)), value(f)); };
    };
    const auto miniFat = [](std::uint32_t sector, std::uint32_t value) {
        return [=](Image& f) { Put32(f.bytes, f.MiniFatEntry(sector), value); };
    };
    const auto entry16 = [](std::uint32_t index, std::size_t field, std::uint16_t value) {
        return [=](Image& f) { Put16(f.bytes, f.DirEntry(index) + field, value); };
    };
    const auto entry32 = [](std::uint32_t index, std::size_t field, std::uint32_t value) {
        return [=](Image& f) { Put32(f.bytes, f.DirEntry(index) + field, value); };
    };
    const auto wordStart = [](const Image& f) { return f.starts[0]; };
    const auto wordLast = [](const Image& f) { return f.starts[0] + 7; };
    const auto fixed = [](std::uint32_t value) { return [=](const Image&) { return value; }; };
    const std::uint32_t sectors = static_cast<std::uint32_t>(ImageOf(MakeWord97()).bytes.size() / kSector - 1);
    const struct {
        const char* name;
        std::function<void(Image&)> damage;
        std::string expected;
    } cases[] = {
        {"sector shift 0", head16(header::kSectorShift, 0), damaged},
        {"sector shift 7", head16(header::kSectorShift, 7), damaged},
        {"sector shift 12", head16(header::kSectorShift, 12), damaged},
        {"sector shift 0xFFFF", head16(header::kSectorShift, 0xFFFF), damaged},
        {"mini sector shift 0", head16(header::kMiniSectorShift, 0), damaged},
        {"mini sector shift 0xFFFF", head16(header::kMiniSectorShift, 0xFFFF), damaged},
        {"FAT sectors 0", head32(header::kFatSectors, 0), damaged},
        {"FAT sectors 2", head32(header::kFatSectors, 2), damaged},
        {"FAT sectors 109", head32(header::kFatSectors, 109), damaged},
        {"FAT sectors 110", head32(header::kFatSectors, 110), damaged},
        {"FAT sectors 0xFFFFFFFF", head32(header::kFatSectors, 0xFFFFFFFF), damaged},
        {"DIFAT sectors 1 at sector 0", [](Image& f) { Put32(f.bytes, header::kDifatSectors, 1); Put32(f.bytes, header::kFirstDifatSector, 0); }, damaged},
        {"DIFAT sectors 0xFFFFFFFF", head32(header::kDifatSectors, 0xFFFFFFFF), damaged},
        {"first FAT sector free", head32(header::kDifat, kFreeSector), damaged},
        {"first FAT sector past the end", head32(header::kDifat, sectors), damaged},
        {"first FAT sector is the directory", head32(header::kDifat, 1), damaged},
        {"directory at end of chain", head32(header::kFirstDirectorySector, kEndOfChain), damaged},
        {"directory at a free sector", head32(header::kFirstDirectorySector, kFreeSector), damaged},
        {"directory past the end", head32(header::kFirstDirectorySector, sectors), damaged},
        {"directory in the FAT", head32(header::kFirstDirectorySector, 0), damaged},
        {"mini cutoff 0", head32(header::kMiniCutoffField, 0), damaged},
        {"mini cutoff 64", head32(header::kMiniCutoffField, 64), damaged},
        {"mini cutoff 0xFFFFFFFF", head32(header::kMiniCutoffField, 0xFFFFFFFF), damaged},
        {"no mini FAT", head32(header::kFirstMiniFatSector, kEndOfChain), damaged},
        {"mini FAT past the end", head32(header::kFirstMiniFatSector, sectors), damaged},
        {"mini FAT sectors 0xFFFFFFFF", head32(header::kMiniFatSectors, 0xFFFFFFFF), damaged},
        {"directory chain loops", fat(fixed(1), fixed(1)), damaged},
        {"WordDocument chain loops on itself", fat(wordStart, wordStart), damaged},
        {"WordDocument chain loops to its start", fat(wordLast, wordStart), damaged},
        {"WordDocument chain ends early", fat(wordStart, fixed(kEndOfChain)), damaged},
        {"WordDocument chain points past the end", fat(wordStart, fixed(sectors + 1000)), damaged},
        {"WordDocument chain has a free sector", fat(wordStart, fixed(kFreeSector)), damaged},
        {"an unused sector loops", fat(fixed(sectors + 3), fixed(sectors + 3)), kKept},
        {"mini stream chain loops", [](Image& f) { Put32(f.bytes, Image::FatEntry(f.miniStreamStart), f.miniStreamStart); }, damaged},
        {"mini FAT chain loops", [](Image& f) { Put32(f.bytes, Image::FatEntry(f.miniFatStart), f.miniFatStart); }, damaged},
        {"table mini chain loops", miniFat(0, 0), damaged},
        {"table mini chain too long", miniFat(0, 1), damaged},
        {"table mini chain points past the mini FAT", miniFat(0, 5000), damaged},
        {"root's child is the root", entry32(0, entry::kChild, 0), damaged},
        {"root's child past the directory", entry32(0, entry::kChild, 1000), damaged},
        {"root has no child", entry32(0, entry::kChild, kNoStream), missing},
        {"sibling is itself", entry32(1, entry::kRight, 1), damaged},
        {"siblings loop", entry32(2, entry::kLeft, 1), damaged},
        {"sibling is the root", entry32(2, entry::kRight, 0), damaged},
        {"a stream with a child", entry32(1, entry::kChild, 2), kKept},
        {"name length 0", entry16(1, entry::kNameLength, 0), damaged},
        {"name length 1", entry16(1, entry::kNameLength, 1), damaged},
        {"name length 66", entry16(1, entry::kNameLength, 66), damaged},
        {"name length 0xFFFF", entry16(1, entry::kNameLength, 0xFFFF), damaged},
        {"name without its end", [](Image& f) {
             for (std::size_t i = 0; i < 32; ++i) Put16(f.bytes, f.DirEntry(1) + 2 * i, 'A');
             Put16(f.bytes, f.DirEntry(1) + entry::kNameLength, 64);
         }, damaged},
        {"type 0", entry16(1, entry::kType, 0), damaged},
        {"type 0xFF", entry16(1, entry::kType, 0xFF), damaged},
        {"WordDocument is a storage", entry16(1, entry::kType, 0x0101), damaged},
        {"root is a stream", entry16(0, entry::kType, 0x0102), damaged},
        {"WordDocument starts at a free sector", entry32(1, entry::kStart, kFreeSector), damaged},
        {"WordDocument starts past the end", entry32(1, entry::kStart, sectors), damaged},
        {"WordDocument starts in the FAT", entry32(1, entry::kStart, 0), damaged},
        {"WordDocument size 0", entry32(1, entry::kSize, 0), damaged},
        {"WordDocument size past its chain", entry32(1, entry::kSize, 4096 + 512), damaged},
        {"WordDocument size 0xFFFFFFFF", entry32(1, entry::kSize, 0xFFFFFFFF), damaged},
        {"table size 4095", entry32(2, entry::kSize, 4095), damaged},
        {"table size 0xFFFF", entry32(2, entry::kSize, 0xFFFF), damaged},
        {"root size 0", entry32(0, entry::kSize, 0), damaged},
        {"root size 0xFFFFFFFF", entry32(0, entry::kSize, 0xFFFFFFFF), damaged},
    };
    for (const auto& c : cases) {
        Image image = ImageOf(MakeWord97());
        c.damage(image);
        ExpectOutcome(c.name, Outcome("container.doc", image.bytes), c.expected);
    }
}

// A directory of 20,000 entries linked as one list: libgsf would walk it
// recursively 20,000 deep and sort each entry into a list.
TEST(HostileDocuments, CompoundFileWithAHugeDirectory) {
    Word97 doc = MakeWord97();
    std::vector<std::pair<std::string, std::string>> streams = {{"WordDocument", doc.document}, {"1Table", doc.table}};
    for (int i = 0; i < 20000; ++i) streams.emplace_back("s" + std::to_string(i), "");
    const std::string outcome = Outcome("directory.doc", cfb::Image(streams).bytes);
    EXPECT_TRUE(outcome.starts_with("error: damaged: ")) << outcome;
    EXPECT_NE(outcome.find("the directory is too large"), std::string::npos) << outcome;
}

// RTF's numbers and escapes at their limits: \binN, \ucN and \uN at 0, -1,
// the largest values and past the end; escapes cut off by the end; groups
// nested beyond the limit; words and numbers without end.
TEST(HostileDocuments, RtfNumbersEscapesAndNesting) {
    const std::string nested(10000, '{');
    const struct {
        const char* name;
        std::string rtf;
        std::string expected;
    } cases[] = {
        {"\\bin0", R"({\rtf1 a\bin0 b})", "ab"},
        {"\\bin-1", R"({\rtf1 a\bin-1 b})", "ab"},
        {"\\bin past the end", R"({\rtf1 a\bin99 b})", "a"},
        {"\\bin 2^32-1", R"({\rtf1 a\bin4294967295 b})", "a"},
        {"\\bin 2^64", R"({\rtf1 a\bin18446744073709551616 b})", "a"},
        {"\\bin with 100 digits", "{\\rtf1 a\\bin" + std::string(100, '9') + " b}", "a"},
        {"\\bin at the end", R"({\rtf1 a\bin)", "a"},
        {"\\uc0", R"({\rtf1 \uc0\u8364 b})", "\u20AC" "b"},
        {"\\uc-1", R"({\rtf1 \uc-1\u8364 xb})", "\u20AC" "b"},
        {"\\uc 2^31", R"({\rtf1 {\uc2147483648\u8364 xyz}b})", "\u20AC" "b"},
        {"\\uc 2^64", R"({\rtf1 {\uc18446744073709551616\u8364 xyz}b})", "\u20AC" "b"},
        {"\\u-1", R"({\rtf1 \u-1?b})", "\uFFFF" "b"},
        {"\\u-32768", R"({\rtf1 \u-32768?b})", "\u8000" "b"},
        {"\\u65535", R"({\rtf1 \u65535?b})", "\uFFFF" "b"},
        {"\\u 2^32+65", R"({\rtf1 \u4294967361?b})", "\uFFFD" "b"},
        {"\\u lone surrogate", R"({\rtf1 \u-10188?b})", "\uFFFD" "b"},
        {"\\u at the end", R"({\rtf1 a\u)", "a"},
        {"\\u- at the end", R"({\rtf1 a\u-)", "a"},
        {"\\' at the end", R"({\rtf1 a\')", "a"},
        {"\\' with one digit at the end", R"({\rtf1 a\'4)", "a"},
        {"\\' with no hex digits", R"({\rtf1 a\'zz})", "azz"},
        {"backslash at the end", R"({\rtf1 a\)", "a"},
        {"\\ansicpg-1", R"({\rtf1\ansicpg-1 caf\'e9})", "caf\u00E9"},
        {"\\ansicpg 2^32", R"({\rtf1\ansicpg4294967296 caf\'e9})", "caf\u00E9"},
        {"\\f and \\cpg at the limits", R"({\rtf1{\fonttbl{\f-1\cpg4294967295 A;}{\f99999999999\fcharset-1 B;}}\f-1 caf\'e9})", "caf\u00E9"},
        {"closing groups beyond the first", R"({\rtf1 a}}}}b)", "a"},
        {"{\\* at the end", R"({\rtf1 a{\*)", "a"},
        {"a control word of a million letters", "{\\rtf1 a\\" + std::string(1'000'000, 'x') + " b}", "ab"},
        {"a number of a million digits", "{\\rtf1 a\\par" + std::string(1'000'000, '7') + " b}", "a\rb"},
        {"nesting at the limit", "{\\rtf1 " + nested.substr(1) + "a", "a"},
        {"nesting beyond the limit", "{\\rtf1 " + nested + "a", "error: hostile: "},
    };
    for (const auto& c : cases) {
        ExpectOutcome(c.name, Outcome("case.rtf", c.rtf), c.expected);
    }
}

// Code pages named by number: each new one is looked up once, also when a
// document names a hundred thousand of them.
TEST(HostileDocuments, RtfWithManyCodePages) {
    std::string rtf = "{\\rtf1 ";
    for (int i = 0; i < 100000; ++i) rtf += "\\ansicpg" + std::to_string(100000 + i) + " \\'e9";
    EXPECT_EQ(Outcome("codepages.rtf", rtf + "}").size(), 200000u);
}

}  // namespace
