// SPDX-License-Identifier: MIT
#include "readability/FamiliarWords.h"

#include <algorithm>

#include "lemma/LemmaTable.h"
#include "lemma/Lemmatiser.h"
#include "readability/FamiliarWordData.h"
#include "readability/WordForms.h"
#include "text/AsciiCase.h"

namespace {

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() > end.size() && s.substr(s.size() - end.size()) == end;
}

// The lemmatiser's lemma of a lower-case word.
std::string LemmaOf(std::string_view lower) {
    const std::string word(lower);
    unsigned char result[kLemmaResultSize];
    DeInflection(word.c_str(), result);
    return std::string(reinterpret_cast<const char*>(result + 1), result[0]);
}

namespace lm = lexivane::lemma;

// The regular endings and the parts of speech of the words they inflect.
struct Inflection {
    std::string_view text;
    std::uint8_t bases;
    bool fromY;        // the ending replaces a final y: carries, happier
    bool afterE;       // the ending follows a final e of the base: hoped, nicer, nicest
};
constexpr std::uint8_t kNounOrVerb = lm::kNounBase | lm::kVerbBase;
constexpr Inflection kInflections[] = {
    {"s", kNounOrVerb, false, false},         {"es", kNounOrVerb, false, false},
    {"ies", kNounOrVerb, true, false},        {"d", lm::kVerbBase, false, true},
    {"ed", lm::kVerbBase, false, false},      {"ied", lm::kVerbBase, true, false},
    {"ing", lm::kVerbBase, false, false},     {"r", lm::kAdjectiveBase, false, true},
    {"er", lm::kAdjectiveBase, false, false}, {"ier", lm::kAdjectiveBase, true, false},
    {"st", lm::kAdjectiveBase, false, true},  {"est", lm::kAdjectiveBase, false, false},
    {"iest", lm::kAdjectiveBase, true, false}};

// True when some reading of `word` as a base with one regular ending, spelt the usual way
// (hope/hoping, stop/stopped, happy/happier, die/dying), gives a base that `accept(base,
// parts of speech the ending inflects)` takes.
template <typename Accept>
bool AnyRegularBase(std::string_view word, const Accept& accept) {
    const auto leadsTo = [&](const std::string& base, std::uint8_t bases) {
        return base.size() >= 2 && accept(base, bases);
    };
    for (const Inflection& ending : kInflections) {
        if (!EndsWith(word, ending.text)) continue;
        const std::string stem(word.substr(0, word.size() - ending.text.size()));
        if (ending.fromY) {
            if (leadsTo(stem + "y", ending.bases)) return true;
            continue;
        }
        if (ending.afterE) {
            if (stem.back() == 'e' && leadsTo(stem, ending.bases)) return true;
            continue;
        }
        if (leadsTo(stem, ending.bases) || leadsTo(stem + "e", ending.bases)) return true;
        const std::size_t n = stem.size();
        if (n >= 2 && stem[n - 1] == stem[n - 2] && leadsTo(stem.substr(0, n - 1), ending.bases)) {
            return true;  // chopped, saddest
        }
        if (ending.text == "ing" && stem.back() == 'y' && leadsTo(stem.substr(0, n - 1) + "ie", ending.bases)) {
            return true;  // dying
        }
    }
    return false;
}

}  // namespace

const FamiliarWords& FamiliarWords::BuiltIn() {
    static const FamiliarWords words(FamiliarWordListText());
    return words;
}

FamiliarWords::FamiliarWords(std::string_view list) {
    while (!list.empty()) {
        const std::size_t end = std::min(list.find('\n'), list.size());
        std::string_view line = list.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) words_.insert(line);
        list.remove_prefix(std::min(end + 1, list.size()));
    }
}

bool FamiliarWords::Listed(std::string_view lowerWord) const { return words_.count(lowerWord) > 0; }

bool FamiliarWords::IsFamiliar(std::string_view word) const {
    if (word.empty()) return false;
    return FamiliarLower(LowerAscii(word));
}

bool FamiliarWords::FamiliarLower(std::string_view lower) const {
    if (lower.empty()) return false;
    if (lower.front() >= '0' && lower.front() <= '9') return true;
    if (Listed(lower) || Listed(std::string(lower) + ".")) return true;
    if (lower.find('-') != std::string_view::npos) {
        std::size_t start = 0;
        bool any = false;
        for (std::size_t dash; start <= lower.size(); start = dash + 1) {
            dash = std::min(lower.find('-', start), lower.size());
            const std::string_view part = lower.substr(start, dash - start);
            if (part.empty()) continue;
            if (!FamiliarLower(part)) return false;
            any = true;
        }
        return any;
    }
    if (EndsWith(lower, "'s")) return FamiliarLower(lower.substr(0, lower.size() - 2));
    return AdverbOfListed(lower) || RegularInflection(lower);
}

bool FamiliarWords::AdverbOfListed(std::string_view lower) const {
    if (!EndsWith(lower, "ly") || lower.size() < 5) return false;
    const std::string stem(lower.substr(0, lower.size() - 2));
    if (Listed(stem)) return true;                                          // slowly
    if (stem.back() == 'i' && Listed(stem.substr(0, stem.size() - 1) + "y")) return true;  // happily
    return Listed(stem + "le");                                             // gently
}

bool FamiliarWords::RegularInflection(std::string_view lower) const {
    const char last = lower.back();
    if (last != 's' && last != 'd' && last != 'g' && last != 'r' && last != 't') return false;
    const std::string lemma = LemmaOf(lower);
    if (lemma != lower && Listed(lemma) &&
        AnyRegularBase(lower, [&](const std::string& base, std::uint8_t) { return base == lemma; })) {
        return true;
    }
    // The lemmatiser gives one reading (feeling: the noun); any reading that leads to a listed
    // base of the ending's part of speech makes the form familiar.
    return AnyRegularBase(lower, [this](const std::string& base, std::uint8_t bases) {
        return Listed(base) && (lm::BuiltInBases(base) & bases);
    });
}
