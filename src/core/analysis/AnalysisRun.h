// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "results/ResultRecord.h"
#include "analysis/RunSettings.h"
#include "selection/TextEntry.h"
#include "word/StatisticsSession.h"

// Every callback is invoked on the thread that called RunAnalysis, in list
// order, whatever the number of worker threads.
struct RunCallbacks {
    // Lets pending work through; called once per list entry, checked or not.
    std::function<void()> processPendingEvents;
    // A checked text is the next one the run settles: its 1-based position
    // among the checked texts and its path.
    std::function<void(int position, const std::string& path)> progress;
    // Asked once per entry; true stops the run before that entry.
    std::function<bool()> stopRequested;
    // Makes a statistics session; the built-in engine when empty. Each
    // worker thread gets a session of its own, made on the calling thread.
    std::function<std::unique_ptr<StatisticsSession>()> makeStatisticsSession;
};

struct RunOutcome {
    TTReadabilityArray results;           // one record per analysed text, list order
    std::optional<std::string> error;     // the failure that ended the run, naming the file
    std::size_t measuredBeforeError = 0;  // texts finished before that failure
    std::size_t failedTexts = 0;          // with keepGoing: records whose Error is set
    bool stopped = false;                 // a stop request ended the run early
    bool listsWritten = false;            // the list folder is worth showing
    std::filesystem::path listFolder;
    std::uint32_t elapsedMs = 0;
    // What the user should know of how the run went, each said once (fewer
    // worker threads than asked for, because the system refused more).
    std::vector<std::string> notices;
};

// Analyses the checked entries on worker threads and settles them in list
// order, so that records, list files and their names are those of a run on
// one thread. A failure ends the run: the records of the texts before it
// stay in the outcome (the failing text has none) and `error` says what
// failed. With keepGoing, a failing text instead gets a record holding its
// Path, FileName and Error, and the run goes on.
RunOutcome RunAnalysis(const std::vector<TextEntry>& entries, const RunSettings& settings,
                       const RunCallbacks& callbacks);

