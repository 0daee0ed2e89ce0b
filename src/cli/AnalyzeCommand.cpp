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

#include "AnalyzeOutput.h"
#include "Commands.h"
#include "analysis/AnalysisRun.h"
#include "analysis/RunEnvironment.h"
#include "results/ElapsedText.h"
#include "text/Trim.h"
#include "selection/TextFilter.h"
#include "selection/TextList.h"

namespace fs = std::filesystem;

namespace {

// The entries the text list would hold: files as given, folders by their
// candidate texts; a path already listed (ignoring case) is not added again.
std::vector<TextEntry> CollectEntries(const std::vector<std::string>& paths) {
    TextList list;
    for (const std::string& path : paths) {
        std::error_code ec;
        const std::vector<std::string> found =
            fs::is_directory(path, ec) ? CandidatePaths(path) : std::vector<std::string>{path};
        for (const std::string& file : found) {
            if (list.Find(file) >= 0) {
                std::fprintf(stderr, "lexivane-cli: \"%s\" is already in the list\n", file.c_str());
                continue;
            }
            list.Append(file);
        }
    }
    return list.Entries();
}

void ShowProgress(int position, int total, const std::string& path) {
    constexpr int kWidth = 30;
    const int filled = total > 0 ? position * kWidth / total : kWidth;
    std::string name = FileNamePart(path);
    if (name.size() > 40) name = name.substr(0, 37) + "...";
    std::fprintf(stderr, "\r\033[K[%s%s] %d/%d %s", std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, ' ').c_str(), position, total, name.c_str());
    std::fflush(stderr);
}

}  // namespace

int RunAnalyze(const AnalyzeOptions& options) {
    if (const auto problem = OutputProblem(options)) {
        std::fprintf(stderr, "lexivane-cli analyze: %s\n", problem->c_str());
        return kExitUsage;
    }
    const std::time_t started = std::time(nullptr);
    const std::optional<std::vector<std::string>> paths = AnalyzePaths(options);
    if (!paths) return kExitFailed;
    std::vector<TextEntry> entries = CollectEntries(*paths);
    if (options.filter) {
        try {
            const TextFilter filter{std::string(Trim(*options.filter))};
            std::erase_if(entries, [&](const TextEntry& entry) { return !filter.Matches(entry.path); });
        } catch (const std::exception& error) {
            std::fprintf(stderr, "lexivane-cli analyze: bad --filter: %s\n", error.what());
            return kExitUsage;
        }
    }
    if (entries.empty()) std::fprintf(stderr, "lexivane-cli: no texts to analyse\n");

    RunSettings settings = SettingsForFormat(options);
    FillRunEnvironment(settings, ThisProcessPlace(ThisProgramFolder(), settings.listsRoot));
    const std::string separator = std::localeconv()->decimal_point;

    RunCallbacks callbacks;
    const bool showBar = ::isatty(STDERR_FILENO);
    const int total = static_cast<int>(entries.size());
    if (showBar) callbacks.progress = [&](int position, const std::string& path) { ShowProgress(position, total, path); };

    const RunOutcome outcome = RunAnalysis(entries, settings, callbacks);
    if (showBar) std::fputs("\r\033[K", stderr);
    if (outcome.error) {
        std::fprintf(stderr, "lexivane-cli: %s\n", outcome.error->c_str());
        return kExitFailed;
    }

    try {
        WriteAnalyzeOutput(options, settings, outcome, started, separator);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lexivane-cli: %s\n", error.what());
        return kExitFailed;
    }
    if (outcome.listsWritten) std::fprintf(stderr, "Frequency lists: %s\n", outcome.listFolder.c_str());
    std::fprintf(stderr, "%s\n", ElapsedText(outcome.elapsedMs, separator).c_str());
    return ReportFailedTexts(outcome);
}
