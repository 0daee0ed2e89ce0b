// SPDX-License-Identifier: MIT
#include "documents/Word97Reader.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "documents/CompoundFile.h"
#include "documents/Cp1252.h"
#include "documents/DocumentFormatError.h"
#include "documents/DocumentTextBuilder.h"

namespace {

// Extracts the main text of a binary Word document from its compound file. ReadWord97Text opens
// the container through libgsf and reads the file information block first, because its flags
// choose the table stream and its offsets locate the piece table and the character property table.
// The pieces are then walked in order, the byte ranges marked as deleted are cut out, and each
// remaining character passes through StoryText, which drops field codes. Stream checks each range
// against the stream's size before reading, and damage that prevents reading ends in
// DocumentFormatError.
struct GObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using GPtr = std::unique_ptr<T, GObjectUnref>;

constexpr std::uint16_t kWordIdent = 0xA5EC;
constexpr std::uint16_t kFirstWord97Fib = 0x006A;  // Word 6.0 and 95 wrote 0x65 to 0x69
constexpr std::size_t kFibBaseSize = 32;
constexpr std::uint16_t kEncrypted = 0x0100;
constexpr std::uint16_t kWhichTable = 0x0200;
constexpr std::uint16_t kObfuscated = 0x8000;
constexpr std::size_t kCcpTextIndex = 3;   // in FibRgLw97
constexpr std::size_t kClxIndex = 33;      // in FibRgFcLcb97
constexpr std::size_t kBteChpxIndex = 12;  // in FibRgFcLcb97
// Must stay even: two-byte characters are decoded chunk by chunk, and an odd size would split one
// between two calls.
constexpr gsf_off_t kChunkSize = 1 << 16;
// The low 30 bits of a piece's position are the offset; the bit above them marks text stored as
// one byte per character.
constexpr std::uint32_t kFcMask = 0x3FFFFFFF;
constexpr std::uint32_t kFcCompressed = 0x40000000;

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened to unsigned first, so a top byte of 0x80 or more is not shifted into the
// sign bit of an int.
std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

// Reads whole ranges of a stream, failing with the stream's name.
class Stream {
public:
    // Only the pointer to the name is kept, for later error messages, so the name must outlive the
    // Stream; the callers pass string literals.
    Stream(GsfInfile* file, const char* name) : name_(name) {
        input_.reset(gsf_infile_child_by_name(file, name));
        if (!input_) throw DocumentFormatError(std::string("the ") + name + " stream is missing");
        size_ = gsf_input_size(input_.get());
    }

    gsf_off_t size() const { return size_; }

    // Calls consume(bytes, count) for successive chunks of [offset, offset+length).
    template <typename Consume>
    void ReadRange(std::uint64_t offset, std::uint64_t length, const char* what, Consume consume) {
        // Written as a subtraction that cannot go below zero, since the offset was tested first.
        // In a stream of 1000 bytes, offset 900 with length 200 fails because only 100 are left.
        if (offset > static_cast<std::uint64_t>(size_) ||
            length > static_cast<std::uint64_t>(size_) - offset)
            throw DocumentFormatError(std::string(what) + " points outside the " + name_ +
                                      " stream");
        // gsf_input_seek returns true on failure.
        if (gsf_input_seek(input_.get(), static_cast<gsf_off_t>(offset), G_SEEK_SET))
            throw DocumentFormatError(std::string("cannot seek in the ") + name_ + " stream");
        while (length > 0) {
            const auto count = static_cast<std::size_t>(
                std::min<std::uint64_t>(length, static_cast<std::uint64_t>(kChunkSize)));
            // With no buffer given, libgsf hands out memory of its own that the next read may
            // overwrite, so `consume` must finish with the bytes before it returns.
            const guint8* bytes = gsf_input_read(input_.get(), count, nullptr);
            if (bytes == nullptr)
                throw DocumentFormatError(std::string("the ") + name_ + " stream is truncated");
            consume(bytes, count);
            length -= count;
        }
    }

