// SPDX-License-Identifier: MIT
#include "readability/ReadabilityEngine.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "readability/FamiliarWords.h"
#include "readability/SentenceSink.h"
#include "readability/WordForms.h"
#include "text/AsciiCase.h"
#include "text/UnicodeWords.h"

namespace {

using WordSet = std::unordered_set<std::string_view>;

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool IsAlnum(unsigned char c) { return IsDigit(c) || IsUpper(c) || IsLower(c); }
bool IsClosing(unsigned char c) {
    return c == '"' || c == '\'' || c == ')' || c == ']' || c == '}' || c == '*' || c == '_';
}

// Titles before a name: their period never ends a sentence.
const WordSet kTitles = {"mr", "mrs", "ms", "messrs", "mme", "mlle", "dr", "prof", "rev", "hon",
                         "st", "mt", "ft", "gen", "col", "capt", "cpt", "lt", "sgt", "cmdr", "adm",
                         "maj", "brig", "gov", "sen", "rep", "pres", "supt", "fr", "sr", "sra",
                         "insp", "det", "cpl", "pvt"};

// Abbreviations that end a sentence only when a typical sentence opening follows.
const WordSet kAbbreviations = {
    "etc", "inc", "ltd", "co", "corp", "jr", "esq", "vs", "al", "approx", "dept", "est", "fig",
    "figs", "no", "nos", "vol", "vols", "ed", "eds", "pp", "p", "ch", "sec", "art", "ave",
    "blvd", "rd", "jan", "feb", "mar", "apr", "jun", "jul", "aug", "sep", "sept", "oct", "nov",
    "dec", "mon", "tue", "tues", "wed", "thu", "thur", "thurs", "fri", "sat", "sun", "univ",
    "assn", "bros", "cf", "viz", "ca", "min", "max", "ref", "gov't", "govt", "intl", "natl"};

// Abbreviations that are always followed by more of their sentence.
const WordSet kNeverFinal = {"e.g", "i.e", "cf", "viz", "vs"};

// Words that commonly open a sentence, to tell "in the U.S. The" from "the U.S. Army".
const WordSet kSentenceStarters = {
    "the", "a", "an", "he", "she", "it", "they", "we", "i", "you", "this", "that", "these",
    "those", "there", "here", "in", "on", "at", "but", "and", "or", "so", "if", "when",
    "while", "as", "after", "before", "however", "then", "his", "her", "their", "our", "my",
    "its", "your", "what", "why", "how", "who", "where", "which", "one", "some", "many", "most",
    "all", "no", "not", "for", "from", "to", "with", "by", "yet", "also", "still", "thus",
    "today", "now", "since", "although", "though", "because", "during", "under", "each",
    "every", "other", "both", "such", "more", "mr", "mrs", "ms", "dr", "is", "was", "are",
    "were", "do", "does", "did", "can", "will", "would", "should", "could", "may", "let",
    "last", "next", "first", "instead", "meanwhile", "moreover", "furthermore", "indeed"};

// A line ending with one of these goes on on the next line.
const WordSet kJoiningWords = {"the", "a", "an", "of", "and", "or", "to", "in", "on", "at",
                               "by", "for", "with", "from", "that", "as", "is", "was", "are",
                               "were", "be", "his", "her", "their", "our", "my", "its", "this",
                               "but", "nor", "than", "into", "onto", "upon", "your", "whose"};

const WordSet kBeForms = {"am", "is", "are", "was", "were", "be", "been", "being", "isn't",
                          "aren't", "wasn't", "weren't", "get", "gets", "got", "gotten",
                          "getting", "become", "becomes", "became"};

// Between a form of "be" and its participle: "was not seen", "is often said".
const WordSet kBetweenWords = {"not", "never", "also", "always", "often", "still", "just",
                               "already", "all", "both", "then", "usually", "soon", "rarely",
                               "seldom", "sometimes", "generally", "widely", "even", "being"};

const WordSet kIrregularParticiples = {
    "arisen", "awoken", "beaten", "become", "begun", "bent", "bitten", "bled", "blown",
    "born", "borne", "bought", "bound", "bred", "broken", "brought", "built", "burnt",
    "caught", "chosen", "clung", "come", "crept", "cut", "dealt", "done", "drawn", "dreamt",
    "driven", "drunk", "dug", "dwelt", "eaten", "fallen", "fed", "felt", "fled", "flown",
    "flung", "forbidden", "forgiven", "forgotten", "forsaken", "found", "fought", "frozen",
    "given", "gone", "ground", "grown", "heard", "held", "hidden", "hit", "hung", "hurt",
    "kept", "knelt", "knit", "known", "laid", "led", "leant", "learnt", "left", "lent", "lit",
    "lost", "made", "meant", "met", "mistaken", "misunderstood", "mown", "overcome",
    "overtaken", "overthrown", "paid", "proven", "put", "quit", "read", "rent", "rid",
    "ridden", "risen", "run", "rung", "said", "sawn", "seen", "sent", "set", "sewn", "shaken",
    "shaven", "shed", "shod", "shot", "shown", "shrunk", "shut", "slain", "slept", "slid",
    "slung", "smelt", "sold", "sought", "sown", "sped", "spelt", "spent", "spilt", "spit",
    "split", "spoilt", "spoken", "spread", "sprung", "spun", "stolen", "struck", "strung",
    "stuck", "stung", "stunk", "sung", "sunk", "sworn", "swept", "swollen", "swum", "swung",
    "taken", "taught", "thought", "thrown", "thrust", "told", "torn", "trodden", "understood",
    "undertaken", "undone", "upheld", "upset", "withdrawn", "withheld", "woken", "won",
    "worn", "wound", "woven", "written", "wrung", "agreed", "freed", "decreed", "guaranteed",
    "overseen", "foreseen", "forgone", "outdone", "rebuilt", "rewritten", "redone"};

bool IsParticiple(std::string_view w) {
    if (kIrregularParticiples.count(w)) return true;
    return w.size() >= 4 && w.substr(w.size() - 2) == "ed" && w[w.size() - 3] != 'e' &&
           w != "hundred";
}

// A list marker that opens a line: "1.", "12)", "(a)", "a)", "iv.", "*", "-", "#".
bool IsListMarker(std::string_view t) {
    if (t.empty()) return false;
    if (t.size() == 1) return t[0] == '*' || t[0] == '-' || t[0] == '+' || t[0] == '#' || t[0] == '>';
    std::string_view body = t;
    const bool open = body.front() == '(';
    if (open) body.remove_prefix(1);
    if (body.empty()) return false;
    const char close = body.back();
    if (close != ')' && close != '.' && close != ']') return false;
    if (open && close != ')') return false;
    body.remove_suffix(1);
    if (body.empty() || body.size() > 4) return false;
    bool digits = IsDigit(static_cast<unsigned char>(body.front())), lower = true, roman = true;
    int digitCount = 0;
    for (unsigned char c : body) {
        digitCount += IsDigit(c) ? 1 : 0;
        digits = digits && (IsDigit(c) || c == '.');
        lower = lower && IsLower(c);
        roman = roman && (c == 'i' || c == 'v' || c == 'x');
    }
    if (digits) return digitCount <= 3;  // "1.", "2.1.", "12)"; not a year such as "1863."
    if (body.size() == 1 && (lower || IsUpper(static_cast<unsigned char>(body[0])))) {
        return close == ')' || lower;  // "a." and "a)" and "A)"; "A." is an initial
    }
    return roman && (close == ')' || close == '.');
}

// Bytes that end a word: blanks, control characters, DEL, and a hyphen when
// another follows it.
constexpr std::array<bool, 256> kMayEndWord = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c <= ' '; ++c) table[c] = true;
    table[0x7F] = true;
    table['-'] = true;
    return table;
}();

