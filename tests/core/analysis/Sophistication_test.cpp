// SPDX-License-Identifier: MIT
#include "analysis/Sophistication.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "analysis/Normalise.h"
#include "documents/LoadText.h"

namespace {

TSophistication Measure(const std::vector<std::string>& words) {
    const std::vector<std::string_view> views(words.begin(), words.end());
    return MeasureSophistication(AnalyseTokens(views));
}

void ExpectShare(const std::optional<double>& value, double expected, const char* name) {
    ASSERT_TRUE(value.has_value()) << name;
    EXPECT_NEAR(*value, expected, 1e-12) << name;
}

}  // namespace

TEST(WordBands, ListBoundariesAndPrecedence) {
    struct Case {
        const char* lemma;
        const char* form;
        WordBand band;
    };
    const Case cases[] = {
        {"the", "", WordBand::k1},           {"favorite", "", WordBand::k1},  // rank 1,000
        {"difficulty", "", WordBand::k2},    {"thick", "", WordBand::k2},     // ranks 1,001 and 2,000
        {"achievement", "", WordBand::k3},   {"thirst", "", WordBand::k3},    // ranks 2,001 and 2,809
        {"true", "", WordBand::k1},          {"false", "", WordBand::k3},     // spelt TRUE/FALSE in the source
        {"monday", "", WordBand::k1},        {"quintillion", "", WordBand::k1},  // supplementary words
        {"algorithm", "", WordBand::Academic}, {"candidate", "", WordBand::k1},  // on both lists: NGSL wins
        {"datum", "data", WordBand::k1},     {"zyxq", "zyxq", WordBand::OffList},
    };
    for (const Case& c : cases) EXPECT_EQ(BandOf(c.lemma, c.form), c.band) << c.lemma;
}

// The lists hold the personal pronouns' families under "i", "he" ... and a
// word with a clitic ("we're", "teacher's") is the word it leans on: none of
// them is a rare word.
TEST(WordBands, PronounFormsAndCliticsTakeTheBandOfTheirWord) {
    struct Case {
        const char* spelling;
        TokenBand band;
    };
    const Case cases[] = {
        {"his", TokenBand::k1},      {"her", TokenBand::k1},     {"its", TokenBand::k1},
        {"our", TokenBand::k1},      {"them", TokenBand::k1},    {"yourselves", TokenBand::k1},
        {"mine", TokenBand::k1},     {"we're", TokenBand::k1},   {"they\u2019ve", TokenBand::k1},
        {"I'll", TokenBand::k1},     {"he'd", TokenBand::k1},    {"teacher's", TokenBand::k1},
        {"John's", TokenBand::Name}, {"zyxq's", TokenBand::OffList}, {"'tis", TokenBand::OffList},
        {"'s", TokenBand::k1},       {"\u2019re", TokenBand::k1}, {"n't", TokenBand::k1},
        {"re", TokenBand::k1},       {"s", TokenBand::k1},       {"S", TokenBand::k1},
    };
    for (const Case& c : cases) EXPECT_EQ(BandOfToken(c.spelling, c.spelling), c.band) << c.spelling;
    // The off-list words that explain lists follow the same rule.
    for (const char* word : {"his", "our", "we're", "teacher's"}) EXPECT_FALSE(IsOffListWord(word)) << word;
}

TEST(FunctionWords, HardCasesDecideByTheirCommonerReading) {
    // "that" is a determiner, pronoun or conjunction: function in every reading.
    // "to" is a preposition or the infinitive particle: function either way.
    // be/have/do are listed in all forms: without the sentence's grammar a main
    // verb ("I have a car") cannot be told from an auxiliary, and the
    // auxiliary and copula readings are by far the commoner. need, dare and
    // like are left out: as main verb and preposition respectively, their
    // content readings are the commoner.
    struct Case {
        const char* word;
        bool function;
    };
    const Case cases[] = {{"that", true},   {"to", true},   {"have", true},  {"had", true},   {"be", true},
                          {"was", true},    {"do", true},   {"did", true},   {"don't", true}, {"n't", true},
                          {"two", true},    {"there", true}, {"not", true},  {"need", false}, {"dare", false},
                          {"like", false},  {"cat", false}, {"quickly", false}, {"", false}};
    for (const Case& c : cases) EXPECT_EQ(IsFunctionWord(c.word), c.function) << c.word;
}

