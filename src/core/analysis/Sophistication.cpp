// SPDX-License-Identifier: MIT
#include "analysis/Sophistication.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "analysis/WordListData.h"
#include "lemma/Lemmatiser.h"
#include "text/AsciiCase.h"
#include "text/Trim.h"

namespace {

// Calls `each(line)` for each non-empty line of `text`.
template <typename Each>
void ForEachLine(std::string_view text, const Each& each) {
    // A last line without a newline counts too: find then gives npos, which min turns into the
    // length of the text. "a\r\n\nb" yields "a" and "b". The views handed to `each` point into
    // `text`, so whoever stores them needs that text to outlive them.
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) each(line);
        // The clamp matters on a last line without a newline, where end + 1 would be one past the
        // text and remove_prefix would be undefined.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

// Lemma or form -> band; the first list that holds a word decides.
const std::unordered_map<std::string_view, WordBand>& Bands() {
    // Built once, on the first call; C++ makes the initialisation of a local static safe between
    // threads. The keys are views into the embedded lists, not copies, so those texts must last as
    // long as the map.
    static const auto bands = [] {
        std::unordered_map<std::string_view, WordBand> map;
        std::size_t rank = 0;
        ForEachLine(NgslRankedText(), [&](std::string_view word) {
            ++rank;
            // Rank 1000 is still 1k, 1001 to 2000 are 2k, and everything from 2001 on is 3k. Since
            // emplace leaves an existing key alone, a repeated word keeps its first band, though
            // its line still advances the rank.
            map.emplace(word, rank <= 1000 ? WordBand::k1 : rank <= 2000 ? WordBand::k2 : WordBand::k3);
        });
        // The order of the three lists is part of the result: a supplementary word that is also
        // ranked keeps the band of its rank, and an academic word counts as Academic only when
        // neither earlier list has it.
        ForEachLine(NgslSupplementaryText(), [&](std::string_view word) { map.emplace(word, WordBand::k1); });
        ForEachLine(NawlText(), [&](std::string_view word) { map.emplace(word, WordBand::Academic); });
        return map;
    }();
    return bands;
}

// SUBTLEX-US as its embedded text, whose lines are sorted by word, byte by
// byte (tools/gen-subtlex.sh sorts them so): a word is found by binary search
// over the line starts, which one pass over the text finds. Far cheaper to
// set up than a hash map of its 74,000 words, which every run that writes
// the research formats paid for at start-up.
class SubtlexLines {
public:
    SubtlexLines() : text_(SubtlexText()) {
        starts_.reserve(80000);
        for (std::size_t at = 0; at < text_.size();) {
            starts_.push_back(static_cast<std::uint32_t>(at));
            // On the last line without a newline this moves past the end of the text and ends the
            // loop. For "a\t5\nb\t3\n" the starts are 0 and 4, and the next position, 8, equals
            // the size. Starts are stored in 32 bits, so the text must stay below 4 GiB.
            at = std::min(text_.find('\n', at), text_.size()) + 1;
        }
    }

