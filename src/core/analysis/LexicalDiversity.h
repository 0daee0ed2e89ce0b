// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "results/ResultRecord.h"
#include "analysis/TypeIds.h"

// Lexical diversity measures over a text's type ids, in text order. Each
// value is empty when it is undefined for the list; none of them is ever 0
// in place of "undefined".

// Measure of textual lexical diversity (McCarthy & Jarvis 2010): the mean of
// the forward and the reverse pass. A factor completes when the TTR since the
// last reset falls strictly below 0.72; a remainder adds its partial factor.
// Empty when no token repeats (no factor at all).
std::optional<double> ComputeMtld(const TypeIds& typeIds);

// Moving-average TTR (Covington & McFall 2010): the mean TTR of every window
// of `window` consecutive tokens. Empty with fewer tokens than `window` or a
// window under 1.
std::optional<double> ComputeMattr(const TypeIds& typeIds, int window);

// HD-D (McCarthy & Jarvis 2007): the expected number of types in a sample
// of kHddSample tokens drawn without replacement. Empty under kHddSample
// tokens.
inline constexpr int kHddSample = 42;
std::optional<double> ComputeHdd(const TypeIds& typeIds);

// Mean segmental TTR: the mean TTR of the consecutive full segments of
// `segment` tokens; the remainder is dropped. Empty with fewer tokens than
// one segment or a segment under 1.
std::optional<double> ComputeMsttr(const TypeIds& typeIds, int segment);

// Moving-average MTLD: a factor from each start position in turn (the first
// token, the second, ...) runs until the first token at which its TTR falls
// strictly below 0.72, that token included; the run stops at the first start
// whose factor reaches the end unfinished. The mean length of the finished
// factors of kMtldMaShortest tokens or more; empty when there are none.
// Costs the tokens times the mean factor length over 8: the factor is walked
// a byte of new-type bits at a time.
inline constexpr std::size_t kMtldMaShortest = 9;
std::optional<double> ComputeMtldMa(const TypeIds& typeIds);

// Texts shorter than this get a warning that MTLD is unreliable.
inline constexpr std::size_t kMtldReliableTokens = 100;

// All four measures of the word and the lemma types of one text (both lists
// have one id per word token), with a warning for each undefined value and
// for a text too short for a reliable MTLD.
TDiversity MeasureDiversity(const TypeIds& words, const TypeIds& lemmas, int mattrWindow, int msttrSegment);
