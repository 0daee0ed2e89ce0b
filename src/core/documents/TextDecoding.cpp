// SPDX-License-Identifier: MIT
#include "documents/TextDecoding.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "documents/DocumentFormatError.h"
#include "documents/TextLimit.h"
#include "text/Utf.h"

namespace {

// UTF-16 code units to UTF-8; unpaired surrogates become U+FFFD.
template <typename NextUnit>
std::string Utf16ToUtf8(std::size_t units, NextUnit unitAt) {
    // The limit caps the reservation, so a large file does not claim more memory than its text may
    // take. The unit count is only a first guess: a unit can need up to three bytes of UTF-8.
    const std::uint64_t limit = MaxTextBytes();
    std::string out;
    out.reserve(std::min<std::uint64_t>(units, limit));
    Utf16Pairer pairer;
    const auto append = [&out](char32_t c) { AppendUtf8(out, c); };
    for (std::size_t i = 0; i < units; ++i) {
        // Tested before each unit, so the text passes the limit by no more than a few bytes before
        // CheckTextSize throws.
        if (out.size() > limit) CheckTextSize(out.size());
        pairer.Push(static_cast<char16_t>(unitAt(i)), append);
    }
    // A high surrogate at the very end is still waiting for its partner and is settled only here.
    // The last size check has to follow, since the loop tests only before a push.
    pairer.Finish(append);
    CheckTextSize(out.size());
    return out;
}

std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // An odd last byte is dropped: five bytes give two units. With the bytes 41 00, little-endian
    // order gives 0x0041 and big-endian order 0x4100.
    return Utf16ToUtf8(bytes.size() / 2, [&](std::size_t i) -> char32_t {
        unsigned a = data[2 * i], b = data[2 * i + 1];
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    });
}

// Closes the converter on every way out of a scope, exceptions included; unique_ptr does not call
// it for a null pointer.
struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter OpenConverter(const std::string& name) {
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name.c_str(), &status));
    if (U_FAILURE(status)) throw DocumentFormatError("Unknown code page \"" + name + "\"");
    return converter;
}

// Converts the bytes straight to UTF-8, a chunk at a time (ICU takes no
// more than 2 GiB at once), so that nothing but the bytes and the growing
// text is held, and refuses a text over the limit as soon as it is produced.
std::string DecodeLegacy(std::string_view bytes, const std::string& codepage) {
    constexpr std::size_t kSourceChunk = std::size_t{1} << 20;
    Converter source = OpenConverter(codepage);
    Converter target = OpenConverter("UTF-8");
    std::string out;
    out.reserve(std::min<std::uint64_t>(bytes.size(), MaxTextBytes()) + 1);
    std::array<char, 1 << 16> chunk;
    std::array<UChar, 1 << 12> pivot;
    // ICU leaves UTF-16 units between these two pointers from one call to the next, so they live
    // outside the loops; setting them back inside would lose characters.
    UChar* pivotSource = pivot.data();
    UChar* pivotTarget = pivot.data();
    const char* in = bytes.data();
    const char* const end = bytes.data() + bytes.size();
    bool first = true;
    for (bool last = false; !last;) {
        const char* const sourceEnd = in + std::min<std::size_t>(static_cast<std::size_t>(end - in), kSourceChunk);
        // Empty input makes the first round the last, so the loop still runs once. A file of 1 MiB
        // takes one round, one byte more takes two.
        last = sourceEnd == end;
        UErrorCode status = U_ZERO_ERROR;
        do {
            // ICU functions return at once when handed a failure status, so the overflow of the
            // previous call must be cleared before going on.
            status = U_ZERO_ERROR;
            char* at = chunk.data();
            ucnv_convertEx(target.get(), source.get(), &at, chunk.data() + chunk.size(), &in, sourceEnd, pivot.data(),
                           &pivotSource, &pivotTarget, pivot.data() + pivot.size(), first, last, &status);
            // Only the very first call may reset the converters; a later reset would break a
            // character whose bytes are split between two source chunks.
            first = false;
            out.append(chunk.data(), static_cast<std::size_t>(at - chunk.data()));
            // Checked after each output chunk, so at most 64 KiB are held beyond the limit. On
            // overflow the same source range is continued, `in` having moved past what was
            // consumed.
            CheckTextSize(out.size());
        } while (status == U_BUFFER_OVERFLOW_ERROR);
        if (U_FAILURE(status)) throw DocumentFormatError("Cannot decode text with code page \"" + codepage + "\"");
    }
    return out;
}

bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsGbkTrail(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFE); }

// What a single-byte code page makes of the bytes 0x80-0xFF.
enum class HighByte : unsigned char { Other, Punctuation, Letter };
using HighBytes = std::array<HighByte, 128>;

// Bytes that do not decode to exactly one UTF-16 unit, and those that are neither letter,
// punctuation, symbol nor space, stay Other. In Windows-1252, 0x93 (a curly quote) is Punctuation
// and 0xE9 (é) is Letter.
HighBytes ClassifyHighBytes(const std::string& codepage) {
    HighBytes classes{};
    Converter converter = OpenConverter(codepage);
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const char in = static_cast<char>(byte);
        UChar out[2] = {};
        UErrorCode status = U_ZERO_ERROR;
        // Each byte is judged alone, with no state left from the one before.
        ucnv_reset(converter.get());
        if (ucnv_toUChars(converter.get(), out, 2, &in, 1, &status) != 1 || U_FAILURE(status)) continue;
        const uint32_t category = U_GET_GC_MASK(out[0]);
        HighByte& kind = classes[static_cast<std::size_t>(byte - 0x80)];
        if (category & U_GC_L_MASK) kind = HighByte::Letter;
        if (category & (U_GC_P_MASK | U_GC_S_MASK | U_GC_ZS_MASK)) kind = HighByte::Punctuation;
    }
    return classes;
}

