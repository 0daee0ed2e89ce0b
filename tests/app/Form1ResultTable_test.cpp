// SPDX-License-Identifier: MIT
// The result table as a user reads it: the file column stays in view when the
// table scrolls sideways, its width and the sort survive a new start, the
// sorted column shows its direction, and the headers say what they measure.
// Also the text list's long paths and the About tab's citation.
#include <QPlainTextEdit>
#include <QStyleOptionSlider>
#include <QScrollBar>
#include <memory>

#include "FormFixture.h"
#include "Version.h"
#include "results/Provenance.h"

namespace {

class Form1ResultTableTest : public FormFixture {
protected:
    QTableView* Table() const { return Widget<QTableView>("lsvResult"); }
    QTableView* Frozen() const { return Widget<QTableView>("lsvResultFrozen"); }
    void CheckOption(const char* name) {
        auto* box = Widget<QCheckBox>(name);
        if (!box->isChecked()) QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_TRUE(box->isChecked()) << name;
    }
    void Analyze() {
        if (ListCount() == 0) ChooseFolder(texts_);
        Click("btnAnalyze");
        Dialogs::TakeShown();
        QCoreApplication::processEvents();
    }
    // The file name the frozen column shows on the table row at `y` of the viewport.
    QString FrozenNameAt(int y) const {
        return Frozen()->indexAt(QPoint(5, y)).data().toString();
    }
    // A new start of the window: the old one goes, a new one reads the settings.
    void Restart() {
        form_.reset();
        form_ = std::make_unique<TForm1>();
        form_->show();
    }
};

// A name too long for its cell is cut at its end, not wrapped at a hyphen
// ("the-..." for "the-lighthouse-keeper.txt"), so that rows of similar names
// can be told apart.
TEST_F(Form1ResultTableTest, LongNamesAreCutAtTheirEndNotWrappedAtAHyphen) {
    EXPECT_FALSE(Table()->wordWrap());
    EXPECT_FALSE(Frozen()->wordWrap());
    EXPECT_EQ(Table()->textElideMode(), Qt::ElideRight);
}

TEST_F(Form1ResultTableTest, TheFileColumnStaysInViewWhenTheTableScrollsSideways) {
    CheckOption("chxDiversity");
    CheckOption("chxFormulas");
    Analyze();
    ClickHeader(7);  // by tokens, descending: b, a, c
    QTableView* table = Table();
    QTableView* frozen = Frozen();
    ASSERT_TRUE(frozen->isVisible());
    EXPECT_EQ(frozen->model(), table->model());
    EXPECT_EQ(frozen->selectionModel(), table->selectionModel());
    QScrollBar* sideways = table->horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 0) << "the table must be wider than its view";
    for (const int position : {0, sideways->maximum() / 2, sideways->maximum()}) {
        sideways->setValue(position);
        QCoreApplication::processEvents();
        const QRect over = frozen->geometry();
        EXPECT_EQ(over.left(), table->frameWidth()) << "at " << position;
        EXPECT_EQ(over.width(), table->columnWidth(0)) << "at " << position;
        EXPECT_GE(over.height(), table->viewport()->height()) << "at " << position;
        for (int row = 0; row < 3; ++row) {
            const int y = table->rowViewportPosition(row) + table->rowHeight(row) / 2;
            EXPECT_EQ(FrozenNameAt(y), Cell(row, 0)) << "row " << row << " at " << position;
        }
    }
    EXPECT_LT(table->columnViewportPosition(0) + table->columnWidth(0), 0)
        << "the table's own file column must have scrolled out of view";
    // A click on a name picks its row and leaves the table scrolled as it was.
    const int rowTwo = table->rowViewportPosition(2) + 3;
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, QPoint(5, rowTwo));
    EXPECT_EQ(table->selectionModel()->selectedRows().value(0).row(), 2);
    EXPECT_EQ(sideways->value(), sideways->maximum());
    // Its header sorts as the table's does, and a double click reaches the table.
    QHeaderView* header = frozen->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionSize(0) / 2, header->height() / 2));
    EXPECT_EQ(Column(0), QStringList({"a.txt", "b.txt", "c.txt"}));
    QSignalSpy doubleClicked(table, &QTableView::doubleClicked);
    const QPoint first(5, table->rowViewportPosition(0) + 3);
    QTest::mouseDClick(frozen->viewport(), Qt::LeftButton, {}, first);
    ASSERT_EQ(doubleClicked.size(), 1);
    EXPECT_EQ(doubleClicked[0][0].value<QModelIndex>().row(), 0);
    WaitUntilIdle();
}

