// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Folds the 16 full-width punctuation characters to ASCII and turns every
// other character above U+0080 into one blank. Takes UTF-8 (invalid sequences
// count as one character each) and returns bytes of at most 0x80; U+0080
// itself stays as the byte 0x80.
std::string NormaliseCharacters(std::string_view utf8);

// The same, adding to `blanked` the number of characters turned into blanks
// (undecodable bytes among them: decoding made them U+FFFD).
std::string NormaliseCharacters(std::string_view utf8, std::int64_t& blanked);
// The same in the text's own bytes, so that a large text is not held twice.
void NormaliseCharactersInPlace(std::string& text, std::int64_t& blanked);
std::string NormaliseCharacters(std::string&& text);

// The letters beyond ASCII kept: the same folds of the full-width punctuation
// and em dashes, every other character beyond ASCII brought to its NFKC form
// (ligatures become their letters, full-width forms their ASCII), then
// letters, combining marks and decimal digits of any script kept as UTF-8 and
// every other character made one blank, counted in `blanked` (U+0080
// included). Runs of ASCII are copied without ICU. Returns valid UTF-8.
void NormaliseLettersInPlace(std::string& text, std::int64_t& blanked);

// Expands contractions, blanks the punctuation class, restores the clitics
// 's and 'd, trims and collapses runs of blanks: the text that is split into
// tokens.
std::string NormaliseForTokens(std::string_view text);
