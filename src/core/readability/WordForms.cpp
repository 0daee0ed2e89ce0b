// SPDX-License-Identifier: MIT
#include "readability/WordForms.h"

#include <string>

#include "text/AsciiCase.h"

namespace {

// Judges a word by its ASCII letters and a syllable count that the caller supplies; no syllables
// are counted here. The complexity test rejects low counts and hyphens first, then asks the ending
// rule whether a final syllable has to come off.
bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() > end.size() && s.substr(s.size() - end.size()) == end;
}

}  // namespace

bool StartsWithCapital(std::string_view word) { return !word.empty() && word.front() >= 'A' && word.front() <= 'Z'; }

std::int64_t SyllablesBeforeEnding(std::string_view word, std::int64_t syllables) {
    const std::string lower = LowerAscii(word);
    const std::string_view w = lower;
    const auto before = [&](std::size_t ending) { return w.substr(0, w.size() - ending); };
    bool ownSyllable = false;
    if (EndsWith(w, "ing")) {
        // The -ing of "thing" in everything, anything, something, nothing is no verb ending.
        ownSyllable = w != "everything" && w != "anything" && w != "something" && w != "nothing";
    } else if (EndsWith(w, "ed")) {
        // EndsWith accepts only words longer than the ending, so the stem holds at least one
        // letter and back() is valid; the bare word "ed" does not get here.
        const char c = before(2).back();
        ownSyllable = c == 't' || c == 'd';
    } else if (EndsWith(w, "es")) {
        const std::string_view stem = before(2);
        const char c = stem.back();
        ownSyllable = c == 's' || c == 'x' || c == 'z' || c == 'c' || c == 'g' || EndsWith(stem, "ch") ||
                      EndsWith(stem, "sh");
    }
    return ownSyllable && syllables > 0 ? syllables - 1 : syllables;
}

// "visited" with 3 syllables drops to 2 and is not complex; "everything" with 3 keeps 3 and is.
bool IsComplexForm(std::string_view word, std::int64_t syllables) {
    return syllables >= 3 && word.find('-') == std::string_view::npos && SyllablesBeforeEnding(word, syllables) >= 3;
}
