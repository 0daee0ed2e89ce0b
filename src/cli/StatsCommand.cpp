// SPDX-License-Identifier: MIT
// lexivane-cli stats: the ten readability statistics and the syllable count of
// each file, as the analysis run measures it.
#include <charconv>
#include <clocale>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "CommandRegistry.h"
#include "documents/LoadText.h"
#include "analysis/Normalise.h"
#include "readability/ReadabilityEngine.h"

namespace {

constexpr const char* kUsage =
    "Usage: lexivane-cli stats [--codepage NAME] PATH...\n"
    "\n"
    "Writes one tab-separated row per file: the path, the readability statistics 1 to 10\n"
    "(words, characters, paragraphs, sentences, sentences per paragraph, words per\n"
    "sentence, characters per word, passive sentences %, Flesch Reading Ease,\n"
    "Flesch-Kincaid Grade Level) and the syllables, read as the analysis reads it.\n"
    "\n"
    "  --codepage NAME code page of texts that are neither UTF-8 nor marked (default GBK)\n";

constexpr const char* kHeader =
    "File\tWords\tCharacters\tParagraphs\tSentences\tSentences per Paragraph\t"
    "Words per Sentence\tCharacters per Word\tPassive Sentences\tFlesch Reading Ease\t"
    "Flesch-Kincaid Grade Level\tSyllables\n";

// Shortest text that reads back as the same double, with the decimal
// separator of LC_NUMERIC.
std::string FullPrecision(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    const std::string separator = std::localeconv()->decimal_point;
    if (const std::size_t dot = text.find('.'); dot != std::string::npos && separator != ".") {
        text.replace(dot, 1, separator);
    }
    return text;
}

int RunStats(const std::vector<std::string>& args) {
    TextDecoding decoding;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return kExitOk;
        }
        if (arg == "--codepage") {
            if (i + 1 >= args.size() || !IsKnownCodepage(args[i + 1])) {
                std::fprintf(stderr, "lexivane-cli stats: --codepage needs a known code page\n\n%s", kUsage);
                return kExitUsage;
            }
            decoding.legacyCodepage = args[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "lexivane-cli stats: unknown option '%s'\n\n%s", arg.c_str(), kUsage);
            return kExitUsage;
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty()) {
        std::fprintf(stderr, "lexivane-cli stats: no file given\n\n%s", kUsage);
        return kExitUsage;
    }
    const ReadabilityEngine engine;
    int exitCode = kExitOk;
    std::fputs(kHeader, stdout);
    for (const std::string& path : paths) {
        std::string text;
        try {
            text = NormaliseCharacters(LoadText(path, decoding));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "lexivane-cli stats: %s\n", error.what());
            exitCode = kExitFailed;
            continue;
        }
        const ReadabilityCounts counts = engine.Measure(text);
        std::string row = path;
        for (int number = 1; number <= 10; ++number) {
            row.append("\t").append(FullPrecision(ReadabilityStatistic(counts, number)));
        }
        row.append("\t").append(std::to_string(counts.syllables)).append("\n");
        std::fputs(row.c_str(), stdout);
    }
    return exitCode;
}

const CommandRegistration registration{
    {"stats", "readability statistics and syllables of each file", RunStats}};

}  // namespace
