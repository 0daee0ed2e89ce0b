// SPDX-License-Identifier: MIT
#include "documents/RtfReader.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "documents/Cp1252.h"
#include "documents/DocumentFormatError.h"
#include "documents/DocumentTextBuilder.h"
#include "documents/TextLimit.h"

namespace {

// The 10001st group open at once is refused, which bounds the stack of Group copies.
constexpr std::size_t kMaxNesting = 10000;
// Longer than any name in ControlWords, so a name cut at this length matches none of them.
constexpr std::size_t kMaxWordLength = 32;
constexpr int kDefaultCodepage = 1252;

// Buffered reading of the file, one byte at a time.
class ByteInput {
public:
    explicit ByteInput(RegularFile& file) : file_(file) {}
    ByteInput(const ByteInput&) = delete;
    ByteInput& operator=(const ByteInput&) = delete;

    // Returns bytes given back first, the last one given back before the others. The cast to
    // unsigned char keeps a byte 0xFF from looking like EOF, which is negative.
    int Get() {
        if (pushedBack_ > 0) return pushback_[--pushedBack_];
        if (at_ == end_ && !Fill()) return EOF;
        return static_cast<unsigned char>(buffer_[at_++]);
    }

    // Gives `c` back to be read again; at most two bytes at a time.
    void Unget(int c) {
        // EOF is not stored, so callers may give back whatever Get returned without testing it;
        // the next Get finds the end of the file again.
        if (c != EOF) pushback_[pushedBack_++] = c;
    }

private:
    // Called only once the buffer is used up, since it overwrites it. After a read of 0 bytes at_
    // and end_ are both 0, so each later Get tries the file again and returns EOF while it gives
    // nothing.
    bool Fill() {
        end_ = file_.Read(buffer_.data(), buffer_.size());
        at_ = 0;
        return end_ > 0;
    }

    RegularFile& file_;
    std::array<char, 1 << 16> buffer_;
    std::size_t at_ = 0, end_ = 0;
    std::array<int, 2> pushback_{};
    std::size_t pushedBack_ = 0;
};

// The code page that an RTF font character set stands for; 0 for the
// document's own.
int CodepageOfCharset(int charset) {
    // For example, 204 gives 1251. A charset not listed gives 0, which CurrentCodepage takes as
    // "use codepage_".
    switch (charset) {
        case 77:
            return 10000;
        case 128:
            return 932;
        case 129:
            return 949;
        case 130:
            return 1361;
        case 134:
            return 936;
        case 136:
            return 950;
        case 161:
            return 1253;
        case 162:
            return 1254;
        case 163:
            return 1258;
        case 177:
            return 1255;
        case 178:
            return 1256;
        case 186:
            return 1257;
        case 204:
            return 1251;
        case 222:
            return 874;
        case 238:
            return 1250;
        case 254:
            return 437;
        case 255:
            return 850;
        default:
            return 0;
    }
}

// Decodes runs of 8-bit characters in a Windows code page.
class CodepageDecoder {
public:
    ~CodepageDecoder() {
        for (auto& [codepage, converter] : converters_)
            if (converter != nullptr) ucnv_close(converter);
    }

