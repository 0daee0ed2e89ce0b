// SPDX-License-Identifier: MIT
// Placeholder lemmatiser: every word is its own lemma.
#include "lemma/Lemmatiser.h"

#include <cstring>

extern "C" {

void LoadArrays(void) {}

void DeInflection(const char* word, unsigned char* result) {
    std::size_t length = word ? std::strlen(word) : 0;
    if (length > kLemmaResultSize - 1) length = kLemmaResultSize - 1;
    result[0] = static_cast<unsigned char>(length);
    if (length) std::memcpy(result + 1, word, length);
}

void FreeArrays(void) {}
}
