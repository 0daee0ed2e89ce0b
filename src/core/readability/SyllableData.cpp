// SPDX-License-Identifier: MIT
#include "readability/SyllableData.h"

// The tables are assembled into read-only data as they are, so no data file
// can go missing at run time and no multi-megabyte literal slows the compiler.
#define LEXIVANE_EMBED(name, file)                                       \
    asm(".pushsection .rodata\n"                                         \
        ".balign 16\n"                                                   \
        ".type " #name "_begin, @object\n" #name "_begin:\n"             \
        ".incbin \"" LEXIVANE_SYLLABLE_DIR "/" file "\"\n"               \
        ".type " #name "_end, @object\n" #name "_end:\n"                 \
        ".byte 0\n"                                                      \
        ".popsection\n")

LEXIVANE_EMBED(lexivane_syllable_dictionary, "dictionary.txt");
LEXIVANE_EMBED(lexivane_letter_rules, "letter-rules.txt");

extern "C" {
extern const char lexivane_syllable_dictionary_begin[];
extern const char lexivane_syllable_dictionary_end[];
extern const char lexivane_letter_rules_begin[];
extern const char lexivane_letter_rules_end[];
}

std::string_view SyllableDictionaryText() {
    return {lexivane_syllable_dictionary_begin,
            static_cast<std::size_t>(lexivane_syllable_dictionary_end -
                                     lexivane_syllable_dictionary_begin)};
}

std::string_view LetterRulesText() {
    return {lexivane_letter_rules_begin,
            static_cast<std::size_t>(lexivane_letter_rules_end - lexivane_letter_rules_begin)};
}
