// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "analysis/AnalysisRun.h"
#include "selection/TextEntry.h"

class QThread;

// One analysis run on a thread of its own, so that the thread that starts it
// keeps handling its events. The run's progress and its end reach that
// thread as queued signals; a stop request is a flag the run reads before
// each text.
class AnalysisThread : public QObject {
    Q_OBJECT
public:
    using SessionMaker = std::function<std::unique_ptr<StatisticsSession>()>;

    // The run works on its own copy of the entries; `makeSession` makes its
    // statistics session (the built-in engine when empty).
    AnalysisThread(std::vector<TextEntry> entries, RunSettings settings,
                   SessionMaker makeSession = {}, QObject* parent = nullptr);
    // Stops the run after its current text and waits for it.
    ~AnalysisThread() override;

    void Start();
    // Safe from any thread; the run ends before its next text.
    void RequestStop() { stopRequested_ = true; }
    // Stops the run if it still goes, waits for its end and hands over its
    // outcome; a failure that escaped the run is its error.
    RunOutcome Finish();

signals:
    // A checked text is about to be measured: its 1-based position among the
    // checked texts and its path.
    void Progress(int position, const QString& path);
    // The run has ended, however it ended.
    void Finished();

private:
    void Run();

    std::vector<TextEntry> entries_;
    RunSettings settings_;
    SessionMaker makeSession_;
    std::atomic<bool> stopRequested_{false};
    RunOutcome outcome_;
    std::unique_ptr<QThread> thread_;
};
