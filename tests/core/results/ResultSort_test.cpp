// SPDX-License-Identifier: MIT
// The order of result rows: file names by ASCII case-insensitive bytes,
// measures by value, direction by the click count's parity.
#include "results/ResultSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

std::vector<std::string> Sorted(std::vector<std::string> cells, int column, int clicks, const std::string& sep = ".") {
    std::stable_sort(cells.begin(), cells.end(), [&](const std::string& a, const std::string& b) {
        return CompareResultCells(a, b, column, clicks, sep) < 0;
    });
    return cells;
}

TEST(CompareKeys, MapsLowerCaseAsciiToUpperCase) {
    EXPECT_EQ(CompareKeys("b.txt", "B.TXT"), 0);
    EXPECT_LT(CompareKeys("text10.txt", "text2.txt"), 0);
    EXPECT_LT(CompareKeys("ab", "abc"), 0);
    EXPECT_GT(CompareKeys("\xC3\xA9.txt", "z.txt"), 0);
}

TEST(CompareResultCells, DirectionFollowsTheClickCount) {
    EXPECT_EQ(Sorted({"95", "1520", "230"}, 7, 1), (std::vector<std::string>{"1520", "230", "95"}));
    EXPECT_EQ(Sorted({"95", "1520", "230"}, 7, 2), (std::vector<std::string>{"95", "230", "1520"}));
    EXPECT_EQ(Sorted({"b.txt", "A.txt", "c.txt"}, 0, 0), (std::vector<std::string>{"A.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(Sorted({"b.txt", "A.txt", "c.txt"}, 0, 3), (std::vector<std::string>{"c.txt", "b.txt", "A.txt"}));
}

TEST(CompareResultCells, MeasuresOrderByNumericValue) {
    EXPECT_EQ(Sorted({"-3.00", "-5.00", "10.25", "9.50", "-12.00"}, 1, 0),
              (std::vector<std::string>{"-12.00", "-5.00", "-3.00", "9.50", "10.25"}));
    EXPECT_EQ(Sorted({"1000000000", "123456789"}, 7, 0), (std::vector<std::string>{"123456789", "1000000000"}));
    EXPECT_EQ(Sorted({"10,5", "9,75"}, 5, 0, ","), (std::vector<std::string>{"9,75", "10,5"}));
}

}  // namespace