// The parts of a token: leading punctuation, the core from its first to its
// last letter or digit, and trailing punctuation.
struct TokenParts {
    std::string_view lead, core, trail;
};

// Letters beyond ASCII (well-formed UTF-8, as the letters option keeps
// them) count as letters; a lone high byte does not.
bool LetterAt(std::string_view t, std::size_t at) {
    const auto c = static_cast<unsigned char>(t[at]);
    return IsAlnum(c) || (c >= 0x80 && StartsMultiByteCharacter(t, at));
}

bool LetterBefore(std::string_view t, std::size_t end) {
    const auto c = static_cast<unsigned char>(t[end - 1]);
    return IsAlnum(c) || (c >= 0x80 && EndsWithMultiByteCharacter(t, end));
}

bool StartsLower(std::string_view core) {
    const auto first = static_cast<unsigned char>(core.front());
    return IsLower(first) || (first >= 0xC0 && StartsWithLowerLetter(core));
}

TokenParts Split(std::string_view t) {
    std::size_t b = 0, e = t.size();
    while (b < e && !LetterAt(t, b)) ++b;
    while (e > b && !LetterBefore(t, e)) --e;
    return {t.substr(0, b), t.substr(b, e - b), t.substr(e)};
}

struct Token {
    std::string_view text;
    int breaksBefore = 0;      // line breaks between the previous token and this one
    TokenParts parts{};        // split once, when the token is taken
    std::uint64_t coreHash = 0;  // HashString(parts.core)
};

