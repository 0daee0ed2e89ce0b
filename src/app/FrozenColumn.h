// SPDX-License-Identifier: MIT
#pragma once

#include <QTableView>

// The first column of a table kept in view while the table scrolls
// sideways: a second view over the table's first column, on the same model
// and selection, that scrolls with the table up and down only. Clicks on its
// header and double clicks on its rows reach the table's own signals, and a
// width set on either shows in both.
class FrozenColumn : public QTableView {
    Q_OBJECT
public:
    explicit FrozenColumn(QTableView* table);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // A double click on a row is the table's, as on any of its cells.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Only the first column shows, as wide as the table's own.
    void ShowFirstColumnOnly();
    // Over the table's first column, below its frame and header line.
    void Place();

    QTableView* table_;
};