    // The vector grows only as bytes arrive, after the range was checked, so a false length in a
    // damaged file cannot claim memory the stream does not back.
    std::vector<std::uint8_t> Read(std::uint64_t offset, std::uint64_t length, const char* what) {
        std::vector<std::uint8_t> bytes;
        ReadRange(offset, length, what, [&](const std::uint8_t* data, std::size_t count) {
            bytes.insert(bytes.end(), data, data + count);
        });
        return bytes;
    }

private:
    GPtr<GsfInput> input_;
    const char* name_;
    gsf_off_t size_ = 0;
};

// The parts of the file information block that reading the text needs.
struct Fib {
    std::uint16_t flags = 0;
    std::uint32_t ccpText = 0;
    std::uint32_t fcClx = 0, lcbClx = 0;
    std::uint32_t fcPlcfBteChpx = 0, lcbPlcfBteChpx = 0;
};

Fib ReadFib(Stream& document) {
    // The first 1024 bytes are enough: with the usual 14 words and 22 longs, the last entry needed
    // ends at byte 426 (32 + 2 + 28 + 2 + 88 + 2 + 34 * 8).
    const auto head = document.Read(0, std::min<gsf_off_t>(document.size(), 1024), "the FIB");
    const auto fail = [] { throw DocumentFormatError("the file information block is damaged"); };
    // The two bytes beyond the base are the count of words, read below without another test.
    if (head.size() < kFibBaseSize + 2 || U16(head.data()) != kWordIdent)
        throw DocumentFormatError("the WordDocument stream is no Word document");
    // Older versions lay out the rest of the block differently, so this must be settled before any
    // later field is read.
    if (U16(head.data() + 2) < kFirstWord97Fib)
        throw DocumentFormatError("a Word 6.0/95 document; only Word 97 and later are read");
    Fib fib;
    fib.flags = U16(head.data() + 0x0A);
    if (fib.flags & (kEncrypted | kObfuscated))
        throw DocumentFormatError("the document is encrypted (password-protected)");
    std::size_t at = kFibBaseSize;
    at += 2 + std::size_t{U16(head.data() + at)} * 2;  // csw, fibRgW
    if (at + 2 > head.size()) fail();
    const std::size_t cslw = U16(head.data() + at);
    at += 2;
    // The test covers the whole array and the count of pairs that follows it, so both reads below
    // stay inside the block.
    if (cslw <= kCcpTextIndex || at + cslw * 4 + 2 > head.size()) fail();
    fib.ccpText = U32(head.data() + at + kCcpTextIndex * 4);
    at += cslw * 4;
    const std::size_t pairs = U16(head.data() + at);
    at += 2;
    // Only the entries up to the piece table's must be present, not all that are announced; later
    // versions add more. The entry of the character property table comes earlier and is covered
    // too.
    if (pairs <= kClxIndex || at + (kClxIndex + 1) * 8 > head.size()) fail();
    fib.fcClx = U32(head.data() + at + kClxIndex * 8);
    fib.lcbClx = U32(head.data() + at + kClxIndex * 8 + 4);
    fib.fcPlcfBteChpx = U32(head.data() + at + kBteChpxIndex * 8);
    fib.lcbPlcfBteChpx = U32(head.data() + at + kBteChpxIndex * 8 + 4);
    return fib;
}

// Character positions run from cpStart up to but not including cpEnd; fc is the byte offset in the
// WordDocument stream, already halved for compressed text.
struct Piece {
    std::uint32_t cpStart, cpEnd;
    std::uint32_t fc;
    bool compressed;
};

std::vector<Piece> ReadPieceTable(Stream& table, const Fib& fib) {
    if (fib.lcbClx == 0) throw DocumentFormatError("the document has no piece table");
    const auto clx = table.Read(fib.fcClx, fib.lcbClx, "the piece table");
    const auto damaged = [] { throw DocumentFormatError("the piece table is damaged"); };
    // Every length is unsigned and checked against what is left before the
    // position moves: a length read as signed could stand still or step back.
    std::size_t at = 0;
    // Each block to be skipped is a tag byte, a two-byte length and that many bytes.
    while (at < clx.size() && clx[at] == 0x01) {  // Prc: property modifiers, not needed here
        if (clx.size() - at < 3) damaged();
        const std::size_t modifiers = U16(clx.data() + at + 1);
        if (modifiers > clx.size() - at - 3) damaged();
        at += 3 + modifiers;
    }
    if (clx.size() - at < 5 || clx[at] != 0x02) damaged();
    const std::size_t length = U32(clx.data() + at + 1);
    at += 5;
    // n pieces take n + 1 positions of 4 bytes and n descriptors of 8, which makes 4 + 12n. A
    // length of 28 gives two pieces: positions in the first 12 bytes, descriptors in the other 16.
    if (length < 4 || length > clx.size() - at || (length - 4) % 12 != 0) damaged();
    const std::size_t count = (length - 4) / 12;
    const std::uint8_t* cps = clx.data() + at;
    const std::uint8_t* pcds = cps + (count + 1) * 4;
    std::vector<Piece> pieces;
    pieces.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        Piece piece;
        piece.cpStart = U32(cps + i * 4);
        piece.cpEnd = U32(cps + i * 4 + 4);
        // Neighbouring pieces share a position, so this also keeps the whole table in ascending
        // order. ReadWord97Text relies on it when it subtracts cpStart and when it stops at the
        // first piece beyond the main text. Empty pieces are allowed.
        if (piece.cpEnd < piece.cpStart) damaged();
        const std::uint32_t fc = U32(pcds + i * 8 + 2);
        piece.compressed = (fc & kFcCompressed) != 0;
        // Compressed offsets are stored doubled: 0x40000800 means one-byte text at 0x400, while
        // 0x00000800 means two-byte text at 0x800.
        piece.fc = piece.compressed ? (fc & kFcMask) / 2 : fc & kFcMask;
        pieces.push_back(piece);
    }
    return pieces;
}

