// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "results/Readability.h"
#include "documents/TextDecoding.h"
#include "selection/TextEntry.h"
#include "word/StatisticsSession.h"

struct RunSettings {
    int basis = 100;  // STTR basis
    bool wordLists = false;
    bool lemmaLists = false;
    std::filesystem::path listsRoot;  // "Frequency Lists" is made inside it
    std::string timestamp;            // names the run's list folder
    TextDecoding decoding;
    std::string collationLocale;      // ICU locale of the frequency lists (see CollationLocaleOf)
    bool diversity = false;           // fill each record's Diversity (MSTTR segment = basis)
    int mattrWindow = 50;             // MATTR window in tokens
};

struct RunCallbacks {
    // Lets pending work through; called once per list entry, checked or not.
    std::function<void()> processPendingEvents;
    // A checked text is about to be analysed: its 1-based position among
    // the checked texts and its path.
    std::function<void(int position, const std::string& path)> progress;
    // Asked once per entry; true stops the run before that entry.
    std::function<bool()> stopRequested;
    // Makes the statistics session; the built-in engine when empty.
    std::function<std::unique_ptr<StatisticsSession>()> makeStatisticsSession;
};

struct RunOutcome {
    TTReadabilityArray results;           // one record per analysed text, list order
    std::optional<std::string> error;     // the failure that ended the run, naming the file
    std::size_t measuredBeforeError = 0;  // texts finished before that failure
    bool stopped = false;                 // a stop request ended the run early
    bool listsWritten = false;            // the list folder is worth showing
    std::filesystem::path listFolder;
    std::uint32_t elapsedMs = 0;
};

// Analyses the checked entries in list order. A failure ends the run: the
// records made so far stay in the outcome and `error` says what failed.
RunOutcome RunAnalysis(const std::vector<TextEntry>& entries, const RunSettings& settings,
                       const RunCallbacks& callbacks);

// The file name part of a path, as the list shows it.
std::string FileNamePart(const std::string& path);
