// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "Dialogs.h"
#include "tables/TableOfTexts.h"

class QComboBox;
class QLabel;

// The small dialog of "Open Table...": which column holds the texts, which
// (if any) names the rows, and for a workbook which sheet. The dialog shows
// at once; the table's sheets and columns are read off the window's thread
// (a large table takes a while), and read again when the sheet changes.
// Meanwhile the window stays responsive and Cancel gives up the table. When
// reading fails, the dialog closes as cancelled and Error() says why.
class TableColumnsDialog : public QDialog {
    Q_OBJECT
public:
    // `read(sheet, stop)` gives the sheets (a workbook's; none for other
    // tables) and the columns of `sheet` (empty: the first); it runs on the
    // thread pool, reports failure by throwing, and gives up with
    // TableReadStopped when `stop` asks it to.
    using Reader = std::function<Dialogs::TableHeader(const QString& sheet, const TableStop& stop)>;
    TableColumnsDialog(QWidget* parent, const QString& table, Reader read);
    // Stops the read in flight: nothing is left reading for a dialog that
    // has gone (as when the window closes).
    ~TableColumnsDialog() override;

    // Closing the dialog, by OK, Cancel or otherwise, stops the read in flight.
    void done(int result) override;

    QString textColumn() const;
    QString idColumn() const;  // empty: rows are named TABLE:ROW
    QString sheet() const;

    // True while the columns are being read.
    bool Reading() const { return reading_; }
    // What reading the table threw; empty when it did not fail.
    QString Error() const { return error_; }

signals:
    // Reading has ended: the columns are shown, or the dialog has closed
    // with an Error().
    void ReadEnded();

private:
    void Read(const QString& sheet);
    void StopReading();
    void Show(const Dialogs::TableHeader& header);

    QString table_;
    Reader read_;
    QLabel* status_ = nullptr;
    QComboBox* sheet_ = nullptr;
    QComboBox* text_ = nullptr;
    QComboBox* id_ = nullptr;
    QWidget* ok_ = nullptr;
    unsigned reads_ = 0;  // a result of an earlier read is left unshown
    std::shared_ptr<std::atomic<bool>> stop_;  // of the read in flight
    bool reading_ = false;
    QString error_;
};

// The reader of a table's sheets and columns for TableColumnsDialog.
TableColumnsDialog::Reader TableHeaderReader(const std::string& table, TableFormat format);
