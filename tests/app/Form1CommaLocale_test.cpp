// SPDX-License-Identifier: MIT
// The window under a German locale that the test builds for itself: the
// table, its export and the elapsed-time message give the C locale's figures
// with "," for ".", the sort orders by value, and dates follow LC_TIME.
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <set>

#include <QChartView>
#include <QDialog>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>

#include "FormFixture.h"
#include "GeneratedLocale.h"
#include "TestFiles.h"
#include "analysis/Timestamp.h"

namespace {

// Set before main() makes the QApplication, which loads the locale.
const ::testing::AssertionResult kGermanLocale = testlocale::UseForThisProcess("de_DE");

// Puts a fourth text beside those of the base fixture and stops each test early when the locale is
// not in force.
class Form1CommaLocaleTest : public FormFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(kGermanLocale);
        // Asks the C library itself, because the locale may have been built and still not be the
        // one in use.
        ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "the C library did not load the built locale";
        FormFixture::SetUp();
        // Two word types among 13 words give 2 / 13 = 0.1538, the figure the sorting test expects.
        WriteText("d.txt", "A a a a a a a a a a a a b.\n");  // a word TTR below 0.2
    }

    // The table that lexivane-cli writes for the texts under the C locale.
    std::string TableOfTheCLocale() const {
        const std::string out = (dir_.path() + "/c.xls").toStdString();
        // LC_ALL is set for the child process alone, so this process keeps its German locale while
        // the reference table is written.
        const std::string command = "LC_ALL=C " + std::string(LEXIVANE_BIN_DIR) + "/lexivane-cli analyze --lists-dir " +
                                    dir_.path().toStdString() + " -o " + out + " " + texts_.toStdString();
        // An EXPECT and not an ASSERT, because a fatal assertion returns without a value and
        // cannot stand in a function that returns a string.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return testfiles::ReadFile(out);
    }
};

TEST_F(Form1CommaLocaleTest, CellsExportAndElapsedTimeAreTheCLocaleFiguresWithCommas) {
    const std::string cTable = TableOfTheCLocale();
    // Without a decimal point in the table the conversion would change nothing, and the comparison
    // at the end would say nothing about commas.
    ASSERT_NE(testlocale::WithDecimalCommas(cTable), cTable) << "the texts must give cells with decimals";
    ChooseFolder(texts_);
    Click("btnAnalyze");
    const QStringList shown = Dialogs::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    // The time differs from run to run, so only its form is checked: digits, a comma and two
    // decimals.
    EXPECT_TRUE(QRegularExpression("^\\d+,\\d\\d sec\\(s\\) used!$").match(shown[0]).hasMatch())
        << shown[0].toStdString();

    // The name is queued before the click that asks for it. It has no extension, yet the file is
    // read as comma.xls, so the added ".xls" is checked as well.
    Dialogs::QueueSaveName(dir_.path() + "/comma");
    Click("btnSave");
    QFile file(dir_.path() + "/comma.xls");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), testlocale::WithDecimalCommas(cTable));
}

// The chart's axes write their numbers as the table does: "5,00", not "5.00".
TEST_F(Form1CommaLocaleTest, ChartAxesWriteDecimalCommas) {
    ChooseFolder(texts_);
    Click("btnAnalyze");
    Dialogs::TakeShown();
    Click("btnChart");
    auto* chart = form_->findChild<QDialog*>(QStringLiteral("ResultChartDialog"));
    ASSERT_NE(chart, nullptr);
    // Lets pending layout and paint events run, so that the axis labels exist before they are
    // read.
    QCoreApplication::processEvents();
    for (const char* kind : {"Bars by text", "Scatter"}) {
        auto* kinds = Find<QComboBox>(chart, "cbxChartKind");
        kinds->setCurrentIndex(kinds->findText(kind));
        QCoreApplication::processEvents();
        QStringList texts;
        for (const QGraphicsItem* item : Find<QChartView>(chart, "chvResults")->scene()->items()) {
            // The two text item classes do not derive from one another, so each needs its own
            // cast, and an item is added once at most.
            if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item)) texts << text->toPlainText();
            if (const auto* text = dynamic_cast<const QGraphicsSimpleTextItem*>(item)) texts << text->text();
        }
        const QRegularExpression comma("^-?\\d+,\\d\\d$");
        const QRegularExpression point("^-?\\d+\\.\\d\\d$");
        // At least three comma labels are required; otherwise a chart without any labels would
        // pass the check for points.
        EXPECT_GT(texts.filter(comma).size(), 2) << kind << ": " << texts.join(" | ").toStdString();
        EXPECT_TRUE(texts.filter(point).isEmpty()) << kind << ": " << texts.join(" | ").toStdString();
    }
}

TEST_F(Form1CommaLocaleTest, MeasureColumnsSortByValue) {
    ChooseFolder(texts_);
    Click("btnAnalyze");
    ClickHeader(11);  // Word TTR, descending
    // A conversion that stopped at the comma would read the last three figures as 0 and could not
    // put them in order.
    EXPECT_EQ(Column(11).join(' ').toStdString(), "1,0000 0,8333 0,6667 0,1538");
    EXPECT_EQ(Column(0).join(' ').toStdString(), "c.txt b.txt a.txt d.txt");
    ClickHeader(11);
    EXPECT_EQ(Column(0).join(' ').toStdString(), "d.txt a.txt b.txt c.txt");
}

TEST_F(Form1CommaLocaleTest, TheExportNameBeginsWithTheDateAndTimeOfLcTime) {
    ChooseFolder(texts_);
    Click("btnAnalyze");
    std::set<std::string> expected;
    // Taken before the click, so the name's time cannot be earlier than the first candidate.
    const std::time_t before = std::time(nullptr);
    Dialogs::QueueSaveName({});
    Click("btnSave");
    // The clock may move on while the dialog is handled, so a name is made for each second from
    // before the click until now. If two seconds pass, three names are accepted.
    for (std::time_t when = before; when <= std::time(nullptr); ++when) {
        expected.insert(TimestampText(LocaleTimestampFormats(), when) + "(by Word 2007  Basis=100).xls");
    }
    const std::string proposed = Dialogs::LastSaveRequest().value(0).toStdString();
    EXPECT_TRUE(expected.count(proposed)) << proposed << " is not " << *expected.begin();
    // Checks the German day.month.year order by itself, since the names above come from the
    // program's own formatting function.
    EXPECT_TRUE(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4}").match(QString::fromStdString(proposed)).hasMatch())
        << proposed;
}

}  // namespace
