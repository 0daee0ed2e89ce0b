// SPDX-License-Identifier: MIT
// The statistics session over the engine: the five fields in order, a failing
// statistic, and a session that is closed only once.
#include "word/StatisticsSession.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Drives a statistics session through start, measurement and end, and checks the record it fills.
// The session takes its numbers from a statistic function, which one test replaces with a counting
// one that throws. Each test makes its own session, so a closed one cannot affect the next.
constexpr const char* kText = "What did the preacher talk about? Sin.\r\n";

TEST(StatisticsSession, FillsTheFiveFieldsAndNothingElse) {
    auto session = MakeStatisticsSession();
    session->Start();
    TReadability record;
    record.FileName = "a.txt";
    record.Tokens = 7;
    ASSERT_TRUE(session->MeasureText(kText, record));
    EXPECT_EQ(record.Sentences, 2.0f);
    EXPECT_DOUBLE_EQ(record.ASL, 3.5);
    // The words have 4, 3, 3, 8, 4, 5 and 3 letters, 30 in all; the same seven words in two
    // sentences give the 3.5 above.
    EXPECT_NEAR(record.AWL, 30.0 / 7, 1e-12);
    const ReadabilityCounts counts = ReadabilityEngine().Measure(kText);
    ASSERT_TRUE(record.ReadingEase && record.GradeLevel);
    EXPECT_DOUBLE_EQ(*record.ReadingEase, ReadabilityStatistic(counts, 9));
    EXPECT_DOUBLE_EQ(*record.GradeLevel, ReadabilityStatistic(counts, 10));
    // These were set before the measurement, or left at their default, and must come through
    // unchanged.
    EXPECT_EQ(record.FileName, "a.txt");
    EXPECT_EQ(record.Tokens, 7);
    EXPECT_EQ(record.WordSTTR, 0.0);
    session->End();
}

TEST(StatisticsSession, MeasuresAnEmptyTextAsZerosWithoutFleschFigures) {
    auto session = MakeStatisticsSession();
    session->Start();
    // None of these holds a word: nothing at all, white space only, punctuation only. That still
    // counts as a successful measurement.
    for (const char* text : {"", " \r\n\r\n", "... !!! ---\r\n"}) {
        TReadability record;
        ASSERT_TRUE(session->MeasureText(text, record)) << text;
        EXPECT_EQ(record.Sentences, 0.0f) << text;
        EXPECT_EQ(record.ASL, 0.0) << text;
        // Absent rather than zero, because zero is a possible Flesch score.
        EXPECT_FALSE(record.ReadingEase.has_value()) << text;
        EXPECT_FALSE(record.GradeLevel.has_value()) << text;
        EXPECT_EQ(record.Detail.formulas.warnings, kNoWords) << text;
    }
    session->End();
}

TEST(StatisticsSession, AFailingStatisticKeepsTheFieldsReadBeforeItAndClosesTheSession) {
    int reads = 0;
    // Holds a reference to the counter, which is declared first and so outlives the session.
    auto session = MakeStatisticsSession([&](const ReadabilityCounts& counts, int number) {
        ++reads;
        if (number == 9) throw std::runtime_error("statistic unavailable");
        return ReadabilityStatistic(counts, number);
    });
    session->Start();
    TReadability record;
    EXPECT_FALSE(session->MeasureText(kText, record));
    EXPECT_EQ(reads, 4);  // 4, 6, 7, then 9 failed
    EXPECT_EQ(record.Sentences, 2.0f);
    EXPECT_DOUBLE_EQ(record.ASL, 3.5);
    EXPECT_GT(record.AWL, 0.0);
    EXPECT_FALSE(record.ReadingEase.has_value());
    EXPECT_FALSE(record.GradeLevel.has_value());

    // The closed session measures nothing more, and closing again is harmless.
    TReadability next;
    EXPECT_FALSE(session->MeasureText(kText, next));
    // Still 4, so the statistic function was not called again.
    EXPECT_EQ(reads, 4);
    EXPECT_EQ(next.Sentences, 0.0f);
    session->End();
    session->End();
}

TEST(StatisticsSession, CannotBeStartedTwice) {
    auto session = MakeStatisticsSession();
    session->Start();
    EXPECT_THROW(session->Start(), std::logic_error);
    session->End();
}

}  // namespace
