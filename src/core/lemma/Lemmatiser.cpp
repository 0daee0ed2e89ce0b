// SPDX-License-Identifier: MIT
// The lemmatiser: known forms take their lemma from the built-in table; the endings of
// other words are detached by WordNet's rules where the table confirms the base, and
// plain plurals are undone; capitalised words that no rule confirms are names and stay.
// An unknown possessive takes its word's lemma, and an unknown lower-case word that no
// ending explains may be a slip of typing of one word in common use.
#include "lemma/Lemmatiser.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

#include "lemma/LemmaTable.h"

namespace {

using lexivane::lemma::LemmaTable;
namespace lm = lexivane::lemma;

// Longer words are no English word form: they are their own lemma.
constexpr std::size_t kMaxWord = 100;
// Room for a word of kMaxWord characters and its lemma, which no rule makes longer.
constexpr std::size_t kBufferSize = kMaxWord + 8;

std::mutex gLoadMutex;
std::atomic<const LemmaTable*> gTable{nullptr};

// The tables live until the program ends, whoever loaded them.
struct ReleaseAtExit {
    ~ReleaseAtExit() { FreeArrays(); }
} gReleaseAtExit;

const LemmaTable& Table() {
    const LemmaTable* table = gTable.load(std::memory_order_acquire);
    if (!table) {
        LoadArrays();
        table = gTable.load(std::memory_order_acquire);
    }
    return *table;
}

struct Rule {
    std::string_view suffix, ending;
    std::uint8_t base;
};

// WordNet's rules of detachment (verbs, then nouns, then adjectives), each confirmed by a
// base of that part of speech in the table.
constexpr Rule kRules[] = {
    {"s", "", lm::kVerbBase},        {"ies", "y", lm::kVerbBase},
    {"es", "e", lm::kVerbBase},      {"es", "", lm::kVerbBase},
    {"ed", "e", lm::kVerbBase},      {"ed", "", lm::kVerbBase},
    {"ing", "e", lm::kVerbBase},     {"ing", "", lm::kVerbBase},
    {"s", "", lm::kNounBase},        {"ses", "s", lm::kNounBase},
    {"xes", "x", lm::kNounBase},     {"zes", "z", lm::kNounBase},
    {"ches", "ch", lm::kNounBase},   {"shes", "sh", lm::kNounBase},
    {"men", "man", lm::kNounBase},   {"ies", "y", lm::kNounBase},
    {"er", "", lm::kAdjectiveBase},  {"est", "", lm::kAdjectiveBase},
    {"er", "e", lm::kAdjectiveBase}, {"est", "e", lm::kAdjectiveBase},
};

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

bool IsWordByte(char c) { return (c >= 'a' && c <= 'z') || c == '-' || c == '\''; }

// Writes the lemma of lower-case `word` (letters, inner hyphens and apostrophes) into `out`
// by detachment; returns its length, or 0 when no rule gives a known base.
std::size_t Detach(const LemmaTable& table, std::string_view word, char* out) {
    for (const Rule& rule : kRules) {
        if (word.size() <= rule.suffix.size() || !word.ends_with(rule.suffix)) continue;
        std::size_t stem = word.size() - rule.suffix.size();
        std::memcpy(out, word.data(), stem);
        std::memcpy(out + stem, rule.ending.data(), rule.ending.size());
        std::optional<LemmaTable::Entry> entry =
            table.Find(std::string_view(out, stem + rule.ending.size()));
        if (entry && (entry->bases & rule.base)) return stem + rule.ending.size();
    }
    // A comparative or superlative that doubled the final consonant of its adjective (sadder,
    // saddest): the doubled letter goes with the ending.
    for (std::string_view suffix : {"er", "est"}) {
        if (word.size() < suffix.size() + 3 || !word.ends_with(suffix)) continue;
        std::size_t stem = word.size() - suffix.size();
        char last = word[stem - 1];
        if (last != word[stem - 2] || IsVowel(last)) continue;
        std::memcpy(out, word.data(), stem - 1);
        std::optional<LemmaTable::Entry> entry = table.Find(std::string_view(out, stem - 1));
        if (entry && (entry->bases & lm::kAdjectiveBase)) return stem - 1;
    }
    return 0;
}

// Undoes a plain plural ending of a lower-case word that no list knows.
std::size_t GuessPlural(std::string_view word, char* out) {
    std::size_t n = word.size();
    if (n == 0) return 0;  // an empty view may hold no pointer for memcpy
    std::memcpy(out, word.data(), n);
    if (n > 4 && word.ends_with("ies")) {
        out[n - 3] = 'y';
        return n - 2;
    }
    for (std::string_view ending : {"sses", "shes", "ches", "xes", "zes"})
        if (word.ends_with(ending)) return n - 2;
    if (n > 3 && word.back() == 's' && !word.ends_with("ss") && !word.ends_with("us") &&
        !word.ends_with("is") && !word.ends_with("'s"))
        return n - 1;
    return n;
}

std::string_view Lemmatise(const LemmaTable& table, std::string_view word, char* out);

// A word written with a letter held long (sooooo, commment) is the known word that runs of
// three or more letters shrink to, with two of the letter or with one, a dictionary word
// before any other; none if no such word is known.
std::optional<LemmaTable::Entry> FindElongated(const LemmaTable& table, std::string_view word) {
    std::optional<LemmaTable::Entry> found;
    for (std::size_t keep : {2, 1}) {
        char shrunk[kBufferSize];
        std::size_t length = 0;
        bool changed = false;
        for (std::size_t i = 0; i < word.size();) {
            std::size_t run = 1;
            while (i + run < word.size() && word[i + run] == word[i]) ++run;
            if (run >= 3) changed = true;
            std::size_t copies = run >= 3 ? keep : run;
            for (std::size_t k = 0; k < copies; ++k) shrunk[length++] = word[i];
            i += run;
        }
        // One letter repeated (xxxxx, zzz) is no stretched word.
        if (!changed ||
            std::string_view(shrunk, length).find_first_not_of(shrunk[0]) == std::string_view::npos)
            return std::nullopt;
        std::optional<LemmaTable::Entry> entry = table.Find(std::string_view(shrunk, length));
        if (entry && (entry->bases & lm::kAnyBase)) return entry;
        if (!found) found = entry;
    }
    return found;
}

// A lower-case word of at least kMinSlipWord letters that no list knows, read as a slip of
// typing: two neighbouring letters swapped (lenght), or a letter left out or typed in
// between its first and last letter (recomend, ammazing). The lemma of the one word in use
// that such a slip makes of it, or none if no word or more than one lemma fits.
constexpr std::size_t kMinSlipWord = 5;
// Longer strings of letters are no English word with a slip (and would cost many look-ups).
constexpr std::size_t kMaxSlipWord = 30;

std::optional<std::string_view> CorrectSlip(const LemmaTable& table, std::string_view word) {
    std::size_t n = word.size();
    if (n < kMinSlipWord || n > kMaxSlipWord) return std::nullopt;
    for (char c : word)
        if (c < 'a' || c > 'z') return std::nullopt;
    std::optional<std::string_view> found;
    bool ambiguous = false;
    char edited[kBufferSize];
    auto consider = [&](std::size_t length) {
        std::optional<LemmaTable::Entry> entry = table.Find(std::string_view(edited, length));
        if (!entry || !(entry->bases & lm::kInUse)) return;
        if (found && *found != entry->lemma) ambiguous = true;
        found = entry->lemma;
    };
    std::memcpy(edited, word.data(), n);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (word[i] == word[i + 1]) continue;
        std::swap(edited[i], edited[i + 1]);
        consider(n);
        std::swap(edited[i], edited[i + 1]);
    }
    for (std::size_t i = 1; i + 1 < n; ++i) {
        if (word[i] == word[i - 1]) continue;  // the same word as the last letter's removal
        std::memcpy(edited, word.data(), i);
        std::memcpy(edited + i, word.data() + i + 1, n - i - 1);
        consider(n - 1);
    }
    for (std::size_t i = 1; i < n; ++i) {
        std::memcpy(edited, word.data(), i);
        std::memcpy(edited + i + 1, word.data() + i, n - i);
        for (char c = 'a'; c <= 'z'; ++c) {
            if (c == word[i - 1]) continue;  // the same word as doubling the letter before
            edited[i] = c;
            consider(n + 1);
        }
    }
    if (ambiguous) return std::nullopt;
    return found;
}