// Byte ranges of the WordDocument stream whose text is marked as deleted, in
// order and apart.
using FcRanges = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

constexpr std::uint16_t kSprmDeleted = 0x0800;  // sprmCFRMarkDel
constexpr std::size_t kPageSize = 512;

// Whether the property modifiers mark their text as deleted.
bool MarksDeleted(const std::uint8_t* sprms, std::size_t length) {
    std::size_t at = 0;
    // Each modifier is a two-byte code and an operand whose size must be known even for codes of
    // no interest, or the walk would lose its place. The bytes 00 08 01 give code 0x0800 with
    // operand 1, which is deleted text.
    while (at + 2 <= length) {
        const std::uint16_t sprm = U16(sprms + at);
        at += 2;
        std::size_t operand = 0;
        // The top three bits of the code tell the operand's size.
        switch (sprm >> 13) {
            case 0:
            case 1:
                operand = 1;
                break;
            case 2:
            case 4:
            case 5:
                operand = 2;
                break;
            case 3:
                operand = 4;
                break;
            case 7:
                operand = 3;
                break;
            default:
                // Size class 6 begins its operand with a length byte: a 3 there means 4 bytes to
                // skip. If the list ends before that byte, the step ends the loop.
                operand = at < length ? 1 + std::size_t{sprms[at]} : 1;
                break;
        }
        // A zero operand does not mark the text, and the search goes on.
        if (sprm == kSprmDeleted && at < length && sprms[at] != 0) return true;
        at += operand;
    }
    return false;
}

// Reads the character property pages and keeps the runs marked as deleted.
FcRanges ReadDeletedRanges(Stream& document, Stream& table, const Fib& fib) {
    FcRanges deleted;
    // A table that is absent or of an impossible size gives no deleted ranges, so the text is kept
    // whole instead of the document being refused.
    if (fib.lcbPlcfBteChpx < 4 || (fib.lcbPlcfBteChpx - 4) % 8 != 0) return deleted;
    const auto plc =
        table.Read(fib.fcPlcfBteChpx, fib.lcbPlcfBteChpx, "the character property table");
    // The table holds count + 1 positions and count page numbers, 4 bytes each: 20 bytes make two
    // pages. The positions are passed over, as every page repeats those of its runs.
    const std::size_t count = (plc.size() - 4) / 8;
    // Each page once: a page named again would only repeat its runs.
    std::vector<std::uint32_t> pages(count);
    for (std::size_t i = 0; i < count; ++i) pages[i] = U32(plc.data() + (count + 1) * 4 + i * 4) & 0x003FFFFF;
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    for (const std::uint32_t pn : pages) {
        const auto page =
            document.Read(std::uint64_t{pn} * kPageSize, kPageSize, "the character property table");
        const std::size_t runs = page[kPageSize - 1];
        // The last byte of a page is its number of runs. Their positions and one offset byte per
        // run must fit before it, which allows at most 101 runs (509 bytes); a page claiming more
        // is skipped.
        if ((runs + 1) * 4 + runs > kPageSize - 1) continue;
        for (std::size_t run = 0; run < runs; ++run) {
            const std::size_t offset = std::size_t{page[(runs + 1) * 4 + run]} * 2;
            // Offsets are stored halved; zero means that the run has no properties of its own.
            if (offset == 0 || offset >= kPageSize - 1) continue;
            // The length byte is cut to what lies before the page's last byte: at offset 500 at
            // most 10 bytes can follow.
            const std::size_t length =
                std::min<std::size_t>(page[offset], kPageSize - 1 - offset - 1);
            if (!MarksDeleted(page.data() + offset + 1, length)) continue;
            const std::uint32_t start = U32(page.data() + run * 4);
            const std::uint32_t end = U32(page.data() + run * 4 + 4);
            if (end <= start) continue;
            // Runs that adjoin are joined at once, which keeps the list short.
            if (!deleted.empty() && deleted.back().second == start)
                deleted.back().second = end;
            else
                deleted.emplace_back(start, end);
        }
    }
    // In order and apart, as the reading of the pieces expects, also when
    // a damaged table gives runs that overlap.
    std::sort(deleted.begin(), deleted.end());
    FcRanges merged;
    for (const auto& range : deleted) {
        // Touching ranges are joined as well: 10-20 and 15-30 become 10-30. The larger end is kept
        // because a range can lie wholly inside the one before.
        if (!merged.empty() && range.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, range.second);
        else
            merged.push_back(range);
    }
    return merged;
}

