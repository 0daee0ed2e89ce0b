// SPDX-License-Identifier: MIT
#include "analysis/AnalysisRun.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "analysis/FrequencyListFiles.h"
#include "analysis/OrderedWorkers.h"
#include "analysis/TextMeasurer.h"
#include "lemma/Lemmatiser.h"

namespace {

// Texts measured ahead of the one settled next, per worker: enough to keep
// every worker busy while the calling thread settles a batch of half of
// them at a time, few enough to bound the memory of waiting results.
constexpr std::size_t kTextsInFlightPerWorker = 8;

std::uint32_t Milliseconds() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int WorkerCount(int asked, const std::vector<TextEntry>& entries) {
    const auto checked = std::count_if(entries.begin(), entries.end(), [](const TextEntry& e) { return e.checked; });
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int wanted = asked > 0 ? asked : cores;
    return static_cast<int>(std::clamp<std::ptrdiff_t>(checked, 1, wanted));
}

// One run: hands texts to the workers in list order and settles their
// results in that order on the calling thread.
class Run {
public:
    Run(const std::vector<TextEntry>& entries, const RunSettings& settings, const RunCallbacks& callbacks,
        RunOutcome& outcome)
        : entries_(entries), settings_(settings), callbacks_(callbacks), outcome_(outcome),
          lists_(settings.listsRoot, settings.timestamp, settings.wordLists, settings.lemmaLists) {
        outcome_.listFolder = lists_.Folder();
        // Room for every record at once: a run of many short texts would
        // otherwise move its records again each time the room doubles.
        outcome_.results.reserve(static_cast<std::size_t>(
            std::count_if(entries.begin(), entries.end(), [](const TextEntry& entry) { return entry.checked; })));
    }

    void Execute() {
        const int threads = WorkerCount(settings_.threads, entries_);
        // Sessions are made here, on the calling thread, before any worker starts.
        std::deque<TextMeasurer> measurers;
        for (int worker = 0; worker < threads; ++worker) measurers.emplace_back(settings_, callbacks_.makeStatisticsSession);
        std::optional<OrderedWorkers<TextMeasurement>> workers;
        if (threads > 1) {
            try {
                workers.emplace(threads, static_cast<std::size_t>(threads) * kTextsInFlightPerWorker / 2);
            } catch (const std::system_error& error) {
                outcome_.notices.push_back("No worker thread could be started (" + error.code().message() +
                                           "): the texts are measured on one thread.");
            }
        }
        if (workers) {
            DispatchToWorkers(*workers, measurers, threads);
        } else {
            // One thread measures each text on the calling thread as the list
            // is walked: no hand-over between threads per text.
            Dispatch([&](const TextEntry& entry) { return measurers.front().Measure(entry); });
        }
        workers.reset();  // the texts still measured end before their measurers close
        for (TextMeasurer& measurer : measurers) measurer.Close();
    }

    void Finish() {
        outcome_.listsWritten = lists_.WritesLists();
        lists_.MakeDurable();
    }

private:
    // Walks the list in order, asking for pending events and a stop once per
    // entry, and settles each checked text in turn with `measure`'s result.
    template <class Measure>
    void Dispatch(Measure measure) {
        for (std::size_t index = 0; index < entries_.size() && !failed_; ++index) {
            if (callbacks_.processPendingEvents) callbacks_.processPendingEvents();
            if (callbacks_.stopRequested && callbacks_.stopRequested()) {
                stopRequested_ = true;
                break;
            }
            if (!entries_[index].checked) continue;
            if (callbacks_.progress) callbacks_.progress(++position_, entries_[index].path);
            Settle(entries_[index], measure(entries_[index]));
        }
        // A stop counts only when no text before it failed, as on one thread.
        outcome_.stopped = stopRequested_ && !failed_;
    }

