// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Words whose letters go beyond ASCII, as the letters option keeps them.
// Only well-formed UTF-8 sequences of two or more bytes count as such
// letters: a lone byte of 0x80 or more (what the text holds without the
// option) is treated as before, as punctuation and by A-Z case alone.

// True when `text[at]` begins a well-formed UTF-8 sequence of 2 to 4 bytes.
bool StartsMultiByteCharacter(std::string_view text, std::size_t at);

// True when `text[0, end)` ends with a well-formed UTF-8 sequence of 2 to 4
// bytes.
bool EndsWithMultiByteCharacter(std::string_view text, std::size_t end);

// True when `word` holds a byte that starts a sequence beyond ASCII (0xC0
// or more).
bool HoldsLeadByte(std::string_view word);

// The key that makes spellings one type regardless of letter case: A-Z taken
// as a-z for ASCII text; full Unicode case folding (default, not Turkic) for
// well-formed UTF-8 beyond ASCII ("Straße" and "STRASSE" alike give
// "strasse"); bytes that are not well-formed UTF-8 are left to A-Z alone.
std::string FoldCaseKey(std::string_view text);

// `word` with its accents removed: decomposed (NFD), its nonspacing marks
// dropped, composed again (NFC), and the Latin letters that do not decompose
// written in ASCII (ß ss, æ ae, œ oe, ø o, ð d, þ th, ł l, đ d, ħ h, ı i).
// "résumé" gives "resume"; Greek and Cyrillic keep their letters.
std::string WithoutAccents(std::string_view word);

// The syllables of a word that holds letters beyond ASCII even without its
// accents (Greek, Cyrillic, other scripts): one per group of vowels among the
// ASCII vowels a e i o u y and the Greek and Cyrillic vowels, in either case;
// at least 1.
std::int64_t VowelGroupSyllables(std::string_view word);

// True when `word` starts with an upper-case (lower-case) letter of any
// script.
bool StartsWithUpperLetter(std::string_view word);
bool StartsWithLowerLetter(std::string_view word);