TEST(Sophistication, HandWorkedBandsTypesAndDensity) {
    // 11 tokens: 1 number (42), 1 name (John), 9 banded:
    // 1k the favorite The | 2k cat difficulty thick | 3k achievement | academic algorithm | off-list zyxq.
    // Lemma types of the banded tokens: 8 (the, favorite | cat, difficulty, thick | achievement | algorithm | zyxq).
    // Function words: the, The; content: 11 - 1 number - 2 = 8.
    const TSophistication s = Measure(
        {"the", "cat", "favorite", "difficulty", "thick", "achievement", "algorithm", "zyxq", "John", "42", "The"});
    ExpectShare(s.Band1k, 3.0 / 9, "band_1k");
    ExpectShare(s.Band2k, 3.0 / 9, "band_2k");
    ExpectShare(s.Band3k, 1.0 / 9, "band_3k");
    ExpectShare(s.BandAcademic, 1.0 / 9, "band_academic");
    ExpectShare(s.BandOffList, 1.0 / 9, "band_off_list");
    ExpectShare(s.BandNumbers, 1.0 / 11, "band_numbers");
    ExpectShare(s.BandNames, 1.0 / 11, "band_names");
    ExpectShare(s.TypesBand1k, 2.0 / 8, "types_band_1k");
    ExpectShare(s.TypesBand2k, 3.0 / 8, "types_band_2k");
    ExpectShare(s.TypesBand3k, 1.0 / 8, "types_band_3k");
    ExpectShare(s.TypesBandAcademic, 1.0 / 8, "types_band_academic");
    ExpectShare(s.TypesBandOffList, 1.0 / 8, "types_band_off_list");
    ExpectShare(s.SophisticatedTypes, 3.0 / 8, "sophisticated_types");
    ExpectShare(s.LexicalDensity, 8.0 / 11, "lexical_density");
    const double bands = *s.Band1k + *s.Band2k + *s.Band3k + *s.BandAcademic + *s.BandOffList;
    EXPECT_NEAR(bands, 1.0, 1e-12);
}

TEST(Sophistication, HandWorkedFrequency) {
    // SUBTLEX-US counts "the" 1,501,908 times in 51 million words; "zyxq" is not listed.
    const TSophistication s = Measure({"the", "The", "zyxq", "7"});
    ExpectShare(s.FrequencyCoverage, 2.0 / 3, "frequency_coverage");
    ExpectShare(s.MeanLogFrequency, std::log10(1501908.0 / 51.0), "mean_log_frequency");
    EXPECT_EQ(SubtlexCount("the"), 1501908);
    EXPECT_EQ(SubtlexCount("zyxq"), 0);
}

// Every word of the data file gives its count, and the strings around each
// word (a character more or less, before the first and after the last word)
// give theirs, or 0 when the list lacks them.
TEST(Sophistication, SubtlexLookupsGiveTheCountsOfTheWholeList) {
    std::ifstream in(LEXIVANE_SOURCE_DIR "/data/subtlex/subtlex-us.txt", std::ios::binary);
    ASSERT_TRUE(in) << "data/subtlex/subtlex-us.txt";
    std::unordered_map<std::string, long long> counts;
    std::vector<std::string> words;
    for (std::string line; std::getline(in, line);) {
        const std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        words.push_back(line.substr(0, tab));
        counts[words.back()] = std::stoll(line.substr(tab + 1));
    }
    ASSERT_GT(words.size(), 70000u);
    std::vector<std::string> probes = {"", "\x01", "\x7F", "\xFF", "\xFF\xFF", "zzzzzzzzzz", "0"};
    for (const std::string& word : words) {
        probes.push_back(word);
        probes.push_back(word + "\x01");
        probes.push_back(word + "~");
        probes.push_back(word.substr(0, word.size() - 1));
    }
    int wrong = 0;
    for (const std::string& probe : probes) {
        const auto found = counts.find(probe);
        const long long expected = found == counts.end() ? 0 : found->second;
        const long long count = SubtlexCount(probe);
        if (count != expected && ++wrong <= 5) ADD_FAILURE() << '"' << probe << "\": " << count << ", not " << expected;
    }
    EXPECT_EQ(wrong, 0) << "lookups that differ from the data file";
}