    // Appends one whole run of bytes of one code page to `text`. Code page 1252, and any page ICU
    // has no converter for, goes byte by byte through Cp1252ToUnicode.
    void Decode(int codepage, std::string_view bytes, DocumentTextBuilder& text) {
        UConverter* converter = codepage == kDefaultCodepage ? nullptr : Converter(codepage);
        if (converter == nullptr) {
            for (const char byte : bytes)
                text.Append(Cp1252ToUnicode(static_cast<unsigned char>(byte)));
            return;
        }
        // A chunk of source at a time: ICU takes no more than 2 GiB at once.
        constexpr std::size_t kSourceChunk = std::size_t{1} << 20;
        // The converter is shared by all runs of its code page; a run that ended in an error or
        // inside a character must not leak its state into this one.
        ucnv_reset(converter);
        const char* in = bytes.data();
        const char* const end = bytes.data() + bytes.size();
        for (bool last = false; !last;) {
            const char* const sourceEnd = in + std::min<std::size_t>(static_cast<std::size_t>(end - in), kSourceChunk);
            // Passed to ICU as its flush flag. While it is false, a character cut at a chunk's end
            // waits in the converter for the next chunk; when true, an incomplete one is dealt
            // with at once. A run of 2.5 MiB takes three passes of 1, 1 and 0.5 MiB, the last with
            // true.
            last = sourceEnd == end;
            UErrorCode status = U_ZERO_ERROR;
            do {
                // Cleared each round, because an ICU function does nothing when it is handed a
                // failed status.
                status = U_ZERO_ERROR;
                UChar* at = units_.data();
                // Moves `in` and `at` forward past what it consumed and wrote. When units_ is full
                // it reports an overflow, and the loop empties units_ and goes on from the same
                // `in`.
                ucnv_toUnicode(converter, &at, units_.data() + units_.size(), &in, sourceEnd, nullptr, last, &status);
                for (const UChar* unit = units_.data(); unit < at; ++unit) text.AppendUtf16(*unit);
            } while (status == U_BUFFER_OVERFLOW_ERROR);
            // Any failure but the overflow gives up the rest of the run, leaving one replacement
            // character in its place.
            if (U_FAILURE(status)) {
                text.Append(0xFFFD);
                return;
            }
        }
    }

private:
    // Opens the converter for a code page on its first use, trying for 1251 the names
    // "windows-1251", "cp1251" and "ibm-1251" in turn.
    UConverter* Converter(int codepage) {
        const auto known = converters_.find(codepage);
        if (known != converters_.end()) return known->second;
        UConverter* converter = nullptr;
        for (const char* prefix : {"windows-", "cp", "ibm-"}) {
            UErrorCode status = U_ZERO_ERROR;
            converter = ucnv_open((prefix + std::to_string(codepage)).c_str(), &status);
            if (U_SUCCESS(status) && converter != nullptr) break;
            converter = nullptr;
        }
        // A null is stored as well, so a code page that ICU does not know is looked up by name
        // only once.
        converters_[codepage] = converter;
        return converter;
    }

    // Owns the converters, which the destructor closes; null marks a code page without one.
    std::map<int, UConverter*> converters_;
    std::array<UChar, 1 << 12> units_{};
};

// What a control word does; RtfParser::Apply has a case for each.
enum class Action {
    Skip,  // a destination that is no body text
    FontTable,
    Font,
    FontCharset,
    CodepageOfFont,
    DefaultFont,
    AnsiCodepage,
    UnicodeSkip,
    Unicode,
    Binary,
    Deleted,
    Plain,
    Character,  // a character of its own
    CellEnd,
    Charset,  // the document's character set other than ANSI
};

// `value` is read only for Character and Charset; the other actions take what they need from the
// number after the word.
struct Word {
    Action action;
    char32_t value = 0;  // the character, or the character set's code page
};

// Built once, on the first call. The keys are views of string literals, so they stay valid as long
// as the table does.
const std::unordered_map<std::string_view, Word>& ControlWords() {
    static const std::unordered_map<std::string_view, Word> words = [] {
        std::unordered_map<std::string_view, Word> w;
        // Each of these marks the group it stands in, and groups opened inside it inherit the
        // mark, so their text stays out until the closing brace.
        for (const std::string_view skipped : {"aftncn",
                                               "aftnsep",
                                               "aftnsepc",
                                               "annotation",
                                               "atnauthor",
                                               "atndate",
                                               "atnid",
                                               "atnparent",
                                               "atnref",
                                               "atntime",
                                               "author",
                                               "bkmkend",
                                               "bkmkstart",
                                               "colortbl",
                                               "comment",
                                               "datastore",
                                               "docvar",
                                               "fldinst",
                                               "filetbl",
                                               "footer",
                                               "footerf",
                                               "footerl",
                                               "footerr",
                                               "footnote",
                                               "ftncn",
                                               "ftnsep",
                                               "ftnsepc",
                                               "generator",
                                               "header",
                                               "headerf",
                                               "headerl",
                                               "headerr",
                                               "info",
                                               "latentstyles",
                                               "listoverridetable",
                                               "listtable",
                                               "listtext",
                                               "nonshppict",
                                               "objclass",
                                               "objdata",
                                               "objname",
                                               "pict",
                                               "pgdsctbl",
                                               "pntext",
                                               "pntxta",
                                               "pntxtb",
                                               "revtbl",
                                               "rsidtbl",
                                               "rxe",
                                               "shp",
                                               "shpinst",
                                               "shprslt",
                                               "stylesheet",
                                               "tc",
                                               "template",
                                               "themedata",
                                               "colorschememapping",
                                               "txe",
                                               "userprops",
                                               "xe",
                                               "xmlnstbl",
                                               "mmathPr"}) {
            w[skipped] = {Action::Skip};
        }
        w["fonttbl"] = {Action::FontTable};
        w["f"] = {Action::Font};
        w["fcharset"] = {Action::FontCharset};
        w["mac"] = {Action::Charset, 10000};
        w["pc"] = {Action::Charset, 437};
        w["pca"] = {Action::Charset, 850};
        w["cpg"] = {Action::CodepageOfFont};
        w["deff"] = {Action::DefaultFont};
        w["ansicpg"] = {Action::AnsiCodepage};
        w["uc"] = {Action::UnicodeSkip};
        w["u"] = {Action::Unicode};
        w["bin"] = {Action::Binary};
        w["deleted"] = {Action::Deleted};
        w["plain"] = {Action::Plain};
        // Chained assignment holds because an unordered_map keeps its elements in place when a
        // later insertion rehashes it.
        w["cell"] = w["nestcell"] = w["row"] = w["nestrow"] = {Action::CellEnd};
        const std::pair<std::string_view, char32_t> characters[] = {
            {"par", U'\r'},      {"tab", U'\t'},        {"line", U'\v'},       {"page", U'\f'},
            {"sect", U'\f'},     {"column", U'\x0E'},   {"chftn", U'\x02'},    {"lquote", 0x2018},
            {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"bullet", 0x2022},
            {"endash", 0x2013},  {"emdash", 0x2014},    {"enspace", 0x2002},   {"emspace", 0x2003},
            {"qmspace", 0x2005}, {"zwj", 0x200D},       {"zwnj", 0x200C},      {"ltrmark", 0x200E},
            {"rtlmark", 0x200F}};
        for (const auto& [name, c] : characters) w[name] = {Action::Character, c};
        return w;
    }();
    return words;
}

// The state that a group inherits and that its end restores.
struct Group {
    bool skip = false;
    bool fontTable = false;
    bool deleted = false;
    int unicodeSkip = 1;
    // -1 while no font was chosen; CurrentCodepage then normally finds no entry and uses
    // codepage_.
    int font = -1;
};

// Reads the RTF in one pass. Parse splits it into braces, control words and characters; groups_
// holds the state of each open group, and its top decides whether text counts and in which font.
// Unicode characters go to text_ through Put, while 8-bit ones gather in bytes_ through Byte and
// are decoded as a run by FlushBytes. Whatever appends to text_ directly must call FlushBytes
// first, or the text gets out of order.
class RtfParser {
public:
    explicit RtfParser(RegularFile& file) : in_(file) {}

