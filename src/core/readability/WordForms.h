// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

// True when `word` starts with a capital letter: a proper name wherever a
// sentence does not start with it.
bool StartsWithCapital(std::string_view word);

// The syllables of `word` without a final -es, -ed or -ing where that ending
// is a syllable of its own: "-ing" always (but the "thing" of "everything",
// "anything", "something", "nothing" keeps its syllable), "-ed" after t or d ("wanted"),
// "-es" after s, x, z, ch, sh, c or g ("boxes", "places"); otherwise
// `syllables` as given ("walked", "potatoes").
std::int64_t SyllablesBeforeEnding(std::string_view word, std::int64_t syllables);

// Gunning's complex word, proper names aside: three or more syllables, not
// hyphenated, and three or more without a final -es, -ed or -ing.
bool IsComplexForm(std::string_view word, std::int64_t syllables);
