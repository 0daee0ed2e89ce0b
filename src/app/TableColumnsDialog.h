// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;

// The small dialog of "Open Table...": which column holds the texts, which
// (if any) names the rows, and for a workbook which sheet. The columns are
// those of the chosen sheet, asked for again when the sheet changes.
class TableColumnsDialog : public QDialog {
    Q_OBJECT
public:
    // `sheets` empty: a table without sheets, the sheet box is hidden.
    // `columnsOf(sheet)` gives the columns a sheet (or the table) offers.
    TableColumnsDialog(QWidget* parent, const QString& table, const QStringList& sheets,
                       std::function<QStringList(const QString& sheet)> columnsOf);

    QString textColumn() const;
    QString idColumn() const;  // empty: rows are named TABLE:ROW
    QString sheet() const;

private:
    void ShowColumns();

    std::function<QStringList(const QString&)> columnsOf_;
    QComboBox* sheet_ = nullptr;
    QComboBox* text_ = nullptr;
    QComboBox* id_ = nullptr;
    QWidget* ok_ = nullptr;
};