    // Dispatch with the texts measured on the workers, up to a window of
    // texts ahead of the one settled next, so a stop or a failure keeps
    // exactly what a one-thread run would have kept. `asked`: the threads
    // wanted, of which the system may have started fewer.
    void DispatchToWorkers(OrderedWorkers<TextMeasurement>& workers, std::deque<TextMeasurer>& measurers, int asked) {
        if (workers.Threads() < asked) {
            outcome_.notices.push_back("Only " + std::to_string(workers.Threads()) + " of " + std::to_string(asked) +
                                       " worker threads could be started (" + workers.StartFailure() +
                                       "): the texts are measured on those.");
        }
        for (TextMeasurer& measurer : measurers) {
            measurer.SetReopen([&workers, this] {
                return workers.RunOnOwner([this] {
                    return callbacks_.makeStatisticsSession ? callbacks_.makeStatisticsSession()
                                                            : MakeStatisticsSession();
                });
            });
        }
        const std::size_t window = static_cast<std::size_t>(workers.Threads()) * kTextsInFlightPerWorker;
        std::size_t handedOut = 0;  // entries before it are in flight or settled
        Dispatch([&](const TextEntry& settled) {
            handedOut = std::max(handedOut, static_cast<std::size_t>(&settled - entries_.data()));
            while (handedOut < entries_.size() && workers.Pending() < window) {
                const TextEntry& entry = entries_[handedOut++];
                if (!entry.checked) continue;
                workers.Submit([&measurers, &entry](int worker) { return measurers[worker].Measure(entry); });
            }
            return workers.TakeNext();
        });
    }

    void Settle(const TextEntry& entry, TextMeasurement text) {
        const std::string& path = entry.path;
        if (text.error.empty()) text.error = WriteLists(path, text);
        if (text.error.empty()) {
            outcome_.results.push_back(std::move(text.record));
        } else if (settings_.keepGoing) {
            outcome_.results.push_back(FailedRecord(entry, std::move(text.error)));
            ++outcome_.failedTexts;
        } else {
            outcome_.error = std::move(text.error);
            outcome_.measuredBeforeError = outcome_.results.size();
            failed_ = true;
        }
    }

    // The text's lists under the names settled in list order; the failure
    // naming the file, or empty.
    std::string WriteLists(const std::string& path, const TextMeasurement& text) {
        if (!lists_.WritesLists()) return {};
        const std::string& fileName = text.record.FileName;
        try {
            lists_.Write(text.statisticsMeasured ? ApplyDocRule(fileName) : fileName, text.wordList, text.lemmaList);
        } catch (const std::exception& error) {
            return MessageNamingFile(path, error.what());
        }
        return {};
    }

    static TReadability FailedRecord(const TextEntry& entry, std::string error) {
        TReadability record;
        record.Path = entry.path;
        record.FileName = EntryName(entry);
        record.Error = std::move(error);
        return record;
    }

    const std::vector<TextEntry>& entries_;
    const RunSettings& settings_;
    const RunCallbacks& callbacks_;
    RunOutcome& outcome_;
    FrequencyListFiles lists_;
    int position_ = 0;
    bool failed_ = false;
    bool stopRequested_ = false;
};

}  // namespace

RunOutcome RunAnalysis(const std::vector<TextEntry>& entries, const RunSettings& settings,
                       const RunCallbacks& callbacks) {
    const std::uint32_t startTick = Milliseconds();
    LoadArrays();
    RunOutcome outcome;
    // The first failure is the run's error: one that ends the run, or else
    // one of making the lists durable.
    const auto keepFirst = [&outcome](const std::exception& error) {
        if (outcome.error) return;
        outcome.error = error.what();
        outcome.measuredBeforeError = outcome.results.size();
    };
    try {
        Run run(entries, settings, callbacks, outcome);
        try {
            run.Execute();
        } catch (const std::exception& error) {
            keepFirst(error);
        }
        run.Finish();  // the lists written before a failure are kept, durably
    } catch (const std::exception& error) {
        keepFirst(error);
    }
    outcome.elapsedMs = Milliseconds() - startTick;
    return outcome;
}
