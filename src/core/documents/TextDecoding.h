// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How bytes of a text file become text.
struct TextDecoding {
    // ICU converter name forced on bytes that are neither marked by a
    // byte-order mark nor valid UTF-8; empty: chosen by ChooseLegacyCodepage.
    std::string legacyCodepage;
    // The code page of the user's locale (nl_langinfo(CODESET)); empty when
    // unknown. Only a single-byte table code page (ISO-8859-7, KOI8-R ...)
    // counts: it takes the place of Windows-1252 as GBK's alternative.
    std::string localeCodepage;
    // Keep letters beyond ASCII (NormaliseLettersInPlace) instead of making
    // every character beyond ASCII but the full-width punctuation a blank.
    bool unicodeLetters = false;
};

// The legacy code page of bytes that are not UTF-8: `legacyCodepage` when
// set; otherwise GBK, the default and the tie-breaker, unless the bytes show
// more signs of single-byte text (Windows-1252, or the locale's single-byte
// code page) than of GBK. Signs of GBK are pairs of two bytes 0xA1-0xFE,
// where its common characters and full-width punctuation lie. Signs of
// single-byte text are high bytes that cannot be GBK (0x80, 0xFF, a lead byte
// without a valid trail byte) and GBK pairs whose trail byte is an ASCII
// letter after a lead byte that the single-byte code page maps to
// punctuation (a curly quote before a word), or to a letter that follows an
// ASCII letter (an accent inside a word). Only bytes before the first NUL
// count. The file's name plays no part.
std::string ChooseLegacyCodepage(std::string_view bytes, const TextDecoding& decoding);

// Decodes a whole file's bytes to UTF-8: a UTF-16 (LE/BE) or UTF-8 byte-order
// mark decides where present (and is dropped); otherwise valid UTF-8 stays
// UTF-8; otherwise ChooseLegacyCodepage's code page applies. Undecodable
// bytes become U+FFFD: after a UTF-8 mark, each ill-formed sequence (its
// longest start that could begin a character); after a UTF-16 mark, each
// unpaired surrogate. Throws std::runtime_error when the code page is
// unknown, and DocumentFormatError when the text exceeds MaxTextBytes().
std::string DecodeText(std::string_view bytes, const TextDecoding& decoding);

// The same for bytes that may be given up: UTF-8 without a byte-order mark,
// the usual case, is returned without a copy.
std::string DecodeOwnedText(std::string&& bytes, const TextDecoding& decoding);

// How many bytes a NUL character takes in a text whose bytes begin with
// `head`: 2 after a UTF-16 byte-order mark; 1 where every zero byte is a NUL
// (UTF-8 and the byte-oriented code pages); 0 when a zero byte can be part of
// another character (a forced code page of wider units).
std::size_t NulWidth(std::string_view head, const TextDecoding& decoding);

// True when the ICU converter name is known.
bool IsKnownCodepage(const std::string& name);
