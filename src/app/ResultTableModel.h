// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractTableModel>
#include <string>

#include "results/ResultTable.h"

// Shows the core's result table in a view: its rows in display order, its
// captions, the cells with the table's decimals and the user's decimal
// separator. Sorting and export work on Table(); the view only shows it.
class ResultTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ResultTableModel(std::string decimalSeparator, QObject* parent);

    const ResultTable& Table() const { return table_; }
    // Replaces the shown table (rows and columns).
    void Show(ResultTable table);
    // Orders the rows by `column` under the click parity of `clicks`.
    void Sort(int column, int clicks);
    // The captions and the cells of `rows` (in table order) as tab-separated
    // lines, as a spreadsheet takes them pasted; tabs and line breaks in a
    // cell become blanks.
    QString RowsAsText(QList<int> rows) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    Qt::Alignment ColumnAlignment(int column) const;

    ResultTable table_;
    std::string decimalSeparator_;
};
