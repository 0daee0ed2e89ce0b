// SPDX-License-Identifier: MIT
// Runs on several worker threads: the same records, list files and list-file
// names as on one thread, failures and stops settled in list order, and the
// callbacks on the calling thread in list order.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <thread>

#include "TestFiles.h"
#include "analysis/AnalysisRun.h"
#include "ResultCells.h"
#include "results/ResultFormat.h"

namespace fs = std::filesystem;

namespace {

// A corpus of small texts in a few folders, so that names repeat (the
// " (2)" rule), some hold ".doc" and one entry in the middle is missing.
std::vector<TextEntry> MakeCorpus(const fs::path& root, int count, int failingAt) {
    const char* kSentences[] = {"The cat sat on the mat. ", "Dogs were running home! ",
                                "Is it raining in Leeds? ", "She has written three letters. "};
    std::vector<TextEntry> entries;
    for (int i = 0; i < count; ++i) {
        // Three consecutive entries share i / 3, and so a base name, but i % 3 puts them in
        // different folders: 3, 4 and 5 become f0/t1.txt, f1/t1.txt and f2/t1.txt. Where i % 7 is
        // 0 the name gains ".doc", as 7 does with f1/t2.doc.txt.
        const fs::path folder = root / ("f" + std::to_string(i % 3));
        const std::string name = i % 7 == 0 ? "t" + std::to_string(i / 3) + ".doc.txt" : "t" + std::to_string(i / 3) + ".txt";
        std::string text;
        // The three texts of one name have the same number of types, so their list names clash.
        for (int s = 0; s <= i / 3 % 5; ++s) text += kSentences[(i / 3 + s) % 4];
        // Entries with the same i / 3 hold the same sentences, so this last word is what tells
        // their records and lists apart if two workers mix them up.
        text += "Word" + std::to_string(i);
        const fs::path path = folder / name;
        // The failing entry is checked whatever its i % 11, and its file is not written. A
        // failingAt of -1 matches no i, so that corpus has no missing file.
        if (i == failingAt) entries.push_back({(folder / "missing.txt").string(), true});
        else entries.push_back({testfiles::WriteFile(path, text).string(), i % 11 != 5});
    }
    return entries;
}

// The error text is joined in with the cells, so a plain == also catches records that differ only
// in how they failed.
std::string RecordText(const TReadability& record) {
    std::string text = record.Path + "|" + record.Error;
    for (const std::string& cell : ResultCellTexts(record, ".")) text += "|" + cell;
    return text;
}

// The map sorts by file name, so the unspecified order of directory_iterator cannot make equal
// folders look different. A folder that does not exist gives an empty map.
std::map<std::string, std::string> ListFiles(const fs::path& folder) {
    std::map<std::string, std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().string()] = testfiles::ReadFile(entry.path());
    }
    return files;
}

struct RunResult {
    RunOutcome outcome;
    std::vector<std::string> records;
    std::map<std::string, std::string> lists;
};

// Takes the settings by value, so the caller can reuse its own for the next thread count. The
// fixed timestamp gives the lists a folder name known in advance. Each call needs a fresh
// listsRoot, since ListFiles would also pick up what an earlier run left there.
RunResult RunWith(const std::vector<TextEntry>& entries, RunSettings settings, const fs::path& listsRoot, int threads) {
    settings.threads = threads;
    settings.listsRoot = listsRoot;
    settings.timestamp = "run";
    RunResult result;
    result.outcome = RunAnalysis(entries, settings, {});
    for (const TReadability& record : result.outcome.results) result.records.push_back(RecordText(record));
    result.lists = ListFiles(listsRoot / "Frequency Lists" / "run");
    return result;
}

TEST(ParallelRun, EveryThreadCountGivesTheOneThreadRecordsAndListFiles) {
    testfiles::ScratchDir scratch("parallel-run");
    const std::vector<TextEntry> entries = MakeCorpus(scratch / "texts", 2000, 1234);
    for (const bool keepGoing : {false, true}) {
        RunSettings settings;
        settings.wordLists = true;
        settings.lemmaLists = true;
        settings.keepGoing = keepGoing;
        // to_string turns the flag into 0 or 1, so the roots one0, one1, many02 to many15 stay
        // separate.
        const RunResult one = RunWith(entries, settings, scratch / ("one" + std::to_string(keepGoing)), 1);
        // Entries 5, 16, 27 and so on are unchecked: 112 of the 1234 before the missing one. That
        // leaves 1122 texts even when the run ends there, and two lists for each make 2244 files.
        ASSERT_GT(one.records.size(), 1000u);
        ASSERT_GT(one.lists.size(), 2000u);
        EXPECT_TRUE(std::any_of(one.lists.begin(), one.lists.end(), [](const auto& file) {
            return file.first.find(" (3).txt") != std::string::npos;
        })) << "the corpus repeats names";
        // Without keepGoing the missing text ends the run with an error and is not counted as
        // failed; with it the run has no error and counts one failed text.
        EXPECT_EQ(one.outcome.error.has_value(), !keepGoing);
        EXPECT_EQ(one.outcome.failedTexts, keepGoing ? 1u : 0u);
        for (const int threads : {2, 5}) {
            SCOPED_TRACE("keep going " + std::to_string(keepGoing) + ", threads " + std::to_string(threads));
            const fs::path root = scratch / ("many" + std::to_string(keepGoing) + std::to_string(threads));
            const RunResult many = RunWith(entries, settings, root, threads);
            EXPECT_EQ(many.outcome.error, one.outcome.error);
            EXPECT_EQ(many.outcome.measuredBeforeError, one.outcome.measuredBeforeError);
            EXPECT_EQ(many.outcome.failedTexts, one.outcome.failedTexts);
            // Compared as a bool, so a mismatch does not print the long containers; the sizes
            // below give a first hint.
            EXPECT_TRUE(many.records == one.records);
            EXPECT_TRUE(many.lists == one.lists);
            EXPECT_EQ(many.lists.size(), one.lists.size());
        }
    }
}

