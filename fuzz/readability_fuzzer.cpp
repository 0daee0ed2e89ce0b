// SPDX-License-Identifier: MIT
// Fuzz target: the readability engine on any bytes, every statistic of its
// counts, and its sentences, which must lie in the text in order and add up
// to the same counts.
#include "FuzzFile.h"
#include "readability/ReadabilityEngine.h"
#include "readability/SentenceDetail.h"

namespace {

bool SentencesAddUp(std::string_view text, const TextDetail& detail, const ReadabilityCounts& counts) {
    std::int64_t sentences = 0, words = 0, syllables = 0;
    const char* end = text.data();
    for (const SentenceCounted& sentence : detail.sentences) {
        if (sentence.text.data() < end || sentence.text.empty()) return false;
        end = sentence.text.data() + sentence.text.size();
        sentences += sentence.counts.sentences;
        words += sentence.counts.words;
        syllables += sentence.counts.syllables;
    }
    return end <= text.data() + text.size() && sentences == counts.sentences && words == counts.words &&
           syllables == counts.syllables;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ReadabilityEngine engine;
    const std::string_view text = fuzz::Bytes(data, size);
    const ReadabilityCounts counts = engine.Measure(text);
    if (counts.words < 0 || counts.sentences < 0 || counts.characters < 0) __builtin_trap();
    for (int number = 1; number <= 10; ++number) ReadabilityStatistic(counts, number);
    if (!SentencesAddUp(text, ExplainText(engine, text, 3), counts)) __builtin_trap();
    return 0;
}
