// SPDX-License-Identifier: MIT
// lexivane-cli syllables: word TAB syllables for each word read from standard input.
#include <cstdio>
#include <iostream>
#include <string>

#include "CliOutput.h"
#include "Commands.h"
#include "readability/Syllables.h"

// Answers each input line with one row before reading the next, taking the whole line as the word;
// an empty line gets a row too, so rows match input lines one to one.
int RunSyllables(const SyllablesOptions& options) {
    const SyllableCounter counter(options.rulesOnly ? SyllableCounter::Source::RulesOnly
                                                    : SyllableCounter::Source::DictionaryAndRules);
    std::ios::sync_with_stdio(false);
    StandardOutput out("the syllable counts");
    std::string line, row;
    while (std::getline(std::cin, line)) {
        // getline removes only the newline, so the '\r' of a CRLF ending would otherwise reach
        // both the counter and the output.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        row.append(line).push_back('\t');
        row.append(std::to_string(counter.Count(line))).push_back('\n');
        out.Write(row);
        row.clear();
    }
    out.Finish();
    return kExitOk;
}
