// SPDX-License-Identifier: MIT
#include "TableColumnsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include "Dialogs.h"

TableColumnsDialog::TableColumnsDialog(QWidget* parent, const QString& table, const QStringList& sheets,
                                       std::function<QStringList(const QString& sheet)> columnsOf)
    : QDialog(parent), columnsOf_(std::move(columnsOf)) {
    setObjectName(QStringLiteral("dlgTableColumns"));
    setWindowTitle(Dialogs::ApplicationTitle());
    auto* form = new QFormLayout(this);
    auto* name = new QLabel(table, this);
    name->setTextFormat(Qt::PlainText);  // a file name is never markup
    form->addRow(QStringLiteral("Table:"), name);
    sheet_ = new QComboBox(this);
    sheet_->setObjectName(QStringLiteral("cbxTableSheet"));
    sheet_->addItems(sheets);
    form->addRow(QStringLiteral("Sheet:"), sheet_);
    form->setRowVisible(sheet_, !sheets.isEmpty());
    text_ = new QComboBox(this);
    text_->setObjectName(QStringLiteral("cbxTextColumn"));
    form->addRow(QStringLiteral("Text column:"), text_);
    id_ = new QComboBox(this);
    id_->setObjectName(QStringLiteral("cbxIdColumn"));
    form->addRow(QStringLiteral("Id column:"), id_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(sheet_, &QComboBox::currentTextChanged, this, &TableColumnsDialog::ShowColumns);
    ShowColumns();
}

void TableColumnsDialog::ShowColumns() {
    const QStringList columns = columnsOf_(sheet());
    text_->clear();
    text_->addItems(columns);
    // The column most likely to hold the texts is chosen at the start.
    const int text = columns.indexOf(QStringLiteral("text"));
    if (text >= 0) text_->setCurrentIndex(text);
    id_->clear();
    id_->addItem(QStringLiteral("(none: table:row)"));
    id_->addItems(columns);
    ok_->setEnabled(!columns.isEmpty());
}

QString TableColumnsDialog::textColumn() const { return text_->currentText(); }
QString TableColumnsDialog::idColumn() const { return id_->currentIndex() <= 0 ? QString() : id_->currentText(); }
QString TableColumnsDialog::sheet() const { return sheet_->count() == 0 ? QString() : sheet_->currentText(); }
