// SPDX-License-Identifier: MIT
// The lemmatiser's calling contract (any input, the 67-character cap, concurrent reads) and
// the lemmas of common words: irregular and regular inflections, names, closed classes.
#include "lemma/Lemmatiser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string Lemma(const std::string& word) {
    unsigned char result[kLemmaResultSize];
    // The filler makes bytes that DeInflection counts in the length but never writes show up as
    // 0xAB in the lemma, instead of passing by chance.
    std::memset(result, 0xAB, sizeof result);
    DeInflection(word.c_str(), result);
    return std::string(reinterpret_cast<const char*>(result + 1), result[0]);
}

std::string Lower(std::string text) {
    // Changes A to Z only, whatever the locale, so bytes beyond ASCII reach the comparison as the
    // lemmatiser returned them.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The tables are loaded once for the whole suite and freed after its last test, so a test in this
// fixture must not free them itself.
class LemmatiserTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadArrays(); }
    static void TearDownTestSuite() { FreeArrays(); }
};

TEST_F(LemmatiserTest, LongInputIsCappedAt67Characters) {
    // 67 is the longest word returned whole and 68 the first to be cut. The run of x has no ending
    // to remove, so the lemma is simply the first 67 characters.
    for (std::size_t length : {67u, 68u, 100u, 101u, 200u, 1000u}) {
        std::string word(length, 'x');
        std::string lemma = Lemma(word);
        EXPECT_EQ(lemma, word.substr(0, 67)) << length;
    }
    // An inflected word long enough to be cut keeps its first 67 characters.
    std::string longPlural = std::string(80, 'k') + "s";
    // Only the length is checked, because the lemma of a cut word is not fixed here.
    EXPECT_LE(Lemma(longPlural).size(), 67u);
}

TEST_F(LemmatiserTest, EmptyInputGivesEmptyLemma) {
    EXPECT_EQ(Lemma(""), "");
    // The length byte starts at 99, so a call that returned early on null without writing a result
    // would fail.
    unsigned char result[kLemmaResultSize] = {99};
    DeInflection(nullptr, result);
    EXPECT_EQ(result[0], 0);
}

TEST_F(LemmatiserTest, AnyByteIsAccepted) {
    const std::vector<std::string> inputs = {
        "123",          "---",      "'s",          "'",          "-",          "s",
        "x-",           "-ing",     "a--b",        "\t",         " ",          "\x01\x02",
        "\x80\xff\xfe", "caf\xe9s", "na\xefve",    "\xe4ndern",  "walked\x80", "1990s",
        "e-mail",       "o'clock",  "mis-matches", "re-elected", "A",          "Z",
        "'''",          "s's",      "ies",         "ses",        "men",        "ing",
    };
    // For these inputs the contract is only that the call returns and keeps to the cap; no
    // particular lemma is promised.
    for (const std::string& input : inputs) {
        std::string lemma = Lemma(input);
        EXPECT_LE(lemma.size(), 67u) << input;
    }
    std::string all;
    // Zero is left out because c_str() would end the word there. The other 255 values make one
    // word well over the cap.
    for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
    EXPECT_LE(Lemma(all).size(), 67u);
    for (int c = 1; c < 256; ++c)
        EXPECT_LE(Lemma(std::string(1, static_cast<char>(c))).size(), 1u) << c;
    // Words that are no English letters are their own lemma.
    EXPECT_EQ(Lemma("123"), "123");
    EXPECT_EQ(Lemma("\x80\xff\xfe"), "\x80\xff\xfe");
    EXPECT_EQ(Lemma("1990s"), "1990s");
}

struct Case {
    const char* word;
    const char* lemma;
};

// Only the result is lowered, so expected lemmas must be written in lower case. The letter case
// that the lemmatiser returns is not tested by these tables.
void ExpectLemmas(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(Lower(Lemma(c.word)), c.lemma) << c.word;
}

// There is no sentence context, so a form with two readings has one fixed answer: "saw" is the
// verb see, not the tool, and "left" is leave, not the direction.
TEST_F(LemmatiserTest, IrregularForms) {
    ExpectLemmas({
        {"went", "go"},    {"gone", "go"},       {"children", "child"}, {"better", "good"},
        {"best", "good"},  {"worse", "bad"},     {"was", "be"},         {"were", "be"},
        {"is", "be"},      {"am", "be"},         {"been", "be"},        {"mice", "mouse"},
        {"men", "man"},    {"women", "woman"},   {"feet", "foot"},      {"teeth", "tooth"},
        {"took", "take"},  {"taken", "take"},    {"saw", "see"},        {"seen", "see"},
        {"ran", "run"},    {"thought", "think"}, {"bought", "buy"},     {"made", "make"},
        {"found", "find"}, {"left", "leave"},    {"said", "say"},       {"had", "have"},
        {"has", "have"},   {"did", "do"},        {"does", "do"},        {"geese", "goose"},
    });
}

// The cases cover the spelling changes at the ending: stopped loses its doubled p, making gets its
// e back, cities turns ies into y, and agreed keeps both letters of its ee.
TEST_F(LemmatiserTest, RegularInflections) {
    ExpectLemmas({
        {"walked", "walk"},        {"walking", "walk"},    {"walks", "walk"},   {"cats", "cat"},
        {"boxes", "box"},          {"churches", "church"}, {"cities", "city"},  {"tried", "try"},
        {"stopped", "stop"},       {"running", "run"},     {"making", "make"},  {"hoped", "hope"},
        {"bigger", "big"},         {"happiest", "happy"},  {"larger", "large"}, {"later", "late"},
        {"questions", "question"}, {"agreed", "agree"},    {"uses", "use"},     {"buses", "bus"},
    });
}

