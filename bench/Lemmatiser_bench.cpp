// SPDX-License-Identifier: MIT
// DeInflection throughput on the tokens of English prose, as the analysis run calls it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "lemma/Lemmatiser.h"

namespace {

// The opening of Jane Austen's "Pride and Prejudice" (1813, public domain), with a few
// words that no list knows, as real texts have them.
const char kProse[] =
    "It is a truth universally acknowledged, that a single man in possession of a good "
    "fortune, must be in want of a wife. However little known the feelings or views of such a "
    "man may be on his first entering a neighbourhood, this truth is so well fixed in the "
    "minds of the surrounding families, that he is considered the rightful property of some "
    "one or other of their daughters. My dear Mr. Bennet, said his lady to him one day, have "
    "you heard that Netherfield Park is let at last? Mr. Bennet replied that he had not. But "
    "it is, returned she; for Mrs. Long has just been here, and she told me all about it. Mr. "
    "Bennet made no answer. Do you not want to know who has taken it? cried his wife "
    "impatiently. You want to tell me, and I have no objection to hearing it. This was "
    "invitation enough. Why, my dear, you must know, Mrs. Long says that Netherfield is taken "
    "by a young man of large fortune from the north of England; that he came down on Monday "
    "in a chaise and four to see the place, and was so much delighted with it, that he agreed "
    "with Mr. Morris immediately; that he is to take possession before Michaelmas, and some "
    "of his servants are to be in the house by the end of next week. What is his name? "
    "Bingley. Is he married or single? Oh! Single, my dear, to be sure! A single man of large "
    "fortune; four or five thousand a year. What a fine thing for our girls! How so? How can "
    "it affect them? My dear Mr. Bennet, replied his wife, how can you be so tiresome! You "
    "must know that I am thinking of his marrying one of them. Is that his design in settling "
    "here? Design! Nonsense, how can you talk so! But it is very likely that he may fall in "
    "love with one of them, and therefore you must visit him as soon as he comes. I see no "
    "occasion for that. You and the girls may go, or you may send them by themselves, which "
    "perhaps will be still better, for as you are as handsome as any of them, Mr. Bingley "
    "might like you the best of the party. The emails were forwarded to the webinars and the "
    "blogposts got retweeted by 2 users.";

// Collects runs of letters, digits and hyphens. All other characters end a token and are dropped,
// so "Mr." gives "Mr" and "2 users." gives "2" and "users".
std::vector<std::string> Tokens() {
    std::vector<std::string> tokens;
    std::string token;
    // The loop has no end condition because the terminating zero must pass through the body too.
    // It counts as a separator and so stores a token that reaches the very end of the text, and
    // only then does the check at the bottom leave the loop.
    for (const char* p = kProse;; ++p) {
        char c = *p;
        bool letter =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (letter) {
            token.push_back(c);
        } else if (!token.empty()) {
            tokens.push_back(token);
            token.clear();
        }
        if (!c) break;
    }
    return tokens;
}

void BM_DeInflection(benchmark::State& state) {
    // The tables are loaded and the tokens cut before the loop, so neither counts towards the
    // time.
    LoadArrays();
    const std::vector<std::string> tokens = Tokens();
    // One buffer serves all the calls, and each lemma overwrites the one before.
    unsigned char result[kLemmaResultSize];
    std::size_t words = 0;
    for (auto _ : state) {
        for (const std::string& token : tokens) {
            DeInflection(token.c_str(), result);
            benchmark::DoNotOptimize(result[0]);
        }
        // Added once per pass, which keeps the bookkeeping out of the loop over the tokens.
        words += tokens.size();
    }
    // The kIsRate flag makes the library divide the total by the elapsed time, which turns the
    // count into words per second.
    state.counters["words/s"] =
        benchmark::Counter(static_cast<double>(words), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DeInflection);

// The worst case for the caches: every form of the word table once, in random order, each
// also capitalised.
void BM_DeInflectionDistinctWords(benchmark::State& state) {
    LoadArrays();
    std::vector<std::string> words;
    std::ifstream table(LEXIVANE_SOURCE_DIR "/data/lemma/LemmaTable.txt");
    for (std::string line; std::getline(table, line);) {
        // Takes the part before the first tab. A line without a tab is taken whole, as find then
        // returns npos and substr stops at the end of the line.
        std::string form = line.substr(0, line.find('\t'));
        if (form.empty()) continue;
        words.push_back(form);
        // The cast is needed because toupper is undefined for negative char values. Only the first
        // byte is changed, so a form starting with a digit, for example, goes into the list twice
        // in the same spelling.
        form[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(form[0])));
        words.push_back(form);
    }
    // The fixed seed keeps the order the same from run to run with the same library, so results
    // can be compared. Shuffling also parts each form from its capitalised twin, which would
    // otherwise follow it directly.
    std::shuffle(words.begin(), words.end(), std::mt19937(42));
    unsigned char result[kLemmaResultSize];
    std::size_t count = 0;
    for (auto _ : state) {
        for (const std::string& word : words) {
            DeInflection(word.c_str(), result);
            benchmark::DoNotOptimize(result[0]);
        }
        // Both spellings count, so the rate is per call to DeInflection and not per line of the
        // table.
        count += words.size();
    }
    state.counters["words/s"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DeInflectionDistinctWords)->Unit(benchmark::kMillisecond);

void BM_LoadArrays(benchmark::State& state) {
    for (auto _ : state) {
        // Freeing first makes each pass load from released tables, and the time reported covers
        // both calls. The last pass leaves the tables loaded.
        FreeArrays();
        LoadArrays();
    }
}
BENCHMARK(BM_LoadArrays)->Unit(benchmark::kMillisecond);

}  // namespace
