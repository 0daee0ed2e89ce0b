// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/TypeIds.h"
#include "results/ResultRecord.h"

// The classic lexical diversity indices of a text's type ids (N tokens, V
// types): Guiraud's root TTR, Carroll's CTTR, Herdan's C, Dugast's Uber,
// Summer, Yule's K, Maas' a and lg V0, and the moving-average MTLD. A value
// whose formula has nothing to divide by or no logarithm is empty, never 0
// or infinite: all need a token; Herdan's C, Uber, Summer and Maas need 2;
// Uber and Maas need a repeated type (V < N); Summer needs 2 types and
// N other than 10 (log10 log10 10 is 0).
TClassicIndices ComputeClassicIndices(const TypeIds& typeIds);

// The indices of the word and the lemma types of one text, with a warning
// for each reason a value is undefined.
TClassicDiversity MeasureClassicDiversity(const TypeIds& words, const TypeIds& lemmas);
