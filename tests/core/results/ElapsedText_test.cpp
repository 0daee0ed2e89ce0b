// SPDX-License-Identifier: MIT
// The elapsed-time message after a run.
#include "results/ElapsedText.h"

#include <gtest/gtest.h>

namespace {

TEST(ElapsedText, AddsOneTickAndFormatsSeconds) {
    EXPECT_EQ(ElapsedText(2344, "."), "2.35 sec(s) used!");
    EXPECT_EQ(ElapsedText(0, ","), "0,00 sec(s) used!");
}

}  // namespace
