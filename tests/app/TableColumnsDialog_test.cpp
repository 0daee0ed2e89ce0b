// SPDX-License-Identifier: MIT
// The column dialog of "Open Table...": it shows at once and reads the
// table's sheets and columns off the window's thread, can be cancelled
// while it reads (which stops the read), offers the columns of a CSV and of
// each sheet of a workbook, and closes with a message naming a table it
// cannot read.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "TableColumnsDialog.h"
#include "Widgets.h"

namespace {

const QString kTables = QStringLiteral(LEXIVANE_TEST_DATA "/tables/");

QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

QPushButton* Button(const QDialog& dialog, QDialogButtonBox::StandardButton which) {
    return dialog.findChild<QDialogButtonBox*>()->button(which);
}

// Waits for the dialog's reading to end, as a user would.
void WaitForColumns(TableColumnsDialog& dialog) {
    QSignalSpy ended(&dialog, &TableColumnsDialog::ReadEnded);
    if (dialog.Reading()) {
        ASSERT_TRUE(ended.wait(60000)) << "the columns were never read";
    }
}

TableColumnsDialog::Reader ReaderOf(const QString& table) {
    return TableHeaderReader(table.toStdString(), *TableFormatOf(table.toStdString()));
}

TEST(TableColumnsDialog, ShowsAtOnceReadsOffTheWindowsThreadAndCancels) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> started = false;
    std::atomic<QThread*> readOn = nullptr;
    const auto read = [&](const QString&, const TableStop&) {
        readOn = QThread::currentThread();
        started = true;
        // A large table: the read lasts until the test lets it end.
        released.wait_for(std::chrono::seconds(60));
        return Dialogs::TableHeader{{}, {"text"}};
    };
    auto dialog = std::make_unique<TableColumnsDialog>(nullptr, QStringLiteral("big.csv"), read);
    dialog->show();
    QTRY_VERIFY_WITH_TIMEOUT(started, 60000);
    EXPECT_NE(readOn.load(), dialog->thread());
    EXPECT_TRUE(dialog->Reading());
    EXPECT_EQ(Find<QLabel>(dialog.get(), "lblTableStatus")->text(), "Reading the columns of big.csv...");
    EXPECT_FALSE(Find<QComboBox>(dialog.get(), "cbxTextColumn")->isEnabled());
    EXPECT_FALSE(Button(*dialog, QDialogButtonBox::Ok)->isEnabled());
    // The window's events go on while the table is read.
    bool timerFired = false;
    QTimer::singleShot(0, [&] { timerFired = true; });
    QTRY_VERIFY_WITH_TIMEOUT(timerFired, 60000);

