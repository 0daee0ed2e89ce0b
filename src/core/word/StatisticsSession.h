// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string_view>

#include "analysis/Readability.h"

// The readability statistics of a run: opened before the first text, asked
// once per text, closed after the last.
class StatisticsSession {
public:
    virtual ~StatisticsSession() = default;

    // Prepares the session; throws std::runtime_error when it cannot.
    virtual void Start() = 0;

    // Measures `text` (as NormaliseCharacters leaves it) and stores, in this
    // order, Sentences, ASL, AWL, ReadingEase and GradeLevel into `record`.
    // Returns false when a statistic could not be read; the fields stored
    // before it stay and the session is then closed (End must not be called).
    virtual bool MeasureText(std::string_view text, TReadability& record) = 0;

    // Closes the session after the last text.
    virtual void End() = 0;
};

// The built-in readability engine as a statistics session.
std::unique_ptr<StatisticsSession> MakeStatisticsSession();
