// SPDX-License-Identifier: MIT
#include "AnalysisThread.h"

#include <QThread>

// Runs one analysis on a QThread that Start() makes and Finish() waits for. Run() is the body of
// that thread: it gives RunAnalysis callbacks that emit Progress and read the stop flag, and keeps
// the result in outcome_. That field has no lock, so Finish() reads it only after wait() has
// returned. The destructor goes through Finish() too, so the thread has ended before the members
// it uses are gone.
AnalysisThread::AnalysisThread(std::vector<TextEntry> entries, RunSettings settings,
                               SessionMaker makeSession, QObject* parent)
    : QObject(parent),
      entries_(std::move(entries)),
      settings_(std::move(settings)),
      makeSession_(std::move(makeSession)) {}

AnalysisThread::~AnalysisThread() { Finish(); }

void AnalysisThread::Start() {
    thread_.reset(QThread::create([this] { Run(); }));
    thread_->setObjectName(QStringLiteral("analysis run"));
    // QThread::finished comes from the run's thread: queued to this object's.
    connect(thread_.get(), &QThread::finished, this, &AnalysisThread::Finished);
    thread_->start();
}

RunOutcome AnalysisThread::Finish() {
    RequestStop();
    // Without a Start() there is no thread to wait for, and the outcome is a default one.
    if (thread_) thread_->wait();
    return std::move(outcome_);
}

void AnalysisThread::Run() {
    RunCallbacks callbacks;
    callbacks.progress = [this](int position, const std::string& path) {
        emit Progress(position, QString::fromStdString(path));
    };
    callbacks.stopRequested = [this] { return stopRequested_.load(); };
    callbacks.makeStatisticsSession = makeSession_;
    // An exception must not leave the thread: it would end the program.
    try {
        outcome_ = RunAnalysis(entries_, settings_, callbacks);
    } catch (const std::exception& error) {
        outcome_.error = error.what();
    } catch (...) {
        outcome_.error = "The analysis ended with an unknown failure.";
    }
}