    QPushButton* cancel = Button(*dialog, QDialogButtonBox::Cancel);
    ASSERT_TRUE(cancel->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->Error().isEmpty());
    // The abandoned read ends after its dialog has gone, and nothing is shown.
    dialog.reset();
    release.set_value();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

// Cancel, closing the dialog and its end (as when the window closes) stop
// the read behind it: the read of a large table ends as stopped, not run to
// its end and dropped. The read is held until the dialog has been ended, so
// that it is surely in flight then.
TEST(TableColumnsDialog, CancelClosingOrEndingTheDialogStopsTheRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString table = dir.path() + "/large.jsonl";
    QFile file(table);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (int row = 0; row < 20000; ++row) {
        file.write(QStringLiteral("{\"text\": \"Row %1 holds a short sentence of its own.\"}\n").arg(row).toUtf8());
    }
    file.close();
    using Dialog = std::unique_ptr<TableColumnsDialog>;
    const struct {
        const char* how;
        std::function<void(Dialog&)> end;
    } ways[] = {
        {"Cancel", [](Dialog& dialog) { QTest::mouseClick(Button(*dialog, QDialogButtonBox::Cancel), Qt::LeftButton); }},
        {"closing", [](Dialog& dialog) { dialog->close(); }},
        {"its end", [](Dialog& dialog) { dialog.reset(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::atomic<bool> started = false;
        std::promise<std::string> came = {};  // what the read came to
        std::future<std::string> cameTo = came.get_future();
        const auto read = [&, real = ReaderOf(table)](const QString& sheet, const TableStop& stop) {
            started = true;
            released.wait_for(std::chrono::seconds(60));
            try {
                Dialogs::TableHeader header = real(sheet, stop);
                came.set_value("read to its end");
                return header;
            } catch (const TableReadStopped&) {
                came.set_value("stopped");
                throw;
            }
        };
        auto dialog = std::make_unique<TableColumnsDialog>(nullptr, QStringLiteral("large.jsonl"), read);
        dialog->show();
        QTRY_VERIFY_WITH_TIMEOUT(started, 60000);
        way.end(dialog);
        release.set_value();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();  // the dialog, if it is still there, takes what the read came to
        EXPECT_EQ(cameTo.get(), "stopped");
        if (dialog) {
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_FALSE(dialog->Reading());
            EXPECT_TRUE(dialog->Error().isEmpty()) << dialog->Error().toStdString();
        }
    }
}

TEST(TableColumnsDialog, OffersTheColumnsOfACsvAndOfEachSheetOfAWorkbook) {
    TableColumnsDialog csv(nullptr, QStringLiteral("table.csv"), ReaderOf(kTables + "table.csv"));
    csv.show();
    WaitForColumns(csv);
    EXPECT_EQ(Items(Find<QComboBox>(&csv, "cbxTextColumn")), QStringList({"id", "text", "n"}));
    EXPECT_EQ(csv.textColumn(), "text");
    EXPECT_EQ(Items(Find<QComboBox>(&csv, "cbxIdColumn")), QStringList({"(none: table:row)", "id", "text", "n"}));
    EXPECT_FALSE(Find<QComboBox>(&csv, "cbxTableSheet")->isVisible());
    EXPECT_TRUE(Button(csv, QDialogButtonBox::Ok)->isEnabled());
    EXPECT_TRUE(Find<QLabel>(&csv, "lblTableStatus")->text().isEmpty());

    TableColumnsDialog xlsx(nullptr, QStringLiteral("table.xlsx"), ReaderOf(kTables + "table.xlsx"));
    xlsx.show();
    WaitForColumns(xlsx);
    auto* sheet = Find<QComboBox>(&xlsx, "cbxTableSheet");
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(Items(sheet), QStringList({"Texts", "Other"}));
    EXPECT_EQ(Items(Find<QComboBox>(&xlsx, "cbxTextColumn")), QStringList({"id", "text", "n"}));
    sheet->setCurrentIndex(1);
    EXPECT_TRUE(xlsx.Reading());
    WaitForColumns(xlsx);
    EXPECT_EQ(Items(Find<QComboBox>(&xlsx, "cbxTextColumn")), QStringList({"body"}));
    EXPECT_EQ(xlsx.sheet(), "Other");
    EXPECT_TRUE(xlsx.isVisible());
}

TEST(TableColumnsDialog, AnUnreadableTableClosesItWithAMessageNamingIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile workbook(kTables + "table.xlsx");
    ASSERT_TRUE(workbook.open(QIODevice::ReadOnly));
    const struct {
        QString name;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {"half.xlsx", workbook.readAll().left(1000), "damaged ZIP package"},
        {"unclosed.csv", "id,\"text\n1,a\n", "never closed"},
        {"not-json.jsonl", "[1, 2]\n", "no JSON object"},
    };
    for (const auto& c : cases) {
        const QString path = dir.path() + "/" + c.name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        TableColumnsDialog dialog(nullptr, c.name, ReaderOf(path));
        dialog.show();
        WaitForColumns(dialog);
        EXPECT_FALSE(dialog.isVisible()) << c.name.toStdString();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(dialog.Error().contains(path) && dialog.Error().contains(c.reason))
            << dialog.Error().toStdString();
    }
}

}  // namespace
