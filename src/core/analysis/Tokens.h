// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/FrequencyList.h"
#include "analysis/TypeIds.h"

// The word tokens of a token text, in text order: the pieces between
// characters of code 0x20 or less. The views point into `text`.
std::vector<std::string_view> SplitTokens(std::string_view text);

// The longest run of characters without a blank (bytes above 0x20) that a
// text may hold: 1 MiB, beyond the longest words of chemistry. Measuring a
// token takes several times its length at once (its spellings, lemma,
// syllables and collation key), so a longer one is refused, not measured.
inline constexpr std::size_t kLongestToken = std::size_t{1} << 20;

// The length of the longest run of bytes above 0x20 in `text`, which holds
// every token of the text, for the statistics and for the lists alike.
std::size_t LongestRunWithoutBlanks(std::string_view text);

// The word and lemma types of a text's word tokens. Each distinct spelling
// is looked up once: the lemmatiser sees one word at a time, so a spelling
// always has the same lemma. Both type lists share one id per token: the id
// of the token's distinct spelling.
struct TokenTypes {
    TypeIds words;   // word type of each token (letter case ignored)
    TypeIds lemmas;  // lemma type of each token
    std::vector<std::string_view> spellings;  // each distinct spelling, viewing the text
                                              // or, once kept, `kept`
    std::vector<std::size_t> spellingCount;   // tokens of each spelling
    std::vector<std::string_view> lemmaOfSpelling;  // the lemma of each spelling, viewing `kept`
    std::shared_ptr<const std::string> kept;  // the bytes of the lemmas, and of the spellings once kept

    // Copies the distinct spellings into `kept`, so that the text they
    // viewed can be released: all that the types need of it from here.
    void KeepSpellings();

    std::size_t Tokens() const { return words.size(); }
    // One tally per word type and per lemma type, for frequency lists. The
    // word tallies view the spellings, the lemma tallies the lemmas.
    std::vector<FrequencyTally> WordTallies() const;
    std::vector<FrequencyTally> LemmaTallies() const;
    // The lemma tokens: one lemma per word token, in text order, viewing
    // the lemmas.
    std::vector<std::string_view> LemmaTokens() const;
};

class SpellingLexicon;

// Types and lemmas of the word tokens of `tokenText` (split as SplitTokens
// does, without holding a view per token); with a run's lexicon, spellings
// it knows are not looked up again. Types are numbered from 0 in order of
// first appearance. The result views `tokenText`.
TokenTypes AnalyseText(std::string_view tokenText, SpellingLexicon* lexicon = nullptr);

// The same for the tokens of NormaliseForTokens(text), made as the text is
// read, without the token text. The result views no text: its spellings are
// kept.
TokenTypes AnalyseNormalisedText(std::string_view text, SpellingLexicon* lexicon = nullptr);

// The same for tokens already split.
TokenTypes AnalyseTokens(const std::vector<std::string_view>& words, SpellingLexicon* lexicon = nullptr);
