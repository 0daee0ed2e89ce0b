// SPDX-License-Identifier: MIT
#include "FrozenColumn.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

// Lays a second view over the first column of a table, a child of that table which shares its
// model, selection model and delegate. The constructor copies the table's look once and then ties
// the two views together by signals: header clicks, sort indicator, column width and vertical
// scrolling. Place() keeps the overlay aligned and runs again whenever the table is resized, shown
// or laid out, or its first column changes width.
FrozenColumn::FrozenColumn(QTableView* table) : QTableView(table), table_(table) {
    setObjectName(table->objectName() + QStringLiteral("Frozen"));
    setModel(table->model());
    setSelectionModel(table->selectionModel());
    setItemDelegate(table->itemDelegate());
    setFont(table->font());
    setPalette(table->palette());
    setShowGrid(table->showGrid());
    setWordWrap(table->wordWrap());
    setEditTriggers(table->editTriggers());
    setSelectionMode(table->selectionMode());
    setSelectionBehavior(table->selectionBehavior());
    setFocusPolicy(Qt::NoFocus);  // keys (Ctrl+C, arrows) go to the table
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->setVisible(table->verticalHeader()->isVisible());
    verticalHeader()->setDefaultSectionSize(table->verticalHeader()->defaultSectionSize());
    QHeaderView* header = horizontalHeader();
    QHeaderView* tableHeader = table->horizontalHeader();
    header->setFont(tableHeader->font());
    header->setHighlightSections(tableHeader->highlightSections());
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(tableHeader->isSortIndicatorShown());
    header->setSortIndicator(tableHeader->sortIndicatorSection(), tableHeader->sortIndicatorOrder());
    header->setStretchLastSection(false);
    // The overlay and the viewport are siblings inside the table, so the viewport has to lie below
    // for the overlay to be seen.
    table->viewport()->stackUnder(this);
    table->setHorizontalScrollMode(ScrollPerPixel);  // the columns slide out from under this one

    // Passed on as the table header's own signal, so whatever listens there handles clicks on
    // either header.
    connect(header, &QHeaderView::sectionClicked, tableHeader, &QHeaderView::sectionClicked);
    connect(tableHeader, &QHeaderView::sortIndicatorChanged, header, &QHeaderView::setSortIndicator);
    connect(tableHeader, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (column != 0) return;
        setColumnWidth(0, width);
        Place();
    });
    // The two width connections do not chase each other: setting a width that a column already has
    // emits no further sectionResized.
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (column == 0) table_->setColumnWidth(0, width);
    });
    // Tied both ways, so the wheel works over either view; setValue with an unchanged value emits
    // nothing, which ends the loop.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, table->verticalScrollBar(), &QScrollBar::setValue);
    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    // New columns start out visible, so the hiding is done again after a reset or an insertion.
    connect(model(), &QAbstractItemModel::modelReset, this, &FrozenColumn::ShowFirstColumnOnly);
    connect(model(), &QAbstractItemModel::columnsInserted, this, &FrozenColumn::ShowFirstColumnOnly);
    table->installEventFilter(this);
    ShowFirstColumnOnly();
    show();
}

void FrozenColumn::ShowFirstColumnOnly() {
    verticalHeader()->setDefaultSectionSize(table_->verticalHeader()->defaultSectionSize());
    for (int column = 1; column < model()->columnCount(); ++column) setColumnHidden(column, true);
    // A model without columns has no first column to show or measure.
    if (model()->columnCount() > 0) {
        setColumnHidden(0, false);
        setColumnWidth(0, table_->columnWidth(0));
    }
    Place();
}

void FrozenColumn::Place() {
    const int frame = table_->frameWidth();
    // With a frame of 1 px and a visible row header of 30 px, the overlay starts at 31.
    const int left = frame + (table_->verticalHeader()->isVisible() ? table_->verticalHeader()->width() : 0);
    // Equal header heights keep the rows of both views on the same lines.
    horizontalHeader()->setFixedHeight(table_->horizontalHeader()->height());
    setGeometry(left, frame, table_->columnWidth(0),
                table_->viewport()->height() + table_->horizontalHeader()->height());
}

bool FrozenColumn::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest ||
                              event->type() == QEvent::Show)) {
        Place();
    }
    return QTableView::eventFilter(watched, event);
}

void FrozenColumn::mousePressEvent(QMouseEvent* event) {
    // The row becomes current in the table too, which would scroll it back
    // to its own first column; the table stays where the user scrolled it.
    const int sideways = table_->horizontalScrollBar()->value();
    QTableView::mousePressEvent(event);
    table_->horizontalScrollBar()->setValue(sideways);
}

void FrozenColumn::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid()) {
        // The index comes from the shared model, so it is valid for the table as well. Returning
        // here keeps the base class from also emitting this view's own doubleClicked or starting
        // an edit.
        emit table_->doubleClicked(index);
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}
