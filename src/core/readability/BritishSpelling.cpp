// SPDX-License-Identifier: MIT
#include "readability/BritishSpelling.h"

#include <utility>

namespace {

// Longer endings first, so that "-isations" is not read as "-s".
constexpr std::pair<std::string_view, std::string_view> kEndings[] = {
    {"isations", "izations"}, {"isation", "ization"}, {"ising", "izing"}, {"ised", "ized"},
    {"ises", "izes"},         {"ise", "ize"},         {"ysing", "yzing"}, {"ysed", "yzed"},
    {"yses", "yzes"},         {"yse", "yze"},         {"ourites", "orites"}, {"ourite", "orite"},
    {"ourable", "orable"},    {"oural", "oral"},      {"ours", "ors"},    {"our", "or"},
    {"ogues", "ogs"},         {"ogue", "og"},         {"res", "ers"},     {"re", "er"},
};

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y'; }

}  // namespace

std::string AmericanSpelling(std::string_view lower) {
    for (const auto& [british, american] : kEndings) {
        // At least two letters of stem: "rise" and "our" are words of their own.
        if (lower.size() < british.size() + 2 || !lower.ends_with(british)) continue;
        const std::string_view stem = lower.substr(0, lower.size() - british.size());
        // "-re" is British only after a consonant other than r (centre, fibre; not "figure").
        if (british.front() == 'r' && (IsVowel(stem.back()) || stem.back() == 'r')) return {};
        std::string result(stem);
        result.append(american);
        return result;
    }
    return {};
}
