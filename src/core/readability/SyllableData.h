// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

// The text of data/syllables/dictionary.txt: one 'word TAB syllables' line per
// lower-case word, sorted.
std::string_view SyllableDictionaryText();
// Its table, as SyllableDictionary::Image() gave it when the program was built.
std::string_view SyllableDictionaryImage();

// The text of data/syllables/letter-rules.txt: one 'feature TAB w0 w1 w2 w3'
// line per letter-rule feature.
std::string_view LetterRulesText();
// Its table, as LetterRules::Image() gave it when the program was built.
std::string_view LetterRulesImage();
