// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "readability/ReadabilityFormulas.h"

// The measures of one analysed text. A new record has an empty FileName,
// every number 0 and every formula empty.
struct TReadability {
    std::string FileName;  // the entry's file name without its folder
    float Sentences = 0;   // from the readability statistics
    double ASL = 0;        // words per sentence
    double AWL = 0;        // characters per word
    std::int32_t Tokens = 0;
    std::int32_t WordTypes = 0;
    std::int32_t LemmaTypes = 0;
    double LemmaWordRatio = 0;
    double WordTTR = 0;
    double WordSTTR = 0;
    double LemmaTTR = 0;
    double LemmaSTTR = 0;
    double ReadingEase = 0;
    double GradeLevel = 0;
    ReadabilityDetail Detail;  // the counts behind the scores and the standard formulas
};

// The records of the last run, in list order.
using TTReadabilityArray = std::vector<TReadability>;
