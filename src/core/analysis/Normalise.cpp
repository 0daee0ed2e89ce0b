// SPDX-License-Identifier: MIT
#include "analysis/Normalise.h"

#include <array>
#include <cstdint>
#include <cstring>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <stdexcept>

#include "analysis/TokenStream.h"
#include "text/LargePages.h"
#include "text/Utf.h"

namespace {

// The full-width punctuation that folds to ASCII.
const char* FoldedPunctuation(char32_t cp) {
    switch (cp) {
        case 0xFF1B: return ";";
        case 0xFF1A: return ":";
        case 0x2018: return "'";
        case 0x201C: return "\"";
        case 0x201D: return "\"";
        case 0x2019: return "'";
        case 0xFF0C: return ",";
        case 0x3002: return ".";
        case 0xFF1F: return "?";
        case 0x3001: return ",";
        case 0xFF01: return "!";
        case 0xFF08: return " ( ";
        case 0xFF09: return " ) ";
        case 0x3010: return " [ ";
        case 0x3011: return " ] ";
        default: return nullptr;
    }
}

constexpr char32_t kEmDash = 0x2014;

}  // namespace

std::string NormaliseCharacters(std::string_view utf8) {
    std::int64_t blanked = 0;
    return NormaliseCharacters(utf8, blanked);
}

std::string NormaliseCharacters(std::string&& text) {
    std::int64_t blanked = 0;
    NormaliseCharactersInPlace(text, blanked);
    return std::move(text);
}

std::string NormaliseCharacters(std::string_view utf8, std::int64_t& blanked) {
    std::string text(utf8);
    NormaliseCharactersInPlace(text, blanked);
    return text;
}

// No character gives more bytes than it takes (the longest output, " --- ",
// stands for two em dashes of three bytes each), so the text is rewritten
// from the front.
void NormaliseCharactersInPlace(std::string& text, std::int64_t& blanked) {
    const std::string_view utf8 = text;
    char* const data = text.data();
    std::size_t i = 0, out = 0;
    const std::size_t n = utf8.size();
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto put = [&](std::string_view piece) {
        std::memmove(data + out, piece.data(), piece.size());
        out += piece.size();
    };
    while (i < n) {
        // Move the ASCII run up to the next character beyond it in one go.
        std::size_t end = i;
        while (end < n && bytes[end] < 0x80) ++end;
        if (out != i) std::memmove(data + out, data + i, end - i);
        out += end - i;
        i = end;
        if (i == n) break;
        const char32_t cp = NextCodePoint(utf8, i);
        if (cp == kEmDash) {
            std::size_t next = i;
            if (next < n && NextCodePoint(utf8, next) == kEmDash) {
                put(" --- ");
                i = next;
                continue;
            }
        }
        if (const char* folded = FoldedPunctuation(cp)) {
            put(folded);
        } else if (cp == 0x80) {
            put("\x80");
        } else {
            put(" ");
            ++blanked;
        }
    }
    text.resize(out);
}

namespace {

const icu::Normalizer2& Nfkc() {
    static const icu::Normalizer2* const nfkc = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* instance = icu::Normalizer2::getNFKCInstance(status);
        if (U_FAILURE(status)) throw std::runtime_error(std::string("Unicode normalisation unavailable: ") + u_errorName(status));
        return instance;
    }();
    return *nfkc;
}

// The bytes beyond which a run of characters beyond ASCII is normalised in
// more than one piece, so that normalising holds no more than this at once.
constexpr std::size_t kLongestPiece = std::size_t{1} << 16;

// Letters, combining marks and decimal digits of any script: what a word is
// made of when the letters beyond ASCII are kept.
bool IsWordCharacter(UChar32 c) {
    return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_ND_MASK)) != 0;
}

}  // namespace

