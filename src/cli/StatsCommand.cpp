// SPDX-License-Identifier: MIT
// lexivane-cli stats: the ten readability statistics and the syllable count of
// each file, as the analysis run measures it.
#include <charconv>
#include <clocale>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "CliOutput.h"
#include "Commands.h"
#include "analysis/RunEnvironment.h"
#include "analysis/StatisticsText.h"
#include "estimate/DifficultyModel.h"
#include "readability/ReadabilityEngine.h"

namespace {

// Prints one tab-separated table: a header line, then a row for each file that could be read, in
// the order of the paths given. RunStats reads, measures and writes one file before it turns to
// the next. The features option picks both the header and the row layout, so each pair has to keep
// the same columns in the same order.
constexpr const char* kHeader =
    "File\tWords\tCharacters\tParagraphs\tSentences\tSentences per Paragraph\t"
    "Words per Sentence\tCharacters per Word\tPassive Sentences\tFlesch Reading Ease\t"
    "Flesch-Kincaid Grade Level\tSyllables\n";

// Shortest text that reads back as the same double, with the decimal
// separator of LC_NUMERIC.
std::string FullPrecision(double value) {
    char buffer[64];
    // The shortest form of a double takes at most 24 characters, so the buffer always has room and
    // result.ec needs no test.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    const std::string separator = std::localeconv()->decimal_point;
    // to_chars writes '.' whatever the locale: with a comma separator 4.25 becomes 4,25, while 12
    // has no dot and stays as it is.
    if (const std::size_t dot = text.find('.'); dot != std::string::npos && separator != ".") {
        text.replace(dot, 1, separator);
    }
    return text;
}

std::string FeaturesHeader() {
    std::string header = "File";
    for (const EstimateFeature& feature : EstimateFeatures()) header.append("\t").append(feature.key);
    return header + "\n";
}

std::string FeaturesRow(const std::string& path, const ReadabilityCounts& counts) {
    std::string row = path;
    for (const EstimateFeature& feature : EstimateFeatures()) {
        row.append("\t");
        // A feature without a value leaves its cell empty; the tab is already written, so later
        // columns stay in place.
        if (const std::optional<double> value = feature.value(counts)) row.append(FullPrecision(*value));
    }
    return row + "\n";
}

}  // namespace

int RunStats(const StatsOptions& options) {
    const TextDecoding decoding = DecodingOfThisProcess(options.decoding);
    const ReadabilityEngine engine;
    int exitCode = kExitOk;
    StandardOutput out("the statistics");
    out.Write(options.features ? FeaturesHeader() : std::string(kHeader));
    for (const std::string& path : options.paths) {
        std::string text;
        // Only reading is guarded: an unreadable file is reported and gets no row, while an
        // exception from measuring or writing leaves the loop.
        try {
            text = ReadStatisticsText(path, decoding).text;
        } catch (const std::exception& error) {
            ReportError("lexivane-cli stats", error.what());
            exitCode = kExitFailed;
            continue;
        }
        const ReadabilityCounts counts = engine.Measure(text);
        if (options.features) {
            out.Write(FeaturesRow(path, counts));
            continue;
        }
        std::string row = path;
        // Numbers 1 to 10 must follow the columns of kHeader from Words to Flesch-Kincaid Grade
        // Level.
        for (int number = 1; number <= 10; ++number) {
            row.append("\t").append(FullPrecision(ReadabilityStatistic(counts, number)));
        }
        row.append("\t").append(std::to_string(counts.syllables)).append("\n");
        out.Write(row);
    }
    out.Finish();
    return exitCode;
}
