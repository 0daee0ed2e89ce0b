// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace token_text {

// What the token text does with each byte: keep it, make it a blank, keep
// it unless the text has not started yet (control characters, which the
// trimming drops at the start), or look whether a contraction or clitic is
// there. "won't", "can't" and "n't" are found from their apostrophe,
// looking back, so that their letters take the common path.
enum ByteRole : std::uint8_t { kKeep, kBlank, kControl, kPattern };

inline constexpr std::array<ByteRole, 256> kByteRoles = [] {
    std::array<ByteRole, 256> roles{};
    for (int c = 0; c <= 0x20; ++c) roles[c] = kControl;
    roles[' '] = kBlank;
    for (unsigned char c : std::string_view(".|,?!;:\"()")) roles[c] = kBlank;
    roles['\''] = kPattern;
    roles['_'] = kPattern;
    return roles;
}();

// The contractions that start with an apostrophe, with what replaces them.
struct Contraction {
    std::string_view from, to;
};
inline constexpr Contraction kApostropheContractions[] = {
    {"'s", " 's"}, {"'d", " 'd"}, {"'m", " am"}, {"'ll", " will"}, {"'ve", " have"}};

// The negations, found at their apostrophe before a "t": the letters before
// it were written as they stand and are taken back. None of them can end
// another pattern.
struct Negation {
    std::string_view before, to;
};
inline constexpr Negation kNegations[] = {{"won", "will not"}, {"can", "can not"}, {"n", " not"}};

// Where the run of kept bytes that goes on at `at` ends: the first byte from
// `at` on that is not kept, or `n`. Most bytes are letters in such runs.
inline std::size_t EndOfKeptRun(const unsigned char* bytes, std::size_t at, std::size_t n) {
    while (at < n && kByteRoles[bytes[at]] == kKeep) ++at;
    return at;
}

inline bool StartsWith(std::string_view text, std::size_t at, std::string_view prefix) {
    return text.size() - at >= prefix.size() && std::memcmp(text.data() + at, prefix.data(), prefix.size()) == 0;
}

inline bool EndsWith(std::string_view text, std::size_t end, std::string_view suffix) {
    return end >= suffix.size() && std::memcmp(text.data() + end - suffix.size(), suffix.data(), suffix.size()) == 0;
}

}  // namespace token_text

// Calls `take(token)` with each token of NormaliseForTokens(text) (the runs
// of bytes above 0x20), in order, without making that text. A token is a
// view of `text` when it stands there as it is, otherwise of a buffer that
// the next token may overwrite.
template <class Take>
void ForEachNormalisedToken(std::string_view text, Take&& take) {
    using namespace token_text;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    bool open = false;     // a token has begun
    bool made = false;     // the open token is in `spelled`, else it is text[start, i)
    std::size_t start = 0;
    std::string spelled;

    const auto close = [&](std::size_t end) {
        if (open) take(made ? std::string_view(spelled) : text.substr(start, end - start));
        open = made = false;
    };
    // Adds `letters` (no blank among them) to the token, which from here is
    // no longer a piece of the text; `end` is where the text's piece ends.
    const auto addMade = [&](std::size_t end, std::string_view letters) {
        if (!open) {
            spelled.assign(letters);
        } else if (!made) {
            spelled.assign(text.substr(start, end - start)).append(letters);
        } else {
            spelled.append(letters);
        }
        open = made = true;
    };
    // Adds what replaces a pattern: its blanks end tokens.
    const auto addReplacement = [&](std::size_t end, std::string_view replacement) {
        while (!replacement.empty()) {
            const std::size_t blank = replacement.find(' ');
            if (blank != 0) addMade(end, replacement.substr(0, blank));
            if (blank == std::string_view::npos) break;
            close(end);
            replacement.remove_prefix(blank + 1);
        }
    };

    for (std::size_t i = 0; i < n;) {
        const unsigned char c = bytes[i];
        const ByteRole role = kByteRoles[c];
        if (role == kKeep) [[likely]] {
            const std::size_t end = EndOfKeptRun(bytes, i + 1, n);
            if (!open) {
                open = true;
                start = i;
            } else if (made) {
                spelled.append(text.substr(i, end - i));
            }
            i = end;
            continue;
        }
        if (role != kPattern) {
            close(i);
            ++i;
            continue;
        }
        if (c == '_') {
            if (i + 1 < n && (text[i + 1] == 's' || text[i + 1] == 'd')) {
                const char clitic[] = {'\'', text[i + 1]};
                addMade(i, std::string_view(clitic, 2));
                i += 2;
            } else {
                if (!open) {
                    open = true;
                    start = i;
                } else if (made) {
                    spelled.push_back('_');
                }
                ++i;
            }
            continue;
        }
        // An apostrophe.
        bool replaced = false;
        if (i + 1 < n && text[i + 1] == 't') {
            for (const Negation& negation : kNegations) {
                if (!EndsWith(text, i, negation.before)) continue;
                // The letters taken back are the open token's last ones.
                const std::size_t back = negation.before.size();
                std::size_t end = i;
                if (made) {
                    spelled.resize(spelled.size() - back);
                    if (spelled.empty()) open = made = false;
                } else {
                    end -= back;
                    if (end == start) open = false;
                }
                addReplacement(end, negation.to);
                i += 2;
                replaced = true;
                break;
            }
        }
        for (std::size_t k = 0; !replaced && k < std::size(kApostropheContractions); ++k) {
            const Contraction& contraction = kApostropheContractions[k];
            if (!StartsWith(text, i, contraction.from)) continue;
            close(i);
            if (contraction.to.substr(1) == contraction.from) {
                // " 's" and " 'd": the token stands in the text from the apostrophe.
                open = true;
                start = i;
            } else {
                addReplacement(i, contraction.to);
            }
            i += contraction.from.size();
            replaced = true;
        }
        if (!replaced) {
            close(i);
            ++i;
        }
    }
    close(n);
}
