// SPDX-License-Identifier: MIT
// Throughput of the readability engine (the stats of a text) on about 4 MB of
// generated English prose with headings, numbers, abbreviations and quotes,
// alone and with every sentence and word kept for the sentence detail.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "readability/ReadabilityEngine.h"
#include "readability/SentenceDetail.h"

namespace {

// Adds whole paragraphs until the size is reached, so the result is at least the requested number
// of bytes and ends with a blank line.
std::string MakeProse(std::size_t bytes) {
    const std::vector<std::string> common = {
        "the", "of", "and", "to", "a", "in", "that", "is", "was", "he", "for", "it", "with",
        "as", "his", "on", "be", "at", "by", "had", "not", "are", "but", "from", "or", "have",
        "they", "which", "one", "you", "were", "her", "all", "she", "there", "would", "their",
        "we", "him", "been", "has", "when", "who", "will", "more", "no", "if", "out", "so",
        "people", "government", "nation", "dedicated", "measure", "devotion", "freedom",
        "remember", "struggled", "consecrated", "proposition", "continent", "altogether",
        "unfinished", "increased", "remaining", "resolve", "perish", "earth", "battle-field",
        "morning", "children", "understanding", "information", "carefully", "happily",
        "walked", "unhappiness", "reconsidered", "Tuesday", "London", "Elizabeth", "don't",
        "it's", "1863", "3.5", "twenty-one", "well-known", "committee", "Zorbanite",
        "quixotically", "overthinking", "e-mail", "HTML"};
    // The seed is fixed, so both benchmarks below measure the same text and their speeds can be
    // compared.
    std::mt19937 random(42);
    std::string text;
    text.reserve(bytes + 1000);
    while (text.size() < bytes) {
        // About one paragraph in eight gets a heading, numbered 1 to 40, which has no closing
        // punctuation and is set off by a blank line.
        if (random() % 8 == 0) text += "Chapter " + std::to_string(random() % 40 + 1) + "\r\n\r\n";
        const int sentences = 2 + static_cast<int>(random() % 6);
        for (int s = 0; s < sentences; ++s) {
            const int words = 4 + static_cast<int>(random() % 25);
            // Puts a full stop inside the sentence, followed by a capital letter, so a simple
            // split at full stops would cut here.
            if (random() % 10 == 0) text += "Mr. ";
            for (int w = 0; w < words; ++w) {
                // A copy is taken because the first word of a sentence is capitalised in place,
                // and the list must stay as it is.
                std::string word = common[random() % common.size()];
                if (w == 0) word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
                text += word;
                // The last word gets no separator, so the end mark follows it directly.
                text += w + 1 == words ? "" : (random() % 9 == 0 ? ", " : " ");
            }
            // The repeated entries are weights: a plain full stop comes up four times in seven,
            // each other ending once in seven.
            const char* ends[] = {".", ".", ".", "?", "!", ".\"", "."};
            text += ends[random() % 7];
            text += ' ';
        }
        text += "\r\n\r\n";
    }
    return text;
}

void BM_ReadabilityStats(benchmark::State& state) {
    const std::string text = MakeProse(4 << 20);
    const ReadabilityEngine engine;
    for (auto _ : state) {
        const ReadabilityCounts counts = engine.Measure(text);
        benchmark::DoNotOptimize(ReadabilityStatistic(counts, 9));
    }
    // The rate is based on the generated text, as in the sentence detail benchmark.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadabilityStats)->Unit(benchmark::kMillisecond);

void BM_ReadabilitySentenceDetail(benchmark::State& state) {
    const std::string text = MakeProse(4 << 20);
    const ReadabilityEngine engine;
    for (auto _ : state) {
        // The detail is built and destroyed in each pass, so the time includes freeing its
        // sentences.
        const TextDetail detail = ExplainText(engine, text, 10);
        benchmark::DoNotOptimize(detail.sentences.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadabilitySentenceDetail)->Unit(benchmark::kMillisecond);

}  // namespace