// The sentence mark a trail ends with, closing quotes and brackets aside; 0 if none.
char FinalMark(std::string_view trail) {
    std::size_t e = trail.size();
    while (e > 0 && IsClosing(static_cast<unsigned char>(trail[e - 1]))) --e;
    if (e == 0) return 0;
    const char c = trail[e - 1];
    return c == '.' || c == '!' || c == '?' ? c : 0;
}

// One pass over the tokens, each decided once the next is known.
class Segmenter {
public:
    Segmenter(const SyllableCounter& syllables, const FamiliarWords& familiar, WordFactsCache& facts,
              ReadabilityCounts& counts, SentenceSink* sink)
        : syllables_(syllables), familiar_(familiar), facts_(facts), counts_(counts), sink_(sink) {}

    // Takes the next token of the text, `breaksBefore` line breaks after the one before.
    void Take(std::string_view text, int breaksBefore) {
        if (taken_ - decided_ == kWaiting) DecideOldest();
        Token& token = waiting_[taken_++ % kWaiting];
        token.text = text;
        token.breaksBefore = breaksBefore;
        token.parts = Split(text);
        // Hashed once, for the prefetch and the look-up alike. The token's
        // facts start loading while the tokens before it are decided.
        token.coreHash = HashString(token.parts.core);
        facts_.Prefetch(token.coreHash);
    }

    void Finish() {
        while (taken_ - decided_ > 1) DecideOldest();
        if (taken_ > decided_) Process(waiting_[decided_++ % kWaiting], nullptr);
        EndSentence();
        EndParagraph();
    }

private:
    // Decides the oldest waiting token, which another one follows.
    void DecideOldest() {
        const Token& oldest = waiting_[decided_++ % kWaiting];
        Process(oldest, &waiting_[decided_ % kWaiting]);
    }

    void Process(const Token& t, const Token* next) {
        const bool lineStart = t.breaksBefore > 0 || first_;
        first_ = false;
        if (lineStart && IsListMarker(t.text)) {
            if (next == nullptr || next->breaksBefore > 0) EndLine(t, {}, 0, false, next);
            return;
        }
        const TokenParts& parts = t.parts;
        if (!parts.core.empty()) {
            if (sink_ != nullptr && sentenceWords_ == 0) sentenceBegin_ = t.text.data();
            CountWord(parts.core, t.coreHash);
        }
        if (sink_ != nullptr && sentenceWords_ > 0) sentenceEnd_ = t.text.data() + t.text.size();
        const char mark = FinalMark(parts.core.empty() ? t.text : parts.trail);
        bool ended = false;
        if (mark != 0 && sentenceWords_ > 0 && EndsSentence(mark, parts, next)) {
            EndSentence();
            ended = true;
        }
        if (next == nullptr || next->breaksBefore > 0) EndLine(t, parts, mark, ended, next);
    }

    void CountWord(std::string_view core, std::uint64_t coreHash) {
        const WordFacts& facts = Facts(core, coreHash);
        const bool properName = facts.capital && sentenceWords_ > 0;
        ++counts_.words;
        ++sentenceWords_;
        paragraphHasWords_ = true;
        counts_.characters += facts.characters;
        counts_.syllables += facts.syllables;
        counts_.polysyllables += facts.polysyllable;
        counts_.complexWords += facts.complex && !properName;
        counts_.unfamiliarWords += !facts.familiar && !properName;
        if (sink_ != nullptr) sink_->Word(core, facts.syllables, !facts.familiar && !properName);
        if (sinceBe_ >= 0) {
            if (facts.participle) {
                passive_ = true;
                sinceBe_ = -1;
            } else if (sinceBe_ < 2 && facts.between) {
                ++sinceBe_;
            } else {
                sinceBe_ = -1;
            }
        }
        if (facts.be) sinceBe_ = 0;
    }