    std::string Parse() {
        for (int c = in_.Get(); c != EOF; c = in_.Get()) {
            if (c == '{') {
                FlushBytes();
                if (groups_.size() >= kMaxNesting)
                    throw DocumentFormatError("the RTF groups are nested too deeply", ErrorKind::Hostile);
                // A copy of the enclosing group, so that changes made inside vanish when pop_back
                // uncovers the old one.
                groups_.push_back(groups_.empty() ? Group{} : groups_.back());
                fallback_ = 0;
                // "{\*" opens a destination that a reader may ignore.
                const int next = in_.Get();
                if (next == '\\') {
                    const int star = in_.Get();
                    if (star == '*') {
                        // The whole group is skipped, whether or not its word is known. In
                        // "{\*\generator X;}" the star sets skip, \generator sets it again, and
                        // "X;" reaches Put but not the text. A font table marked this way still
                        // records its fonts.
                        groups_.back().skip = true;
                        continue;
                    }
                    in_.Unget(star);
                }
                // Given back after `star`, so that it comes out before it: for "{\b" the loop next
                // reads the backslash and then the b.
                in_.Unget(next);
            } else if (c == '}') {
                FlushBytes();
                fallback_ = 0;
                // A closing brace without an open group is ignored.
                if (groups_.empty()) continue;
                groups_.pop_back();
                if (groups_.empty()) break;  // the document ends with its outermost group
            } else if (c == '\\') {
                // Tested before the fallback count, since a control word or symbol counts there as
                // one unit and must be read whole first.
                ControlWord();
            } else if (c == '\r' || c == '\n') {
                // Line ends in RTF source are no text.
            } else if (fallback_ > 0) {
                --fallback_;
            } else if (c >= 0x80) {
                Byte(static_cast<char>(c));
            } else if (c == '\t') {
                Put(U'\t');
            } else if (c >= 0x20) {
                Put(static_cast<char32_t>(c));
            }
        }
        // Needed when the file ends before its outermost group is closed; bytes may still be
        // waiting.
        FlushBytes();
        return text_.Take();
    }

private:
    // Outside every group nothing is text, so a file without a brace gives an empty result.
    bool InBody() const {
        return !groups_.empty() && !groups_.back().skip && !groups_.back().deleted;
    }

