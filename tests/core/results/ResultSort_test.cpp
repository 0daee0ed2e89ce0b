// SPDX-License-Identifier: MIT
// The order of result rows: file names by ASCII case-insensitive bytes,
// measures by the records' values, direction by the click count's parity.
#include "ResultCells.h"
#include "results/ResultSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A record named `name` whose measures are all `value` (counts truncated).
TReadability Record(const std::string& name, double value) {
    TReadability record;
    record.FileName = name;
    record.Sentences = static_cast<float>(value);
    record.ASL = record.AWL = value;
    record.ReadingEase = record.GradeLevel = value;
    record.LemmaWordRatio = record.WordTTR = record.WordSTTR = record.LemmaTTR = record.LemmaSTTR = value;
    record.Tokens = record.WordTypes = record.LemmaTypes = static_cast<int>(value);
    return record;
}

// The names of the records after sorting by `column` after `clicks` clicks.
std::string SortedNames(std::vector<TReadability> records, int column, int clicks) {
    std::stable_sort(records.begin(), records.end(), [&](const TReadability& a, const TReadability& b) {
        return CompareResultRecords(a, b, column, clicks) < 0;
    });
    std::string names;
    for (const TReadability& record : records) names += (names.empty() ? "" : " ") + record.FileName;
    return names;
}

TEST(CompareKeys, MapsLowerCaseAsciiToUpperCase) {
    EXPECT_EQ(CompareKeys("b.txt", "B.TXT"), 0);
    EXPECT_LT(CompareKeys("text10.txt", "text2.txt"), 0);
    EXPECT_LT(CompareKeys("ab", "abc"), 0);
    EXPECT_GT(CompareKeys("\xC3\xA9.txt", "z.txt"), 0);
}

TEST(CompareResultRecords, OrdersByColumnAndClickCount) {
    const std::vector<TReadability> counts = {Record("a", 95), Record("b", 1520), Record("c", 230)};
    const std::vector<TReadability> signedValues = {Record("a", -3), Record("b", -5), Record("c", 10.25),
                                                    Record("d", 9.5), Record("e", -12)};
    const std::vector<TReadability> names = {Record("b.txt", 0), Record("A.txt", 0), Record("c.txt", 0)};
    struct Case {
        const std::vector<TReadability>* records;
        int column;
        int clicks;
        const char* expected;
    } const cases[] = {
        {&counts, 7, 1, "b c a"},           {&counts, 7, 2, "a c b"},
        {&counts, 4, 0, "a c b"},           {&names, 0, 0, "A.txt b.txt c.txt"},
        {&names, 0, 3, "c.txt b.txt A.txt"}, {&signedValues, 1, 0, "e b a d c"},
        {&signedValues, 2, 0, "c d a b e"},  // Text Difficulty is 100 minus the reading ease
        {&signedValues, 14, 1, "c d a b e"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SortedNames(*c.records, c.column, c.clicks), c.expected)
            << "column " << c.column << ", clicks " << c.clicks;
    }
    EXPECT_EQ(SortedNames({Record("big", 1e9), Record("small", 123456789)}, 7, 0), "small big");
}

TEST(CompareResultRecords, ValuesThatShowAlikeStillOrderByValue) {
    // 0.50004 and 0.49996 both show as 0.5000; the records keep them apart.
    EXPECT_EQ(SortedNames({Record("high", 0.50004), Record("low", 0.49996)}, 11, 0), "low high");
}

TEST(CompareResultRecords, ColumnsAfterTheMeasuresSortByTheirValues) {
    // Column 16 is Word MATTR, 50 SMOG: after the measures, the diversity
    // columns (the classic indices last), then the counts, then the formulas.
    std::vector<TReadability> records = {Record("a", 0), Record("b", 0), Record("c", 0)};
    for (TReadability& record : records) record.Diversity = TDiversity{};
    records[0].Diversity->WordMATTR = 0.9;
    records[1].Diversity->WordMATTR = 0.75;  // c's is undefined
    records[0].Detail.formulas.smog = 12.5;
    records[1].Detail.formulas.smog = 3.25;
    records[2].Detail.formulas.smog = 100.0;
    EXPECT_EQ(SortedNames(records, 16, 0), "b a c");  // the undefined value last either way
    EXPECT_EQ(SortedNames(records, 16, 1), "a b c");
    EXPECT_EQ(SortedNames(records, 50, 0), "b a c");
}

}  // namespace
