// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <vector>

#include "results/ChartData.h"

class QChartView;
class QComboBox;
class QLabel;

// A chart of the results: one measure by text as bars, or two measures
// against each other as a scatter, from the records' values; saved as PNG or SVG.
class ResultChartDialog : public QDialog {
    Q_OBJECT
public:
    // `records` in the table's row order; `shown` the table's columns, of
    // which those holding numbers can be charted.
    ResultChartDialog(QWidget* parent, TTReadabilityArray records, const std::vector<const TableColumn*>& shown);

private:
    void BuildControls();
    void SelectDefaults();
    void Redraw();
    void ShowBars(const TableColumn& column);
    void ShowScatter(const TableColumn& x, const TableColumn& y);
    const TableColumn& Chosen(const QComboBox* box) const;
    void btnChartSaveClick();

    TTReadabilityArray records_;
    std::vector<const TableColumn*> columns_;
    std::vector<ChartPoint> points_;  // of the scatter shown, for the tooltips
    QComboBox* cbxChartKind = nullptr;
    QComboBox* cbxChartX = nullptr;
    QComboBox* cbxChartY = nullptr;
    QLabel* lblChartY = nullptr;
    QChartView* chvResults = nullptr;
};