    const WordFacts& Facts(std::string_view core, std::uint64_t coreHash) {
        return facts_.FactsOf(core, coreHash, [this](std::string_view form) { return WorkOutFacts(form); });
    }

    WordFacts WorkOutFacts(std::string_view core) const {
        WordFacts facts;
        // A character beyond ASCII counts once, at its first byte.
        for (unsigned char c : core) facts.characters += IsAlnum(c) || c >= 0xC0 ? 1 : 0;
        // A word with letters beyond ASCII is looked up without its accents;
        // one that still holds such letters (another script) counts its
        // vowel groups and is never familiar.
        std::string plain;
        std::string_view form = core;
        const bool beyondAscii = HoldsLeadByte(core);
        if (beyondAscii) form = plain = WithoutAccents(core);
        const bool otherLetters = beyondAscii && HoldsLeadByte(form);
        facts.syllables = otherLetters ? VowelGroupSyllables(form) : syllables_.Count(form);
        const std::string lower = LowerAscii(form);
        facts.be = kBeForms.count(lower) > 0;
        facts.participle = IsParticiple(lower);
        facts.between = kBetweenWords.count(lower) > 0;
        facts.polysyllable = facts.syllables >= 3;
        facts.capital = beyondAscii ? StartsWithUpperLetter(form) : StartsWithCapital(core);
        facts.complex = IsComplexForm(form, facts.syllables);
        facts.familiar = !otherLetters && familiar_.IsFamiliar(form);
        return facts;
    }

    static bool EndsSentence(char mark, const TokenParts& parts, const Token* next) {
        if (next == nullptr) return true;
        const TokenParts& n = next->parts;
        if (n.core.empty()) return true;
        const unsigned char first = static_cast<unsigned char>(n.core.front());
        if (StartsLower(n.core)) return false;
        if (mark != '.') return true;
        if (parts.trail.substr(0, 2) == "..") return true;  // an ellipsis before a capital
        const std::string core = LowerAscii(parts.core);
        if (core.size() == 1) {
            // An initial (J. R. Smith) goes on; "p. 12" too.
            return !IsUpper(static_cast<unsigned char>(parts.core[0])) && !IsDigit(first);
        }
        if (kTitles.count(core)) return false;
        if (core.find('.') != std::string::npos || kAbbreviations.count(core)) {
            if (kNeverFinal.count(core) || IsDigit(first)) return false;
            return IsUpper(first) && kSentenceStarters.count(LowerAscii(n.core));
        }
        return true;
    }

    // At the end of a line: does the next line go on with this sentence?
    void EndLine(const Token& t, const TokenParts& parts, char mark, bool ended, const Token* next) {
        bool continues = false;
        if (next != nullptr && next->breaksBefore == 1 && !IsListMarker(next->text)) {
            const TokenParts& n = next->parts;
            if (!n.core.empty() && StartsLower(n.core)) {
                continues = true;
            } else if (mark != 0) {
                continues = !ended;  // an abbreviation or initial broken across lines
            } else if (!t.text.empty()) {
                const char last = t.text.back();
                continues = last == ',' || last == ';' || last == '-' || last == '&' ||
                            (parts.trail.empty() && kJoiningWords.count(LowerAscii(parts.core)));
            }
        }
        if (!continues) {
            EndSentence();
            EndParagraph();
        }
    }

    void EndSentence() {
        if (sentenceWords_ > 0) {
            ++counts_.sentences;
            counts_.passiveSentences += passive_ ? 1 : 0;
            counts_.sentenceWordSquares += sentenceWords_ * sentenceWords_;
            if (sink_ != nullptr) TellSentence();
        }
        sentenceWords_ = 0;
        passive_ = false;
        sinceBe_ = -1;
    }

    // Passes the sentence just counted to the sink: its counts are what the
    // text's counts grew by since the sentence before.
    void TellSentence() {
        SentenceCounted sentence;
        sentence.number = counts_.sentences;
        sentence.text = std::string_view(sentenceBegin_, static_cast<std::size_t>(sentenceEnd_ - sentenceBegin_));
        ReadabilityCounts& own = sentence.counts;
        own.words = counts_.words - before_.words;
        own.characters = counts_.characters - before_.characters;
        own.sentences = 1;
        own.syllables = counts_.syllables - before_.syllables;
        own.passiveSentences = counts_.passiveSentences - before_.passiveSentences;
        own.polysyllables = counts_.polysyllables - before_.polysyllables;
        own.complexWords = counts_.complexWords - before_.complexWords;
        own.unfamiliarWords = counts_.unfamiliarWords - before_.unfamiliarWords;
        own.sentenceWordSquares = counts_.sentenceWordSquares - before_.sentenceWordSquares;
        before_ = counts_;
        sink_->Sentence(sentence);
    }

