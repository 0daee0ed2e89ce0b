// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "results/ResultRecord.h"
#include "readability/ReadabilityEngine.h"

// The readability statistics of a run: opened before the first text, asked
// once per text, closed after the last.
class StatisticsSession {
public:
    virtual ~StatisticsSession() = default;

    // Prepares the session; throws std::runtime_error when it cannot.
    virtual void Start() = 0;

    // Measures `text` (as NormaliseCharacters leaves it) and stores the
    // counts and standard formulas into `record.Detail`, then, in this
    // order, Sentences, ASL, AWL, ReadingEase and GradeLevel (these two left
    // empty for a text without words or sentences).
    // Returns false when a statistic could not be read; the fields stored
    // before it stay and the session is then closed (End must not be called).
    virtual bool MeasureText(std::string_view text, TReadability& record) = 0;

    // Closes the session after the last text.
    virtual void End() = 0;
};

// The built-in readability engine as a statistics session.
std::unique_ptr<StatisticsSession> MakeStatisticsSession();

// Reads statistic `number` (1 to 10) of the measured counts; may throw.
using StatisticReader = std::function<double(const ReadabilityCounts& counts, int number)>;

// A session over the built-in engine whose statistics are read through
// `reader` (tests pass one that fails).
std::unique_ptr<StatisticsSession> MakeStatisticsSession(StatisticReader reader);