    void Put(char32_t c) {
        // Bytes gathered earlier come before `c` in the text. This runs even outside the body, as
        // bytes_ only ever holds bytes that were accepted as body text.
        FlushBytes();
        if (InBody()) text_.Append(c);
    }

    void Byte(char byte) {
        // Also guards CurrentCodepage, which reads the top of groups_ and must not be called while
        // it is empty.
        if (!InBody()) return;
        const int codepage = CurrentCodepage();
        // The old run must be decoded before bytesCodepage_ changes, because FlushBytes reads it
        // from there.
        if (codepage != bytesCodepage_) FlushBytes();
        bytesCodepage_ = codepage;
        // Collected rather than decoded singly, as a character may take two bytes written as two
        // escapes: in code page 932, \'82\'a0 is the one character U+3042.
        bytes_.push_back(byte);
        // Every byte of a run gives at least one byte of text, and the limit
        // keeps the run's length within what the converter takes.
        if (bytes_.size() > text_.limit()) CheckTextSize(bytes_.size());
    }

    void FlushBytes() {
        if (bytes_.empty()) return;
        decoder_.Decode(bytesCodepage_, bytes_, text_);
        bytes_.clear();
    }

    // The current font's code page, or the document's when the font is unknown or its entry is 0.
    // Needs an open group.
    int CurrentCodepage() const {
        const auto font = fontCodepages_.find(groups_.back().font);
        return font != fontCodepages_.end() && font->second != 0 ? font->second : codepage_;
    }

    // Reads what follows a backslash: a name of letters, an optional signed number and the
    // delimiter. Anything but a letter goes to ControlSymbol.
    void ControlWord() {
        int c = in_.Get();
        if (c == EOF) return;
        if (!IsLetter(c)) return ControlSymbol(c);
        std::string name;
        while (c != EOF && IsLetter(c)) {
            // Letters beyond the limit are still consumed, so that they do not turn up as text.
            if (name.size() < kMaxWordLength) name.push_back(static_cast<char>(c));
            c = in_.Get();
        }
        bool negative = false, hasNumber = false;
        long long number = 0;
        if (c == '-') {
            negative = true;
            c = in_.Get();
        }
        while (c != EOF && c >= '0' && c <= '9') {
            hasNumber = true;
            // Further digits are consumed but no longer counted, which keeps the number below
            // 10^13 and far from overflow.
            if (number < 1'000'000'000'000LL) number = number * 10 + (c - '0');
            c = in_.Get();
        }
        // One space belongs to the word and is swallowed; any other character is read again as
        // text or markup. In "\tab  x" the second space is therefore text.
        if (c != ' ') in_.Unget(c);
        if (negative) number = -number;
        if (fallback_ > 0) {
            // A control word within a fallback counts as one character and is not carried out.
            --fallback_;
            return;
        }
        const auto word = ControlWords().find(name);
        // Unknown words are ignored while the text after them is kept. Apply needs an open group,
        // so a word outside of all groups does nothing.
        if (word == ControlWords().end() || groups_.empty()) return;
        // A missing number becomes -1, which the cases for code pages and \bin take as nothing to
        // do.
        Apply(word->second, hasNumber ? number : -1, hasNumber);
    }