// A lower-case word that the table does not know.
std::string_view LemmatiseUnknown(const LemmaTable& table, std::string_view lower, bool capitalised,
                                  char* out) {
    for (char c : lower)
        if (!IsWordByte(c)) return lower;
    if (std::size_t hyphen = lower.rfind('-');
        hyphen != std::string_view::npos && hyphen + 1 < lower.size()) {
        // A compound inflects its last part: mis-matches -> mis-match.
        std::memcpy(out, lower.data(), hyphen + 1);
        std::string_view last = Lemmatise(table, lower.substr(hyphen + 1), out + hyphen + 1);
        if (last.data() != out + hyphen + 1)
            std::memmove(out + hyphen + 1, last.data(), last.size());
        return std::string_view(out, hyphen + 1 + last.size());
    }
    if (std::optional<LemmaTable::Entry> entry = FindElongated(table, lower)) return entry->lemma;
    if (std::size_t length = Detach(table, lower, out)) return std::string_view(out, length);
    if (capitalised) return lower;
    // A plural ending is read before a slip of typing (abouts is no misspelt abuts).
    if (std::size_t length = GuessPlural(lower, out); length != lower.size())
        return std::string_view(out, length);
    if (std::optional<std::string_view> lemma = CorrectSlip(table, lower)) return *lemma;
    return lower;
}

