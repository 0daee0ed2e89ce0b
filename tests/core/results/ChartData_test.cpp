// SPDX-License-Identifier: MIT
// Chart data: the plottable columns, bars and points from the records'
// values, undefined values left out, repeated names made unique.
#include "results/ChartData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Builds small records by hand and checks how they become chart bars and scatter points. The
// helper sets only a name, a path and two measures; a test adds an error or diversity values where
// it needs them. Columns are looked up by caption and passed to the chart functions, which read
// the records' raw values and not the rounded cell texts.
TReadability Record(const std::string& name, double grade, double wordTtr) {
    TReadability record;
    record.FileName = name;
    record.Path = "/texts/" + name;
    record.GradeLevel = grade;
    record.WordTTR = wordTtr;
    return record;
}

const TableColumn& ColumnNamed(const std::string& caption) {
    const auto& all = AllTableColumns();
    const auto it = std::find_if(all.begin(), all.end(), [&](const TableColumn& c) { return c.caption == caption; });
    // Throwing ends the test with the caption's name; going on would dereference the end iterator.
    if (it == all.end()) throw std::runtime_error("no column " + caption);
    return *it;
}

TEST(ChartData, OnlyNumberColumnsCanBeCharted) {
    const auto columns = ChartColumns(VisibleColumns(kMeasureColumns));
    ASSERT_EQ(columns.size(), 14u);  // the fourteen measures, not the file
    EXPECT_STREQ(columns.front()->caption, "Reading Ease");
    for (const TableColumn* column : columns) EXPECT_EQ(column->kind, ColumnKind::Number) << column->caption;
}

TEST(ChartData, BarsAndPointsTakeTheRecordsUnroundedValuesInOrder) {
    // b.txt stands before a.txt on purpose, so a result sorted by name or by value would fail.
    const TTReadabilityArray records = {Record("b.txt", 7.123456, 0.5), Record("a.txt", -1.5, 0.25)};
    const auto bars = BarData(records, ColumnNamed("Grade Level"));
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].label, "b.txt");
    EXPECT_DOUBLE_EQ(bars[0].value, 7.123456);
    EXPECT_EQ(bars[1].label, "a.txt");
    EXPECT_DOUBLE_EQ(bars[1].value, -1.5);

    const auto points = ScatterData(records, ColumnNamed("Word TTR"), ColumnNamed("Grade Level"));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_DOUBLE_EQ(points[1].x, 0.25);
    EXPECT_DOUBLE_EQ(points[1].y, -1.5);
}

TEST(ChartData, UndefinedValuesAndFailedTextsAreLeftOut) {
    // failed.txt has figures but gets an error, so it is missing from both charts. short.txt has a
    // grade but no MTLD, so it counts among the 2 bars and drops out of the points, which need
    // both values.
    TTReadabilityArray records = {Record("ok.txt", 3, 0.5), Record("failed.txt", 9, 0.9),
                                  Record("short.txt", 4, 0.7)};
    records[1].Error = "cannot read";
    records[0].Diversity = TDiversity{};
    records[0].Diversity->WordMTLD = 42.0;
    records[2].Diversity = TDiversity{};  // too short: no MTLD
    EXPECT_EQ(BarData(records, ColumnNamed("Grade Level")).size(), 2u);
    const auto points = ScatterData(records, ColumnNamed("Word MTLD"), ColumnNamed("Grade Level"));
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].label, "ok.txt");
    EXPECT_DOUBLE_EQ(points[0].x, 42.0);
}

TEST(ChartData, RepeatedNamesGetNumbersThatNoOtherNameHas) {
    const TTReadabilityArray records = {Record("a.txt", 1, 0), Record("a.txt", 2, 0), Record("a.txt (2)", 3, 0),
                                        Record("a.txt", 4, 0)};
    std::vector<std::string> labels;
    for (const ChartBar& bar : BarData(records, ColumnNamed("Grade Level"))) labels.push_back(bar.label);
    // The second a.txt cannot become "a.txt (2)", because the third record already has that name,
    // so it takes (3) and the last one (4). Names further down the list must therefore be known
    // before numbers are given out.
    EXPECT_EQ(labels, (std::vector<std::string>{"a.txt", "a.txt (3)", "a.txt (2)", "a.txt (4)"}));
}

}  // namespace
