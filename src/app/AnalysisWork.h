// SPDX-License-Identifier: MIT
#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "analysis/AnalysisRun.h"
#include "selection/TextEntry.h"

// One analysis run off the window's thread (see BackgroundWork.h), so that the
// window keeps handling its events. The run's progress and its end reach
// the window's thread as queued signals; a stop request is a flag the run
// reads before each text. Progress that comes faster than the window shows
// it is shown at its latest: the window is never a backlog of texts behind.
class AnalysisWork : public QObject {
    Q_OBJECT
public:
    using SessionMaker = std::function<std::unique_ptr<StatisticsSession>()>;

    // The run works on its own copy of the entries; `makeSession` makes its
    // statistics session (the built-in engine when empty).
    AnalysisWork(std::vector<TextEntry> entries, RunSettings settings, SessionMaker makeSession = {},
                 QObject* parent = nullptr);
    // Stops the run after its current text and waits for it.
    ~AnalysisWork() override;

    void Start();
    // Safe from any thread; the run ends before its next text.
    void RequestStop() { stopRequested_ = true; }
    // After Finished(): the run's outcome; a failure that escaped the run is
    // its error.
    RunOutcome TakeOutcome() { return std::move(outcome_); }

signals:
    // A checked text is about to be measured: its 1-based position among the
    // checked texts and its path (the latest one, when several came since
    // the last signal), and the share of the run's work done before it: the
    // bytes of the texts before it of the bytes of all.
    void Progress(int position, const QString& path, double doneShare);
    // The run has ended, however it ended.
    void Finished();

private:
    RunOutcome Run();
    // On the run's thread: the text that Progress names next.
    void NoteProgress(int position, const std::string& path);
    void EmitProgress();
    // On the run's thread, before the first text: each checked text's bytes
    // before it, summed, with the sum of all at the end.
    void WeighTexts();

    std::vector<TextEntry> entries_;
    RunSettings settings_;
    SessionMaker makeSession_;
    std::atomic<bool> stopRequested_{false};
    RunOutcome outcome_;
    std::mutex progressLock_;
    int latestPosition_ = 0;  // under progressLock_, as the next field
    std::string latestPath_;
    double latestShare_ = 0;
    std::vector<double> bytesBefore_;  // by position, from 0; the run's thread only
    bool progressQueued_ = false;
    QFuture<void> run_;
};
