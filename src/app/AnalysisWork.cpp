// SPDX-License-Identifier: MIT
#include "AnalysisWork.h"

#include "BackgroundWork.h"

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

RunOutcome AnalysisWork::Run() {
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
    if (progressQueued_) return;  // the queued call shows this one
    progressQueued_ = true;
    QMetaObject::invokeMethod(this, &AnalysisWork::EmitProgress, Qt::QueuedConnection);
}

void AnalysisWork::EmitProgress() {
    int position = 0;
    QString path;
    {
        const std::lock_guard lock(progressLock_);
        position = latestPosition_;
        path = QString::fromStdString(latestPath_);
        progressQueued_ = false;
    }
    emit Progress(position, path);
}
