// SPDX-License-Identifier: MIT
// lexivane-cli analyze: the analysis run over files and folders, written as
// the result table's tab-separated export.
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "CommandRegistry.h"
#include "analysis/AnalysisRun.h"
#include "analysis/FrequencyListFiles.h"
#include "analysis/Normalise.h"
#include "analysis/Timestamp.h"
#include "lemma/Lemmatiser.h"
#include "results/ResultFile.h"
#include "results/ResultFormat.h"
#include "results/ResultSort.h"
#include "selection/TextFilter.h"
#include "selection/TextList.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "Usage: lexivane-cli analyze [--basis N] [--word-lists] [--lemma-lists] [--lists-dir DIR]\n"
    "                            [--filter REGEX] [--codepage NAME] [-o FILE] PATH...\n"
    "\n"
    "Analyses each text file, and each text of each folder (names containing \".txt\" or\n"
    "\".doc\"), and writes one tab-separated row per text, in file-name order.\n"
    "\n"
    "  --basis N       STTR basis: 100, 200, ... 4000 (default 100)\n"
    "  --word-lists    write a word frequency list per text\n"
    "  --lemma-lists   write a lemma frequency list per text\n"
    "  --lists-dir DIR lists go to DIR/Frequency Lists/<date time>/ (default: beside the\n"
    "                  program, or ~/.local/share/lexivane when that is not writable)\n"
    "  --filter REGEX  keep the paths that the regular expression matches (PCRE2)\n"
    "  --codepage NAME code page of texts that are neither UTF-8 nor marked (default GBK)\n"
    "  -o FILE         write the table to FILE instead of standard output\n";

struct AnalyzeOptions {
    RunSettings settings;
    std::optional<std::string> filter;
    std::optional<std::string> output;
    std::vector<std::string> paths;
};

int UsageError(const std::string& message) {
    std::fprintf(stderr, "lexivane-cli analyze: %s\n\n%s", message.c_str(), kUsage);
    return kExitUsage;
}

bool ParseBasis(const std::string& text, int& basis) {
    if (text.empty() || text.size() > 4 || !std::all_of(text.begin(), text.end(), ::isdigit)) return false;
    basis = std::stoi(text);
    return basis >= 100 && basis <= 4000 && basis % 100 == 0 && text[0] != '0';
}

// Returns an exit code when parsing ends the command.
std::optional<int> ParseArguments(const std::vector<std::string>& args, AnalyzeOptions& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return kExitOk;
        } else if (arg == "--word-lists") {
            options.settings.wordLists = true;
        } else if (arg == "--lemma-lists") {
            options.settings.lemmaLists = true;
        } else if (arg == "--basis" || arg == "--lists-dir" || arg == "--filter" || arg == "--codepage" ||
                   arg == "-o") {
            const std::string* v = value();
            if (!v) return UsageError(arg + " needs a value");
            if (arg == "--basis" && !ParseBasis(*v, options.settings.basis)) {
                return UsageError("--basis takes 100, 200, ... 4000, not '" + *v + "'");
            }
            if (arg == "--lists-dir") options.settings.listsRoot = *v;
            if (arg == "--filter") options.filter = *v;
            if (arg == "-o") options.output = *v;
            if (arg == "--codepage") {
                if (!IsKnownCodepage(*v)) return UsageError("unknown code page '" + *v + "'");
                options.settings.decoding.legacyCodepage = *v;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            return UsageError("unknown option '" + arg + "'");
        } else {
            options.paths.push_back(arg);
        }
    }
    if (options.paths.empty()) return UsageError("no file or folder given");
    return std::nullopt;
}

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

fs::path ProgramFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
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

std::vector<std::vector<std::string>> TableRows(const TTReadabilityArray& results, const std::string& separator) {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(results.size());
    for (const TReadability& record : results) {
        const auto cells = ResultCellTexts(record, separator);
        rows.emplace_back(cells.begin(), cells.end());
    }
    // The refilled table stands in ascending file-name order.
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        return CompareResultCells(a[0], b[0], 0, 0, separator) < 0;
    });
    return rows;
}

int RunAnalyze(const std::vector<std::string>& args) {
    AnalyzeOptions options;
    if (const std::optional<int> exit = ParseArguments(args, options)) return *exit;

    std::vector<TextEntry> entries = CollectEntries(options.paths);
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

    RunSettings& settings = options.settings;
    if (settings.listsRoot.empty()) settings.listsRoot = DefaultListsRoot(ProgramFolder());
    settings.timestamp = TimestampTextNow();
    const std::string separator = std::localeconv()->decimal_point;

    RunCallbacks callbacks;
    const bool showBar = ::isatty(STDERR_FILENO);
    const int total = static_cast<int>(entries.size());
    if (showBar) callbacks.progress = [&](int position, const std::string& path) { ShowProgress(position, total, path); };

    LoadArrays();
    const RunOutcome outcome = RunAnalysis(entries, settings, callbacks);
    FreeArrays();
    if (showBar) std::fputs("\r\033[K", stderr);
    if (outcome.error) {
        std::fprintf(stderr, "lexivane-cli: %s\n", outcome.error->c_str());
        return kExitFailed;
    }

    std::vector<std::string> captions;
    for (const ResultColumn& column : ResultColumns()) captions.push_back(column.caption);
    const auto rows = TableRows(outcome.results, separator);
    try {
        if (options.output) {
            WriteResultFile(*options.output, captions, rows);
        } else {
            const std::string content = ResultFileContent(captions, rows);
            std::fwrite(content.data(), 1, content.size(), stdout);
            if (std::fflush(stdout) != 0) throw std::runtime_error("Cannot write the table to standard output");
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lexivane-cli: %s\n", error.what());
        return kExitFailed;
    }
    if (outcome.listsWritten) std::fprintf(stderr, "Frequency lists: %s\n", outcome.listFolder.c_str());
    std::fprintf(stderr, "%s\n", ElapsedText(outcome.elapsedMs, separator).c_str());
    return kExitOk;
}

const CommandRegistration registration{{"analyze", "analyse texts and write the result table", RunAnalyze}};

}  // namespace
