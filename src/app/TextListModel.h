// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractListModel>
#include <QFontMetrics>
#include <array>

#include "selection/TextList.h"

// The text list as the check list shows it: one row per entry with its path
// and its check mark. The list itself is changed through TextList; the
// model then shows the change (ShowAppended, ShowCleared, ShowChecks), so
// that thousands of added entries arrive as one insertion.
class TextListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // `metrics` measures the paths for the rows' width.
    TextListModel(TextList& list, const QFontMetrics& metrics, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // A check mark set through the view is the user's toggle.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Rows for the entries appended since the last call.
    void ShowAppended();
    // No rows: the list was emptied (entries appended since show on the next ShowAppended).
    void ShowCleared();
    // Every row's check mark as the list holds it now.
    void ShowChecks();

signals:
    // The user toggled the check mark of `row`; checks set by code never send it.
    void CheckToggled(int row);

private:
    int PathWidth(const std::string& path) const;

    TextList& list_;
    QFontMetrics metrics_;
    std::array<int, 128> asciiAdvances_{};
    int shownRows_ = 0;
    int widestPath_ = 0;
};
