// SPDX-License-Identifier: MIT
#include "BackgroundWork.h"

#include <QTimer>

namespace {

// Work on the pool that ends within this time leaves its widget enabled.
constexpr int kMomentMs = 30;
// A slice on the window's thread looks at the clock every few steps and
// gives the event loop its turn after this time.
constexpr int kStepsPerLook = 64;
constexpr int kSliceMs = 20;

}  // namespace

void BusyWidget::Disable() {
    if (disabled_ || !widget_) return;
    wasEnabled_ = !widget_->testAttribute(Qt::WA_ForceDisabled);  // its own state, not its parent's
    widget_->setEnabled(false);
    disabled_ = true;
}

void BusyWidget::Restore() {
    if (disabled_ && widget_) widget_->setEnabled(wasEnabled_);
    disabled_ = false;
}

WorkWatch::WorkWatch(QObject* context, QWidget* busy) : QObject(context), busy_(busy) {
    connect(&watcher_, &QFutureWatcherBase::finished, this, &WorkWatch::End);
}

void WorkWatch::Watch(const QFuture<void>& future) {
    watcher_.setFuture(future);
    QTimer::singleShot(kMomentMs, this, [this] {
        if (!watcher_.isFinished()) busy_.Disable();
    });
}

void WorkWatch::End() {
    busy_.Restore();
    deleteLater();
    emit Ended();
}

void SlicedWork::Start(QObject* context, QWidget* busy, std::function<bool()> step,
                       std::function<void()> beforeTurn, std::function<void()> done) {
    (new SlicedWork(context, busy, std::move(step), std::move(beforeTurn), std::move(done)))->Slice();
}

SlicedWork::SlicedWork(QObject* context, QWidget* busy, std::function<bool()> step,
                       std::function<void()> beforeTurn, std::function<void()> done)
    : QObject(context), busy_(busy), step_(std::move(step)), beforeTurn_(std::move(beforeTurn)), done_(std::move(done)) {}

void SlicedWork::Slice() {
    QElapsedTimer clock;
    clock.start();
    for (long long steps = 1; step_(); ++steps) {
        if (steps % kStepsPerLook == 0 && clock.elapsed() >= kSliceMs) {
            busy_.Disable();
            if (beforeTurn_) beforeTurn_();
            // A timer, not a zero timer or a posted call: the window's other
            // timers that are due fire first, so two slices never follow
            // each other without the event loop having had its turn.
            QTimer::singleShot(1, Qt::PreciseTimer, this, &SlicedWork::Slice);
            return;
        }
    }
    busy_.Restore();
    deleteLater();
    if (done_) done_();
}