TEST_F(LemmatiserTest, SuperlativesWithADoubledConsonant) {
    // Forms the table does not hold: the doubled consonant goes with the ending, and no slip
    // of typing is read into them (fattest is no misspelt flattest).
    ExpectLemmas({
        {"saddest", "sad"}, {"wettest", "wet"}, {"maddest", "mad"},
        {"fattest", "fat"}, {"Saddest", "sad"},
    });
}

TEST_F(LemmatiserTest, UnknownWordsLoseRegularEndings) {
    // Words that no list knows: plurals and compounds whose last part is known.
    ExpectLemmas({
        {"empanadas", "empanada"},
        {"audiobooks", "audiobook"},
        {"mis-matches", "mis-match"},
        {"zorblaxes", "zorblax"},
        {"flimbies", "flimby"},
        {"re-elected", "re-elect"},
    });
}

// A stretched run is shortened to whatever gives a known word: gooood keeps two o's, sooooo only
// one. Where no shortening gives a word, as in zzzzz, the input stays as it is.
TEST_F(LemmatiserTest, StretchedWordsTakeTheLemmaOfTheWord) {
    ExpectLemmas({
        {"sooooo", "so"},
        {"commment", "comment"},
        {"gooood", "good"},
        {"VERYYY", "very"},
        {"xxxxxxxx", "xxxxxxxx"},
        {"zzzzz", "zzzzz"},
    });
}

// These look inflected but are words in their own right, so stripping the ending would be wrong.
// The exception is "united", which is expected to become unite.
TEST_F(LemmatiserTest, WordsThatStayWhole) {
    ExpectLemmas({
        {"news", "news"},
        {"this", "this"},
        {"always", "always"},
        {"business", "business"},
        {"glass", "glass"},
        {"bus", "bus"},
        {"analysis", "analysis"},
        {"thanks", "thanks"},
        {"data", "data"},
        {"interesting", "interesting"},
        {"united", "unite"},
        {"during", "during"},
        {"nothing", "nothing"},
        {"something", "something"},
    });
}

// Letter case decides here: "US" stays us, while the lower-case "us" among the closed-class words
// becomes we. A capital alone is not enough, though, since "Euros" is still reduced to euro in the
// letter-case test.
TEST_F(LemmatiserTest, NamesStayWhole) {
    ExpectLemmas({
        {"James", "james"},
        {"Paris", "paris"},
        {"Athens", "athens"},
        {"Thomas", "thomas"},
        {"Perlingiere", "perlingiere"},
        {"Fallujah", "fallujah"},
        {"NASA", "nasa"},
        {"US", "us"},
        {"Jones", "jones"},
        {"Xanthippes", "xanthippes"},
    });
}

// Object pronouns go to the subject form, as him to he, but the possessives my, their and her
// stay, and only mine is reduced to my. Could and would are lemmas of their own, not forms of can
// and will.
TEST_F(LemmatiserTest, ClosedClassWords) {
    ExpectLemmas({
        {"me", "i"},
        {"him", "he"},
        {"us", "we"},
        {"them", "they"},
        {"an", "a"},
        {"these", "this"},
        {"those", "that"},
        {"mine", "my"},
        {"my", "my"},
        {"their", "their"},
        {"her", "her"},
        {"could", "could"},
        {"would", "would"},
        {"themselves", "themselves"},
    });
}

TEST_F(LemmatiserTest, PiecesOfContractions) {
    // What the token normalisation leaves of Won't, shan't, he'd and John's.
    ExpectLemmas({{"Wo", "will"}, {"sha", "shall"}, {"'d", "would"}, {"'s", "'s"}, {"not", "not"}});
}

TEST_F(LemmatiserTest, LetterCaseDoesNotChangeTheLemma) {
    ExpectLemmas({
        {"Went", "go"},
        {"WENT", "go"},
        {"Children", "child"},
        {"The", "the"},
        {"Cities", "city"},
        {"Euros", "euro"},
    });
}

TEST_F(LemmatiserTest, ConcurrentReadsAgree) {
    const std::vector<std::string> words = {"went",  "children",  "walked",
                                            "James", "empanadas", "better"};
    // The reference lemmas are computed on one thread before the others start, so any difference
    // later comes from concurrent use.
    std::vector<std::string> expected;
    for (const std::string& word : words) expected.push_back(Lemma(word));
    std::vector<std::thread> threads;
    // Each thread writes only its own element and the vector never grows, so the counters need no
    // lock.
    std::vector<int> mismatches(4, 0);
    // The index is captured by value because the loop changes it while threads run. Each thread
    // makes 2000 rounds of 6 words, 12000 lookups, with no load or free among them.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 2000; ++round)
                for (std::size_t i = 0; i < words.size(); ++i)
                    mismatches[t] += Lemma(words[i]) != expected[i];
        });
    // Joining comes before the counters are read and before the captured vectors go out of scope.
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(mismatches[t], 0) << t;
}

// Uses no fixture, so nothing loads the tables for it. The first lookup must work whether they
// were never loaded or were freed by an earlier suite.
TEST(LemmatiserLifecycle, WorksBeforeLoadAndAfterReload) {
    EXPECT_EQ(Lemma("went"), "go");  // the tables load on first use
    // Freeing twice in a row and loading twice in a row must both be harmless, and a lookup after
    // that must still find an irregular form.
    FreeArrays();
    FreeArrays();
    LoadArrays();
    LoadArrays();
    EXPECT_EQ(Lemma("children"), "child");
    FreeArrays();
}

}  // namespace
