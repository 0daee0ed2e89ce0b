// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

// The texts of data/word-bands (tools/gen-word-bands.py): the NGSL 1.2's
// ranked headwords in rank order, its supplementary words, the NAWL's
// headwords; one lower-case word a line.
std::string_view NgslRankedText();
std::string_view NgslSupplementaryText();
std::string_view NawlText();

// The text of data/subtlex/subtlex-us.txt (tools/gen-subtlex.sh): one
// "word<TAB>count" a line, the word lower-case.
std::string_view SubtlexText();
