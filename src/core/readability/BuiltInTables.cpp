// SPDX-License-Identifier: MIT
// The built-in syllable tables, apart from the tables' code, which the
// build's table maker uses to make them.
#include "readability/LetterRules.h"
#include "readability/SyllableData.h"
#include "readability/SyllableDictionary.h"

// Never destroyed: nothing is to be released at exit.
const SyllableDictionary& SyllableDictionary::BuiltIn() {
    static const SyllableDictionary& table =
        *new SyllableDictionary(SyllableDictionaryText(), TableImage{SyllableDictionaryImage()});
    return table;
}

const LetterRules& LetterRules::BuiltIn() {
    static const LetterRules& rules = *new LetterRules(LetterRulesText(), TableImage{LetterRulesImage()});
    return rules;
}