TEST(Sophistication, UndefinedValuesAreEmptyWithAWarning) {
    struct Case {
        std::vector<std::string> words;
        bool bands, numbersShare, coverage, logFrequency, density;
        const char* warning;
    };
    const Case cases[] = {
        {{}, false, false, false, false, false, "no words"},
        {{"12", "3"}, false, true, false, false, true, "number or a name"},
        {{"Zyxq", "Qwxz"}, false, true, true, false, true, "SUBTLEX-US holds none"},
    };
    for (const Case& c : cases) {
        const TSophistication s = Measure(c.words);
        const std::string label = std::to_string(c.words.size()) + " words";
        EXPECT_EQ(s.Band1k.has_value(), c.bands) << label;
        EXPECT_EQ(s.BandOffList.has_value(), c.bands) << label;
        EXPECT_EQ(s.TypesBand1k.has_value(), c.bands) << label;
        EXPECT_EQ(s.SophisticatedTypes.has_value(), c.bands) << label;
        EXPECT_EQ(s.BandNumbers.has_value(), c.numbersShare) << label;
        EXPECT_EQ(s.FrequencyCoverage.has_value(), c.coverage) << label;
        EXPECT_EQ(s.MeanLogFrequency.has_value(), c.logFrequency) << label;
        EXPECT_EQ(s.LexicalDensity.has_value(), c.density) << label;
        bool warned = false;
        for (const std::string& text : s.Warnings) warned |= text.find(c.warning) != std::string::npos;
        EXPECT_TRUE(warned) << label;
    }
    const TSophistication numbers = Measure({"12", "3"});
    ExpectShare(numbers.BandNumbers, 1.0, "band_numbers");
    ExpectShare(numbers.LexicalDensity, 0.0, "lexical_density");
    const TSophistication names = Measure({"Zyxq", "Qwxz"});
    ExpectShare(names.BandNames, 1.0, "band_names");
    ExpectShare(names.FrequencyCoverage, 0.0, "frequency_coverage");
}

TEST(Sophistication, OrdersTheGradedLevelsOfAnExcerpt) {
    // Four OneStopEnglish articles at three levels: the simpler the level,
    // the more 1k tokens and the fewer off-list ones (means over articles).
    const std::string root = std::string(LEXIVANE_TEST_DATA) + "/estimate/onestop-excerpt/";
    const char* const articles[] = {"Amazon", "Amsterdam", "Anita", "Banksy"};
    double band1k[3] = {}, offList[3] = {};
    const char* const levels[] = {"ele", "int", "adv"};
    for (int level = 0; level < 3; ++level) {
        for (const char* article : articles) {
            const std::string path = root + levels[level] + "/" + article + "-" + levels[level] + ".txt";
            const std::string text = NormaliseForTokens(NormaliseCharacters(LoadText(path, TextDecoding{})));
            const TSophistication s = MeasureSophistication(AnalyseText(text));
            ASSERT_TRUE(s.Band1k && s.BandOffList) << path;
            band1k[level] += *s.Band1k / 4;
            offList[level] += *s.BandOffList / 4;
        }
    }
    EXPECT_GT(band1k[0], band1k[1]);
    EXPECT_GT(band1k[1], band1k[2]);
    EXPECT_LT(offList[0], offList[1]);
    EXPECT_LT(offList[1], offList[2]);
}
