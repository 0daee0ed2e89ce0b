// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "Dialogs.h"
#include "TForm1.h"
#include "Widgets.h"

// A shown main window with a folder of three small texts (and one file the
// list does not take); every dialog is answered through the script.
class FormFixture : public ::testing::Test {
protected:
    // The script is started and the texts are written before the window is built, so the window
    // finds both in place. It does not open the folder by itself: a test hands texts_ to
    // ChooseFolder when it wants the list filled.
    void SetUp() override {
        Dialogs::StartScript();
        ASSERT_TRUE(dir_.isValid());
        texts_ = dir_.path() + "/texts";
        ASSERT_TRUE(QDir().mkpath(texts_));
        WriteText("a.txt", "The cat sat on the mat. The cat ran.\n");
        WriteText("b.txt", "Birds sing. Birds fly high over the quiet hills and the sea.\n");
        WriteText("c.txt", "One two three.\n");
        WriteText("notes.md", "Not a text of the list.\n");
        form_ = std::make_unique<TForm1>();
        form_->show();
    }

    // Needs texts_ to exist already. The file is closed, and its content flushed, when the local
    // QFile goes out of scope on return.
    void WriteText(const QString& name, const QByteArray& content) {
        QFile file(texts_ + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    template <typename T>
    T* Widget(const char* name) const {
        return Find<T>(form_.get(), name);
    }
    // Clicks as a user does and, as a user would, waits until the work the
    // click started (a listing, a run) has ended and shows its results.
    void Click(const char* button) {
        QTest::mouseClick(Widget<QPushButton>(button), Qt::LeftButton);
        WaitUntilIdle();
    }
    // Returns at once when nothing is running. The spy is set up before the first check of Busy,
    // and the check is repeated after each WorkEnded, so one piece of work that starts another is
    // waited for too. The minute is allowed per signal, not in total; on a timeout the assertion
    // leaves this function, while its caller goes on.
    void WaitUntilIdle() {
        QSignalSpy ended(form_.get(), &TForm1::WorkEnded);
        while (form_->Busy()) ASSERT_TRUE(ended.wait(60000)) << "the window's work did not end";
    }
    void ChooseFolder(const QString& folder) {
        // The answer is queued first because the folder dialog is asked for while the click is
        // still being handled.
        Dialogs::QueueFolder(folder);
        Click("btnChoseText");
    }
    QString Path(const QString& name) const { return texts_ + "/" + name; }
    // A second folder, beside the texts, holding one empty text.
    QString FolderWithOneText(const QString& folder, const QString& text) const {
        const QString path = dir_.path() + "/" + folder;
        // EXPECT rather than ASSERT, since the fatal macros can only stand in functions that
        // return void.
        EXPECT_TRUE(QDir().mkpath(path));
        // Opening for writing is enough to create the empty file; the temporary QFile closes it at
        // the end of the statement.
        EXPECT_TRUE(QFile(path + "/" + text).open(QIODevice::WriteOnly));
        return path;
    }

    // The text list: its rows, each a path with a check mark.
    QListView* List() const { return Widget<QListView>("clbFileList"); }
    int ListCount() const { return List()->model()->rowCount(); }
    QModelIndex Entry(int row) const { return List()->model()->index(row, 0); }
    // Gives -1 when the list has no current entry, and CurrentPath then gives an empty string.
    int CurrentRow() const { return List()->currentIndex().row(); }
    QString CurrentPath() const { return List()->currentIndex().data().toString(); }
    QStringList CheckedPaths() const {
        QStringList checked;
        for (int row = 0; row < ListCount(); ++row) {
            if (Entry(row).data(Qt::CheckStateRole).toInt() == Qt::Checked) {
                checked << Entry(row).data().toString();
            }
        }
        return checked;
    }
    QString CountLine() const { return Widget<QLabel>("lblFileInfo")->text(); }
    bool AnalyzeEnabled() const {
        const bool enabled = Widget<QPushButton>("btnAnalyze")->isEnabled();
        // The two analysis buttons must be enabled and disabled together, so each query also
        // checks that they agree.
        EXPECT_EQ(Widget<QPushButton>("btnAnalyzeNew")->isEnabled(), enabled);
        return enabled;
    }
    bool TabEnabled(const char* page) const {
        const auto* pages = Widget<QTabWidget>("PageControl1");
        // The page is found by its widget, so neither the order nor the captions of the tabs
        // matter here.
        return pages->isTabEnabled(pages->indexOf(Widget<QWidget>(page)));
    }

    void Filter(const QString& expression) {
        auto* box = Widget<QLineEdit>("edtFileFilter");
        // Typed keys are added to what the box holds, so without this a second filter would be
        // joined to the first.
        box->clear();
        QTest::keyClicks(box, expression);
        QTest::keyClick(box, Qt::Key_Return);
    }
    void ToggleWithSpace(int row) {
        // The key acts on the current entry, so the row has to be made current first.
        List()->setCurrentIndex(Entry(row));
        QTest::keyClick(List(), Qt::Key_Space);
    }

    void ClickCheckBox(int row) {
        QListView* list = List();
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.rect = list->visualRect(Entry(row));
        // The style reserves room for a check box only when the option says there is one; the
        // rectangle it returns is in viewport coordinates because visualRect is, hence the click
        // on the viewport.
        option.features =
            QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        const QRect box =
            list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
    }
    void ClickEntryText(int row) {
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                          List()->visualRect(Entry(row)).center());
    }

    // The result table: its cells and captions as shown.
    QAbstractItemModel* Results() const { return Widget<QTableView>("lsvResult")->model(); }
    QString Cell(int row, int column, int role = Qt::DisplayRole) const {
        return Results()->index(row, column).data(role).toString();
    }
    QString Caption(int column) const { return Results()->headerData(column, Qt::Horizontal).toString(); }
    QStringList Captions() const {
        QStringList captions;
        for (int column = 0; column < Results()->columnCount(); ++column) captions << Caption(column);
        return captions;
    }
    // A copy of the texts as they stand now: after ClickHeader it must be fetched again to see the
    // new row order.
    QStringList Column(int column) const {
        QStringList texts;
        for (int row = 0; row < Results()->rowCount(); ++row) texts << Cell(row, column);
        return texts;
    }
    void ClickHeader(int column) {
        QHeaderView* header = Widget<QTableView>("lsvResult")->horizontalHeader();
        // The middle of the section keeps clear of its edges, where a press would resize the
        // column instead of sorting. A section at 100 that is 60 wide is clicked at x = 130.
        const QPoint middle(
            header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
    }

    // Members are destroyed in reverse order, so the window goes first and the temporary folder is
    // removed only after it.
    QTemporaryDir dir_;
    QString texts_;
    std::unique_ptr<TForm1> form_;
};
