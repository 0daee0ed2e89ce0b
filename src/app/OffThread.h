// SPDX-License-Identifier: MIT
#pragma once

#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <future>
#include <utility>

// Runs `work` on a thread of its own and returns its result (or rethrows its
// exception). A short piece of work is simply waited for; a longer one lets
// this thread handle its events meanwhile, with `busy` disabled until the
// end so that none of its commands can run in between.
template <typename Work>
auto WaitOffThread(QWidget* busy, Work work) -> decltype(work()) {
    constexpr std::chrono::milliseconds kMoment(30);
    QEventLoop untilDone;
    auto done = std::async(std::launch::async, [&untilDone, &work] {
        struct QuitAtEnd {  // also when `work` throws
            QEventLoop& loop;
            ~QuitAtEnd() { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); }
        } quitAtEnd{untilDone};
        return work();
    });
    if (done.wait_for(kMoment) != std::future_status::ready) {
        const QPointer<QWidget> guard(busy);
        const bool wasEnabled = busy->isEnabled();
        busy->setEnabled(false);
        untilDone.exec();  // also left when the application quits: then the wait goes on below
        if (guard) guard->setEnabled(wasEnabled);
    }
    return done.get();
}
