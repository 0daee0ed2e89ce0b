// SPDX-License-Identifier: MIT
#include "readability/FamiliarWordData.h"

// The list is assembled into read-only data as it is, so no data file can go
// missing at run time.
asm(".pushsection .rodata\n"
    ".balign 16\n"
    ".type lexivane_familiar_words_begin, @object\n"
    "lexivane_familiar_words_begin:\n"
    ".incbin \"" LEXIVANE_DALE_CHALL_DIR "/familiar-words.txt\"\n"
    ".type lexivane_familiar_words_end, @object\n"
    "lexivane_familiar_words_end:\n"
    ".byte 0\n"
    ".popsection\n");

extern "C" {
extern const char lexivane_familiar_words_begin[];
extern const char lexivane_familiar_words_end[];
}

std::string_view FamiliarWordListText() {
    return {lexivane_familiar_words_begin,
            static_cast<std::size_t>(lexivane_familiar_words_end - lexivane_familiar_words_begin)};
}
