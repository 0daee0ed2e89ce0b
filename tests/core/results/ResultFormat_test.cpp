// SPDX-License-Identifier: MIT
// Number formats and the cell texts of a result row.
#include "ResultCells.h"
#include "results/ResultFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatFixed, RoundsHalvesAwayFromZeroOnTheFifteenDigitsASpreadsheetShows) {
    struct Case {
        double value;
        int decimals;
        const char* expected;
    } const cases[] = {
        {65.4321, 2, "65.43"},   {34.5679, 2, "34.57"},   {102.5, 2, "102.50"},   {-2.5, 2, "-2.50"},
        {0.0, 2, "0.00"},        {-0.0, 2, "0.00"},       {12.125, 2, "12.13"},   {12.124, 2, "12.12"},
        {-12.125, 2, "-12.13"},  {17.0, 0, "17"},         {0.5, 0, "1"},          {2.5, 0, "3"},
        {-0.5, 0, "-1"},         {0.833333, 4, "0.8333"}, {0.00005, 4, "0.0001"},
        // Ties that the binary value misses by a hair: the shown digits decide.
        {3.0 / 160, 4, "0.0188"}, {2.675, 2, "2.68"},     {-2.675, 2, "-2.68"},   {1.005, 2, "1.01"},
        {0.285, 2, "0.29"},      {1.0 / 3, 4, "0.3333"},  {2.0 / 3, 4, "0.6667"}, {-2.0 / 3, 2, "-0.67"},
        // Beyond 15 digits nothing counts.
        {0.49999999999999994, 0, "1"}, {0.1234499999999999, 4, "0.1235"},
        // Tiny values show as zero, without a sign.
        {1e-7, 4, "0.0000"},     {-1e-7, 4, "0.0000"},    {-0.001, 2, "0.00"},    {4e-5, 4, "0.0000"},
        // Large values and integers.
        {999.999, 2, "1000.00"}, {1e9, 0, "1000000000"}, {1520.0, 0, "1520"},   {-17.0, 0, "-17"},
        {123456789012.345, 2, "123456789012.35"}, {12345678901234567.0, 0, "12345678901234600"},
        {1e20, 2, "100000000000000000000.00"},  {-1e20, 0, "-100000000000000000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.decimals, "."), c.expected) << c.value << " to " << c.decimals;
    }
    EXPECT_EQ(FormatFixed(65.4321, 2, ","), "65,43");
    EXPECT_EQ(FormatFixed(3.0 / 160, 4, ","), "0,0188");
}

TEST(ResultCellTexts, FormatsEveryColumn) {
    TReadability record;
    record.FileName = "essay one.txt";
    record.ReadingEase = 65.4321;
    record.GradeLevel = 8.125;
    record.Sentences = 17.0f;
    record.ASL = 14.444;
    record.AWL = 4.2;
    record.Tokens = 1520;
    record.WordTypes = 600;
    record.LemmaTypes = 500;
    record.LemmaWordRatio = 0.833333;
    record.WordTTR = 0.394736842;
    record.WordSTTR = 0.7;
    record.LemmaTTR = 0.328947368;
    record.LemmaSTTR = 0.61234;
    const std::array<std::string, kResultColumnCount> expected = {
        "essay one.txt", "65.43", "34.57", "8.13", "17", "14.44", "4.20", "1520", "600", "500",
        "0.8333", "0.3947", "0.7000", "0.3289", "0.6123"};
    EXPECT_EQ(ResultCellTexts(record, "."), expected);

    // A text that could not be measured: its name, and no figures at all.
    record.Error = "Cannot read file \"essay one.txt\": Permission denied";
    std::array<std::string, kResultColumnCount> failed{};
    failed[0] = "essay one.txt";
    EXPECT_EQ(ResultCellTexts(record, "."), failed);
}

}  // namespace
