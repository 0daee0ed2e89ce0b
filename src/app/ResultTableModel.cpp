// SPDX-License-Identifier: MIT
#include "ResultTableModel.h"

#include "ColumnTips.h"

#include <QStringList>
#include <algorithm>
#include <unordered_map>
#include <vector>

// Puts a ResultTable before Qt's views: the table holds the rows, their order and the cell texts,
// and each query is answered from it on demand. Show and Sort change the table, and each brackets
// its change with the signals by which a view drops or moves its indexes. Row numbers are display
// positions throughout, so a row kept across a Sort may name another record afterwards.
ResultTableModel::ResultTableModel(std::string decimalSeparator, QObject* parent)
    : QAbstractTableModel(parent), table_(TTReadabilityArray{}), decimalSeparator_(std::move(decimalSeparator)) {}

void ResultTableModel::Show(ResultTable table) {
    beginResetModel();
    table_ = std::move(table);
    endResetModel();
}

void ResultTableModel::Sort(int column, int clicks) {
    // A column the table lacks leaves the order alone and emits nothing.
    if (column < 0 || column >= table_.ColumnCount()) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The selection and the current cell are persistent indexes: each moves
    // with its record. A record stays where it is in the table while its
    // row changes, so its address tells it.
    const QModelIndexList before = persistentIndexList();
    // Filled before the sort, since afterwards the old positions can no longer be told; skipped
    // when no index has to move.
    std::vector<const TReadability*> recordOfRow;
    if (!before.isEmpty()) {
        for (int row = 0; row < table_.RowCount(); ++row) recordOfRow.push_back(&table_.Record(row));
    }
    table_.Sort(column, clicks);
    if (!before.isEmpty()) {
        std::unordered_map<const TReadability*, int> rowOfRecord;
        for (int row = 0; row < table_.RowCount(); ++row) rowOfRecord.emplace(&table_.Record(row), row);
        QModelIndexList after;
        // If the record of selected row 4 sorts to the top, recordOfRow[4] gives its address and
        // rowOfRecord gives 0, so the index becomes row 0 in the same column.
        for (const QModelIndex& index : before) {
            after << this->index(rowOfRecord.at(recordOfRow[static_cast<std::size_t>(index.row())]), index.column());
        }
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

namespace {

// Replacing single bytes cannot split a UTF-8 character, whose further bytes all lie above the
// ASCII range. A "\r\n" becomes two blanks.
QString CellText(std::string text) {
    for (char& c : text) {
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    }
    return QString::fromStdString(text);
}

}  // namespace

QString ResultTableModel::RowsAsText(QList<int> rows) const {
    // A selection may list its rows in the order they were picked; sorted, they are copied as the
    // table shows them.
    std::sort(rows.begin(), rows.end());
    QStringList lines;
    QStringList cells;
    for (const std::string& caption : table_.Captions()) cells << CellText(caption);
    lines << cells.join(QLatin1Char('\t'));
    for (const int row : rows) {
        if (row < 0 || row >= table_.RowCount()) continue;
        cells.clear();
        for (int column = 0; column < table_.ColumnCount(); ++column) {
            cells << CellText(table_.DisplayText(row, column, decimalSeparator_));
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

int ResultTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a flat table have no children.
    return parent.isValid() ? 0 : table_.RowCount();
}

int ResultTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.ColumnCount();
}

QVariant ResultTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(table_.DisplayText(index.row(), index.column(), decimalSeparator_));
    case Qt::TextAlignmentRole:
        return static_cast<int>(ColumnAlignment(index.column()));
    case Qt::ToolTipRole:  // the file column shows names only
        if (index.column() == 0) return QString::fromStdString(table_.Record(index.row()).Path);
        return {};
    default:
        return {};
    }
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= table_.ColumnCount()) return {};
    if (role == Qt::DisplayRole) return QString::fromUtf8(table_.Column(section).caption);
    if (role == Qt::TextAlignmentRole) return static_cast<int>(ColumnAlignment(section));
    if (role == Qt::ToolTipRole) {
        const QString tip = ColumnTip(table_.Column(section).key);
        // An empty tip falls through to the invalid variant, so the header shows none.
        if (!tip.isEmpty()) return tip;
    }
    return {};
}

Qt::ItemFlags ResultTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

// Numbers stand right, names and labels left.
Qt::Alignment ResultTableModel::ColumnAlignment(int column) const {
    const bool number = table_.Column(column).kind == ColumnKind::Number;
    return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}