TEST_F(Form1ResultTableTest, TheFileColumnsWidthAndTheSortAreKeptAcrossStarts) {
    Analyze();
    EXPECT_EQ(Table()->columnWidth(0), 100);  // the default
    // The user widens the file column (over the frozen column's header edge)
    // and sorts by tokens, descending.
    Frozen()->horizontalHeader()->resizeSection(0, 230);
    EXPECT_EQ(Table()->columnWidth(0), 230);
    ClickHeader(7);
    ASSERT_EQ(Column(7), QStringList({"12", "9", "3"}));
    Analyze();  // a new run keeps both
    EXPECT_EQ(Table()->columnWidth(0), 230);
    EXPECT_EQ(Column(7), QStringList({"12", "9", "3"}));

    Restart();
    Analyze();
    EXPECT_EQ(Table()->columnWidth(0), 230);
    EXPECT_EQ(Frozen()->width(), 230);
    EXPECT_EQ(Column(7), QStringList({"12", "9", "3"}));
    ClickHeader(7);  // the direction goes on alternating from there
    EXPECT_EQ(Column(7), QStringList({"3", "9", "12"}));

    Restart();
    Analyze();
    EXPECT_EQ(Column(7), QStringList({"3", "9", "12"}));
}

TEST_F(Form1ResultTableTest, TheSortedColumnShowsItsDirection) {
    Analyze();
    QHeaderView* header = Table()->horizontalHeader();
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), 0);  // a fresh table by name, ascending
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    struct Step {
        int column;
        Qt::SortOrder order;
        QStringList names;
    };
    const Step steps[] = {{7, Qt::DescendingOrder, {"b.txt", "a.txt", "c.txt"}},
                          {7, Qt::AscendingOrder, {"c.txt", "a.txt", "b.txt"}},
                          {0, Qt::DescendingOrder, {"c.txt", "b.txt", "a.txt"}}};
    for (const Step& step : steps) {
        ClickHeader(step.column);
        EXPECT_EQ(Column(0), step.names) << step.column;
        EXPECT_EQ(header->sortIndicatorSection(), step.column);
        EXPECT_EQ(header->sortIndicatorOrder(), step.order) << step.column;
        EXPECT_EQ(Frozen()->horizontalHeader()->sortIndicatorOrder(), step.order) << step.column;
    }
}

TEST_F(Form1ResultTableTest, HeadersSayWhatTheirMeasureIsInOneLine) {
    CheckOption("chxDiversity");
    CheckOption("chxFormulas");
    Analyze();
    const struct {
        const char* caption;
        const char* says;
    } cases[] = {
        {"Reading Ease", "Flesch Reading Ease"},  {"Text Difficulty", "100 minus"},
        {"Grade Level", "Flesch-Kincaid"},       {"ASL", "words per sentence"},
        {"AWL", "characters per word"},           {"Word TTR", "type-token ratio"},
        {"Word STTR", "standardised TTR"},        {"Lemma STTR", "lemmas"},
        {"Word MSTTR", "segments"},               {"Word MATTR", "moving-average TTR"},
        {"Word MTLD", "0.72"},                    {"Lemma MTLD", "lemmas"},
        {"Word HD-D", "42 tokens"},               {"SMOG", "polysyllables"},
        {"Coleman-Liau", "per 100 words"},        {"ARI", "Automated Readability Index"},
        {"Gunning Fog", "complex words"},         {"Dale-Chall", "unfamiliar words"},
        {"Dale-Chall Grade", "grade band"},       {"Estimated Grade", "school grade"},
    };
    for (const auto& [caption, says] : cases) {
        const int column = Captions().indexOf(caption);
        ASSERT_GE(column, 0) << caption;
        const QString tip = Results()->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString();
        EXPECT_TRUE(tip.contains(QString::fromUtf8(says))) << caption << ": " << tip.toStdString();
        EXPECT_FALSE(tip.contains('\n')) << caption;
    }
    EXPECT_TRUE(Results()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).isNull());  // "File" says it all
}