// The output may be longer than the input (NFKC spells some characters out),
// so it is written to a string of its own. A run of characters beyond ASCII
// is normalised as one piece, together with the ASCII character before it
// when the run starts with a mark that may combine with it ("e" + U+0301).
// A run never joins anything after it: no ASCII character combines with
// what comes before it.
void NormaliseLettersInPlace(std::string& text, std::int64_t& blanked) {
    const std::string_view in = text;
    const auto* bytes = reinterpret_cast<const unsigned char*>(in.data());
    const std::size_t n = in.size();
    const icu::Normalizer2& nfkc = Nfkc();
    std::string out;
    out.reserve(n + n / 16);
    AdviseLargePages(out.data(), out.capacity());
    icu::UnicodeString piece, normal;
    std::size_t i = 0;
    while (i < n) {
        std::size_t end = i;
        while (end < n && bytes[end] < 0x80) ++end;
        out.append(in, i, end - i);
        i = end;
        if (i == n) break;
        const std::size_t start = i;
        const char32_t cp = NextCodePoint(in, i);
        if (cp == kEmDash) {
            std::size_t next = i;
            if (next < n && NextCodePoint(in, next) == kEmDash) {
                out += " --- ";
                i = next;
            } else {
                out += ' ';
                ++blanked;
            }
            continue;
        }
        if (const char* folded = FoldedPunctuation(cp)) {
            out += folded;
            continue;
        }
        while (i < n && bytes[i] >= 0x80) {
            std::size_t next = i;
            const char32_t c = NextCodePoint(in, next);
            if (c == kEmDash || FoldedPunctuation(c) != nullptr) break;
            // A long run (a text without ASCII blanks) is normalised in
            // pieces, each ending where normalisation may start anew.
            if (i - start >= kLongestPiece && nfkc.hasBoundaryBefore(static_cast<UChar32>(c))) break;
            i = next;
        }
        std::size_t from = start;
        if (start > 0 && bytes[start - 1] < 0x80 && !nfkc.hasBoundaryBefore(static_cast<UChar32>(cp))) {
            out.pop_back();  // the ASCII character just copied
            --from;
        }
        piece = icu::UnicodeString::fromUTF8(icu::StringPiece(in.data() + from, static_cast<std::int32_t>(i - from)));
        UErrorCode status = U_ZERO_ERROR;
        nfkc.normalize(piece, normal, status);
        if (U_FAILURE(status)) throw std::runtime_error(std::string("Unicode normalisation failed: ") + u_errorName(status));
        for (std::int32_t k = 0; k < normal.length();) {
            const UChar32 c = normal.char32At(k);
            k += U16_LENGTH(c);
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else if (IsWordCharacter(c)) {
                AppendUtf8(out, static_cast<char32_t>(c));
            } else {
                out += ' ';
                ++blanked;
            }
        }
    }
    text = std::move(out);
}

namespace {

// A text's token text is written into one buffer through a local pointer
// (so that the compiler keeps it in a register); this much room is kept free
// for the longest output of one step, "will not".
constexpr std::size_t kLongestOutput = 8;

}  // namespace

// The contraction replacements, the punctuation class and the clitic
// restorations in one left-to-right pass, with the blanks trimmed at both
// ends and each run of blanks collapsed as the text is written. This gives
// the same text as applying them one after another: no pattern can overlap
// another, none of the inserted texts can complete a later pattern, the
// clitics " _s" and " _d" that the first replacements insert are restored to
// " 's" and " 'd" at the end anyway, and trimming and collapsing commute.
std::string NormaliseForTokens(std::string_view text) {
    using namespace token_text;

    // Mostly no longer than the text, as blanks collapse; the buffer grows
    // when contractions make it longer. All of it is written before use.
    std::string buffer(text.size() + kLongestOutput, '\0');
    char* begin = buffer.data();
    char* out = begin;
    char* end = begin + buffer.size();
    char last = ' ';  // the byte written last; a blank before the start, so leading blanks go
    const auto blank = [&] {
        if (last != ' ') *out++ = last = ' ';
    };
    const auto append = [&](std::string_view inserted) {
        for (char c : inserted) {
            if (c == ' ') {
                blank();
            } else {
                *out++ = last = c;
            }
        }
    };

    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        if (end - out < static_cast<std::ptrdiff_t>(kLongestOutput)) {
            const std::size_t written = static_cast<std::size_t>(out - begin);
            buffer.resize(buffer.size() + buffer.size() / 8 + kLongestOutput);
            begin = buffer.data();
            out = begin + written;
            end = begin + buffer.size();
        }
        const unsigned char c = bytes[i];
        const ByteRole role = kByteRoles[c];
        if (role != kPattern) [[likely]] {
            // Without a branch on the byte: written, and kept unless it is a
            // second blank or a control character before the start.
            const char shown = role == kBlank ? ' ' : static_cast<char>(c);
            *out = shown;
            const bool dropped = (role == kBlank && last == ' ') || (role == kControl && out == begin);
            out += dropped ? 0 : 1;
            last = dropped ? last : shown;
            ++i;
            continue;
        }
        if (c == '_') {
            if (i + 1 < n && (text[i + 1] == 's' || text[i + 1] == 'd')) {
                *out++ = '\'';
                *out++ = last = text[i + 1];
                i += 2;
            } else {
                *out++ = last = '_';
                ++i;
            }
            continue;
        }
        // An apostrophe.
        bool replaced = false;
        if (i + 1 < n && text[i + 1] == 't') {
            for (const Negation& negation : kNegations) {
                if (EndsWith(text, i, negation.before)) {
                    out -= negation.before.size();
                    last = out == begin ? ' ' : out[-1];
                    append(negation.to);
                    i += 2;
                    replaced = true;
                    break;
                }
            }
        }
        for (std::size_t k = 0; !replaced && k < std::size(kApostropheContractions); ++k) {
            const Contraction& contraction = kApostropheContractions[k];
            if (StartsWith(text, i, contraction.from)) {
                append(contraction.to);
                i += contraction.from.size();
                replaced = true;
            }
        }
        if (!replaced) {
            blank();
            ++i;
        }
    }
    while (out != begin && static_cast<unsigned char>(out[-1]) <= 0x20) --out;
    buffer.resize(static_cast<std::size_t>(out - begin));
    return buffer;
}
