// SPDX-License-Identifier: MIT
// lexivane-cli syllables: word TAB syllables for each word read from standard input.
#include <cstdio>
#include <iostream>
#include <string>

#include "Commands.h"
#include "readability/Syllables.h"

int RunSyllables(const SyllablesOptions& options) {
    const SyllableCounter counter(options.rulesOnly ? SyllableCounter::Source::RulesOnly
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
