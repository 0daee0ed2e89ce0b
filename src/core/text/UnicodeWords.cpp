// SPDX-License-Identifier: MIT
#include "text/UnicodeWords.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <stdexcept>

#include "text/AsciiCase.h"
#include "text/Utf.h"

namespace {

// The length of the well-formed sequence of 2 to 4 bytes at `text[at]`, or 0.
std::size_t MultiByteLength(std::string_view text, std::size_t at) {
    // Below 0xC2 lie ASCII, the trail bytes, and 0xC0 and 0xC1, which could only begin overlong
    // forms.
    if (static_cast<unsigned char>(text[at]) < 0xC2) return 0;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    std::size_t next = at;
    UChar32 c = 0;
    // Moves next past the sequence and makes c negative when it is ill-formed, so next - at is the
    // length of a good one.
    U8_NEXT(bytes, next, text.size(), c);
    return c < 0 ? 0 : next - at;
}

// ICU owns the normaliser it hands out, so callers keep a plain reference and must not delete it.
const icu::Normalizer2& Instance(const icu::Normalizer2* (*get)(UErrorCode&)) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* instance = get(status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("Unicode normalisation unavailable: ") + u_errorName(status));
    return *instance;
}

// These letters have no canonical decomposition, so dropping marks cannot reach them. A null
// result means that the caller keeps the letter as it is.
const char* AsciiLetters(UChar32 c) {
    switch (c) {
        case 0x00DF: return "ss";
        case 0x1E9E: return "SS";
        case 0x00E6: return "ae";
        case 0x00C6: return "AE";
        case 0x0153: return "oe";
        case 0x0152: return "OE";
        case 0x00F8: return "o";
        case 0x00D8: return "O";
        case 0x00F0: return "d";
        case 0x00D0: return "D";
        case 0x00FE: return "th";
        case 0x00DE: return "TH";
        case 0x0142: return "l";
        case 0x0141: return "L";
        case 0x0111: return "d";
        case 0x0110: return "D";
        case 0x0127: return "h";
        case 0x0126: return "H";
        case 0x0131: return "i";
        default: return nullptr;
    }
}

// The letter is lower-cased first, so the cases list small letters only.
bool IsVowel(UChar32 c) {
    switch (u_tolower(c)) {
        case 'a': case 'e': case 'i': case 'o': case 'u': case 'y':
        // Greek
        case 0x03B1: case 0x03B5: case 0x03B7: case 0x03B9: case 0x03BF: case 0x03C5: case 0x03C9:
        // Cyrillic
        case 0x0430: case 0x0435: case 0x0438: case 0x043E: case 0x0443: case 0x044B: case 0x044D:
        case 0x044E: case 0x044F: case 0x0451: case 0x0454: case 0x0456: case 0x0457:
            return true;
        default:
            return false;
    }
}

// Gives -1 for an empty word, which callers must test for. An ill-formed first byte gives U+FFFD,
// which is neither an upper-case nor a lower-case letter.
UChar32 FirstCodePoint(std::string_view word) {
    if (word.empty()) return -1;
    std::size_t at = 0;
    return static_cast<UChar32>(NextCodePoint(word, at));
}

}  // namespace

bool StartsMultiByteCharacter(std::string_view text, std::size_t at) {
    return at < text.size() && MultiByteLength(text, at) != 0;
}

bool EndsWithMultiByteCharacter(std::string_view text, std::size_t end) {
    // Back over up to three trail bytes to the byte that begins the sequence.
    std::size_t begin = end;
    // Looks at no more than four bytes, the longest UTF-8 sequence; `end` must not exceed the size
    // of the text.
    while (begin > 0 && end - begin < 4) {
        --begin;
        const auto c = static_cast<unsigned char>(text[begin]);
        if (c < 0x80) return false;
        // The sequence must stop exactly at `end`. With the bytes E2 82 AC and `end` 2, the length
        // found is 3 but only 2 bytes lie before `end`, so the answer is false.
        if (c >= 0xC0) return MultiByteLength(text, begin) == end - begin;
    }
    // Reached when `end` is 0, or when only trail bytes were met.
    return false;
}

bool HoldsLeadByte(std::string_view word) {
    for (const char c : word) {
        if (static_cast<unsigned char>(c) >= 0xC0) return true;
    }
    return false;
}

std::string FoldCaseKey(std::string_view text) {
    bool ascii = true;
    for (const char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    // Ill-formed text must not reach ICU here: the conversion would turn bad bytes into U+FFFD,
    // and words differing only in those bytes would then share one key.
    if (ascii || !IsValidUtf8(text)) return LowerAscii(text);
    icu::UnicodeString folded =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    // Folding can change the length, as when "ß" becomes "ss", so the key is built from the folded
    // string and not written over the input.
    folded.foldCase(U_FOLD_CASE_DEFAULT);
    std::string key;
    folded.toUTF8String(key);
    return key;
}

std::string WithoutAccents(std::string_view word) {
    // Both normalisers are fetched on the first call and kept. If the fetch throws, the static
    // stays uninitialised and the next call tries again.
    static const icu::Normalizer2& nfd = Instance(&icu::Normalizer2::getNFDInstance);
    static const icu::Normalizer2& nfc = Instance(&icu::Normalizer2::getNFCInstance);
    // One status serves both normalisations: ICU calls do nothing once it holds a failure, so the
    // single check after the second covers the first too.
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString decomposed = nfd.normalize(
        icu::UnicodeString::fromUTF8(icu::StringPiece(word.data(), static_cast<std::int32_t>(word.size()))), status);
    icu::UnicodeString kept;
    for (std::int32_t k = 0; k < decomposed.length();) {
        const UChar32 c = decomposed.char32At(k);
        // Steps by UTF-16 units: 1 for most letters, 2 for a character above U+FFFF.
        k += U16_LENGTH(c);
        // Only nonspacing marks go, such as the U+0301 that "é" leaves after its "e"; spacing
        // marks stay because they have a category of their own.
        if (U_GET_GC_MASK(c) & U_GC_MN_MASK) continue;
        if (const char* letters = AsciiLetters(c)) {
            kept.append(icu::UnicodeString(letters, -1, icu::UnicodeString::kInvariant));
        } else {
            kept.append(c);
        }
    }
    // Decomposing also splits characters that hold no accent, such as Hangul syllables, so what
    // was kept has to be put together again.
    const icu::UnicodeString composed = nfc.normalize(kept, status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("Unicode normalisation failed: ") + u_errorName(status));
    std::string out;
    composed.toUTF8String(out);
    return out;
}

std::int64_t VowelGroupSyllables(std::string_view word) {
    std::int64_t groups = 0;
    bool inVowels = false;
    // NextCodePoint moves `at` by at least one byte, even on ill-formed input, so the loop ends
    // without a step of its own.
    for (std::size_t at = 0; at < word.size();) {
        const bool vowel = IsVowel(static_cast<UChar32>(NextCodePoint(word, at)));
        // Counts only the step from a non-vowel to a vowel, so adjoining vowels add one together.
        // "Москва" has two such steps, at "о" and "а", and gives 2.
        groups += vowel && !inVowels ? 1 : 0;
        inVowels = vowel;
    }
    return groups > 0 ? groups : 1;
}

bool StartsWithUpperLetter(std::string_view word) {
    const UChar32 c = FirstCodePoint(word);
    return c >= 0 && u_isupper(c);
}

bool StartsWithLowerLetter(std::string_view word) {
    const UChar32 c = FirstCodePoint(word);
    return c >= 0 && u_islower(c);
}
