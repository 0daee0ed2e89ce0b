// SPDX-License-Identifier: MIT
// The elapsed-time message after a run.
#include "results/ElapsedText.h"

#include <gtest/gtest.h>

namespace {

TEST(ElapsedText, AddsOneTickAndFormatsSeconds) {
    EXPECT_EQ(ElapsedText(2344, "."), "2.35 sec(s) used!");
    EXPECT_EQ(ElapsedText(0, ","), "0,00 sec(s) used!");
}

TEST(RemainingTimeText, SaysTheTimeLeftOnceTheEstimateIsStable) {
    const struct {
        double share;
        std::int64_t elapsedMs;
        const char* text;
    } cases[] = {
        {0.0, 60000, ""},                  // nothing done: no rate yet
        {0.04, 2999, ""},                  // too early to tell
        {0.05, 1000, "about 20 s left"},   // 19 s, to the next 5
        {0.01, 3000, "about 5 min left"},  // 297 s
        {0.5, 500, "about 5 s left"},      // half a second still shows as some seconds
        {0.5, 30 * 60000, "about 30 min left"},
        {0.25, 3600000, "about 3 h left"},
        {1.0, 5000, ""},                   // done
    };
    for (const auto& c : cases) EXPECT_EQ(RemainingTimeText(c.share, c.elapsedMs), c.text) << c.share << " " << c.elapsedMs;
}

}  // namespace
