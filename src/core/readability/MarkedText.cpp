// SPDX-License-Identifier: MIT
#include "readability/MarkedText.h"

namespace {

// Keeps sentences and words; a word's place is its view's distance from the
// text's start, since the engine passes views into the text it measures.
class MarkingSink : public SentenceSink {
public:
    MarkingSink(std::string_view text, MarkedText& out) : text_(text), out_(out) {}

    void Word(std::string_view word, std::int64_t syllables, bool unfamiliar) override {
        const auto offset = static_cast<std::size_t>(word.data() - text_.data());
        out_.words.push_back({offset, word.size(), syllables, unfamiliar});
    }
    void Sentence(const SentenceCounted& sentence) override { out_.sentences.push_back(sentence); }

private:
    std::string_view text_;
    MarkedText& out_;
};

}  // namespace

MarkedText MarkText(const ReadabilityEngine& engine, std::string_view text) {
    MarkedText marked;
    MarkingSink sink(text, marked);
    marked.totals = engine.Measure(text, &sink);
    return marked;
}
