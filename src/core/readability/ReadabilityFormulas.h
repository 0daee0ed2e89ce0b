// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "readability/ReadabilityEngine.h"

// Below these a formula's value is shown with a warning: the formulas were
// fitted on passages of 100 words and more, SMOG on samples of 30 sentences.
inline constexpr std::int64_t kMinReliableWords = 100;
inline constexpr std::int64_t kMinSmogSentences = 30;

// Why a text's formula values are less reliable than usual (bit flags).
enum FormulaWarning : unsigned {
    kShortText = 1u << 0,      // fewer than kMinReliableWords words: every formula
    kFewSmogSentences = 1u << 1,  // fewer than kMinSmogSentences sentences: SMOG
    kNoWords = 1u << 2,           // no words: every formula, Flesch's too, undefined
    kNoSentences = 1u << 3,       // words but no sentence: the same
};

// The standard readability formulas of one text. A formula whose counts give
// it nothing to divide by (no words or no sentences) is empty, never 0.
struct ReadabilityFormulas {
    std::optional<double> smog;
    std::optional<double> colemanLiau;
    std::optional<double> ari;
    std::optional<double> gunningFog;
    std::optional<double> daleChall;
    std::string daleChallGrade;  // the grade band of daleChall; empty when undefined
    unsigned warnings = 0;       // FormulaWarning flags
};

// Evaluates, from the unrounded counts:
//   SMOG          1.043 * sqrt(polysyllables * 30 / sentences) + 3.1291
//   Coleman-Liau  0.0588 * L - 0.296 * S - 15.8, L the characters (letters
//                 and digits) and S the sentences per 100 words
//   ARI           4.71 * characters / words + 0.5 * words / sentences - 21.43
//   Gunning Fog   0.4 * (words / sentences + 100 * complex words / words)
//   Dale-Chall    0.1579 * PDW + 0.0496 * words / sentences, plus 3.6365 when
//                 PDW (the percentage of unfamiliar words) is over 5
// and sets the warnings that apply: for a text without words or sentences
// the one that says why every formula is undefined.
ReadabilityFormulas ComputeFormulas(const ReadabilityCounts& counts);

// The grade band of a New Dale-Chall score: below 5.0 "4 and below", 5.0 to
// under 6.0 "5-6", then "7-8", "9-10", "11-12", "13-15" by whole points, 10.0
// and above "16 and above".
std::string_view DaleChallGradeBand(double score);

// One line per warning of `warnings`, saying which formulas it concerns and why.
std::vector<std::string> FormulaWarningTexts(unsigned warnings);

// What the run records for the standard formulas of one text.
struct ReadabilityDetail {
    ReadabilityCounts counts;             // from the engine's one pass
    std::int64_t blankedCharacters = 0;   // characters that normalisation turned into blanks
    ReadabilityFormulas formulas;         // from `counts`
};
