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

// Expands contractions, blanks the punctuation class, restores the clitics
// 's and 'd, trims and collapses runs of blanks: the text that is split into
// tokens.
std::string NormaliseForTokens(std::string_view text);
