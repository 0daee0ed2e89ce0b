// SPDX-License-Identifier: MIT
#include "readability/Syllables.h"

#include <array>
#include <utility>

#include "readability/BritishSpelling.h"
#include "readability/LetterRules.h"
#include "readability/NumberSyllables.h"
#include "readability/SyllableDictionary.h"
#include "text/AsciiCase.h"

namespace {

// Counts a word's syllables by splitting it into digit runs, letter runs and other characters.
// Count() walks the word once and hands letter runs to Letters(), or to Contraction() if they hold
// an apostrophe, which deals with the ending and passes the rest back to Letters(). Letters()
// tries the dictionary, then spelling out short acronyms, then Derived(), which reduces the word
// to known parts, and last the letter rules. Zero from Known() or Derived() means no answer, and
// the next step is tried.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || IsUpper(c); }

bool EndsWith(std::string_view s, std::string_view suffix) {
    // The comparison is strict: a word that is nothing but the suffix does not match, so cutting a
    // matched suffix never leaves an empty stem.
    return s.size() > suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Endings after which a plural or possessive s is a syllable of its own.
bool EndsSibilant(std::string_view s) {
    return EndsWith(s, "s") || EndsWith(s, "x") || EndsWith(s, "z") || EndsWith(s, "ch") ||
           EndsWith(s, "sh") || EndsWith(s, "ce") || EndsWith(s, "ge") || EndsWith(s, "se") ||
           EndsWith(s, "ze");
}

bool EndsTD(std::string_view s) { return EndsWith(s, "t") || EndsWith(s, "d"); }

// Letter by letter: every letter's name is one syllable but "double-u".
std::int64_t SpeltOut(std::string_view lower) {
    std::int64_t syllables = 0;
    for (char c : lower) syllables += c == 'w' ? 3 : 1;
    return syllables;
}

// Unknown words in capitals are spelt out up to this length. Longer ones go on to Derived() and
// the letter rules, unless they have no vowel letter.
constexpr std::size_t kLongestAcronym = 5;

std::string Cat(std::string_view a, std::string_view b) {
    std::string s(a);
    s.append(b);
    return s;
}

// Derivational endings: the syllables they add to a known stem.
constexpr std::pair<std::string_view, int> kSuffixes[] = {
    {"ness", 1}, {"less", 1}, {"fully", 2}, {"ful", 1}, {"ments", 1}, {"ment", 1},
    {"ships", 1}, {"ship", 1}, {"hood", 1}, {"dom", 1}, {"wards", 1}, {"ward", 1},
    {"like", 1}, {"wise", 1}, {"ably", 2}, {"able", 2}, {"isms", 2}, {"ism", 2},
    {"ists", 1}, {"ist", 1}, {"ized", 1}, {"ize", 1}, {"ish", 1}};

// "under" stands before "un" so that the longer prefix is tried first; Derived() takes the first
// one whose remainder it can resolve.
constexpr std::pair<std::string_view, int> kPrefixes[] = {
    {"counter", 2}, {"under", 2}, {"over", 2}, {"super", 2}, {"inter", 2}, {"multi", 2},
    {"micro", 2}, {"ultra", 2}, {"hyper", 2}, {"anti", 2}, {"semi", 2}, {"mega", 2},
    {"trans", 1}, {"post", 1}, {"fore", 1}, {"self", 1}, {"non", 1}, {"pre", 1},
    {"dis", 1}, {"mis", 1}, {"out", 1}, {"sub", 1}, {"mid", 1}, {"un", 1}, {"re", 1}};

}  // namespace

// With RulesOnly the pointer stays null. Known() and Derived() use it unchecked, so they may only
// be reached through the null test in Letters().
SyllableCounter::SyllableCounter(Source source)
    : dictionary_(source == Source::RulesOnly ? nullptr : &SyllableDictionary::BuiltIn()) {}

// A dictionary word, or the British spelling of one ("behaviour", "realise").
int SyllableCounter::Known(std::string_view lower) const {
    if (const int known = dictionary_->Find(lower)) return known;
    const std::string american = AmericanSpelling(lower);
    return american.empty() ? 0 : dictionary_->Find(american);
}

std::int64_t SyllableCounter::Count(std::string_view word) const {
    std::int64_t total = 0;
    std::size_t i = 0;
    const std::size_t n = word.size();
    while (i < n) {
        const char c = word[i];
        if (IsDigit(c)) {
            std::size_t j = i + 1;
            // Group separators and a decimal point stay inside the number.
            while (j < n && (IsDigit(word[j]) ||
                             ((word[j] == ',' || word[j] == '.') && j + 1 < n && IsDigit(word[j + 1])))) {
                ++j;
            }
            total += NumberSyllables(word.substr(i, j - i));
            // Ordinal and plural endings: 2nd is "second", 1990s "nineteen nineties".
            std::size_t k = j;
            while (k < n && IsLetter(word[k])) ++k;
            const std::string ending = [&] {
                std::string e;
                for (std::size_t m = j; m < k; ++m) e.push_back(AsciiLower(word[m]));
                return e;
            }();
            if (ending == "st" || ending == "rd" || ending == "th" || ending == "s" || ending == "d") {
                if (ending == "th" && j - i >= 2 && word[j - 2] != '1' && word[j - 1] == '0') ++total;  // twentieth
                j = k;
            } else if (ending == "nd") {
                // "Second" has one syllable more than "two", so 2nd and 22nd gain one; the test on
                // the digit before keeps 12 out.
                if (word[j - 1] == '2' && !(j - i >= 2 && word[j - 2] == '1')) ++total;  // second
                j = k;
            }
            // A recognised ending has been skipped by moving j to k. Other letters are still
            // ahead, so in "5km" the next turn reads "km" as a letter run.
            i = j;
        } else if (IsLetter(c)) {
            std::size_t j = i;
            std::string lower;
            bool allCapitals = true;
            // Letters with apostrophes between them (don't, o'clock).
            while (j < n && (IsLetter(word[j]) || (word[j] == '\'' && j + 1 < n && IsLetter(word[j + 1]) && j > i))) {
                if (IsLetter(word[j]) && !IsUpper(word[j])) allCapitals = false;
                lower.push_back(AsciiLower(word[j]));
                ++j;
            }
            // A single capital is passed as an ordinary word, so "A" is not taken for an acronym.
            total += lower.find('\'') == std::string::npos ? Letters(lower, allCapitals && lower.size() > 1)
                                                           : Contraction(lower, allCapitals);
            i = j;
        } else {
            // Other characters, hyphens among them, are silent and merely separate runs: the two
            // halves of "well-known" are counted on their own and added up.
            if (c == '%') total += 2;  // percent
            if (c == '&') total += 1;  // and
            ++i;
        }
    }
    return total;
}

// `lower` must hold an apostrophe, as Count() ensures: without one, apostrophe + 1 would wrap to 0
// and the ending would be the whole word.
std::int64_t SyllableCounter::Contraction(std::string_view lower, bool allCapitals) const {
    const std::size_t apostrophe = lower.find('\'');
    const std::string_view base = lower.substr(0, apostrophe);
    const std::string_view ending = lower.substr(apostrophe + 1);
    if (EndsWith(lower, "n't")) {
        const std::string_view stem = lower.substr(0, lower.size() - 3);
        // These are don't, can't, won't, shan't and ain't, which have one syllable. Other stems
        // gain one for the n't: "didn't" is 1 + 1 = 2.
        if (stem == "do" || stem == "ca" || stem == "wo" || stem == "sha" || stem == "ai") return 1;
        return Letters(stem, false) + 1;
    }
    // "dog's" sounds like "dog", while "fox's" gains a syllable.
    if (ending == "s") return Letters(base, allCapitals) + (EndsSibilant(base) ? 1 : 0);
    if (ending == "ll" || ending == "re" || ending == "ve" || ending == "d" || ending == "m") {
        return Letters(base, allCapitals);
    }
    // Whatever remains is looked up without its apostrophes, so "o'clock" becomes "oclock".
    std::string joined;
    for (char ch : lower) {
        if (ch != '\'') joined.push_back(ch);
    }
    return Letters(joined, allCapitals);
}

std::int64_t SyllableCounter::Letters(std::string_view lower, bool allCapitals) const {
    // No English word is longer; beyond this only the (linear) letter rules run.
    constexpr std::size_t kLongestWord = 48;
    // The length limit also bounds the work in Derived(), whose compound search tries many splits
    // of the word.
    if (dictionary_ != nullptr && lower.size() <= kLongestWord) {
        if (const int known = Known(lower)) return known;
        // A short word in capitals that the dictionary lacks is an acronym.
        if (allCapitals && lower.size() <= kLongestAcronym) return SpeltOut(lower);
        // A depth of 2 allows two nested steps: "carelessness" can go through "careless" to
        // "care", giving 1 + 1 + 1 = 3.
        if (const int derived = Derived(lower, 2)) return derived;
    }
    // Reached by longer capitals and when there is no dictionary; y counts as a vowel here.
    if (allCapitals && lower.find_first_of("aeiouy") == std::string_view::npos) return SpeltOut(lower);
    return LetterRules::BuiltIn().Count(lower);  // loaded on first need
}

// A form made from a known word: an inflection (walked, carries, bigger), a
// derivation (unhappiness, carelessly) or a compound of two known words.
int SyllableCounter::Derived(std::string_view w, int depth) const {
    // The depth test ends the recursion, and the length test keeps the cuts and indexes below
    // within the word.
    if (depth == 0 || w.size() < 4) return 0;
    const auto stem = [&](std::size_t cut) { return w.substr(0, w.size() - cut); };
    // For endings whose stem may itself be derived. The other rules ask Known() alone.
    const auto knownOrDerived = [&](std::string_view s) {
        const int k = Known(s);
        return k ? k : Derived(s, depth - 1);
    };
    // Also keeps the look at the fifth letter from the end, in the "ing" rule, inside the word.
    const bool doubled = w.size() > 5;  // room for stopped, bigger, running
    int k = 0;
    if (EndsWith(w, "ies") || EndsWith(w, "ied")) {
        if ((k = Known(Cat(stem(3), "y")))) return k;
    }
    // "boxes" is "box" plus one. "horses" usually falls to the next rule, which cuts only the s
    // and finds "horse".
    if (EndsWith(w, "es") && EndsSibilant(stem(2)) && (k = Known(stem(2)))) return k + 1;
    if (EndsWith(w, "s") && !EndsWith(w, "ss") && (k = knownOrDerived(stem(1)))) {
        return k + (EndsSibilant(stem(1)) ? 1 : 0);
    }
    if (EndsWith(w, "ed")) {
        // The ending is heard only after t or d: "walked" stays at 1, "wanted" becomes 2.
        if ((k = Known(stem(2)))) return k + (EndsTD(stem(2)) ? 1 : 0);
        // For stems that end in e, the letter before that e decides: "voted" has 2, "raked" 1.
        if (EndsWith(stem(1), "e") && (k = Known(stem(1)))) return k + (EndsTD(stem(2)) ? 1 : 0);
        // Undoes a doubled consonant: "stopped" becomes "stop".
        if (doubled && w[w.size() - 3] == w[w.size() - 4] && (k = Known(stem(3)))) {
            return k + (EndsTD(stem(3)) ? 1 : 0);
        }
    }
    if (EndsWith(w, "ing")) {
        // The second look-up restores a dropped e, as in "making" from "make".
        if ((k = Known(stem(3))) || (k = Known(Cat(stem(3), "e")))) return k + 1;
        if (doubled && w[w.size() - 4] == w[w.size() - 5] && (k = Known(stem(4)))) return k + 1;
        // "lying" comes from "lie", 1 + 1 = 2.
        if (EndsWith(w, "ying") && (k = Known(Cat(stem(4), "ie")))) return k + 1;
    }
    for (const std::string_view ending : {std::string_view("er"), std::string_view("est")}) {
        if (!EndsWith(w, ending)) continue;
        const std::size_t cut = ending.size();
        if ((k = Known(stem(cut))) || (k = Known(stem(cut - 1)))) return k + 1;  // taller, later
        // "happier" goes back to "happy", 2 + 1 = 3.
        if (EndsWith(stem(cut), "i") && (k = Known(Cat(stem(cut + 1), "y")))) return k + 1;
        if (doubled && w[w.size() - cut - 1] == w[w.size() - cut - 2] && (k = Known(stem(cut + 1)))) {
            return k + 1;
        }
    }
    if (EndsWith(w, "ly")) {
        if ((k = knownOrDerived(stem(2)))) return k + 1;
        if (EndsWith(w, "ily") && (k = Known(Cat(stem(3), "y")))) return k + 1;  // happily
        // Here the y takes the place of the final e and adds no syllable: "simple" and "simply"
        // both have 2.
        if ((k = Known(Cat(stem(1), "e")))) return k;                             // simply, probably
    }
    for (const auto& [suffix, extra] : kSuffixes) {
        // At least three letters must remain as a stem.
        if (!EndsWith(w, suffix) || w.size() < suffix.size() + 3) continue;
        const std::string_view s = stem(suffix.size());
        if ((k = knownOrDerived(s))) return k + extra;
        // Restores a y that turned into i: "happiness" is "happy" plus one, 3.
        if (EndsWith(s, "i") && (k = Known(Cat(s.substr(0, s.size() - 1), "y")))) return k + extra;
        if ((k = Known(Cat(s, "e")))) return k + extra;  // lovable, racism
    }
    for (const auto& [prefix, extra] : kPrefixes) {
        // The three-letter minimum keeps "unit" from being read as "un" and "it".
        if (w.size() < prefix.size() + 3 || w.substr(0, prefix.size()) != prefix) continue;
        if ((k = knownOrDerived(w.substr(prefix.size())))) return k + extra;
    }
    // Compounds: the longest known first part whose rest is known too.
    for (std::size_t split = w.size() - 3; split >= 3; --split) {
        const int left = Known(w.substr(0, split));
        if (left == 0) continue;
        if (const int right = Known(w.substr(split))) return left + right;
    }
    return 0;
}
