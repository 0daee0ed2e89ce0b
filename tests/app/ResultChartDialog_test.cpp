// SPDX-License-Identifier: MIT
// The chart of the results: the Chart button, bars and scatter points that
// hold the table's values in its row order, and the saved PNG and SVG files.
#include <QBarCategoryAxis>
#include <QDialog>
#include <QBarSet>
#include <QChartView>
#include <QHorizontalBarSeries>
#include <QScatterSeries>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

#include "FormFixture.h"

namespace {

class ResultChartTest : public FormFixture {
protected:
    void AnalyseAll() {
        ChooseFolder(texts_);
        Click("btnAnalyze");
        Dialogs::TakeShown();
    }
    QDialog* Chart() const { return form_->findChild<QDialog*>(QStringLiteral("ResultChartDialog")); }
    template <typename T>
    T* InChart(const char* name) const {
        return Find<T>(Chart(), name);
    }
    QList<QAbstractSeries*> Series() const { return InChart<QChartView>("chvResults")->chart()->series(); }
    void Choose(const char* box, const QString& text) {
        auto* combo = InChart<QComboBox>(box);
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << box << " has no " << text.toStdString();
        combo->setCurrentIndex(index);
    }
    int ColumnOf(const QString& caption) const {
        for (int column = 0; column < Results()->columnCount(); ++column) {
            if (Caption(column) == caption) return column;
        }
        ADD_FAILURE() << "no column " << caption.toStdString();
        return 0;
    }
    // A charted value shows as the table's cell: it rounds to the cell's text.
    void ExpectShownAs(double value, const QString& cell, const QString& what) const {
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
    EXPECT_EQ(measure->count(), 14);
    EXPECT_FALSE(InChart<QComboBox>("cbxChartX")->isEnabled());
    for (int index = 0; index < measure->count(); ++index) {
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
        for (int row = 0; row <= last; ++row) ExpectShownAs(set->at(last - row), cells[row], caption);
        auto* names = qobject_cast<QBarCategoryAxis*>(bars->attachedAxes().value(0));
        ASSERT_NE(names, nullptr);
        QStringList topDown = names->categories();
        std::reverse(topDown.begin(), topDown.end());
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
        Dialogs::QueueSaveName(path);
        QTest::mouseClick(InChart<QPushButton>("btnChartSave"), Qt::LeftButton);
    }
    QFile pngFile(png + ".png");
    ASSERT_TRUE(pngFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pngFile.readAll().startsWith("\x89PNG\r\n\x1a\n"));
    EXPECT_FALSE(QImage(png + ".png").isNull());

    QFile svgFile(svg);
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svgFile);
    QString root;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && root.isEmpty()) root = xml.name().toString();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(root, "svg");

    const QStringList shown = Dialogs::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(missing)) << shown[0].toStdString();
}

}  // namespace
