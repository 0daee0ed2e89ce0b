// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

// The familiar words of the New Dale-Chall formula (1995) and the formula's
// rules for the forms of those words. Read-only once built, so safe to share
// between threads.
class FamiliarWords {
public:
    // The built-in list of data/dale-chall/.
    static const FamiliarWords& BuiltIn();

    // Builds the set from one word a line; `list` must outlive it.
    explicit FamiliarWords(std::string_view list);

    // True when `word` (as it stands in a text: letters, digits, hyphens,
    // apostrophes; any letter case) counts as familiar, proper names aside:
    // - a word of the list ("mr" also as "mr.");
    // - a number (a word that starts with a digit: "1863", "3.5", "1990s");
    // - a possessive ('s) of a familiar word;
    // - a regular inflection of a listed word, confirmed by the lemmatiser:
    //   plurals and verb forms in -s, -es, -ies, -d, -ed, -ied, -ing and
    //   comparatives in -r, -er, -ier, -st, -est, -iest, with the usual
    //   spelling changes (hope/hoping, stop/stopped, happy/happier, die/dying);
    //   irregular forms count only when the list holds them;
    // - an adverb in -ly of a listed word (slow/slowly, happy/happily,
    //   gentle/gently);
    // - a hyphenated compound whose parts are all familiar.
    bool IsFamiliar(std::string_view word) const;

    bool Listed(std::string_view lowerWord) const;

private:
    bool FamiliarLower(std::string_view lower) const;
    bool RegularInflection(std::string_view lower) const;
    bool AdverbOfListed(std::string_view lower) const;

    std::unordered_set<std::string_view> words_;
};
