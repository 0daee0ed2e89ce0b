// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <functional>

// Lets a long loop on the window's thread give the event loop a turn every
// few milliseconds, so that the window repaints and answers meanwhile. From
// the first turn until the loop ends, `busy` is disabled, so that none of
// its commands can run in between.
class EventSlices {
public:
    // `beforeTurn` shows the loop's work so far.
    EventSlices(QWidget* busy, std::function<void()> beforeTurn);
    ~EventSlices();
    EventSlices(const EventSlices&) = delete;
    EventSlices& operator=(const EventSlices&) = delete;

    // Called once per step of the loop.
    void Step() {
        if (++steps_ % kStepsPerLook == 0 && clock_.elapsed() >= kSliceMs) Turn();
    }

private:
    static constexpr int kStepsPerLook = 256;
    static constexpr int kSliceMs = 20;

    void Turn();

    QPointer<QWidget> busy_;
    std::function<void()> beforeTurn_;
    QElapsedTimer clock_;
    long long steps_ = 0;
    bool disabled_ = false;
    bool wasEnabled_ = true;
};
