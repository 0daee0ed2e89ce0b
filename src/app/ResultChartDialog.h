// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

#include "results/ChartData.h"

class QBarSet;
class QValueAxis;
class QChartView;
class QComboBox;
class QLabel;
class QScrollArea;

// A chart of the results: one measure by text as bars, or two measures
// against each other as a scatter, from the records' values; saved as PNG or SVG.
// Bars keep a row of their own each, high enough for their label, and scroll;
// more texts than make a readable column of bars show as a histogram.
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
    void ShowHistogram(const TableColumn& column, const std::vector<ChartBar>& bars);
    // Shows `set` as horizontal bars labelled `labels`, bottom to top.
    void ShowBarSet(QBarSet* set, const QStringList& labels, const QString& labelsTitle, QValueAxis* values,
                    const QString& title);
    void ShowScatter(const TableColumn& x, const TableColumn& y);
    const TableColumn& Chosen(const QComboBox* box) const;
    void btnChartSaveClick();

    TTReadabilityArray records_;
    std::vector<const TableColumn*> columns_;
    std::vector<ChartPoint> points_;  // of the scatter shown, for the tooltips
    QStringList barTips_;             // of the bars shown, in the series' order
    QComboBox* cbxChartKind = nullptr;
    QComboBox* cbxChartX = nullptr;
    QComboBox* cbxChartY = nullptr;
    QLabel* lblChartY = nullptr;
    QChartView* chvResults = nullptr;
    QScrollArea* scrChart = nullptr;
};

// The most texts shown as bars, one each; more show as a histogram.
inline constexpr int kMaxChartBars = 150;
