// SPDX-License-Identifier: MIT
// lexivane-cli explain: each sentence of a text as the readability statistics
// count it, and what makes the text hard.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "Commands.h"
#include "ExplainOutput.h"
#include "analysis/RunEnvironment.h"
#include "analysis/StatisticsText.h"
#include "readability/SentenceDetail.h"

namespace {

constexpr const char* kCommand = "lexivane-cli explain";

// Writes `text` to standard output; false, with a message, when it cannot.
bool WriteOut(const std::string& text) {
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (std::fflush(stdout) == 0 && written) return true;
    std::fprintf(stderr, "%s: cannot write to standard output: %s\n", kCommand,
                 errno != 0 ? std::strerror(errno) : "write failed");
    return false;
}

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
        std::fprintf(stderr, "%s: %s\n", kCommand, error.what());
        return kExitFailed;
    }
    const TextDetail detail =
        ExplainText(ReadabilityEngine(), text, static_cast<std::size_t>(options.top));
    const std::string output =
        options.format == "jsonl" ? ExplainJsonl(detail) : ExplainTsv(detail);
    return WriteOut(output) ? kExitOk : kExitFailed;
}
