// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// The window's one way of waiting. A handler whose work takes long starts it
// and returns at once: work that needs no widget runs on Qt's thread pool
// (StartOffThread), work on the widgets runs in slices from the event loop
// (SlicedWork). When the work has ended, a signal on the window's thread
// calls the handler's second half. No handler waits in an event loop of its
// own, so a new control need not be checked against one.

// A widget none of whose commands may start while work goes on: Disable()
// takes it out of use, Restore() gives it back its own state.
class BusyWidget {
public:
    explicit BusyWidget(QWidget* widget) : widget_(widget) {}
    ~BusyWidget() { Restore(); }
    BusyWidget(const BusyWidget&) = delete;
    BusyWidget& operator=(const BusyWidget&) = delete;

    void Disable();
    void Restore();

private:
    QPointer<QWidget> widget_;
    bool disabled_ = false;
    bool wasEnabled_ = true;
};

// What a piece of work came to: its result, or what it threw.
template <typename Result>
class WorkOutcome {
public:
    // The result; rethrows what the work threw.
    Result Take() {
        if (error_) std::rethrow_exception(error_);
        return std::move(*result_);
    }

    // Runs `work` and keeps what it comes to; an exception never leaves the
    // pool's thread, where it would end the program.
    template <typename Work>
    void Run(Work& work) noexcept {
        try {
            result_.emplace(work());
        } catch (...) {
            error_ = std::current_exception();
        }
    }

private:
    std::optional<Result> result_;
    std::exception_ptr error_;
};

// Watches one piece of work on the thread pool: once it has taken longer
// than a moment, the busy widget is disabled (a short piece of work does not
// make the window flicker). At the end the widget gets back its state, then
// Ended() is emitted and the watch deletes itself.
class WorkWatch : public QObject {
    Q_OBJECT
public:
    WorkWatch(QObject* context, QWidget* busy);
    void Watch(const QFuture<void>& future);

signals:
    void Ended();

private:
    void End();

    QFutureWatcher<void> watcher_;
    BusyWidget busy_;
};

// Starts `work` off the window's thread and returns its future (for an owner
// that must outlive it). `done` gets the WorkOutcome on `context`'s thread
// once the work has ended, never before this call has returned, and not at
// all when `context` has gone by then. `busy` (may be null) is disabled
// while the work takes long.
template <typename Work, typename Done>
QFuture<void> StartOffThread(QObject* context, QWidget* busy, Work work, Done done) {
    using Result = std::invoke_result_t<Work&>;
    auto outcome = std::make_shared<WorkOutcome<Result>>();
    auto* watch = new WorkWatch(context, busy);
    QObject::connect(watch, &WorkWatch::Ended, context,
                     [outcome, done = std::move(done)]() mutable { done(*outcome); });
    QFuture<void> future = QtConcurrent::run([outcome, work = std::move(work)]() mutable { outcome->Run(work); });
    watch->Watch(future);
    return future;
}

// Work on the window's thread cut into slices: `step` does one small piece
// and returns false when nothing is left. Each slice takes steps for a few
// milliseconds, then `beforeTurn` shows the work so far and the event loop
// has its turn before the next slice. The first slice runs within this call;
// from the first turn on, `busy` (may be null) is disabled. When no step is
// left, `busy` gets back its state and `done` is called. Nothing more
// happens once `context` has gone.
class SlicedWork : public QObject {
    Q_OBJECT
public:
    static void Start(QObject* context, QWidget* busy, std::function<bool()> step, std::function<void()> beforeTurn,
                      std::function<void()> done);

private:
    SlicedWork(QObject* context, QWidget* busy, std::function<bool()> step, std::function<void()> beforeTurn,
               std::function<void()> done);
    void Slice();

    BusyWidget busy_;
    std::function<bool()> step_;
    std::function<void()> beforeTurn_;
    std::function<void()> done_;
};
