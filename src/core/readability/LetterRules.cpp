// SPDX-License-Identifier: MIT
#include "readability/LetterRules.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

#include "readability/TabbedLines.h"
#include "text/StringHash.h"

namespace {

// Counts a word's syllables by scoring each of its vowel groups against weighted spelling
// features. A constructor either hashes the feature lines of the text into a slot table or adopts
// a table already made, and both leave the index in one span that look-ups probe. Counting cuts
// the word into vowel groups, builds feature keys from each group and its neighbouring letters,
// and adds up the four weights found for each key. The best-scoring column, 0 to 3, is that
// group's syllables.
bool IsVowel(char c) {
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

// Start and end of each vowel group; a word-initial y before a vowel is a
// consonant (yes, young).
std::vector<std::pair<std::size_t, std::size_t>> VowelGroups(std::string_view word) {
    std::vector<std::pair<std::size_t, std::size_t>> groups;
    const std::size_t n = word.size();
    std::size_t i = 0;
    while (i < n) {
        // "yes" gives one group (1, 2), while "day" gives (1, 3), as y joins a group anywhere
        // else.
        const bool initialY = word[i] == 'y' && i == 0 && n > 1 && IsVowel(word[1]);
        if (IsVowel(word[i]) && !initialY) {
            std::size_t j = i + 1;
            while (j < n && IsVowel(word[j])) ++j;
            groups.emplace_back(i, j);
            i = j;
        } else {
            ++i;
        }
    }
    return groups;
}

}  // namespace

LetterRules::LetterRules(std::string_view text) : text_(text) {
    if (text.size() >= kNoLine) return;  // offsets are 32-bit; no table is that large
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    // At least twice as many slots as lines, so probing meets an empty slot and stops; the power
    // of two lets the mask wrap the index. Three lines give 8 slots and mask 7.
    ownSlots_.resize(std::bit_ceil(lines * 2));
    mask_ = ownSlots_.size() - 1;
    ForEachTabbedLine(text, [&](std::string_view key, std::string_view) {
        const std::uint64_t hash = HashString(key);
        for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
            Slot& slot = ownSlots_[i];
            if (slot.line == kNoLine) {
                slot = {static_cast<std::uint32_t>(hash), static_cast<std::uint32_t>(key.data() - text.data())};
                return;
            }
            // The tab check keeps "ga" from matching a line whose feature is "gai".
            if (slot.hash == static_cast<std::uint32_t>(hash) && text.substr(slot.line).starts_with(key) &&
                text[slot.line + key.size()] == '\t') {
                return;  // the first line of a feature counts
            }
        }
    });
    // The span views this object's own vector, so a copied object would point into the original's
    // slots; hence no copying.
    slots_ = ownSlots_;
}

// Slots hold offsets, not words, so the image fits only the very text it was made from.
LetterRules::LetterRules(std::string_view text, TableImage image) : text_(text) {
    std::string_view after;
    slots_ = ReadTableImage<Slot>(image, after);
    if (!slots_.empty() && !std::has_single_bit(slots_.size())) throw std::logic_error("a built-in table is damaged");
    mask_ = slots_.empty() ? 0 : slots_.size() - 1;
}

std::string LetterRules::Image() const { return MakeTableImage(slots_); }

std::optional<std::array<float, 4>> LetterRules::Weights(std::string_view feature) const {
    // Without an index every feature is absent, and Count gives each vowel group one syllable.
    if (slots_.empty()) return std::nullopt;
    const std::uint64_t hash = HashString(feature);
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
        const Slot& slot = slots_[i];
        if (slot.line == kNoLine) return std::nullopt;
        if (slot.hash != static_cast<std::uint32_t>(hash)) continue;
        const std::string_view line = text_.substr(slot.line);
        if (!line.starts_with(feature) || line.size() == feature.size() || line[feature.size()] != '\t') continue;
        const char* p = line.data() + feature.size() + 1;
        // A last line without a newline makes find return npos, so min falls back to the line's
        // size.
        const char* const last = line.data() + std::min(line.size(), line.find('\n'));
        std::array<float, 4> weights{};
        for (float& weight : weights) {
            while (p < last && *p == ' ') ++p;
            // from_chars does not skip blanks itself, hence the loop before it.
            const auto [next, error] = std::from_chars(p, last, weight);
            if (error != std::errc()) return std::nullopt;
            p = next;
        }
        return weights;
    }
}

int LetterRules::Count(std::string_view word) const {
    if (word.empty()) return 0;
    const auto groups = VowelGroups(word);
    // Three marks on each side keep the context substrings in range and let features see the
    // word's edges: for the final e of "cake", l3 is "cak" and r3 is "$$$".
    const std::string padded = "^^^" + std::string(word) + "$$$";
    int total = 0;
    for (std::size_t k = 0; k < groups.size(); ++k) {
        const auto [s, e] = groups[k];
        const std::string g(word.substr(s, e - s));
        const std::size_t ps = s + 3, pe = e + 3;
        const std::string l1 = padded.substr(ps - 1, 1), l2 = padded.substr(ps - 2, 2),
                          l3 = padded.substr(ps - 3, 3);
        const std::string r1 = padded.substr(pe, 1), r2 = padded.substr(pe, 2),
                          r3 = padded.substr(pe, 3);
        // The final test comes first, so a word's only group is "f", not "i".
        const char* pos = k + 1 == groups.size() ? "f" : (k == 0 ? "i" : "m");
        std::array<float, 4> score{};
        auto add = [&](const std::string& feature) {
            const auto weights = Weights(feature);
            if (!weights) return;
            for (int c = 0; c < 4; ++c) score[c] += (*weights)[c];
        };
        add("b");
        add("g" + g);
        add("p" + g + pos);
        add("l" + l1 + g);
        add("r" + g + r1);
        add("R" + g + r2);
        add("L" + l2 + g);
        add("c" + l1 + g + r1);
        add("C" + l2 + g + r2);
        add("D" + l3 + g + r3);
        add("x" + l2 + g + r1);
        add("y" + l1 + g + r2);
        if (k + 1 == groups.size()) {
            const std::string tail(word.substr(s));
            add("t" + tail);
            add("T" + l1 + tail);
            add("U" + l2 + tail);
        }
        score[1] += 1.0f;  // a vowel group is one syllable unless the rules say otherwise
        int best = 0;
        for (int c = 1; c < 4; ++c) {
            // One syllable wins any tie, otherwise the lower count does: sums of 1, 0, 0, 0 become
            // 1, 1, 0, 0 and give 1.
            if (score[c] > score[best] || (score[c] == score[best] && c == 1)) best = c;
        }
        total += best;
    }
    // Covers words with no vowel group, such as "hmm", and words whose groups all came out silent.
    return total < 1 ? 1 : total;
}
