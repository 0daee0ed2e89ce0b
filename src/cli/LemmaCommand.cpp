// SPDX-License-Identifier: MIT
// lexivane-cli lemma: word TAB lemma for each word read from standard input.
#include <cstdio>
#include <iostream>
#include <string>

#include "CliOutput.h"
#include "Commands.h"
#include "lemma/Lemmatiser.h"

// Reads words line by line, drops the carriage return of a Windows line ending, and writes each
// with its lemma through the checked, buffered output, which needs the final Finish().
int RunLemma(const LemmaOptions&) {
    std::ios::sync_with_stdio(false);
    StandardOutput out("the lemmas");
    std::string line, row;
    unsigned char result[kLemmaResultSize];
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        DeInflection(line.c_str(), result);
        row.append(line).push_back('\t');
        // The first byte of the result is the lemma's length; its characters start at the second.
        row.append(reinterpret_cast<const char*>(result + 1), result[0]).push_back('\n');
        out.Write(row);
        row.clear();
    }
    out.Finish();
    return kExitOk;
}
