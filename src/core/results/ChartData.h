// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "results/ResultRecord.h"
#include "results/TableColumns.h"

// The columns of `shown` that a chart can plot: those holding numbers.
std::vector<const TableColumn*> ChartColumns(const std::vector<const TableColumn*>& shown);

// One text of a chart: its label (the file name, made unique with " (2)",
// " (3)" ... where names repeat) and its values.
struct ChartBar {
    std::string label;
    double value = 0;
};
struct ChartPoint {
    std::string label;
    double x = 0;
    double y = 0;
};

// The value of `column` for each record, in the records' order; a record
// whose value is undefined (or that failed) is left out.
std::vector<ChartBar> BarData(const TTReadabilityArray& records, const TableColumn& column);

// (x, y) for each record where both values are defined, in the records' order.
std::vector<ChartPoint> ScatterData(const TTReadabilityArray& records, const TableColumn& x,
                                    const TableColumn& y);