// Turns the story's characters into text: fields show their results only; a
// cell or row end becomes CR and 0x07.
class StoryText {
public:
    // Fields nest, so each open one has an entry in fields_. For 0x13, "PAGE", 0x14, "7", 0x15
    // only "7" reaches the text; a field without a separator leaves nothing.
    void Put(char16_t c) {
        switch (c) {
            case 0x13:  // field begin: its code follows
                fields_.push_back(true);
                ++codeDepth_;
                return;
            case 0x14:  // field separator: its result follows
                // A separator outside any field, or a second one in the same field, changes
                // nothing, so the depth cannot fall below zero.
                if (!fields_.empty() && fields_.back()) {
                    fields_.back() = false;
                    --codeDepth_;
                }
                return;
            case 0x15:  // field end
                if (!fields_.empty()) {
                    // The field ended without a separator and still counts as code.
                    if (fields_.back()) --codeDepth_;
                    fields_.pop_back();
                }
                return;
            default:
                break;
        }
        // One open code part is enough to hide the character, even when it belongs to the result
        // of a field nested in that code.
        if (codeDepth_ > 0) return;
        if (c == 0x07) {
            text_.Append(U'\r');
            text_.Append(U'\a');
        } else {
            text_.AppendUtf16(c);
        }
    }

    std::string Take() { return text_.Take(); }

private:
    DocumentTextBuilder text_;
    // One entry per open field, the innermost last: true while its code is being read, false once
    // its result has begun.
    std::vector<bool> fields_;
    // The number of true entries in fields_, kept in step by Put so that no character needs a
    // search.
    std::size_t codeDepth_ = 0;
};

// libgsf reads its own descriptor of the file already opened.
GPtr<GsfInput> OpenInput(RegularFile& file) {
    // The stream closes its descriptor when it is closed, so it gets a duplicate and the one in
    // `file` stays open.
    const int descriptor = ::dup(file.descriptor());
    std::FILE* stream = descriptor < 0 ? nullptr : ::fdopen(descriptor, "rb");
    if (stream == nullptr) {
        if (descriptor >= 0) ::close(descriptor);
        throw DocumentFormatError(std::strerror(errno));
    }
    // FALSE makes the input close the stream when it is itself released.
    GPtr<GsfInput> input(gsf_input_stdio_new_FILE("document", stream, FALSE));
    if (!input) std::fclose(stream);
    return input;
}

GPtr<GsfInfile> OpenCompoundFile(RegularFile& source) {
    static std::once_flag initialised;
    // Initialising libgsf and setting log handlers affect the whole process, so they are done
    // once, even when several threads open documents.
    std::call_once(initialised, [] {
        gsf_init();
        // A damaged file is reported by the error below, not on the terminal.
        const auto quiet = static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING);
        g_log_set_handler(
            "libgsf:msole", quiet, [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {},
            nullptr);
        g_log_set_handler(
            nullptr, quiet,
            [](const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer data) {
                if (!g_str_has_prefix(message, "Unable to get child"))
                    g_log_default_handler(domain, level, message, data);
            },
            nullptr);
    });
    // GLib requires the error pointer to be null before the call. It stays null when no input
    // could be made, and the message then gives no detail.
    GError* error = nullptr;
    GPtr<GsfInput> input = OpenInput(source);
    if (input) {
        // The compound file takes its own reference to the input, so `input` may be released on
        // return.
        GPtr<GsfInfile> file(gsf_infile_msole_new(input.get(), &error));
        if (file) return file;
    }
    std::string reason = "damaged compound file";
    if (error != nullptr) {
        // The message is copied before the error that owns it is freed.
        reason += std::string(" (") + error->message + ")";
        g_error_free(error);
    }
    throw DocumentFormatError(reason);
}

}  // namespace

