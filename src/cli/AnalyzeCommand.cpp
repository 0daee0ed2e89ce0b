// SPDX-License-Identifier: MIT
// lexivane-cli analyze: the analysis run over files and folders, written as
// the result table's tab-separated export.
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "AnalyzeEntries.h"
#include "AnalyzeOutput.h"
#include "CliOutput.h"
#include "Commands.h"
#include "analysis/AnalysisRun.h"
#include "analysis/RunEnvironment.h"
#include "results/ElapsedText.h"
#include "text/Utf.h"
#include "errors/BoundaryError.h"
#include "errors/NameForMessage.h"
#include "documents/TextLimit.h"

namespace fs = std::filesystem;

namespace {

// The text of standard input, within the size of a text.
TextEntry StandardInputEntry() {
    std::string bytes;
    char buffer[1 << 16];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
        // Checked before the append, so the string never grows past the limit; input of exactly
        // MaxTextBytes() still passes.
        if (bytes.size() + got > MaxTextBytes()) {
            throw BoundaryError(ErrorKind::TooLarge, "standard input holds more than " +
                                                         std::to_string(MaxTextBytes()) + " bytes of text");
        }
        bytes.append(buffer, got);
    }
    // fread returns 0 both at the end and on an error, and only ferror tells them apart. Without
    // this, a broken read would pass for a shorter text.
    if (std::ferror(stdin)) throw BoundaryError(ErrorKind::Failed, "standard input cannot be read");
    return EntryOfBytes("-", std::move(bytes));
}

void ShowProgress(int position, int total, const std::string& path) {
    constexpr int kWidth = 30;
    // Text 5 of 20 fills 5 * 30 / 20 = 7 of the 30 places. A total of 0 shows a full bar instead
    // of dividing by zero.
    const int filled = total > 0 ? position * kWidth / total : kWidth;
    std::string name = NameForMessage(FileNamePart(path));
    // The cut counts bytes and may split a character, so the broken remainder is replaced before
    // the dots are added.
    if (name.size() > 40) name = ReplaceInvalidUtf8(name.substr(0, 37)) + "...";
    // The carriage return and the erase code redraw the bar in place, so a shorter name leaves
    // nothing of a longer one behind.
    std::fprintf(stderr, "\r\033[K[%s%s] %d/%d %s", std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, ' ').c_str(), position, total, name.c_str());
    std::fflush(stderr);
}

}  // namespace

int RunAnalyze(const AnalyzeOptions& options) {
    // Options that contradict each other are refused before any input is read, and with the usage
    // status rather than the failure status.
    if (const auto problem = OutputProblem(options)) {
        ReportError("lexivane-cli analyze", *problem);
        return kExitUsage;
    }
    // Taken before the paths are gathered, so the start handed to the provenance covers the
    // listing as well.
    const std::time_t started = std::time(nullptr);
    const std::optional<std::vector<std::string>> paths = AnalyzePaths(options);
    // AnalyzePaths has already reported the reason.
    if (!paths) return kExitFailed;
    std::vector<TextEntry> entries;
    try {
        EntryTexts texts;
        if (options.textColumn) {
            texts.tables = TableColumns{*options.textColumn, options.idColumn.value_or(""), options.sheet.value_or("")};
        }
        // Only handed over here: CollectEntries calls it when it meets a path of "-", so standard
        // input is left alone otherwise.
        texts.standardInput = StandardInputEntry;
        entries = CollectEntries(*paths, [](const std::string& path) {
            std::fprintf(stderr, "lexivane-cli: \"%s\" is already in the list\n", NameForMessage(path).c_str());
        }, options.allDocuments, texts);
    } catch (const BoundaryError& error) {
        std::fprintf(stderr, "lexivane-cli: %s\n", error.what());
        return kExitFailed;
    }
    if (options.filter) {
        try {
            KeepMatching(entries, *options.filter);
        } catch (const std::exception& error) {
            ReportError("lexivane-cli analyze", std::string("bad --filter: ") + error.what());
            return kExitUsage;
        }
    }
    // Having no texts is a notice, not an error: the run goes on and the output is still written.
    if (entries.empty()) std::fprintf(stderr, "lexivane-cli: no texts to analyse\n");

    RunSettings settings = SettingsForFormat(options);
    FillRunEnvironment(settings, ThisProcessPlace(ThisProgramFolder(), settings.listsRoot));
    // Copied at once, because the buffer behind localeconv may be overwritten by a later call.
    const std::string separator = std::localeconv()->decimal_point;

    RunCallbacks callbacks;
    // The bar is drawn on a terminal only, so that a redirected error stream does not fill up with
    // escape codes.
    const bool showBar = ::isatty(STDERR_FILENO);
    const int total = static_cast<int>(entries.size());
    if (showBar) callbacks.progress = [&](int position, const std::string& path) { ShowProgress(position, total, path); };

    RunOutcome outcome = RunAnalysis(entries, settings, callbacks);
    // Wipes the last bar, so that the notices start on an empty line.
    if (showBar) std::fputs("\r\033[K", stderr);
    for (const std::string& notice : outcome.notices) std::fprintf(stderr, "lexivane-cli: %s\n", notice.c_str());
    // An error of the run as a whole ends here with no table written. Errors of single texts sit
    // in their records and are reported at the end, after the table.
    if (outcome.error) {
        ReportError("lexivane-cli", *outcome.error);
        return kExitFailed;
    }

    // The failures are taken before the records move into the table: the
    // records of a large run are not copied.
    const std::vector<std::string> failures = FailedTextErrors(outcome);
    try {
        // The records are moved away here, so `outcome.results` must not be read below.
        WriteAnalyzeOutput(options, settings, std::move(outcome.results), started, separator);
    } catch (const std::exception& error) {
        ReportError("lexivane-cli", error.what());
        return ExitStatusFor(error);
    }
    // These closing lines go to the error stream, since standard output may be carrying the table.
    if (outcome.listsWritten) std::fprintf(stderr, "Frequency lists: %s\n", NameForMessage(outcome.listFolder.string()).c_str());
    std::fprintf(stderr, "%s\n", ElapsedText(outcome.elapsedMs, separator).c_str());
    return ReportFailedTexts(failures);
}
