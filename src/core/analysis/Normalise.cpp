// SPDX-License-Identifier: MIT
#include "analysis/Normalise.h"

#include <array>
#include <cstring>

#include "text/Trim.h"
#include "text/Utf.h"

namespace {

// The full-width punctuation that folds to ASCII.
const char* FoldedPunctuation(char32_t cp) {
    switch (cp) {
        case 0xFF1B: return ";";
        case 0xFF1A: return ":";
        case 0x2018: return "'";
        case 0x201C: return "\"";
        case 0x201D: return "\"";
        case 0x2019: return "'";
        case 0xFF0C: return ",";
        case 0x3002: return ".";
        case 0xFF1F: return "?";
        case 0x3001: return ",";
        case 0xFF01: return "!";
        case 0xFF08: return " ( ";
        case 0xFF09: return " ) ";
        case 0x3010: return " [ ";
        case 0x3011: return " ] ";
        default: return nullptr;
    }
}

constexpr char32_t kEmDash = 0x2014;

// The characters that the token text turns into blanks.
constexpr std::array<bool, 256> kPunctuation = [] {
    std::array<bool, 256> table{};
    for (unsigned char c : std::string_view(".|,?!;:\"()'")) table[c] = true;
    return table;
}();

bool StartsWith(std::string_view text, std::size_t at, std::string_view prefix) {
    return text.size() - at >= prefix.size() && std::memcmp(text.data() + at, prefix.data(), prefix.size()) == 0;
}

}  // namespace

std::string NormaliseCharacters(std::string_view utf8) {
    std::int64_t blanked = 0;
    return NormaliseCharacters(utf8, blanked);
}

std::string NormaliseCharacters(std::string_view utf8, std::int64_t& blanked) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    const std::size_t n = utf8.size();
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    while (i < n) {
        // Copy the ASCII run up to the next character beyond it in one go.
        std::size_t end = i;
        while (end < n && bytes[end] < 0x80) ++end;
        out.append(utf8, i, end - i);
        i = end;
        if (i == n) break;
        const char32_t cp = NextCodePoint(utf8, i);
        if (cp == kEmDash) {
            std::size_t next = i;
            if (next < n && NextCodePoint(utf8, next) == kEmDash) {
                out.append(" --- ");
                i = next;
                continue;
            }
        }
        if (const char* folded = FoldedPunctuation(cp)) {
            out.append(folded);
        } else if (cp == 0x80) {
            out.push_back('\x80');
        } else {
            out.push_back(' ');
            ++blanked;
        }
    }
    return out;
}

namespace {

// Collapses runs of blanks in place.
void CollapseBlanksInPlace(std::string& text) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ' && kept > 0 && text[kept - 1] == ' ') continue;
        text[kept++] = text[i];
    }
    text.resize(kept);
}

}  // namespace

// The contraction replacements, the punctuation class and the clitic
// restorations in one left-to-right pass. This gives the same text as
// applying them one after another: no pattern can overlap another, none of
// the inserted texts can complete a later pattern, and the clitics " _s" and
// " _d" that the first replacements insert are restored to " 's" and " 'd"
// at the end anyway.
std::string NormaliseForTokens(std::string_view text) {
    struct Contraction {
        std::string_view from, to;
    };
    static constexpr Contraction kApostropheContractions[] = {
        {"'s", " 's"}, {"'d", " 'd"}, {"'m", " am"}, {"'ll", " will"}, {"'ve", " have"}};

    std::string out;
    out.reserve(text.size() + text.size() / 8);
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const char c = text[i];
        if (c == '\'') {
            bool replaced = false;
            for (const Contraction& contraction : kApostropheContractions) {
                if (StartsWith(text, i, contraction.from)) {
                    out.append(contraction.to);
                    i += contraction.from.size();
                    replaced = true;
                    break;
                }
            }
            if (!replaced) {
                out.push_back(' ');
                ++i;
            }
        } else if (c == 'w' && StartsWith(text, i, "won't")) {
            out.append("will not");
            i += 5;
        } else if (c == 'c' && StartsWith(text, i, "can't")) {
            out.append("can not");
            i += 5;
        } else if (c == 'n' && StartsWith(text, i, "n't")) {
            out.append(" not");
            i += 3;
        } else if (c == '_' && i + 1 < n && (text[i + 1] == 's' || text[i + 1] == 'd')) {
            out.push_back('\'');
            out.push_back(text[i + 1]);
            i += 2;
        } else {
            out.push_back(kPunctuation[static_cast<unsigned char>(c)] ? ' ' : c);
            ++i;
        }
    }
    TrimInPlace(out);
    CollapseBlanksInPlace(out);
    return out;
}