std::string ReadWord97Text(RegularFile& source) {
    CheckCompoundFile(source);
    const GPtr<GsfInfile> file = OpenCompoundFile(source);
    // Tested before the search for WordDocument, so that an encrypted package is reported as such
    // and not as a file without a Word document.
    if (GPtr<GsfInput> encrypted{gsf_infile_child_by_name(file.get(), "EncryptedPackage")})
        throw DocumentFormatError("the document is encrypted (password-protected)");
    // Looked up beforehand only for a clearer message than the one Stream would give for a missing
    // stream.
    if (GPtr<GsfInput> probe{gsf_infile_child_by_name(file.get(), "WordDocument")}; !probe)
        throw DocumentFormatError("a compound file that holds no Word document");
    Stream document(file.get(), "WordDocument");
    const Fib fib = ReadFib(document);
    Stream table(file.get(), (fib.flags & kWhichTable) ? "1Table" : "0Table");
    const std::vector<Piece> pieces = ReadPieceTable(table, fib);

    const FcRanges deleted = ReadDeletedRanges(document, table, fib);

    StoryText story;
    // The pieces of a sound document lie apart in the stream; together they
    // can never hold more bytes than it has.
    std::uint64_t budget = static_cast<std::uint64_t>(document.size());
    for (const Piece& piece : pieces) {
        // Character positions from ccpText on belong to other parts, such as footnotes and
        // headers. As the pieces ascend, the first one starting there ends the work.
        if (piece.cpStart >= fib.ccpText) break;
        const std::uint32_t width = piece.compressed ? 1 : 2;
        // A piece that crosses the end of the main text is cut: positions 100 to 300 with ccpText
        // 250 and two-byte text give 300 bytes.
        const std::uint64_t length =
            std::uint64_t{std::min(piece.cpEnd, fib.ccpText) - piece.cpStart} * width;
        // Compared before subtracting, as the unsigned budget would wrap. Without it, many pieces
        // naming the same bytes could swell a small file into a huge text.
        if (length > budget)
            throw DocumentFormatError("the piece table holds more text than the document");
        budget -= length;
        const std::uint64_t end = piece.fc + length;
        // The piece's bytes, split where deleted runs begin and end.
        auto range =
            std::upper_bound(deleted.begin(), deleted.end(), piece.fc,
                             [](std::uint64_t fc, const auto& r) { return fc < r.second; });
        // `range` is looked up anew for each piece, since pieces may lie in any order in the
        // stream, and then only moves forward with `at`.
        for (std::uint64_t at = piece.fc; at < end;) {
            while (range != deleted.end() && range->second <= at) ++range;
            const bool inDeleted = range != deleted.end() && range->first <= at;
            std::uint64_t next = end;
            if (range != deleted.end())
                next = std::min<std::uint64_t>(end, inDeleted ? range->second : range->first);
            // Rounds down to whole characters but moves on by at least one, so the loop ends. With
            // two-byte text at 100 and a deletion from 105, the first stretch ends at 104; the
            // character at 104 begins before the deletion, so it is kept and the next stretch
            // starts at 106.
            next = std::max(at + width, next - (next - at) % width);
            if (!inDeleted) {
                document.ReadRange(
                    at, next - at, "the piece table",
                    [&](const std::uint8_t* bytes, std::size_t n) {
                        if (piece.compressed) {
                            for (std::size_t i = 0; i < n; ++i)
                                story.Put(static_cast<char16_t>(Cp1252ToUnicode(bytes[i])));
                        } else {
                            // No byte is left over: the stretch is a whole number of characters
                            // and the chunks have an even size.
                            for (std::size_t i = 0; i + 1 < n; i += 2) story.Put(U16(bytes + i));
                        }
                    });
            }
            at = next;
        }
    }
    return story.Take();
}
