// SPDX-License-Identifier: MIT
#include "ResultTableDelegate.h"

QColor ResultTableDelegate::lsvResultCustomDrawItem(int position) {
    return position % 2 == 0 ? QColor(240, 248, 255) : QColor(255, 238, 255);
}

void ResultTableDelegate::lsvResultCustomDrawSubItem(QStyleOptionViewItem& option, int position,
                                                     int column) {
    option.backgroundBrush = lsvResultCustomDrawItem(position);
    if (column == 0) return;  // the file name keeps the table's own font and colour
    static const QColor kColours[] = {QColor(0, 0, 255), QColor(255, 0, 0), QColor(255, 0, 128)};
    const bool marked = column <= 3;
    // Disabled text keeps the palette's grey, so that a disabled table looks disabled.
    const QColor colour = marked ? kColours[column - 1] : QColor(0, 0, 0);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        option.palette.setColor(group, QPalette::Text, colour);
    }
    option.font.setBold(marked);
}

void ResultTableDelegate::initStyleOption(QStyleOptionViewItem* option,
                                          const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    lsvResultCustomDrawSubItem(*option, index.row(), index.column());
}