    long long Count(std::string_view word) const {
        // upper_bound finds the first line whose word sorts after `word`, so the only candidate is
        // the line before it; at begin() there is none. string_view compares bytes as unsigned,
        // which is the order the lines must be sorted in.
        const auto after = std::upper_bound(starts_.begin(), starts_.end(), word,
                                            [this](std::string_view w, std::uint32_t start) { return w < WordAt(start); });
        if (after == starts_.begin()) return 0;
        const std::uint32_t start = *(after - 1);
        if (WordAt(start) != word) return 0;
        const std::string_view line = LineAt(start);
        long long count = 0;
        // Skips the word and its tab: for "cat\t12" the digits start at 4. The clamp turns a line
        // without a tab into empty digits; from_chars leaves count untouched on failure, so such a
        // line, or a number too large, gives 0.
        const std::string_view digits = line.substr(std::min(word.size() + 1, line.size()));
        std::from_chars(digits.data(), digits.data() + digits.size(), count);
        return count > 0 ? count : 0;
    }

private:
    std::string_view LineAt(std::uint32_t start) const {
        // Without a further newline the length becomes very large, and substr cuts it to the rest
        // of the text.
        std::string_view line = text_.substr(start, text_.find('\n', start) - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    }
    std::string_view WordAt(std::uint32_t start) const {
        const std::string_view line = LineAt(start);
        return line.substr(0, line.find('\t'));
    }

    std::string_view text_;
    std::vector<std::uint32_t> starts_;
};

// The closed function-word list, by class. A word of two classes is listed
// once, under the first.
constexpr std::string_view kFunctionWords[] = {
    // articles and determiners
    "a", "an", "the", "this", "that", "these", "those", "each", "every", "either", "neither", "some", "any", "no",
    "all", "both", "half", "several", "many", "much", "more", "most", "few", "fewer", "less", "least", "enough",
    "another", "other", "such", "what", "which", "whatever", "whichever", "whose", "my", "your", "his", "her",
    "its", "our", "their",
    // pronouns
    "i", "me", "you", "he", "him", "she", "it", "we", "us", "they", "them", "myself", "yourself", "himself",
    "herself", "itself", "ourselves", "yourselves", "themselves", "mine", "yours", "hers", "ours", "theirs", "who",
    "whom", "whoever", "someone", "somebody", "something", "anyone", "anybody", "anything", "everyone",
    "everybody", "everything", "nobody", "none", "nothing", "one", "ones",
    // prepositions
    "about", "above", "across", "after", "against", "along", "amid", "among", "around", "as", "at", "before",
    "behind", "below", "beneath", "beside", "besides", "between", "beyond", "by", "despite", "down", "during",
    "except", "for", "from", "in", "inside", "into", "of", "off", "on", "onto", "out", "outside", "over", "per",
    "since", "through", "throughout", "till", "to", "toward", "towards", "under", "underneath", "until", "up",
    "upon", "via", "with", "within", "without",
    // conjunctions and wh-adverbs
    "and", "but", "or", "nor", "so", "yet", "because", "although", "though", "while", "whereas", "if", "unless",
    "whether", "than", "once", "lest", "how", "when", "where", "why", "whenever", "wherever",
    // auxiliary and modal verbs, with their contractions
    "be", "am", "is", "are", "was", "were", "been", "being", "have", "has", "had", "having", "do", "does", "did",
    "done", "doing", "will", "would", "shall", "should", "can", "cannot", "could", "may", "might", "must", "ought",
    "'m", "'re", "'s", "'ve", "'d", "'ll", "n't", "don't", "doesn't", "didn't", "isn't", "aren't", "wasn't",
    "weren't", "won't", "wouldn't", "can't", "couldn't", "shouldn't", "mustn't", "hasn't", "haven't", "hadn't",
    "i'm", "you're", "he's", "she's", "it's", "we're", "they're", "i've", "you've", "we've", "they've", "i'll",
    "you'll", "he'll", "she'll", "we'll", "they'll", "i'd", "you'd", "he'd", "she'd", "we'd", "they'd", "that's",
    "there's", "what's", "who's", "let's",
    // particles
    "not", "there",
    // numbers as words
    "zero", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve", "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty", "thirty", "forty", "fifty",
    "sixty", "seventy", "eighty", "ninety", "hundred", "thousand", "million", "billion", "trillion"};

// The look-up is exact, so callers must pass lower-case forms with straight apostrophes, as the
// list spells them.
const std::unordered_set<std::string_view>& FunctionWords() {
    static const std::unordered_set<std::string_view> words(std::begin(kFunctionWords), std::end(kFunctionWords));
    return words;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

// The apostrophes a text may hold, as the list spells them.
std::string StraightApostrophes(std::string text) {
    // The typographic apostrophe is three bytes in UTF-8 and becomes one. The search resumes at
    // the replaced place, so several in a row are all caught.
    for (std::size_t at = 0; (at = text.find("\xE2\x80\x99", at)) != std::string::npos;) text.replace(at, 3, "'");
    return text;
}

// An empty result keeps an undefined share apart from a true share of 0.
std::optional<double> Share(std::size_t part, std::size_t whole) {
    if (whole == 0) return std::nullopt;
    return static_cast<double>(part) / static_cast<double>(whole);
}

// The headword under which the lists hold a form of a personal pronoun
// ("his" under "he"), or of the word a clitic standing alone stands for
// ("'re" and "re": "be"; "'s" is also "has" or the possessive, all in the
// 1k band),
// or empty. The reflexives and "mine" are headwords of their own.
std::string_view FamilyHeadword(std::string_view lowerForm) {
    static constexpr std::pair<std::string_view, std::string_view> kForms[] = {
        {"me", "i"},     {"my", "i"},      {"him", "he"},    {"his", "he"},     {"her", "she"},
        {"hers", "she"}, {"its", "it"},    {"us", "we"},     {"our", "we"},     {"ours", "we"},
        {"your", "you"}, {"yours", "you"}, {"them", "they"}, {"their", "they"}, {"theirs", "they"},
        {"yourselves", "yourself"},
        {"'s", "be"},    {"'re", "be"},    {"'m", "be"},     {"'ve", "have"},   {"'ll", "will"},
        {"'d", "would"}, {"n't", "not"},
        // The same clitics after an apostrophe that became a blank (a
        // typographic one, without --unicode-letters): "we re", "Tom s".
        {"s", "be"},     {"re", "be"},     {"m", "be"},      {"ve", "have"},    {"ll", "will"},
        {"d", "would"},  {"t", "not"},
    };
    for (const auto& [form, headword] : kForms) {
        if (form == lowerForm) return headword;
    }
    return {};
}

// The word a clitic leans on ("we" of "we're", "teacher" of "teacher's",
// "do" of "don't"), or empty when the form has no clitic.
std::string_view CliticHost(std::string_view lowerForm) {
    const std::size_t apostrophe = lowerForm.rfind('\'');
    // An apostrophe in first place means the clitic stands alone and has no host; FamilyHeadword
    // deals with those forms.
    if (apostrophe == std::string_view::npos || apostrophe == 0) return {};
    const std::string_view clitic = lowerForm.substr(apostrophe + 1);
    // In "don't" the apostrophe is at 3 and the n before it belongs to the clitic, so the host is
    // the first two characters, "do". A bare "n't" gives an empty host, which BandOf skips.
    if (clitic == "t" && lowerForm[apostrophe - 1] == 'n') return lowerForm.substr(0, apostrophe - 1);
    for (const std::string_view known : {"s", "re", "ve", "ll", "d", "m"}) {
        if (clitic == known) return lowerForm.substr(0, apostrophe);
    }
    // Other endings are not clitics: "o'clock" has no host.
    return {};
}

}  // namespace

WordBand BandOf(std::string_view lowerLemma, std::string_view lowerForm) {
    const auto& bands = Bands();
    const std::string_view host = CliticHost(lowerForm);
    // The order is the rule: the first candidate on a list decides, even if a later one would give
    // a lower band. The host gets its own family look-up, so "them's" can be found through "them"
    // and then "they".
    for (const std::string_view word : {lowerLemma, lowerForm, FamilyHeadword(lowerForm), host, FamilyHeadword(host)}) {
        if (word.empty()) continue;
        if (auto found = bands.find(word); found != bands.end()) return found->second;
    }
    return WordBand::OffList;
}

WordBand BandOfWord(std::string_view lowerForm) {
    if (lowerForm.empty()) return WordBand::OffList;
    const std::string word(lowerForm);
    // DeInflection writes a length byte followed by the lemma, hence the text is read from result
    // + 1 with result[0] as its length. The lemma is lower-cased because the band look-up is
    // exact.
    unsigned char result[kLemmaResultSize];
    DeInflection(word.c_str(), result);
    const std::string lemma = LowerAscii(std::string_view(reinterpret_cast<const char*>(result + 1), result[0]));
    return BandOf(lemma, lowerForm);
}

bool IsOffListWord(std::string_view lowerForm) {
    if (lowerForm.empty() || IsDigit(lowerForm.front())) return false;
    return BandOfWord(lowerForm) == WordBand::OffList;
}

// BandOfToken casts a WordBand straight to a TokenBand, and MeasureSophistication uses the value
// as an array index. The bands between these two must therefore stand in the same order in both
// enums.
static_assert(static_cast<int>(TokenBand::k1) == static_cast<int>(WordBand::k1) &&
              static_cast<int>(TokenBand::OffList) == static_cast<int>(WordBand::OffList));

TokenBand BandOfToken(std::string_view spelling, std::string_view lemma) {
    spelling = Trim(spelling);
    if (spelling.empty() || IsDigit(spelling.front())) return TokenBand::Number;
    // The case is dropped only for the look-up, while `spelling` keeps it for the name test below.
    // Because the lists are asked first, a listed word that opens a sentence, such as "The", gets
    // its band and does not become a name.
    const WordBand band = BandOf(StraightApostrophes(LowerAscii(Trim(lemma))), StraightApostrophes(LowerAscii(spelling)));
    if (band == WordBand::OffList && IsCapital(spelling.front())) return TokenBand::Name;
    return static_cast<TokenBand>(band);
}

const char* BandName(WordBand band) {
    // There is no default label, so compilers that check switches over enums can point out a band
    // added without a name.
    switch (band) {
        case WordBand::k1: return "1k";
        case WordBand::k2: return "2k";
        case WordBand::k3: return "3k";
        case WordBand::Academic: return "academic";
        case WordBand::OffList: break;
    }
    return "off-list";
}

long long SubtlexCount(std::string_view lowerForm) {
    // The line index is built at the first look-up and then shared, read-only, by all threads.
    static const SubtlexLines lines;
    return lines.Count(lowerForm);
}

bool IsFunctionWord(std::string_view lowerForm) { return FunctionWords().count(lowerForm) > 0; }

std::string FunctionWordListText() {
    std::string text;
    for (std::string_view word : kFunctionWords) (text += word) += '\n';
    return text;
}

// Works in two passes: the first goes over the distinct spellings, weighting each by its token
// count and noting a band for its lemma type; the second counts the lemma types per band. The
// shares and warnings are then derived from these totals.
TSophistication MeasureSophistication(const TokenTypes& types) {
    constexpr std::size_t kBands = 5;
    std::size_t allTokens = 0, numbers = 0, names = 0, content = 0;
    std::size_t bandTokens[kBands] = {}, held = 0, nonNumbers = 0;
    double logSum = 0;
    // The band of each lemma type of the banded tokens; kBands where none.
    std::vector<std::uint8_t> lemmaBand(types.lemmas.types, kBands);
    for (std::size_t s = 0; s < types.spellings.size(); ++s) {
        const std::size_t count = types.spellingCount[s];
        // A spelling without tokens must not reach lemmaBand, or its lemma type would be counted
        // for a text that lacks it.
        if (count == 0) continue;
        allTokens += count;
        const std::string_view spelling = Trim(types.spellings[s]);
        // This is the same test as in BandOfToken, so Number never comes back below, where it
        // would index past the five bands.
        if (spelling.empty() || IsDigit(spelling.front())) {
            numbers += count;
            continue;
        }
        nonNumbers += count;
        const std::string form = StraightApostrophes(LowerAscii(spelling));
        // Names have not been set aside yet, so they count as content words here and take part in
        // the frequency figures below.
        if (!IsFunctionWord(form)) content += count;
        if (const long long frequency = SubtlexCount(form); frequency > 0) {
            held += count;
            // A form with 3 tokens and a list count of 510 adds 3 * log10(510 / 51) = 3 to the sum
            // and 3 to `held`. The test for a positive count also keeps log10 away from 0.
            logSum += static_cast<double>(count) * std::log10(static_cast<double>(frequency) / kSubtlexMillions);
        }
        const TokenBand band = BandOfToken(spelling, types.lemmaOfSpelling[s]);
        // Names leave before the band counts, which keeps the sum of bandTokens equal to `banded`
        // and the token shares adding up to 1.
        if (band == TokenBand::Name) {
            names += count;
            continue;
        }
        const auto index = static_cast<std::size_t>(band);
        bandTokens[index] += count;
        const std::uint32_t lemmaType = types.lemmas.TypeOfKey(static_cast<std::uint32_t>(s));
        // When spellings of one lemma type fall in different bands, the last one in the list
        // decides, so each type is counted in one band only.
        lemmaBand[lemmaType] = static_cast<std::uint8_t>(index);
    }
    std::size_t bandTypes[kBands] = {}, lemmaTypes = 0;
    for (const std::uint8_t band : lemmaBand) {
        // Still kBands means that no banded token had this lemma type, for instance when it was
        // met only in names; it stays out of both counts.
        if (band == kBands) continue;
        ++bandTypes[band];
        ++lemmaTypes;
    }
    // No token is both a number and a name, so this cannot wrap below zero: 10 tokens with 1
    // number and 2 names leave 7.
    const std::size_t banded = allTokens - numbers - names;

    TSophistication out;
    // Both arrays follow the order of WordBand, since the loop below pairs them with the counts by
    // index.
    std::optional<double>* const tokenShares[kBands] = {&out.Band1k, &out.Band2k, &out.Band3k, &out.BandAcademic,
                                                         &out.BandOffList};
    std::optional<double>* const typeShares[kBands] = {&out.TypesBand1k, &out.TypesBand2k, &out.TypesBand3k,
                                                        &out.TypesBandAcademic, &out.TypesBandOffList};
    for (std::size_t b = 0; b < kBands; ++b) {
        *tokenShares[b] = Share(bandTokens[b], banded);
        *typeShares[b] = Share(bandTypes[b], lemmaTypes);
    }
    out.BandNumbers = Share(numbers, allTokens);
    out.BandNames = Share(names, allTokens);
    // Indices 2, 3 and 4 are 3k, academic and off-list: with 3, 1 and 4 of 20 lemma types the
    // share is 8 / 20 = 0.4.
    out.SophisticatedTypes = Share(bandTypes[2] + bandTypes[3] + bandTypes[4], lemmaTypes);
    out.FrequencyCoverage = Share(held, nonNumbers);
    if (held > 0) out.MeanLogFrequency = logSum / static_cast<double>(held);
    out.LexicalDensity = Share(content, allTokens);
    // With no tokens every share is already empty. Returning here gives one warning instead of the
    // three below, whose conditions would all hold as well.
    if (allTokens == 0) {
        out.Warnings.push_back("sophistication and lexical density undefined: the text has no words");
        return out;
    }
    if (banded == 0) {
        out.Warnings.push_back("word bands and sophisticated types undefined: every word is a number or a name");
    }
    if (held == 0) {
        out.Warnings.push_back("mean log frequency undefined: SUBTLEX-US holds none of the words");
    }
    // The warnings are independent: a text of numbers alone gets all three, while its lexical
    // density is defined and 0.
    if (nonNumbers == 0) {
        out.Warnings.push_back("frequency coverage undefined: every word is a number");
    }
    return out;
}
