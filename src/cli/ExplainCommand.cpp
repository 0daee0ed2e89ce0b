// SPDX-License-Identifier: MIT
// lexivane-cli explain: each sentence of a text as the readability statistics
// count it, and what makes the text hard.
#include <cstdio>
#include <exception>
#include <string>

#include "CliOutput.h"
#include "Commands.h"
#include "ExplainOutput.h"
#include "analysis/RunEnvironment.h"
#include "analysis/Sophistication.h"
#include "analysis/StatisticsText.h"
#include "readability/SentenceDetail.h"

namespace {

// Runs the explain command: it reads one file as text, has its sentences counted, and prints them
// as TSV or JSON lines. A wrong number of files gives the usage exit code, and a failed read is
// reported here and gives exit code 1.
constexpr const char* kCommand = "lexivane-cli explain";

}  // namespace

int RunExplain(const ExplainOptions& options) {
    if (options.paths.size() != 1) {
        std::fprintf(stderr, "%s: takes one FILE, not %zu\n", kCommand, options.paths.size());
        return kExitUsage;
    }
    const TextDecoding decoding = DecodingOfThisProcess(options.decoding);
    std::string text;
    try {
        text = ReadStatisticsText(options.paths.front(), decoding).text;
    } catch (const std::exception& error) {
        ReportError(kCommand, error.what());
        return kExitFailed;
    }
    const TextDetail detail =
        ExplainText(ReadabilityEngine(), text, static_cast<std::size_t>(options.top), IsOffListWord);
    // The parser has limited the format to tsv and jsonl, so whatever is not jsonl is tsv.
    const std::string output =
        options.format == "jsonl" ? ExplainJsonl(detail) : ExplainTsv(detail);
    // Outside the try block: a failed write leaves as a BoundaryError for the caller to handle.
    WriteStandardOutput("the sentences", output);
    return kExitOk;
}