// The callbacks write plain variables without a lock, which is sound only while they come on the
// calling thread. Each one therefore compares its thread id with the caller's.
TEST(ParallelRun, CallbacksComeOnTheCallingThreadInListOrder) {
    testfiles::ScratchDir scratch("parallel-callbacks");
    const std::vector<TextEntry> entries = MakeCorpus(scratch / "texts", 200, -1);
    const std::thread::id caller = std::this_thread::get_id();
    bool elsewhere = false;
    std::vector<int> positions;
    std::vector<std::string> paths;
    int events = 0, asked = 0, sessions = 0;
    RunCallbacks callbacks;
    callbacks.processPendingEvents = [&] { elsewhere |= std::this_thread::get_id() != caller; ++events; };
    callbacks.stopRequested = [&] { elsewhere |= std::this_thread::get_id() != caller; ++asked; return false; };
    callbacks.progress = [&](int position, const std::string& path) {
        elsewhere |= std::this_thread::get_id() != caller;
        positions.push_back(position);
        paths.push_back(path);
    };
    callbacks.makeStatisticsSession = [&] {
        elsewhere |= std::this_thread::get_id() != caller;
        ++sessions;
        return MakeStatisticsSession();
    };
    RunSettings settings;
    settings.threads = 4;
    settings.listsRoot = scratch.path();
    const RunOutcome outcome = RunAnalysis(entries, settings, callbacks);
    // The streamed message is evaluated only when the assertion fails, so the empty optional is
    // not dereferenced on success.
    ASSERT_FALSE(outcome.error) << *outcome.error;
    EXPECT_FALSE(elsewhere);
    // Events and stop requests are counted per entry, the 18 unchecked ones included, while a
    // statistics session is made once per thread.
    EXPECT_EQ(events, 200);
    EXPECT_EQ(asked, 200);
    EXPECT_EQ(sessions, 4);
    std::vector<std::string> checkedPaths;
    for (const TextEntry& entry : entries) {
        if (entry.checked) checkedPaths.push_back(entry.path);
    }
    EXPECT_EQ(paths, checkedPaths);
    ASSERT_EQ(positions.size(), checkedPaths.size());
    // Positions count checked texts from 1: entry 5 is unchecked, so entry 6 is reported as
    // position 6.
    for (std::size_t i = 0; i < positions.size(); ++i) ASSERT_EQ(positions[i], static_cast<int>(i) + 1);
    ASSERT_EQ(outcome.results.size(), checkedPaths.size());
    for (std::size_t i = 0; i < checkedPaths.size(); ++i) ASSERT_EQ(outcome.results[i].Path, checkedPaths[i]);
}

TEST(ParallelRun, AStopKeepsExactlyTheTextsBeforeIt) {
    testfiles::ScratchDir scratch("parallel-stop");
    const std::vector<TextEntry> entries = MakeCorpus(scratch / "texts", 100, -1);
    for (const int threads : {1, 3}) {
        int asked = 0;
        RunCallbacks callbacks;
        // True for the 60th question alone, so the run must act on a single yes. It is asked once
        // per entry, which puts the stop at index 59.
        callbacks.stopRequested = [&] { return ++asked == 60; };
        RunSettings settings;
        settings.threads = threads;
        settings.listsRoot = scratch.path();
        const RunOutcome outcome = RunAnalysis(entries, settings, callbacks);
        EXPECT_TRUE(outcome.stopped);
        // Of the 59 entries before the stop, 5, 16, 27, 38 and 49 are unchecked, so 54 results
        // remain.
        const auto checkedBefore = std::count_if(entries.begin(), entries.begin() + 59,
                                                 [](const TextEntry& e) { return e.checked; });
        EXPECT_EQ(outcome.results.size(), static_cast<std::size_t>(checkedBefore)) << threads << " threads";
    }
}

// A stop that arrives while workers have read ahead (as the window's close
// request does) keeps the texts settled before it and nothing after.
TEST(ParallelRun, AStopArrivingDuringTheRunKeepsTheTextsSettledBeforeIt) {
    testfiles::ScratchDir scratch("parallel-late-stop");
    const std::vector<TextEntry> entries = MakeCorpus(scratch / "texts", 100, -1);
    bool stop = false;
    RunCallbacks callbacks;
    // The tenth checked text is entry 10, as entry 5 is skipped. The flag is raised while that
    // text is being reported, so it is still kept and the stop takes effect at the next question.
    callbacks.progress = [&](int position, const std::string&) { stop = position == 10; };
    callbacks.stopRequested = [&] { return stop; };
    RunSettings settings;
    settings.threads = 3;
    settings.listsRoot = scratch.path();
    const RunOutcome outcome = RunAnalysis(entries, settings, callbacks);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(outcome.results.size(), 10u);
}

}  // namespace
