// SPDX-License-Identifier: MIT
#include "TextListModel.h"

#include <QSize>
#include <algorithm>

namespace {

// The height of a row, and the room of the check box before the text.
constexpr int kRowHeight = 14;
constexpr int kCheckRoom = 24;

}  // namespace

TextListModel::TextListModel(TextList& list, const QFontMetrics& metrics, QObject* parent)
    : QAbstractListModel(parent), list_(list), metrics_(metrics) {
    for (std::size_t c = 0; c < asciiAdvances_.size(); ++c) {
        asciiAdvances_[c] = metrics_.horizontalAdvance(QChar(static_cast<char16_t>(c)));
    }
}

int TextListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownRows_;
}

QVariant TextListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shownRows_) return {};
    const TextEntry& entry = list_.Entries()[index.row()];
    switch (role) {
        case Qt::DisplayRole:  // a table's row by its id or TABLE:ROW
            return QString::fromStdString(entry.source ? entry.source->Name() : entry.path);
        case Qt::ToolTipRole:  // the whole path, where the row is wider than the list
            return QString::fromStdString(entry.path);
        case Qt::CheckStateRole:
            return entry.checked ? Qt::Checked : Qt::Unchecked;
        case Qt::SizeHintRole:  // every row is as wide as the widest path
            return QSize(widestPath_ + kCheckRoom, kRowHeight);
        default:
            return {};
    }
}

bool TextListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= shownRows_ || role != Qt::CheckStateRole) return false;
    list_.SetChecked(index.row(), value.toInt() == Qt::Checked);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit CheckToggled(index.row());
    return true;
}

Qt::ItemFlags TextListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

void TextListModel::ShowAppended() {
    const int total = list_.Size();
    if (total <= shownRows_) return;
    for (int row = shownRows_; row < total; ++row) {
        const TextEntry& entry = list_.Entries()[row];
        widestPath_ = std::max(widestPath_, PathWidth(entry.source ? entry.source->Name() : entry.path));
    }
    beginInsertRows({}, shownRows_, total - 1);
    shownRows_ = total;
    endInsertRows();
}

void TextListModel::ShowCleared() {
    beginResetModel();
    shownRows_ = 0;
    widestPath_ = 0;
    endResetModel();
}

void TextListModel::ShowChecks() {
    if (shownRows_ > 0) emit dataChanged(index(0), index(shownRows_ - 1), {Qt::CheckStateRole});
}

// Laying out every path with the font would take seconds for a big folder;
// the sum of the characters' advances is as wide within a pixel or two of
// kerning. A path with other than ASCII characters is measured whole.
int TextListModel::PathWidth(const std::string& path) const {
    int width = 0;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= asciiAdvances_.size()) return metrics_.horizontalAdvance(QString::fromStdString(path));
        width += asciiAdvances_[byte];
    }
    return width;
}
