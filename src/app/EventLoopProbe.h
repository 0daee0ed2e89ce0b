// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// Measures how late the event loop of its thread handles a timer that asks
// to fire every `intervalMs`: the worst lateness seen since Start() tells the
// longest time the window could not answer.
class EventLoopProbe : public QObject {
    Q_OBJECT
public:
    explicit EventLoopProbe(int intervalMs = 10, QObject* parent = nullptr);

    void Start();
    void Stop();
    // The largest delay beyond the interval between two firings, in ms.
    qint64 WorstLatenessMs() const { return worstLatenessMs_; }
    // When the worst delay ended, in ms since Start().
    qint64 WorstAtMs() const { return worstAtMs_; }
    // How often the timer fired since Start().
    int Firings() const { return firings_; }

private:
    void Fired();
    void RecordGap();

    QTimer timer_;
    QElapsedTimer clock_;
    qint64 lastMs_ = 0;
    qint64 worstLatenessMs_ = 0;
    qint64 worstAtMs_ = 0;
    int firings_ = 0;
};
