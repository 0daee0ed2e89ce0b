// SPDX-License-Identifier: MIT
// The chart of the results: the Chart button, bars and scatter points that
// hold the table's values in its row order, and the saved PNG and SVG files.
#include <QBarCategoryAxis>
#include <QDialog>
#include <QBarSet>
#include <QChartView>
#include <QHorizontalBarSeries>
#include <QScatterSeries>
#include <QToolTip>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

#include "FormFixture.h"
#include "ResultChartDialog.h"

namespace {

// Checks that the chart shows what the result table shows, and that it can be saved as an image.
// The fixture's tests go through the main window: AnalyseAll fills the table, a click on btnChart
// opens the dialog, and Chart, InChart and Series then look inside it, so they need that click
// first. Expected values are read from the table's own cells and not written out here. The tests
// with many texts skip the window and build the dialog straight from made-up records, whose names
// and grade levels make labels, tips and totals predictable.
class ResultChartTest : public FormFixture {
protected:
    // The messages shown so far are taken and dropped, so that a later TakeShown, as in the save
    // test, counts only what came after the analysis.
    void AnalyseAll() {
        ChooseFolder(texts_);
        Click("btnAnalyze");
        Dialogs::TakeShown();
    }
    // Null until the dialog exists, which is why tests assert on it before using InChart.
    QDialog* Chart() const { return form_->findChild<QDialog*>(QStringLiteral("ResultChartDialog")); }
    template <typename T>
    T* InChart(const char* name) const {
        return Find<T>(Chart(), name);
    }
    // Fetched from the chart on each call; tests ask again after changing a measure instead of
    // keeping a series from before.
    QList<QAbstractSeries*> Series() const { return InChart<QChartView>("chvResults")->chart()->series(); }
    void Choose(const char* box, const QString& text) {
        auto* combo = InChart<QComboBox>(box);
        // findText gives -1 for a missing entry, and the assertion then leaves the box as it was.
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << box << " has no " << text.toStdString();
        combo->setCurrentIndex(index);
    }
    int ColumnOf(const QString& caption) const {
        for (int column = 0; column < Results()->columnCount(); ++column) {
            if (Caption(column) == caption) return column;
        }
        // A function with a return value cannot use ASSERT, so a missing caption marks the test as
        // failed and column 0 is returned to let it run on.
        ADD_FAILURE() << "no column " << caption.toStdString();
        return 0;
    }
    // A charted value shows as the table's cell: it rounds to the cell's text.
    void ExpectShownAs(double value, const QString& cell, const QString& what) const {
        // The cell's own decimals set the tolerance: "12.34" has 5 - 2 - 1 = 2, so the value may
        // differ by 0.005, while "57" has none and allows 0.5. The extra 1e-9 absorbs
        // floating-point error at an exact half.
        const int decimals = cell.contains('.') ? static_cast<int>(cell.size() - cell.indexOf('.') - 1) : 0;
        EXPECT_LE(std::abs(value - cell.toDouble()), 0.5 * std::pow(10.0, -decimals) + 1e-9)
            << what.toStdString() << ": " << value << " shown as " << cell.toStdString();
    }
};

TEST_F(ResultChartTest, TheChartButtonNeedsRows) {
    EXPECT_FALSE(OwnEnabled(Widget<QPushButton>("btnChart")));
    EXPECT_EQ(Widget<QPushButton>("btnChart")->text(), "Chart");
    AnalyseAll();
    EXPECT_TRUE(OwnEnabled(Widget<QPushButton>("btnChart")));
    Click("btnChart");
    EXPECT_NE(Chart(), nullptr);
}

TEST_F(ResultChartTest, BarsOfEveryMeasureHoldTheTablesValuesInItsRowOrder) {
    AnalyseAll();
    ClickHeader(ColumnOf("Tokens"));  // a row order other than the names'
    Click("btnChart");
    ASSERT_NE(Chart(), nullptr);
    auto* measure = InChart<QComboBox>("cbxChartY");
    EXPECT_EQ(measure->currentText(), "Grade Level");
    // A fixed number, so that a measure missing from the box cannot shorten the loop below
    // unnoticed; it has to change along with the set of measures offered.
    EXPECT_EQ(measure->count(), 14);
    // Bars show a single measure, so the box for the other axis is off until a scatter is chosen.
    EXPECT_FALSE(InChart<QComboBox>("cbxChartX")->isEnabled());
    for (int index = 0; index < measure->count(); ++index) {
        // The chart is read right after this with no wait, so it must be redrawn before the call
        // returns.
        measure->setCurrentIndex(index);
        const QString caption = measure->currentText();
        ASSERT_EQ(Series().size(), 1) << caption.toStdString();
        auto* bars = qobject_cast<QHorizontalBarSeries*>(Series()[0]);
        ASSERT_NE(bars, nullptr) << caption.toStdString();
        ASSERT_EQ(bars->count(), 1);
        const QBarSet* set = bars->barSets()[0];
        const QStringList cells = Column(ColumnOf(caption));
        ASSERT_EQ(set->count(), cells.size()) << caption.toStdString();
        // The bars stack upwards: the table's first row is the last bar, on top.
        const int last = static_cast<int>(cells.size()) - 1;
        // With the three texts of the fixture last is 2, so row 0 is compared with bar 2 and row 2
        // with bar 0.
        for (int row = 0; row <= last; ++row) ExpectShownAs(set->at(last - row), cells[row], caption);
        // value(0) gives null for an empty list and the cast passes null on, so a missing axis
        // ends in the assertion below, not in a crash.
        auto* names = qobject_cast<QBarCategoryAxis*>(bars->attachedAxes().value(0));
        ASSERT_NE(names, nullptr);
        QStringList topDown = names->categories();
        std::reverse(topDown.begin(), topDown.end());
        // The labels are turned round just like the bars, so each name must stand beside its own
        // value.
        EXPECT_EQ(topDown, Column(0));
    }
}

TEST_F(ResultChartTest, AScatterSetsOneMeasureAgainstAnother) {
    AnalyseAll();
    Click("btnChart");
    ASSERT_NE(Chart(), nullptr);
    Choose("cbxChartKind", "Scatter");
    EXPECT_TRUE(InChart<QComboBox>("cbxChartX")->isEnabled());
    EXPECT_EQ(InChart<QComboBox>("cbxChartX")->currentText(), "Word TTR");  // no MTLD in the table
    Choose("cbxChartX", "Tokens");
    Choose("cbxChartY", "Grade Level");
    ASSERT_EQ(Series().size(), 1);
    auto* points = qobject_cast<QScatterSeries*>(Series()[0]);
    ASSERT_NE(points, nullptr);
    const QStringList xs = Column(ColumnOf("Tokens"));
    const QStringList ys = Column(ColumnOf("Grade Level"));
    ASSERT_EQ(points->count(), xs.size());
    // Unlike the bars, points are not reversed: point 0 is the table's first row.
    for (int row = 0; row < xs.size(); ++row) {
        ExpectShownAs(points->at(row).x(), xs[row], "Tokens");
        ExpectShownAs(points->at(row).y(), ys[row], "Grade Level");
    }
}

TEST_F(ResultChartTest, SavesAValidPngOrSvgAndNamesAFileItCannotWrite) {
    AnalyseAll();
    Click("btnChart");
    ASSERT_NE(Chart(), nullptr);
    const QString png = dir_.path() + "/chart";  // no extension: a PNG
    const QString svg = dir_.path() + "/chart.svg";
    const QString missing = dir_.path() + "/no such folder/chart.png";
    for (const QString& path : {png, svg, missing}) {
        // One name is queued per click, before it, since the save dialog is answered while the
        // click is being handled.
        Dialogs::QueueSaveName(path);
        QTest::mouseClick(InChart<QPushButton>("btnChartSave"), Qt::LeftButton);
    }
    QFile pngFile(png + ".png");
    ASSERT_TRUE(pngFile.open(QIODevice::ReadOnly));
    // The signature shows that the format is PNG, and the next check that the image can be
    // decoded.
    EXPECT_TRUE(pngFile.readAll().startsWith("\x89PNG\r\n\x1a\n"));
    EXPECT_FALSE(QImage(png + ".png").isNull());

    QFile svgFile(svg);
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svgFile);
    QString root;
    // The whole document has to be read, since an error shows up only when the reader reaches it;
    // atEnd also turns true on an error, so broken XML ends the loop. Only the first element's
    // name is kept.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && root.isEmpty()) root = xml.name().toString();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(root, "svg");

