// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "estimate/EstimateResult.h"
#include "readability/ReadabilityFormulas.h"

// Length-robust lexical diversity of word forms and lemmas. An empty value
// is undefined for the text (too short, or no repetition at all); each
// undefined value has a warning that says why.
struct TDiversity {
    std::optional<double> WordMSTTR;
    std::optional<double> WordMATTR;
    std::optional<double> WordMTLD;
    std::optional<double> WordHDD;
    std::optional<double> LemmaMSTTR;
    std::optional<double> LemmaMATTR;
    std::optional<double> LemmaMTLD;
    std::optional<double> LemmaHDD;
    std::vector<std::string> Warnings;
};

// The classic lexical diversity indices of one kind of type (word forms or
// lemmas), N tokens and V types. An empty value is undefined for the text.
struct TClassicIndices {
    std::optional<double> RootTTR;   // Guiraud: V / sqrt(N)
    std::optional<double> CTTR;      // Carroll: V / sqrt(2N)
    std::optional<double> HerdanC;   // log V / log N
    std::optional<double> Uber;      // Dugast: (log10 N)^2 / (log10 N - log10 V)
    std::optional<double> Summer;    // log10(log10 V) / log10(log10 N)
    std::optional<double> YuleK;     // 10^4 (sum of i^2 V(i) - N) / N^2
    std::optional<double> MaasA;     // sqrt((log10 N - log10 V) / (log10 N)^2)
    std::optional<double> MaasLgV0;  // log10 V / sqrt(1 - (log10 V / log10 N)^2)
    std::optional<double> MtldMa;    // moving-average MTLD
};

// The classic indices of word forms and lemmas, measured with Diversity;
// each undefined value has a warning that says why.
struct TClassicDiversity {
    TClassicIndices Word;
    TClassicIndices Lemma;
    std::vector<std::string> Warnings;
};

// Lexical sophistication and density of one text (see Sophistication.h for
// what each share counts). An empty value is undefined for the text; each
// undefined value has a warning that says why.
struct TSophistication {
    // Shares of the word tokens other than numbers and names, by the band of
    // their lemma; the five add up to 1.
    std::optional<double> Band1k, Band2k, Band3k, BandAcademic, BandOffList;
    // Shares of all tokens: numbers and proper names, outside the five.
    std::optional<double> BandNumbers, BandNames;
    // The same five as shares of the lemma types of those tokens.
    std::optional<double> TypesBand1k, TypesBand2k, TypesBand3k, TypesBandAcademic, TypesBandOffList;
    std::optional<double> MeanLogFrequency;    // mean log10 SUBTLEX-US per million, over the tokens it holds
    std::optional<double> FrequencyCoverage;   // share of the non-number tokens SUBTLEX-US holds
    std::optional<double> SophisticatedTypes;  // share of lemma types outside the NGSL's first 2,000
    std::optional<double> LexicalDensity;      // content-word tokens / tokens
    std::vector<std::string> Warnings;
};

// The measures of one analysed text. A new record has an empty FileName,
// every number 0 (the Flesch figures empty), and no Diversity.
struct TReadability {
    std::string FileName;  // the entry's file name without its folder
    std::string Path;      // the entry's full path
    std::string Error;     // why the text could not be measured; empty when it was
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
    // Flesch Reading Ease and Flesch-Kincaid Grade Level; empty, like the
    // other formulas, for a text without words or sentences.
    std::optional<double> ReadingEase;
    std::optional<double> GradeLevel;
    std::optional<TDiversity> Diversity;  // only when the run measures diversity
    ReadabilityDetail Detail;  // the counts behind the scores and the standard formulas
    DifficultyEstimate Estimate;  // the fitted difficulty estimate, from Detail.counts
    std::optional<TClassicDiversity> ClassicDiversity;  // with Diversity
    std::optional<TSophistication> Sophistication;  // only when the run measures sophistication
};

// The records of the last run, in list order.
using TTReadabilityArray = std::vector<TReadability>;
