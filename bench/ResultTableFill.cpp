// SPDX-License-Identifier: MIT
// result-table-fill: how long the window's result table takes to show a new
// table of N rows with every optional column (model reset, first paint) and
// to sort it by a measure column. Prints the median of several rounds, ms.
//
//   result-table-fill [rows]   (2000)
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ResultTableDelegate.h"
#include "ResultTableModel.h"

namespace {

TTReadabilityArray Records(int count) {
    TTReadabilityArray records(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        TReadability& record = records[static_cast<std::size_t>(i)];
        record.FileName = "text" + std::to_string(i) + ".txt";
        record.Path = "/corpus/" + record.FileName;
        record.ReadingEase = 40 + (i * 37 % 600) / 10.0;
        record.Tokens = 100 + i * 7919 % 5000;
        record.Diversity = TDiversity{0.71, 0.72, 80.5, 35.2, 0.69, 0.70, 75.1, 33.0, {}};
    }
    return records;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 2000;
    QTableView view;
    auto* model = new ResultTableModel(".", &view);
    view.setModel(model);
    view.setItemDelegate(new ResultTableDelegate(&view));
    view.resize(823, 382);
    view.show();
    const TTReadabilityArray records = Records(rows);
    std::vector<double> fills, sorts;
    for (int round = 0; round < 9; ++round) {
        QElapsedTimer timer;
        timer.start();
        model->Show(ResultTable(records, kTableColumnGroups & ~kCountColumns));
        model->Sort(0, 0);
        view.viewport()->grab();  // the first paint of the new rows
        fills.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        model->Sort(7, round + 1);
        view.viewport()->grab();
        sorts.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("fill %d rows, %d columns: %.2f ms\n", rows, model->columnCount(), Median(fills));
    std::printf("sort %d rows by Tokens: %.2f ms\n", rows, Median(sorts));
    return 0;
}