    const QStringList shown = Dialogs::TakeShown();
    // One message for three saves: the two that succeed show none, and the failed one names its
    // path.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(missing)) << shown[0].toStdString();
}

// Records of `count` texts with long names that differ only near their end,
// and grade levels of 0.1 to count / 10.
TTReadabilityArray ManyTexts(int count) {
    TTReadabilityArray records(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        TReadability& record = records[static_cast<std::size_t>(i)];
        record.FileName = "Meteorite impact craters of the world, a survey - part " + std::to_string(i) + ".txt";
        record.Path = "/texts/" + record.FileName;
        record.GradeLevel = (i + 1) / 10.0;
    }
    return records;
}

// The dialog's bars: their set and category labels, bottom to top.
struct Bars {
    // Both pointers are borrowed from the chart and are valid only while the dialog and its
    // current series live.
    QBarSet* set = nullptr;
    QStringList labels;
    QHorizontalBarSeries* series = nullptr;
};
Bars BarsOf(const QDialog& dialog) {
    Bars bars;
    QChart* chart = Find<QChartView>(&dialog, "chvResults")->chart();
    bars.series = qobject_cast<QHorizontalBarSeries*>(chart->series().value(0));
    // Thrown because ASSERT cannot be used in a function returning a value; the test framework
    // reports the exception as a failure.
    if (bars.series == nullptr) throw std::runtime_error("no bars");
    bars.set = bars.series->barSets()[0];
    bars.labels = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Vertical).value(0))->categories();
    return bars;
}
QString TipOf(const Bars& bars, int index) {
    QToolTip::hideText();
    // Emitted by hand in place of a real pointer over the bar; the dialog's handler runs within
    // the emit, so the tip can be read straight after.
    emit bars.series->hovered(true, index, bars.set);
    return QToolTip::text();
}

