// SPDX-License-Identifier: MIT
// lexivane-cli lemma: word TAB lemma for each word read from standard input.
#include <cstdio>
#include <iostream>
#include <string>

#include "CommandRegistry.h"
#include "lemma/Lemmatiser.h"

namespace {

int RunLemma(const std::vector<std::string>& args) {
    if (!args.empty()) {
        std::fprintf(args[0] == "--help" ? stdout : stderr,
                     "Usage: lexivane-cli lemma < words\n"
                     "Reads one word per line and writes 'word TAB lemma' lines.\n");
        return args[0] == "--help" ? kExitOk : kExitUsage;
    }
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

const CommandRegistration registration{{"lemma", "lemmatise words read from standard input", RunLemma}};

}  // namespace