    void EndParagraph() {
        if (paragraphHasWords_) ++counts_.paragraphs;
        paragraphHasWords_ = false;
    }

    const SyllableCounter& syllables_;
    const FamiliarWords& familiar_;
    WordFactsCache& facts_;  // most words recur, within a text and across texts
    ReadabilityCounts& counts_;
    SentenceSink* sink_;
    ReadabilityCounts before_;  // the counts when the open sentence began, for the sink
    const char* sentenceBegin_ = nullptr;
    const char* sentenceEnd_ = nullptr;
    // The tokens taken and not yet decided, oldest first, in a ring: a token
    // is written once, in place, and never copied (copying one cost as much
    // as deciding it), and its facts load while the kWaiting - 1 tokens
    // before it are decided (one token was too short a wait for them).
    static constexpr std::size_t kWaiting = 4;
    std::array<Token, kWaiting> waiting_{};
    std::size_t taken_ = 0, decided_ = 0;
    bool first_ = true;
    std::int64_t sentenceWords_ = 0;
    bool paragraphHasWords_ = false;
    bool passive_ = false;
    int sinceBe_ = -1;  // words since a form of "be" or "get", -1 when none is open
};

}  // namespace

ReadabilityEngine::ReadabilityEngine(SyllableCounter::Source source)
    : syllables_(source), familiar_(&FamiliarWords::BuiltIn()) {}

ReadabilityCounts ReadabilityEngine::Measure(std::string_view text, SentenceSink* sink) const {
    WordFactsCache facts;
    return Measure(text, facts, sink);
}

ReadabilityCounts ReadabilityEngine::Measure(std::string_view text, WordFactsCache& facts, SentenceSink* sink) const {
    ReadabilityCounts counts;
    Segmenter segmenter(syllables_, *familiar_, facts, counts, sink);
    int breaksBefore = 0;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r' || c == '\n') {
            ++breaksBefore;
            i += (c == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
            continue;
        }
        if (c <= ' ' || c == 0x7F || (c == '-' && i + 1 < n && text[i + 1] == '-')) {
            i += c == '-' ? 2 : 1;  // blanks; a dash of two hyphens separates words
            continue;
        }
        std::size_t j = i + 1;
        while (j < n) {
            const unsigned char d = static_cast<unsigned char>(text[j]);
            if (kMayEndWord[d] && (d != '-' || (j + 1 < n && text[j + 1] == '-'))) break;
            ++j;
        }
        segmenter.Take(text.substr(i, j - i), breaksBefore);
        breaksBefore = 0;
        i = j;
    }
    segmenter.Finish();
    return counts;
}

double ReadabilityStatistic(const ReadabilityCounts& c, int number) {
    const auto ratio = [](double a, double b) { return b == 0 ? 0.0 : a / b; };
    const double words = static_cast<double>(c.words);
    const double sentences = static_cast<double>(c.sentences);
    const double wordsPerSentence = ratio(words, sentences);
    const double syllablesPerWord = ratio(static_cast<double>(c.syllables), words);
    switch (number) {
        case 1: return words;
        case 2: return static_cast<double>(c.characters);
        case 3: return static_cast<double>(c.paragraphs);
        case 4: return sentences;
        case 5: return ratio(sentences, static_cast<double>(c.paragraphs));
        case 6: return wordsPerSentence;
        case 7: return ratio(static_cast<double>(c.characters), words);
        case 8: return ratio(100.0 * static_cast<double>(c.passiveSentences), sentences);
        case 9: return c.words == 0 ? 0.0 : 206.835 - 1.015 * wordsPerSentence - 84.6 * syllablesPerWord;
        case 10: return c.words == 0 ? 0.0 : 0.39 * wordsPerSentence + 11.8 * syllablesPerWord - 15.59;
        default: throw std::out_of_range("no readability statistic number " + std::to_string(number));
    }
}
