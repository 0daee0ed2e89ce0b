// SPDX-License-Identifier: MIT
#pragma once

#include <QSemaphore>
#include <QSpinBox>
#include <QTest>
#include <atomic>

#include "TextDetailDialog.h"

// Holds back the measuring of a long text's whole for the detail view, from
// construction until Release(), so that a test sees the view with only its
// first page.
class WholeTextHold {
public:
    WholeTextHold() {
        SetBeforeWholeTextHook([this] {
            held_ = true;
            go_.tryAcquire(1, 10000);  // given up on after ten seconds, never a hang
        });
    }
    ~WholeTextHold() { SetBeforeWholeTextHook({}); }
    WholeTextHold(const WholeTextHold&) = delete;
    WholeTextHold& operator=(const WholeTextHold&) = delete;

    // Lets the measuring go on and waits until the view's page number
    // `pages` has the whole text's pages (20 seconds at most). True when the
    // measuring had been held back.
    bool Release(const QSpinBox* pages) {
        go_.release();
        for (int waited = 0; pages->maximum() == 1 && waited < 20000; waited += 10) QTest::qWait(10);
        SetBeforeWholeTextHook({});
        return held_;
    }

private:
    QSemaphore go_;
    std::atomic<bool> held_{false};
};
