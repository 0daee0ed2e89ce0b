// SPDX-License-Identifier: MIT
// Fuzz target: DeInflection on any zero-terminated word; the lemma must fit
// its result area.
#include <string>

#include "FuzzFile.h"
#include "lemma/Lemmatiser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool loaded = (LoadArrays(), true);
    (void)loaded;
    const std::string word(fuzz::Bytes(data, size));  // c_str() ends it at its first NUL
    unsigned char result[kLemmaResultSize + 1];
    result[kLemmaResultSize] = 0xA5;  // a guard byte after the area
    DeInflection(word.c_str(), result);
    if (result[0] >= kLemmaResultSize || result[kLemmaResultSize] != 0xA5) __builtin_trap();
    return 0;
}