// The lemma of `word` (at most kMaxWord bytes); it points into the table, into `word` or
// into `out` (kBufferSize bytes).
std::string_view Lemmatise(const LemmaTable& table, std::string_view word, char* out) {
    if (std::optional<LemmaTable::Entry> entry = table.Find(word)) return entry->lemma;
    char lower[kBufferSize];
    bool upper = false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = word[i];
        upper |= c >= 'A' && c <= 'Z';
        lower[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    std::string_view lowered(lower, word.size());
    if (upper) {
        if (std::optional<LemmaTable::Entry> entry = table.Find(lowered)) return entry->lemma;
        if (std::optional<LemmaTable::Entry> entry = FindElongated(table, lowered))
            return entry->lemma;
    }
    // A possessive, or a plural written with an apostrophe (area's), that no list knows: the
    // lemma of the word before the apostrophe.
    if (word.size() > 2 && word.ends_with("'s"))
        return Lemmatise(table, word.substr(0, word.size() - 2), out);
    if (upper) {
        // Only a capitalised word may be an inflected common word; other mixed-case words stay.
        bool capitalised = true;
        for (std::size_t i = 1; i < word.size(); ++i)
            capitalised &= !(word[i] >= 'A' && word[i] <= 'Z');
        if (!capitalised) return word;
        std::string_view lemma = LemmatiseUnknown(table, lowered, true, out);
        return lemma.data() == lower ? word : lemma;
    }
    return LemmatiseUnknown(table, word, false, out);
}

}  // namespace

std::uint8_t lexivane::lemma::BuiltInBases(std::string_view form) {
    std::optional<LemmaTable::Entry> entry = Table().Find(form);
    return entry ? entry->bases : 0;
}

extern "C" {

void LoadArrays(void) {
    std::lock_guard<std::mutex> lock(gLoadMutex);
    if (!gTable.load(std::memory_order_relaxed))
        gTable.store(new LemmaTable(), std::memory_order_release);
}

void DeInflection(const char* word, unsigned char* result) {
    std::string_view input = word ? std::string_view(word) : std::string_view();
    char buffer[kBufferSize];
    // A word with letters beyond ASCII (a byte that starts a UTF-8 sequence
    // of two or more) is no English word form that a rule could explain:
    // the table's lemma, or itself.
    bool beyondAscii = false;
    for (const char c : input) beyondAscii |= static_cast<unsigned char>(c) >= 0xC0;
    std::string_view lemma = input;
    if (beyondAscii) {
        if (std::optional<LemmaTable::Entry> entry = Table().Find(input)) lemma = entry->lemma;
    } else if (input.size() <= kMaxWord) {
        lemma = Lemmatise(Table(), input, buffer);
    }
    std::size_t length = lemma.size() < kLemmaResultSize - 1 ? lemma.size() : kLemmaResultSize - 1;
    // Cut short, such a lemma ends before a whole character, not inside one.
    if (beyondAscii && length < lemma.size()) {
        while (length > 0 && (static_cast<unsigned char>(lemma[length]) & 0xC0) == 0x80) --length;
    }
    if (length > 0) std::memcpy(result + 1, lemma.data(), length);
    result[0] = static_cast<unsigned char>(length);
}

void FreeArrays(void) {
    std::lock_guard<std::mutex> lock(gLoadMutex);
    delete gTable.exchange(nullptr, std::memory_order_acq_rel);
}
}
