// SPDX-License-Identifier: MIT
#include "readability/SentenceDetail.h"

#include <algorithm>

#include "text/AsciiCase.h"

namespace {

// The first `top` of `items` by `before`, in that order.
template <class Item, class Before>
std::vector<Item> Top(std::vector<Item> items, std::size_t top, Before before) {
    // Clamping keeps the middle iterator within the list when fewer than `top` items exist; a
    // `top` of 0 gives an empty list.
    const std::size_t count = std::min(top, items.size());
    // partial_sort does not keep equal items in their original order, so each `before` must settle
    // ties itself.
    std::partial_sort(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(count),
                      items.end(), before);
    items.resize(count);
    return items;
}

}  // namespace

// Folds case so that "The" and "the" share one tally. The buffer is a member so that its storage
// is reused from word to word.
void SentenceDetail::Word(std::string_view word, std::int64_t syllables, bool unfamiliar) {
    lower_.assign(word);
    LowerAsciiInPlace(lower_);
    auto it = words_.find(lower_);
    if (it == words_.end()) {
        WordTally tally;
        tally.word = lower_;
        // The map's size before the insertion is the number of distinct words so far, and entries
        // are not removed, so ranks are unique: "the cat the dog" gives the 0, cat 1, dog 2.
        tally.firstSeen = static_cast<std::int64_t>(words_.size());
        it = words_.emplace(lower_, std::move(tally)).first;
    }
    WordTally& tally = it->second;
    // Spellings that differ only in case meet in this entry and may carry different counts, as
    // capitals can be spelt out; the largest is kept.
    tally.syllables = std::max(tally.syllables, syllables);
    ++tally.occurrences;
    tally.unfamiliarOccurrences += unfamiliar ? 1 : 0;
}

void SentenceDetail::Sentence(const SentenceCounted& sentence) { sentences_.push_back(sentence); }

SentenceSummary SentenceDetail::Summary(std::size_t top, const OffListTest& offList) const {
    SentenceSummary summary;
    // Top takes its list by value, so it sorts a copy and sentences_ stays in text order.
    summary.longestSentences =
        Top(sentences_, top, [](const SentenceCounted& a, const SentenceCounted& b) {
            return a.counts.words != b.counts.words ? a.counts.words > b.counts.words
                                                    : a.number < b.number;
        });
    std::vector<WordTally> all, unfamiliar, offListed;
    all.reserve(words_.size());
    // The map's iteration order is unspecified; the firstSeen tie-breaks below are what make the
    // lists repeatable. One word may enter several lists.
    for (const auto& entry : words_) {
        all.push_back(entry.second);
        if (entry.second.unfamiliarOccurrences > 0) unfamiliar.push_back(entry.second);
        // Calling an empty std::function throws, so the test for one comes first.
        if (offList && offList(entry.first)) offListed.push_back(entry.second);
    }
    summary.offListWords = Top(std::move(offListed), top, [](const WordTally& a, const WordTally& b) {
        if (a.occurrences != b.occurrences) return a.occurrences > b.occurrences;
        return a.firstSeen < b.firstSeen;
    });
    summary.mostSyllables = Top(std::move(all), top, [](const WordTally& a, const WordTally& b) {
        if (a.syllables != b.syllables) return a.syllables > b.syllables;
        if (a.occurrences != b.occurrences) return a.occurrences > b.occurrences;
        return a.firstSeen < b.firstSeen;
    });
    summary.unfamiliarWords =
        Top(std::move(unfamiliar), top, [](const WordTally& a, const WordTally& b) {
            if (a.unfamiliarOccurrences != b.unfamiliarOccurrences) {
                return a.unfamiliarOccurrences > b.unfamiliarOccurrences;
            }
            return a.firstSeen < b.firstSeen;
        });
    return summary;
}

TextDetail ExplainText(const ReadabilityEngine& engine, std::string_view text, std::size_t top,
                       const OffListTest& offList) {
    SentenceDetail detail;
    TextDetail result;
    result.totals = engine.Measure(text, &detail);
    // Summary reads the sentences that ReleaseSentences moves out, so it has to run first or
    // longestSentences would be empty.
    result.summary = detail.Summary(top, offList);
    result.sentences = detail.ReleaseSentences();
    return result;
}
