// SPDX-License-Identifier: MIT
#include "readability/ReadabilityFormulas.h"

#include <cmath>

// Turns one text's raw counts into grade scores, along with flag bits that say how far to trust
// them. ComputeFormulas first turns away counts it cannot divide by, then derives the scores from
// a few shared ratios and picks the Dale-Chall band from the unrounded score. FormulaWarningTexts
// later expands the flags into lines for a reader. Nothing is kept between calls.
ReadabilityFormulas ComputeFormulas(const ReadabilityCounts& counts) {
    ReadabilityFormulas f;
    // Returning here leaves the scores and the grade empty, which guards each division below. Only
    // one flag is set: a text with neither words nor sentences reports no words.
    if (counts.words <= 0 || counts.sentences <= 0) {
        f.warnings = counts.words <= 0 ? kNoWords : kNoSentences;
        return f;
    }
    const double words = static_cast<double>(counts.words);
    const double sentences = static_cast<double>(counts.sentences);
    const double characters = static_cast<double>(counts.characters);
    const double wordsPerSentence = words / sentences;

    f.smog = 1.043 * std::sqrt(static_cast<double>(counts.polysyllables) * 30.0 / sentences) + 3.1291;
    const double lettersPer100 = characters / words * 100.0;
    const double sentencesPer100 = sentences / words * 100.0;
    // With 450 characters, 100 words and 5 sentences this is 26.46 - 1.48 - 15.8 = 9.18.
    f.colemanLiau = 0.0588 * lettersPer100 - 0.296 * sentencesPer100 - 15.8;
    f.ari = 4.71 * (characters / words) + 0.5 * wordsPerSentence - 21.43;
    f.gunningFog = 0.4 * (wordsPerSentence + 100.0 * static_cast<double>(counts.complexWords) / words);
    const double unfamiliarPercent = 100.0 * static_cast<double>(counts.unfamiliarWords) / words;
    double daleChall = 0.1579 * unfamiliarPercent + 0.0496 * wordsPerSentence;
    // Exactly 5 percent adds nothing. At 10 percent and 20 words per sentence the score is 1.579 +
    // 0.992 + 3.6365 = 6.2075, which falls in band "7-8".
    if (unfamiliarPercent > 5.0) daleChall += 3.6365;
    f.daleChall = daleChall;
    f.daleChallGrade = DaleChallGradeBand(daleChall);

    // These flags leave the scores filled in, and both can be set: 50 words in 3 sentences raise
    // the two together.
    if (counts.words < kMinReliableWords) f.warnings |= kShortText;
    if (counts.sentences < kMinSmogSentences) f.warnings |= kFewSmogSentences;
    return f;
}

// The first bound above the score wins, so the tests must stay in ascending order.
std::string_view DaleChallGradeBand(double score) {
    if (score < 5.0) return "4 and below";
    if (score < 6.0) return "5-6";
    if (score < 7.0) return "7-8";
    if (score < 8.0) return "9-10";
    if (score < 9.0) return "11-12";
    if (score < 10.0) return "13-15";
    return "16 and above";
}

std::vector<std::string> FormulaWarningTexts(unsigned warnings) {
    std::vector<std::string> texts;
    if (warnings & kShortText) {
        texts.push_back("every formula: fewer than " + std::to_string(kMinReliableWords) +
                        " words, too short a text to score reliably");
    }
    if (warnings & (kNoWords | kNoSentences)) {
        texts.push_back(std::string("Flesch Reading Ease, Text Difficulty, Flesch-Kincaid Grade Level and every "
                                    "other formula undefined: ") +
                        (warnings & kNoWords ? "no words" : "no sentences"));
    }
    if (warnings & kFewSmogSentences) {
        texts.push_back("SMOG: fewer than " + std::to_string(kMinSmogSentences) +
                        " sentences, the sample SMOG was made for");
    }
    return texts;
}
