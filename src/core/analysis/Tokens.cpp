// SPDX-License-Identifier: MIT
#include "analysis/Tokens.h"

#include <algorithm>
#include <array>
#include <functional>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "analysis/SpellingLexicon.h"
#include "analysis/TokenStream.h"
#include "analysis/TypeIds.h"

namespace {

// Calls `take` with each token of `text`, in order.
template <class Take>
void ForEachToken(std::string_view text, Take take) {
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        while (i < n && data[i] <= 0x20) ++i;
        const std::size_t start = i;
        while (i < n && data[i] > 0x20) ++i;
        if (i > start) take(text.substr(start, i - start));
    }
}

// The number of tokens: the bytes above 0x20 that start the text or follow
// one of 0x20 or less. No branch per byte, so the compiler can vectorise it.
std::size_t CountTokens(std::string_view text) {
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    if (n == 0) return 0;
    std::size_t count = data[0] > 0x20;
    for (std::size_t i = 1; i < n; ++i) count += (data[i - 1] <= 0x20) & (data[i] > 0x20);
    return count;
}

// Numbers the distinct spellings of the tokens `forEach` gives, about
// `tokens` of them, and types each spelling by the lexicon. The spellings
// view the tokens when `tokensStay`, else the lexicon. A token for which
// `stays(token)` is false lives only until the next one is given.
template <class ForEach, class Stays>
TokenTypes NumberTokens(std::size_t tokens, SpellingLexicon& lexicon, bool tokensStay, Stays stays, ForEach forEach) {
    lexicon.StartText();
    DenseNumbering& textSpellings = lexicon.textSpellings;
    textSpellings.StartRound();
    TokenTypes types;
    std::vector<std::uint32_t> lexiconIds;  // of each distinct spelling of the text
    auto keys = std::make_shared<TypeIds::KeyVector>();
    keys->reserve(tokens);
    const auto number = [&](std::string_view token, std::uint64_t hash) {
        const std::uint32_t lexiconId = lexicon.IdOf(token, hash);
        const std::uint32_t id = textSpellings.NumberOf(lexiconId);
        if (id == types.spellings.size()) {
            types.spellings.push_back(tokensStay ? token : lexicon[lexiconId].text);
            types.spellingCount.push_back(0);
            lexiconIds.push_back(lexiconId);
        }
        ++types.spellingCount[id];
        keys->push_back(id);
    };
    // Each token is looked up kLookahead - 1 tokens after it comes, its slot
    // of the lexicon loading meanwhile: most look-ups of a large lexicon miss
    // the cache. A token that stays (most tokens view the text) waits as a
    // view; only one that does not is copied until then.
    constexpr std::size_t kLookahead = 8;
    struct Pending {
        std::string_view token;
        std::uint64_t hash = 0;
        std::string copy;
    };
    std::array<Pending, kLookahead> ahead;
    std::size_t given = 0, numbered = 0;
    forEach([&](std::string_view token) {
        const std::uint64_t hash = HashString(token);
        lexicon.Prefetch(hash);
        if (given - numbered == kLookahead) {
            const Pending& oldest = ahead[numbered++ % kLookahead];
            number(oldest.token, oldest.hash);
        }
        Pending& pending = ahead[given++ % kLookahead];
        if (stays(token)) {
            pending.token = token;
        } else {
            pending.copy.assign(token);
            pending.token = pending.copy;
        }
        pending.hash = hash;
    });
    for (; numbered < given; ++numbered) number(ahead[numbered % kLookahead].token, ahead[numbered % kLookahead].hash);

    // Word and lemma types numbered in order of their spellings' first tokens.
    DenseNumbering &words = lexicon.textWords, &lemmas = lexicon.textLemmas;
    words.StartRound();
    lemmas.StartRound();
    std::vector<std::uint32_t> wordType(lexiconIds.size()), lemmaType(lexiconIds.size());
    std::size_t lemmaSize = 0;
    for (std::size_t s = 0; s < lexiconIds.size(); ++s) {
        const SpellingLexicon::Spelling& spelling = lexicon[lexiconIds[s]];
        wordType[s] = words.NumberOf(spelling.wordKey);
        lemmaType[s] = lemmas.NumberOf(spelling.lemmaKey);
        lemmaSize += spelling.lemma.size();
    }
    // The lemmas are copied into bytes of the types' own, in one piece.
    auto lemmaBytes = std::make_shared<std::string>();
    lemmaBytes->reserve(lemmaSize);
    for (const std::uint32_t id : lexiconIds) lemmaBytes->append(lexicon[id].lemma);
    types.lemmaOfSpelling.reserve(lexiconIds.size());
    std::size_t at = 0;
    for (const std::uint32_t id : lexiconIds) {
        types.lemmaOfSpelling.emplace_back(lemmaBytes->data() + at, lexicon[id].lemma.size());
        at += lexicon[id].lemma.size();
    }
    types.kept = std::move(lemmaBytes);
    TypeIds::Keys shared = std::move(keys);
    types.words = TypeIds(shared, std::move(wordType), words.Count());
    types.lemmas = TypeIds(std::move(shared), std::move(lemmaType), lemmas.Count());
    return types;
}

bool Always(std::string_view) { return true; }

