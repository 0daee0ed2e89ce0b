// SPDX-License-Identifier: MIT
// lexivane-cli syllables: word TAB syllables for each word read from standard input.
#include <cstdio>
#include <iostream>
#include <string>

#include "CommandRegistry.h"
#include "readability/Syllables.h"

namespace {

int RunSyllables(const std::vector<std::string>& args) {
    bool rulesOnly = false;
    for (const std::string& arg : args) {
        if (arg == "--rules-only") {
            rulesOnly = true;
        } else {
            std::fprintf(arg == "--help" ? stdout : stderr,
                         "Usage: lexivane-cli syllables [--rules-only] < words\n"
                         "Reads one word per line and writes 'word TAB syllables' lines.\n"
                         "--rules-only counts by the letter rules alone, without the dictionary.\n");
            return arg == "--help" ? kExitOk : kExitUsage;
        }
    }
    const SyllableCounter counter(rulesOnly ? SyllableCounter::Source::RulesOnly
                                            : SyllableCounter::Source::DictionaryAndRules);
    std::ios::sync_with_stdio(false);
    std::string line, out;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.append(line).push_back('\t');
        out.append(std::to_string(counter.Count(line))).push_back('\n');
        if (out.size() > (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return kExitOk;
}

const CommandRegistration registration{
    {"syllables", "count the syllables of words read from standard input", RunSyllables}};

}  // namespace
