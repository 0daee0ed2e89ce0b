// SPDX-License-Identifier: MIT
// Number formats and the cell texts of a result row.
#include "results/ResultFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatFixed, RoundsHalvesAwayFromZeroOnTheStoredValue) {
    struct Case {
        double value;
        int decimals;
        const char* expected;
    } const cases[] = {
        {65.4321, 2, "65.43"}, {34.5679, 2, "34.57"}, {102.5, 2, "102.50"}, {-2.5, 2, "-2.50"},
        {0.0, 2, "0.00"},      {12.125, 2, "12.13"},  {12.124, 2, "12.12"}, {-12.125, 2, "-12.13"},
        {17.0, 0, "17"},       {0.5, 0, "1"},         {2.5, 0, "3"},        {-0.5, 0, "-1"},
        {0.833333, 4, "0.8333"}, {0.00005, 4, "0.0001"}, {1.005, 2, "1.00"},  // 1.005 is stored below the half
        {-0.001, 2, "0.00"},   {999.999, 2, "1000.00"}, {1e9, 0, "1000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals, "."), c.expected) << c.value;
    EXPECT_EQ(FormatFixed(65.4321, 2, ","), "65,43");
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
    EXPECT_EQ(ResultColumns()[10].caption, std::string("Lemma/Word Ratio"));
    EXPECT_EQ(ResultColumns()[10].width, 150);
}

}  // namespace