// One tally per type of `typeIds`, each spelling s shown as `shown(s)`.
template <class Shown>
std::vector<FrequencyTally> Tally(const TokenTypes& types, const TypeIds& typeIds, Shown shown) {
    std::vector<FrequencyTally> tallies(typeIds.types);
    for (std::size_t s = 0; s < types.spellings.size(); ++s) {
        TallyToken(tallies[typeIds.TypeOfKey(static_cast<std::uint32_t>(s))], shown(s), types.spellingCount[s]);
    }
    return tallies;
}

}  // namespace

std::vector<std::string_view> SplitTokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    tokens.reserve(CountTokens(text));
    ForEachToken(text, [&](std::string_view token) { tokens.push_back(token); });
    return tokens;
}

TokenTypes AnalyseText(std::string_view tokenText, SpellingLexicon* lexicon) {
    SpellingLexicon ownLexicon(0);
    return NumberTokens(CountTokens(tokenText), lexicon ? *lexicon : ownLexicon, true, Always,
                        [&](auto take) { ForEachToken(tokenText, take); });
}

TokenTypes AnalyseTokens(const std::vector<std::string_view>& words, SpellingLexicon* lexicon) {
    SpellingLexicon ownLexicon(0);
    return NumberTokens(words.size(), lexicon ? *lexicon : ownLexicon, true, Always, [&](auto take) {
        for (std::string_view word : words) take(word);
    });
}

TokenTypes AnalyseNormalisedText(std::string_view text, SpellingLexicon* lexicon) {
    SpellingLexicon ownLexicon(0);
    // A token takes at least one byte and a separator: reserving for half the
    // bytes reserves address space only, of which the tokens use what they need.
    // Most tokens view the text, which outlives the numbering; only those
    // made anew (contractions spelled out) are copied.
    const auto viewsText = [&](std::string_view token) {
        return std::greater_equal<const char*>()(token.data(), text.data()) &&
               std::less<const char*>()(token.data(), text.data() + text.size());
    };
    TokenTypes types = NumberTokens(text.size() / 2 + 2, lexicon ? *lexicon : ownLexicon, false, viewsText,
                                    [&](auto take) { ForEachNormalisedToken(text, take); });
    types.KeepSpellings();
    return types;
}

void TokenTypes::KeepSpellings() {
    // The lemmas stay where they are; the spellings follow them.
    std::size_t size = kept ? kept->size() : 0;
    for (std::string_view spelling : spellings) size += spelling.size();
    auto bytes = std::make_shared<std::string>();
    bytes->reserve(size);
    if (kept) bytes->append(*kept);
    const std::size_t spellingsAt = bytes->size();
    for (std::string_view spelling : spellings) bytes->append(spelling);
    std::size_t at = 0;
    for (std::string_view& lemma : lemmaOfSpelling) {
        lemma = std::string_view(bytes->data() + at, lemma.size());
        at += lemma.size();
    }
    at = spellingsAt;
    for (std::string_view& spelling : spellings) {
        spelling = std::string_view(bytes->data() + at, spelling.size());
        at += spelling.size();
    }
    kept = std::move(bytes);
}

std::vector<FrequencyTally> TokenTypes::WordTallies() const {
    return Tally(*this, words, [&](std::size_t s) { return spellings[s]; });
}

std::vector<FrequencyTally> TokenTypes::LemmaTallies() const {
    return Tally(*this, lemmas, [&](std::size_t s) { return lemmaOfSpelling[s]; });
}

std::vector<std::string_view> TokenTypes::LemmaTokens() const {
    std::vector<std::string_view> lemmas;
    lemmas.reserve(Tokens());
    const TypeIds::KeyVector& keys = *words.SharedKeys();
    for (std::uint32_t spelling : keys) lemmas.emplace_back(lemmaOfSpelling[spelling]);
    return lemmas;
}

std::size_t LongestRunWithoutBlanks(std::string_view text) {
    // Eight bytes at a time: the blanks of a word as the high bits of their
    // bytes, exact for each byte (no carry crosses between bytes).
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    const auto blanksOf = [](std::uint64_t bytes) {
        const std::uint64_t aboveBlank = (bytes & 0x7F * kOnes) + (0x80 - 0x21) * kOnes;  // high bit: low 7 bits > 0x20
        return ~(aboveBlank | bytes) & 0x80 * kOnes;
    };
    std::size_t longest = 0, run = 0, i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t bytes;
        std::memcpy(&bytes, text.data() + i, 8);
        std::uint64_t blanks = blanksOf(bytes);
        if constexpr (std::endian::native == std::endian::big) blanks = __builtin_bswap64(blanks);
        if (blanks == 0) {
            run += 8;
            continue;
        }
        longest = std::max(longest, run + static_cast<std::size_t>(std::countr_zero(blanks)) / 8);
        // Runs between two blanks of the word are under 7 bytes long.
        for (std::uint64_t rest = blanks; longest < 6 && rest != 0;) {
            const int at = std::countr_zero(rest) / 8;
            rest &= rest - 1;
            const int next = rest == 0 ? 8 : std::countr_zero(rest) / 8;
            longest = std::max(longest, static_cast<std::size_t>(next - at - 1));
        }
        run = 7 - static_cast<std::size_t>(63 - std::countl_zero(blanks)) / 8;
    }
    longest = std::max(longest, run);
    for (; i < text.size(); ++i) {
        run = static_cast<unsigned char>(text[i]) > 0x20 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}
