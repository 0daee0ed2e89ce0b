// SPDX-License-Identifier: MIT
#include "AnalysisWork.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "BackgroundWork.h"

// Runs an analysis on the thread pool and tells how far it is by bytes, not by the number of
// texts. Start() hands Run() to StartOffThread; Run() weighs the texts first, since NoteProgress()
// needs the sums as soon as RunAnalysis reports a text. NoteProgress() leaves the latest position
// under progressLock_ and queues EmitProgress(), which sends it on from this object's thread.
// Run() uses the members throughout, so the destructor waits for it.
AnalysisWork::AnalysisWork(std::vector<TextEntry> entries, RunSettings settings, SessionMaker makeSession,
                           QObject* parent)
    : QObject(parent),
      entries_(std::move(entries)),
      settings_(std::move(settings)),
      makeSession_(std::move(makeSession)) {}

AnalysisWork::~AnalysisWork() {
    RequestStop();
    run_.waitForFinished();
}

void AnalysisWork::Start() {
    // The second lambda runs on this object's thread, so outcome_ is set there before Finished()
    // tells a receiver to take it.
    run_ = StartOffThread(this, nullptr, [this] { return Run(); }, [this](WorkOutcome<RunOutcome>& ended) {
        try {
            outcome_ = ended.Take();
        } catch (const std::exception& error) {
            outcome_.error = error.what();
        } catch (...) {
            outcome_.error = "The analysis ended with an unknown failure.";
        }
        emit Finished();
    });
}

namespace {

// A text's size in bytes; nothing when it cannot be told without reading it.
std::optional<double> TextBytes(const TextEntry& entry) {
    if (entry.text) return static_cast<double>(entry.text->size());
    if (entry.source) return std::nullopt;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(entry.path, error);
    if (error) return std::nullopt;
    return static_cast<double>(size);
}

}  // namespace

void AnalysisWork::WeighTexts() {
    std::vector<std::optional<double>> sizes;
    double known = 0;
    int knownCount = 0;
    for (const TextEntry& entry : entries_) {
        if (!entry.checked) continue;
        sizes.push_back(TextBytes(entry));
        if (sizes.back()) {
            known += *sizes.back();
            ++knownCount;
        }
    }
    // A text of unknown size weighs as the average known one; an empty one
    // a byte, so that every text moves the bar.
    const double average = knownCount > 0 ? known / knownCount : 1.0;
    // Sizes of 100, unknown and 300 have an average of 200 and give 0, 100, 300, 600: one entry
    // more than there are texts.
    bytesBefore_.assign(1, 0.0);
    for (const std::optional<double>& size : sizes) {
        bytesBefore_.push_back(bytesBefore_.back() + std::max(1.0, size.value_or(average)));
    }
}

RunOutcome AnalysisWork::Run() {
    WeighTexts();
    RunCallbacks callbacks;
    callbacks.progress = [this](int position, const std::string& path) { NoteProgress(position, path); };
    callbacks.stopRequested = [this] { return stopRequested_.load(); };
    callbacks.makeStatisticsSession = makeSession_;
    return RunAnalysis(entries_, settings_, callbacks);
}

void AnalysisWork::NoteProgress(int position, const std::string& path) {
    const std::lock_guard lock(progressLock_);
    latestPosition_ = position;
    latestPath_ = path;
    const auto done = static_cast<std::size_t>(std::max(position - 1, 0));
    // With those sums, position 3 has two texts done: 300 / 600, a share of 0.5.
    latestShare_ = done < bytesBefore_.size() ? bytesBefore_[done] / bytesBefore_.back() : 1.0;
    if (progressQueued_) return;  // the queued call shows this one
    progressQueued_ = true;
    QMetaObject::invokeMethod(this, &AnalysisWork::EmitProgress, Qt::QueuedConnection);
}

void AnalysisWork::EmitProgress() {
    int position = 0;
    QString path;
    double share = 0;
    {
        const std::lock_guard lock(progressLock_);
        position = latestPosition_;
        path = QString::fromStdString(latestPath_);
        share = latestShare_;
        // Cleared under the lock that guards the copy: a text noted from now on queues a new call
        // and is not lost.
        progressQueued_ = false;
    }
    // Emitted after the lock is released, so a slow slot does not hold up the run in
    // NoteProgress().
    emit Progress(position, path, share);
}
