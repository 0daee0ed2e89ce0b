// SPDX-License-Identifier: MIT
#include "EventSlices.h"

#include <QCoreApplication>

// Starts the clock that tells Step() when a turn is due; Turn() disables the widget once, and the
// destructor restores its earlier state.
EventSlices::EventSlices(QWidget* busy, std::function<void()> beforeTurn)
    : busy_(busy), beforeTurn_(std::move(beforeTurn)) {
    clock_.start();
}

EventSlices::~EventSlices() {
    if (disabled_ && busy_) busy_->setEnabled(wasEnabled_);
}

void EventSlices::Turn() {
    if (!disabled_ && busy_) {
        wasEnabled_ = busy_->isEnabled();
        busy_->setEnabled(false);
        disabled_ = true;
    }
    if (beforeTurn_) beforeTurn_();
    QCoreApplication::processEvents();
    // Restarted last, so that time spent on events does not shorten the next slice.
    clock_.restart();
}