TEST(ResultChartManyTest, EveryBarHasARowOfItsOwnALabelThatFitsAndATip) {
    const std::vector<const TableColumn*> columns = VisibleColumns(kMeasureColumns);
    ResultChartDialog dialog(nullptr, ManyTexts(40), columns);
    dialog.show();
    const Bars bars = BarsOf(dialog);
    ASSERT_EQ(bars.set->count(), 40);
    auto* view = Find<QChartView>(&dialog, "chvResults");
    // At least one line of text in height for each bar, or the labels would overlap.
    EXPECT_GE(view->height(), 40 * view->fontMetrics().height());
    ASSERT_EQ(bars.labels.size(), 40);
    // A set drops duplicates, so 40 entries mean that no two shortened names have become the same
    // label.
    EXPECT_EQ(QSet<QString>(bars.labels.begin(), bars.labels.end()).size(), 40);
    for (int i = 0; i < 40; ++i) {
        const QString label = bars.labels[i];
        // Bars count from the bottom and records from the top: bar 0 is part 39 with grade level
        // 4.00, bar 39 is part 0 with 0.10.
        const QString name = QStringLiteral("Meteorite impact craters of the world, a survey - part %1.txt").arg(39 - i);
        // The cut, marked by an ellipsis, must leave the end of the name, because only the part
        // number there tells the texts apart. The tip still gives the full name.
        EXPECT_TRUE(label.startsWith("Meteorite") && label.contains(QChar(0x2026)) &&
                    label.endsWith(QStringLiteral("part %1.txt").arg(39 - i)))
            << label.toStdString();
        EXPECT_LE(view->fontMetrics().horizontalAdvance(label), 220) << label.toStdString();
        EXPECT_EQ(TipOf(bars, i), name + QStringLiteral(": %1").arg((40 - i) / 10.0, 0, 'f', 2));
    }

    // The saved image holds every bar, as the view does when scrolled through.
    const QString saved = QDir::temp().filePath(QStringLiteral("lexivane-chart-%1.png").arg(QCoreApplication::applicationPid()));
    // No fixture runs for this test, so it starts the script itself before queueing a name.
    Dialogs::StartScript();
    Dialogs::QueueSaveName(saved);
    QTest::mouseClick(Find<QPushButton>(&dialog, "btnChartSave"), Qt::LeftButton);
    const QImage image(saved);
    // The image is already in memory, so the file can go before the checks and is not left behind
    // if they fail.
    QFile::remove(saved);
    EXPECT_EQ(image.size(), view->size());
    EXPECT_TRUE(Dialogs::TakeShown().isEmpty());
}

TEST(ResultChartManyTest, MoreTextsThanBarsFitShowAsAHistogramOfCounts) {
    const std::vector<const TableColumn*> columns = VisibleColumns(kMeasureColumns);
    ResultChartDialog dialog(nullptr, ManyTexts(3000), columns);
    dialog.show();
    const Bars bars = BarsOf(dialog);
    ASSERT_GE(bars.set->count(), 10);
    ASSERT_LE(bars.set->count(), 40);
    double total = 0;
    for (int i = 0; i < bars.set->count(); ++i) total += bars.set->at(i);
    // Each text must be counted in exactly one bar, including those at the lowest and highest
    // values. The counts are whole numbers, so the sum of doubles is exact.
    EXPECT_EQ(total, 3000);
    // ManyTexts(3000) gives grade levels from 0.1 to 3000 / 10 = 300, and the labels run bottom to
    // top, so the first range starts at 0.10 and the last ends at 300.00.
    EXPECT_TRUE(bars.labels.first().startsWith("0.10 to ")) << bars.labels.first().toStdString();
    EXPECT_TRUE(bars.labels.last().endsWith(" to 300.00")) << bars.labels.last().toStdString();
    EXPECT_TRUE(TipOf(bars, 0).startsWith(bars.labels.first() + ": ")) << TipOf(bars, 0).toStdString();
    // Here a tip gives the range and the number of texts in it, where a bar for a single text
    // gives its name and value.
    EXPECT_TRUE(TipOf(bars, 0).endsWith(QStringLiteral(": %1 texts").arg(bars.set->at(0)))) << TipOf(bars, 0).toStdString();
    EXPECT_TRUE(Find<QChartView>(&dialog, "chvResults")->chart()->title().contains("3000 texts"));
}

}  // namespace