TEST_F(Form1ResultTableTest, TheAboutTabCitesAsTheProvenanceDoes) {
    const QString shown = Widget<QPlainTextEdit>("memoInfo")->toPlainText();
    EXPECT_TRUE(shown.startsWith('\n'));  // the empty first line
    EXPECT_EQ(shown.trimmed().toStdString(), Citation(LEXIVANE_VERSION));
    Provenance provenance;
    provenance.version = LEXIVANE_VERSION;
    const QString json = QString::fromStdString(ProvenanceJson(provenance));
    EXPECT_TRUE(json.contains("\"cite_as\":\"" + shown.trimmed() + "\"")) << json.toStdString();
}

TEST_F(Form1ResultTableTest, ALongPathInTheTextListKeepsItsFileNameInView) {
    const QString longName = "the-file-name-at-the-end.txt";
    const QString deep = texts_ + "/" + QString(160, QLatin1Char('f'));
    ASSERT_TRUE(QDir().mkpath(deep));
    QFile(deep + "/" + longName).open(QIODevice::WriteOnly);
    ChooseFolder(deep);
    QCoreApplication::processEvents();
    QListView* list = List();
    EXPECT_EQ(list->textElideMode(), Qt::ElideMiddle);
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);  // nothing lies beyond the right edge
    int longRow = -1;
    for (int row = 0; row < ListCount(); ++row) {
        EXPECT_LE(list->visualRect(Entry(row)).right(), list->viewport()->width()) << row;
        EXPECT_EQ(Entry(row).data(Qt::ToolTipRole).toString(), Entry(row).data().toString());
        if (Entry(row).data().toString().endsWith(longName)) longRow = row;
    }
    ASSERT_GE(longRow, 0);
    EXPECT_EQ(Entry(longRow).data(Qt::ToolTipRole).toString(), deep + "/" + longName);
}

}  // namespace

namespace {

// The mean grey of `rect` in `image`.
int MeanGrey(const QImage& image, const QRect& rect) {
    long sum = 0;
    long count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            sum += qGray(image.pixel(x, y));
            ++count;
        }
    }
    return count == 0 ? -1 : static_cast<int>(sum / count);
}

TEST_F(Form1ResultTableTest, AScrollBarsThumbStandsOutFromItsGroove) {
    CheckOption("chxDiversity");
    Analyze();
    QScrollBar* bar = Table()->horizontalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    ASSERT_GT(bar->maximum(), 0);
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    const QRect groove = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddPage, bar);
    ASSERT_FALSE(thumb.isEmpty());
    ASSERT_FALSE(groove.isEmpty());
    const QImage image = bar->grab().toImage();
    const int inset = 3;  // the middle of each, away from outlines
    const int contrast = std::abs(MeanGrey(image, thumb.adjusted(inset, inset, -inset, -inset)) -
                                  MeanGrey(image, groove.adjusted(inset, inset, -inset, -inset)));
    EXPECT_GE(contrast, 40) << "thumb and groove differ by " << contrast << " grey levels";
}

}  // namespace