    static bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    void Apply(const Word& word, long long number, bool hasNumber) {
        Group& group = groups_.back();
        const int value =
            static_cast<int>(std::clamp<long long>(number, -2'000'000'000, 2'000'000'000));
        switch (word.action) {
            case Action::Skip:
                FlushBytes();
                group.skip = true;
                break;
            case Action::FontTable:
                // Keeps the font names out of the text, while fontTable, inherited by the groups
                // inside, lets \fcharset and \cpg record code pages.
                group.skip = true;
                group.fontTable = true;
                break;
            case Action::Font:
                FlushBytes();
                // Inside the font table this names the entry being described, elsewhere the font
                // in use. "{\f1\fcharset204 X;}" in the table records 1251 for font 1; a later
                // \f1\'e0 in the body then gives U+0430.
                group.font = value;
                break;
            case Action::FontCharset:
                if (group.fontTable) fontCodepages_[group.font] = CodepageOfCharset(value);
                break;
            case Action::CodepageOfFont:
                // Replaces what an earlier \fcharset of the same font recorded; of the two, the
                // later one counts.
                if (group.fontTable && value > 0) fontCodepages_[group.font] = value;
                break;
            case Action::DefaultFont:
                // Set on the current group, so only groups opened inside it from here on inherit
                // the font.
                group.font = value;
                break;
            case Action::AnsiCodepage:
                // Belongs to the document and not to the group: a closing brace does not undo it.
                if (value > 0) codepage_ = value;
                break;
            case Action::Charset:
                codepage_ = static_cast<int>(word.value);
                break;
            case Action::UnicodeSkip:
                if (hasNumber && value >= 0) group.unicodeSkip = value;
                break;
            case Action::Unicode:
                if (!hasNumber) break;
                FlushBytes();
                // A signed 16-bit code unit; anything beyond is no character.
                if (InBody()) {
                    if (number < -32768 || number > 65535)
                        text_.Append(0xFFFD);
                    else
                        text_.AppendUtf16(static_cast<char16_t>(number < 0 ? number + 65536 : number));
                }
                // Set in skipped groups too, where the fallback must be counted off just the same.
                fallback_ = group.unicodeSkip;
                break;
            case Action::Binary:
                // Takes the bytes raw, so that a brace or backslash among them is not parsed. A
                // negative number reads nothing, and the end of the file stops the loop.
                for (long long i = 0; i < number && in_.Get() != EOF; ++i) {
                }
                break;
            case Action::Deleted:
                // \deleted and \deleted1 start deleted text, \deleted0 ends it. No flush is
                // needed: bytes accepted before this are still written by the next FlushBytes.
                group.deleted = !hasNumber || value != 0;
                break;
            case Action::Plain:
                group.deleted = false;
                break;
            case Action::Character:
                Put(word.value);
                break;
            case Action::CellEnd:
                // A cell and a row end alike, so "a\cell\row" gives "a", CR, BEL, CR, BEL.
                Put(U'\r');
                Put(U'\a');
                break;
        }
    }

    void ControlSymbol(int c) {
        if (c == '\'') {
            // Two statements, because the digits must be read in this order. The escape is read
            // whole before the fallback test, as it counts there as one character.
            const int high = HexDigit(in_.Get());
            const int low = HexDigit(in_.Get());
            if (fallback_ > 0) {
                --fallback_;
                return;
            }
            // An escape with a bad digit adds nothing, and the bad character is read again: in
            // \'4g the 4 is lost and the g becomes text.
            if (high >= 0 && low >= 0) Byte(static_cast<char>(high * 16 + low));
            return;
        }
        if (fallback_ > 0) {
            --fallback_;
            return;
        }
        switch (c) {
            case '\\':
            case '{':
            case '}':
                Put(static_cast<char32_t>(c));
                break;
            case '~':
                Put(0x00A0);
                break;
            case '-':
                // The optional hyphen is kept as a control character of its own, distinct from a
                // typed "-"; so is the non-breaking hyphen below.
                Put(U'\x1F');
                break;
            case '_':
                Put(U'\x1E');
                break;
            // A backslash at the end of a source line acts as \par. Of a CR LF only the CR is
            // taken here; Parse then drops the LF as a plain line end.
            case '\r':
            case '\n':
                Put(U'\r');
                break;
            default:
                break;
        }
    }

    // The digit's value, or -1 after giving `c` back. For \'zz both calls see the same first z, so
    // one byte at most is waiting here.
    int HexDigit(int c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        in_.Unget(c);
        return -1;
    }

    ByteInput in_;
    DocumentTextBuilder text_;
    CodepageDecoder decoder_;
    std::vector<Group> groups_;
    // Font number to code page, filled from the font table and kept for the whole document; 0
    // stands for the document's own.
    std::map<int, int> fontCodepages_;
    int codepage_ = kDefaultCodepage;
    int fallback_ = 0;  // characters of a \u's fallback still to drop
    // Body bytes not yet decoded, all of them in bytesCodepage_.
    std::string bytes_;
    int bytesCodepage_ = kDefaultCodepage;
};

}  // namespace

// Reads from the file's current position with a fresh parser, so nothing carries over from one
// document to the next.
std::string ReadRtfText(RegularFile& file) { return RtfParser(file).Parse(); }
