// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

// The text of data/syllables/dictionary.txt: one 'word TAB syllables' line per
// lower-case word, sorted.
std::string_view SyllableDictionaryText();

// The text of data/syllables/letter-rules.txt: one 'feature TAB w0 w1 w2 w3'
// line per letter-rule feature.
std::string_view LetterRulesText();
