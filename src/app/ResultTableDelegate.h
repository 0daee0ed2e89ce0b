// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QStyledItemDelegate>

// Draws the result table's cells: rows alternate their background by display
// position, the first three measure columns are bold in their own colours.
class ResultTableDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The background of the row shown at `position` (0 is the top row).
    static QColor lsvResultCustomDrawItem(int position);
    // Text colour and weight of a cell in `column`, with its row's background.
    static void lsvResultCustomDrawSubItem(QStyleOptionViewItem& option, int position, int column);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