struct LegacySigns {
    std::size_t gbk = 0;
    std::size_t singleByte = 0;
};

LegacySigns CountLegacySigns(std::string_view bytes, const HighBytes& singleByte) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    LegacySigns signs;
    bool afterAsciiLetter = false;
    // Steps as a GBK decoder would, two bytes for a pair and one otherwise, so a trail byte is not
    // taken for the next lead.
    for (std::size_t i = 0; i < n && s[i] != 0;) {
        const unsigned char lead = s[i];
        if (lead < 0x80) {
            afterAsciiLetter = IsAsciiLetter(lead);
            ++i;
            continue;
        }
        const bool paired = lead >= 0x81 && lead <= 0xFE && i + 1 < n && IsGbkTrail(s[i + 1]);
        // Only the lead is used up; the byte after it is looked at afresh. In E9 20 the E9 counts
        // as single-byte text and 20 is then read as ASCII.
        if (!paired) {
            ++signs.singleByte;
            afterAsciiLetter = false;
            ++i;
            continue;
        }
        const unsigned char trail = s[i + 1];
        const HighByte kind = singleByte[lead - 0x80];
        // C4 E3 counts for GBK. 93 48, a curly quote before H, counts for Windows-1252, and so
        // does E9 65 after an n, as in "née"; after a space E9 65 counts for neither, as it may
        // well be a GBK character.
        if (lead >= 0xA1 && trail >= 0xA1) {
            ++signs.gbk;
        } else if (IsAsciiLetter(trail) &&
                   (kind == HighByte::Punctuation || (kind == HighByte::Letter && afterAsciiLetter))) {
            ++signs.singleByte;
        }
        afterAsciiLetter = false;
        i += 2;
    }
    return signs;
}

// The locale's code page when it is a single-byte table other than Latin-1
// and ASCII (which Windows-1252 covers), else Windows-1252.
std::string SingleByteAlternative(const std::string& localeCodepage) {
    if (!localeCodepage.empty()) {
        UErrorCode status = U_ZERO_ERROR;
        const Converter converter(ucnv_open(localeCodepage.c_str(), &status));
        if (U_SUCCESS(status) && ucnv_getType(converter.get()) == UCNV_SBCS) return localeCodepage;
    }
    return "windows-1252";
}

}  // namespace

std::string ChooseLegacyCodepage(std::string_view bytes, const TextDecoding& decoding) {
    if (!decoding.legacyCodepage.empty()) return decoding.legacyCodepage;
    const std::string singleByte = SingleByteAlternative(decoding.localeCodepage);
    const LegacySigns signs = CountLegacySigns(bytes, ClassifyHighBytes(singleByte));
    // Equal counts, none at all included, give GBK.
    return signs.singleByte > signs.gbk ? singleByte : "GBK";
}

bool IsKnownCodepage(const std::string& name) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name.c_str(), &status);
    if (converter) ucnv_close(converter);
    return U_SUCCESS(status);
}

std::size_t NulWidth(std::string_view head, const TextDecoding& decoding) {
    if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF")) return 2;
    // Without a forced code page the text can only be UTF-8, GBK or a single-byte table, and in
    // these a zero byte is a NUL.
    if (head.starts_with("\xEF\xBB\xBF") || decoding.legacyCodepage.empty()) return 1;
    UErrorCode status = U_ZERO_ERROR;
    const Converter converter(ucnv_open(decoding.legacyCodepage.c_str(), &status));
    // An unknown name gives 0 as well, and the status is tested first because the converter is
    // then null.
    return U_SUCCESS(status) && ucnv_getMinCharSize(converter.get()) == 1 ? 1 : 0;
}

std::string DecodeOwnedText(std::string&& bytes, const TextDecoding& decoding) {
    // The mark is cut off in place, and only when the rest is valid; otherwise DecodeText needs to
    // see the mark to know how to decode.
    if (bytes.starts_with("\xEF\xBB\xBF") && IsValidUtf8(std::string_view(bytes).substr(3))) {
        bytes.erase(0, 3);
    } else if (bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
               !IsValidUtf8(bytes)) {
        return DecodeText(std::string_view(bytes), decoding);
    }
    CheckTextSize(bytes.size());
    // A named rvalue reference is an lvalue, so without the move the string would be copied.
    return std::move(bytes);
}

std::string DecodeText(std::string_view bytes, const TextDecoding& decoding) {
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
        return DecodeUtf16(bytes.substr(2), false);
    }
    if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF') {
        return DecodeUtf16(bytes.substr(2), true);
    }
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        // Marked as UTF-8: ICU's converter puts U+FFFD for each ill-formed
        // sequence, and the limit is kept while it converts.
        bytes.remove_prefix(3);
        // The mark has settled the encoding, so ill-formed bytes do not lead to a guess at a
        // legacy code page here.
        if (!IsValidUtf8(bytes)) return DecodeLegacy(bytes, "UTF-8");
    } else if (!IsValidUtf8(bytes)) {
        return DecodeLegacy(bytes, ChooseLegacyCodepage(bytes, decoding));
    }
    CheckTextSize(bytes.size());
    return std::string(bytes);
}
