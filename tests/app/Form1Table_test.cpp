// SPDX-License-Identifier: MIT
// "Open Table...": a table's rows come into the text list as texts of their
// own, named by their id or TABLE:ROW, and the filter, the run, the result
// table and the detail view work on them as on files.
#include <QDialog>
#include <QTextBrowser>

#include "FormFixture.h"

namespace {

class Form1TableTest : public FormFixture {
protected:
    // A copy of the committed table in `form` (made by make-tables.py).
    QString Table(const QString& form) const {
        const QString copy = dir_.path() + "/" + form;
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(QStringLiteral(LEXIVANE_TEST_DATA "/tables/") + form, copy));
        return copy;
    }
    void OpenTable(const QString& table, const Dialogs::TableChoice& choice) {
        Dialogs::QueueTableFile(table);
        Dialogs::QueueTableChoice(choice);
        Click("btnOpenTable");
    }
    QStringList ListNames() const {
        QStringList names;
        for (int row = 0; row < ListCount(); ++row) names << Entry(row).data().toString();
        return names;
    }
    QStringList Row(int row) const {
        QStringList cells;
        for (int column = 0; column < Results()->columnCount(); ++column) cells << Cell(row, column);
        return cells;
    }
    QDialog* Detail() const { return form_->findChild<QDialog*>(QStringLiteral("TextDetailDialog")); }
};

const QStringList kIds = {"first", "quotes", "accents", "empty", "7", "formula", "flag"};

TEST_F(Form1TableTest, RowsOfATableAreListedFilteredRunAndShownAsTexts) {
    const QString xlsx = Table("table.xlsx"), csv = Table("table.csv");
    OpenTable(xlsx, {"text", "id", ""});
    EXPECT_EQ(Dialogs::TakeShown(), QStringList({"columns: id, text, n"}));
    EXPECT_EQ(ListNames(), kIds);
    EXPECT_EQ(Entry(1).data(Qt::ToolTipRole).toString(), xlsx + ":3");
    EXPECT_EQ(CountLine(), "7 file(s) selected, 7 file(s) in the list.");
    EXPECT_TRUE(AnalyzeEnabled());

    OpenTable(csv, {"text", "id", ""});  // "Clear the file list?" No: both tables listed
    EXPECT_EQ(Dialogs::TakeShown(), QStringList({"columns: id, text, n", "Clear the file list?"}));
    EXPECT_EQ(ListNames(), kIds + kIds);

    Filter(QStringLiteral("table\\.(xlsx|csv):[23]$"));
    EXPECT_EQ(CheckedPaths(), QStringList({"first", "quotes", "first", "quotes"}));
    Filter(QStringLiteral("\\.(xlsx|csv):\\d+$"));
    Click("btnAnalyze");
    ASSERT_EQ(Results()->rowCount(), 14);
    // Each row of the workbook has the figures of the same row of the CSV.
    const QStringList names = Column(0);
    for (const QString& id : kIds) {
        const int first = static_cast<int>(names.indexOf(id)), second = static_cast<int>(names.lastIndexOf(id));
        ASSERT_NE(first, second) << id.toStdString();
        EXPECT_EQ(Row(first), Row(second)) << id.toStdString();
    }

    // The detail view reads the row from its table.
    auto* table = Widget<QTableView>("lsvResult");
    const QRect cell = table->visualRect(table->model()->index(static_cast<int>(names.indexOf("quotes")), 3));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, cell.center());
    WaitUntilIdle();
    ASSERT_NE(Detail(), nullptr) << Dialogs::TakeShown().join('\n').toStdString();
    EXPECT_TRUE(Find<QTextBrowser>(Detail(), "txtDetailText")->toPlainText().startsWith(
        "She said \"no\". Then she left, the door banging behind her!"));
}

TEST_F(Form1TableTest, SheetIsChosenInTheDialogAndAnUnreadableTableIsNamed) {
    const QString xlsx = Table("table.xlsx");
    OpenTable(xlsx, {"body", "", "Other"});
    EXPECT_EQ(Dialogs::TakeShown(), QStringList({"columns: body"}));
    EXPECT_EQ(ListNames(), QStringList({"table.xlsx:2"}));

    OpenTable(xlsx, {"none", "", ""});  // a column the table lacks cannot be chosen: nothing changes
    EXPECT_EQ(Dialogs::TakeShown(), QStringList({"columns: id, text, n"}));
    EXPECT_EQ(ListCount(), 1);

    const QString bomb = Table("bomb.xlsx");
    OpenTable(bomb, {"text", "id", ""});
    const QStringList shown = Dialogs::TakeShown();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last().contains(bomb) && shown.last().contains("ZIP bomb")) << shown.join('\n').toStdString();
    EXPECT_EQ(ListCount(), 1);
    EXPECT_FALSE(form_->Busy());
}

// A CSV whose header cannot be read is named in an error box, with why, and
// adds nothing; so is a table that is not there any more.
// Closing the window while a table's rows are listed ends the listing (it is
// stopped, not read to its end) and closes the window without listing them
// and without an error box.
TEST_F(Form1TableTest, ClosingWhileRowsAreListedClosesWithoutThem) {
    const QString large = dir_.path() + "/large.csv";
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("id,text\n");
    for (int row = 0; row < 200000; ++row) file.write(QByteArray::number(row) + ",A short text of its own.\n");
    file.close();
    Dialogs::QueueTableFile(large);
    Dialogs::QueueTableChoice({"text", "id", ""});
    QTest::mouseClick(Widget<QPushButton>("btnOpenTable"), Qt::LeftButton);  // the listing starts
    ASSERT_TRUE(form_->Busy());
    form_->close();
    WaitUntilIdle();
    EXPECT_EQ(ListCount(), 0);
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(Dialogs::TakeShown(), QStringList{"columns: id, text"});  // the column choice only
}

TEST_F(Form1TableTest, AnUnreadableCsvIsNamedAndAddsNothing) {
    const QString unclosed = dir_.path() + "/unclosed.csv", gone = dir_.path() + "/gone.tsv";
    QFile file(unclosed);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("id,\"text\n1,a\n");
    file.close();
    for (const QString& table : {unclosed, gone}) {
        OpenTable(table, {"text", "", ""});
        const QStringList shown = Dialogs::TakeShown();
        ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
        EXPECT_TRUE(shown[0].contains(table)) << shown[0].toStdString();
        EXPECT_EQ(ListCount(), 0);
        EXPECT_FALSE(form_->Busy());
    }
}

}  // namespace
