// SPDX-License-Identifier: MIT
#pragma once

// The lemmatiser library. Its tables are built in.
#ifdef __cplusplus
extern "C" {
#endif

// Size of the result area that callers of DeInflection provide.
enum { kLemmaResultSize = 68 };

// Prepares the tables; DeInflection loads them itself when they are not
// loaded yet. They are released when the program ends.
void LoadArrays(void);

// Writes the lemma of the zero-terminated 8-bit `word` into `result`: one
// length byte (at most 67) followed by that many characters, no terminator.
// Never fails; any input gives a lemma (possibly the word itself, possibly
// empty). `result` must hold kLemmaResultSize bytes.
void DeInflection(const char* word, unsigned char* result);

// Releases the tables.
void FreeArrays(void);

#ifdef __cplusplus
}
#endif
