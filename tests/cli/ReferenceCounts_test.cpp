// SPDX-License-Identifier: MIT
// Token and type counts, TTR and STTR of lexivane-cli against an independent
// byte-level reference on random texts with GBK punctuation, contractions in
// every letter case, underscores, control characters and NUL bytes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "TestFiles.h"

TEST(ReferenceCounts, RandomTextsAgreeWithTheReference) {
    if (std::system("python3 -c 'import decimal' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const testfiles::ScratchDir scratch("reference");
    for (int seed : {1, 2}) {
        const std::string command = "python3 " LEXIVANE_SOURCE_DIR "/tests/support/reference_counts.py " LEXIVANE_BIN_DIR
                                    "/lexivane-cli " + (scratch / std::to_string(seed)).string() + " " + std::to_string(seed);
        std::FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        ASSERT_EQ(WEXITSTATUS(::pclose(pipe)), 0) << output;
        EXPECT_NE(output.find("checked 60 bad 0"), std::string::npos) << output;
    }
}
