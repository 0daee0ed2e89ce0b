// SPDX-License-Identifier: MIT
// lexivane-cli lemma: word TAB lemma for each word read from standard input.
#include <cstdio>
#include <iostream>
#include <string>

#include "Commands.h"
#include "lemma/Lemmatiser.h"

int RunLemma(const LemmaOptions&) {
    std::ios::sync_with_stdio(false);
    std::string line, out;
    unsigned char result[kLemmaResultSize];
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        DeInflection(line.c_str(), result);
        out.append(line).push_back('\t');
        out.append(reinterpret_cast<const char*>(result + 1), result[0]).push_back('\n');
        if (out.size() > (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return kExitOk;
}
