// SPDX-License-Identifier: MIT
#include "results/ChartData.h"

#include <unordered_map>
#include <unordered_set>

namespace {

// The file names of `records`, a repeated name followed by " (2)", " (3)" ...
// (a chart's categories must differ). A generated label never equals a name.
std::vector<std::string> UniqueLabels(const TTReadabilityArray& records) {
    std::unordered_set<std::string> used;
    // Every real name is taken before a label is generated. For the names "a", "a", "a (2)", the
    // second record finds "a (2)" in use and becomes "a (3)", and the third keeps its own name.
    for (const TReadability& record : records) used.insert(record.FileName);
    std::unordered_map<std::string, int> occurrences;
    std::vector<std::string> labels;
    labels.reserve(records.size());
    for (const TReadability& record : records) {
        // A reference, so the number reached by the search below is stored and the next repeat of
        // this name goes on after it.
        int& number = occurrences[record.FileName];
        if (++number == 1) {
            labels.push_back(record.FileName);
            continue;
        }
        std::string label;
        for (;; ++number) {
            label = record.FileName + " (" + std::to_string(number) + ")";
            if (used.insert(label).second) break;
        }
        labels.push_back(std::move(label));
    }
    return labels;
}

}  // namespace

// The result holds the same pointers in the same order, so the columns must outlive it.
std::vector<const TableColumn*> ChartColumns(const std::vector<const TableColumn*>& shown) {
    std::vector<const TableColumn*> columns;
    for (const TableColumn* column : shown) {
        if (column->kind == ColumnKind::Number) columns.push_back(column);
    }
    return columns;
}

std::vector<ChartBar> BarData(const TTReadabilityArray& records, const TableColumn& column) {
    // Labels are made from all records before any is left out: they stay aligned with the index,
    // and a record has the same label in a bar chart and a scatter chart.
    const std::vector<std::string> labels = UniqueLabels(records);
    std::vector<ChartBar> bars;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (const auto value = ColumnNumber(column, records[i])) bars.push_back({labels[i], *value});
    }
    return bars;
}

std::vector<ChartPoint> ScatterData(const TTReadabilityArray& records, const TableColumn& x,
                                    const TableColumn& y) {
    const std::vector<std::string> labels = UniqueLabels(records);
    std::vector<ChartPoint> points;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto xValue = ColumnNumber(x, records[i]);
        const auto yValue = ColumnNumber(y, records[i]);
        // Tests that both values are present, not that they are nonzero, so a point at 0 is kept.
        if (xValue && yValue) points.push_back({labels[i], *xValue, *yValue});
    }
    return points;
}
