// SPDX-License-Identifier: MIT
#include "EventLoopProbe.h"

#include <algorithm>

// Compares the time between timer firings with the timer's interval and keeps the largest excess,
// with the time at which it ended.
EventLoopProbe::EventLoopProbe(int intervalMs, QObject* parent) : QObject(parent) {
    timer_.setInterval(intervalMs);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &EventLoopProbe::Fired);
}

void EventLoopProbe::Start() {
    worstLatenessMs_ = 0;
    worstAtMs_ = 0;
    firings_ = 0;
    clock_.start();
    lastMs_ = 0;
    timer_.start();
}

void EventLoopProbe::Stop() {
    timer_.stop();
    RecordGap();  // the time since the last firing counts too
}

void EventLoopProbe::Fired() {
    RecordGap();
    ++firings_;
}

void EventLoopProbe::RecordGap() {
    const qint64 now = clock_.elapsed();
    // With a 10 ms interval, firings at 100 and 145 ms give 35; an early firing gives a negative
    // value, which never counts.
    const qint64 lateness = now - lastMs_ - timer_.interval();
    if (lateness > worstLatenessMs_) {
        worstLatenessMs_ = lateness;
        worstAtMs_ = now;
    }
    lastMs_ = now;
}
