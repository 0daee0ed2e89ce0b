// SPDX-License-Identifier: MIT
#include "TableColumnsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <exception>

#include "BackgroundWork.h"

// Asks which columns of a table hold the texts and their ids, and for a workbook which sheet. The
// constructor builds the widgets and starts a first read with an empty sheet name. Each read runs
// off the GUI thread through the reader passed in, and its header comes back to Show, which fills
// the boxes. Choosing another sheet starts a new read that supersedes the old one: stop_ tells the
// old one to give up, and the number in reads_ marks its result as stale.
TableColumnsDialog::TableColumnsDialog(QWidget* parent, const QString& table, Reader read)
    : QDialog(parent), table_(table), read_(std::move(read)) {
    setObjectName(QStringLiteral("dlgTableColumns"));
    setWindowTitle(Dialogs::ApplicationTitle());
    auto* form = new QFormLayout(this);
    auto* name = new QLabel(table, this);
    name->setTextFormat(Qt::PlainText);  // a file name is never markup
    form->addRow(QStringLiteral("Table:"), name);
    sheet_ = new QComboBox(this);
    sheet_->setObjectName(QStringLiteral("cbxTableSheet"));
    form->addRow(QStringLiteral("Sheet:"), sheet_);
    // Stays hidden unless a read returns sheet names.
    form->setRowVisible(sheet_, false);
    text_ = new QComboBox(this);
    text_->setObjectName(QStringLiteral("cbxTextColumn"));
    form->addRow(QStringLiteral("Text column:"), text_);
    id_ = new QComboBox(this);
    id_->setObjectName(QStringLiteral("cbxIdColumn"));
    form->addRow(QStringLiteral("Id column:"), id_);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblTableStatus"));
    status_->setTextFormat(Qt::PlainText);
    form->addRow(status_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The boxes are filled after the dialog shows, when the columns have
    // been read: room for a name of 24 characters (and "(none: table:row)")
    // from the start, not the width of an empty box.
    for (QComboBox* box : {sheet_, text_, id_}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(24);
    }
    connect(sheet_, &QComboBox::currentTextChanged, this, &TableColumnsDialog::Read);
    Read({});
}

TableColumnsDialog::~TableColumnsDialog() { StopReading(); }

// Both accept and reject end here, so either way of closing stops a read; the destructor covers a
// dialog destroyed without being closed.
void TableColumnsDialog::done(int result) {
    StopReading();
    QDialog::done(result);
}

// The read in flight gives up; the dialog takes what it came to as given up.
void TableColumnsDialog::StopReading() {
    // Null until the first read. Relaxed order is enough because the flag publishes no other data.
    if (stop_) stop_->store(true, std::memory_order_relaxed);
}

void TableColumnsDialog::Read(const QString& sheet) {
    StopReading();  // a read of the sheet chosen before is no longer wanted
    const unsigned read = ++reads_;
    reading_ = true;
    status_->setText(QStringLiteral("Reading the columns of %1...").arg(table_));
    // OK is disabled too, so columns of the previous sheet can't be accepted; Cancel stays usable.
    for (QWidget* box : {static_cast<QWidget*>(sheet_), static_cast<QWidget*>(text_), static_cast<QWidget*>(id_), ok_})
        box->setEnabled(false);
    // A new flag for each read: clearing the old one would let the stopped read carry on.
    stop_ = std::make_shared<std::atomic<bool>>(false);
    const auto stopAsked = [stop = stop_] { return stop->load(std::memory_order_relaxed); };
    // The work holds copies of the reader, the sheet name and the shared flag, so it needs no
    // member of the dialog while it runs.
    StartOffThread(this, nullptr, [reader = read_, sheet, stopAsked] { return reader(sheet, stopAsked); },
                   [this, read](WorkOutcome<Dialogs::TableHeader>& outcome) {
                       // If read 1 returns after a sheet change made reads_ 2, it is dropped
                       // without ReadEnded, and reading_ stays true for read 2.
                       if (read != reads_) return;  // the sheet changed meanwhile
                       reading_ = false;
                       try {
                           Show(outcome.Take());
                       } catch (const TableReadStopped&) {
                           // given up: the dialog has closed or is closing
                       } catch (const std::exception& failure) {
                           // Kept before the dialog rejects itself, so the reason is there once it
                           // has closed.
                           error_ = QString::fromUtf8(failure.what());
                           reject();
                       }
                       emit ReadEnded();
                   });
}

void TableColumnsDialog::Show(const Dialogs::TableHeader& header) {
    // Filled once: later reads must leave the user's choice of sheet alone.
    if (sheet_->count() == 0 && !header.sheets.isEmpty()) {
        const QSignalBlocker quiet(sheet_);  // the first sheet's columns are already read
        sheet_->addItems(header.sheets);
        static_cast<QFormLayout*>(layout())->setRowVisible(sheet_, true);
    }
    const QStringList& columns = header.columns;
    text_->clear();
    text_->addItems(columns);
    // The column most likely to hold the texts is chosen at the start.
    const int text = columns.indexOf(QStringLiteral("text"));
    // The match is exact and case-sensitive: "id", "text" gives index 1, while "Text" gives -1 and
    // leaves the first column chosen.
    if (text >= 0) text_->setCurrentIndex(text);
    id_->clear();
    id_->addItem(QStringLiteral("(none: table:row)"));
    id_->addItems(columns);
    for (QWidget* box : {static_cast<QWidget*>(sheet_), static_cast<QWidget*>(text_), static_cast<QWidget*>(id_)})
        box->setEnabled(true);
    ok_->setEnabled(!columns.isEmpty());
    status_->setText(columns.isEmpty() ? QStringLiteral("No columns: the first row is empty.") : QString());
}

QString TableColumnsDialog::textColumn() const { return text_->currentText(); }
// Goes by position, not wording: index 0 is the "(none" entry and -1 an empty box, and both give
// an empty string.
QString TableColumnsDialog::idColumn() const { return id_->currentIndex() <= 0 ? QString() : id_->currentText(); }
QString TableColumnsDialog::sheet() const { return sheet_->count() == 0 ? QString() : sheet_->currentText(); }

TableColumnsDialog::Reader TableHeaderReader(const std::string& table, TableFormat format) {
    return [table, format](const QString& sheet, const TableStop& stop) {
        Dialogs::TableHeader header;
        // Only the read without a sheet name lists the sheets; other formats return none.
        if (format == TableFormat::Xlsx && sheet.isEmpty()) {
            for (const std::string& name : TableSheetNames(table)) header.sheets << QString::fromStdString(name);
        }
        for (const std::string& column : TableColumnNames(table, format, sheet.toStdString(), stop)) {
            header.columns << QString::fromStdString(column);
        }
        return header;
    };
}
