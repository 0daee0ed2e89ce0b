// SPDX-License-Identifier: MIT
#include "ResultChartDialog.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QScrollArea>
#include <QSet>
#include <QFontMetrics>
#include <QSvgGenerator>
#include <QToolTip>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "Dialogs.h"
#include "SaveAs.h"

namespace {

// Draws one numeric column of the readability records as horizontal bars, or two columns against
// each other as a scatter, and saves the picture as PNG or SVG. Every change in the three boxes
// leads to Redraw(), which builds a new chart from the records and hands it to the one chart view.
// Bars turn into a histogram when there are too many texts. The tooltips read barTips_ and
// points_, so these are refilled together with the chart and must stay in step with what it shows.
QString Caption(const TableColumn& column) { return QString::fromUtf8(column.caption); }

// The measure a chart shows first, and what a scatter sets it against.
const char* const kDefaultMeasure = "Grade Level";
// In order of preference: SelectDefaults() takes the first one that is offered.
const char* const kDefaultAgainst[] = {"Word MTLD", "Word TTR"};

QComboBox* Combo(const char* name) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

QLabel* LabelFor(QWidget* buddy, const QString& text) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

QPushButton* Button(const char* name, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    // Push buttons in a dialog are auto-default otherwise, and Enter in one of the boxes could
    // press one.
    button->setAutoDefault(false);
    return button;
}

void SelectCaption(QComboBox* box, const char* caption) {
    // findText gives -1 for a caption that is not offered; the box then keeps its choice.
    const int index = box->findText(QString::fromUtf8(caption));
    if (index >= 0) box->setCurrentIndex(index);
}

// Numbers with the user's decimal separator, as the table shows them, and
// without thousands separators, which the table has not either.
QLocale NumberLocale() {
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// With one decimal, 1234.5 reads "1234,5" where the comma is the decimal separator.
QString Number(double value, int decimals) { return NumberLocale().toString(value, 'f', decimals); }

// A label no wider than a bar label may be: the middle of a longer one gives
// way to an ellipsis, so that the start and the end of a name still show.
constexpr int kBarLabelWidth = 200;

// Category labels must differ: two that elide alike get told apart by
// invisible zero-width spaces.
QStringList UniqueElided(const QStringList& labels, const QFontMetrics& metrics) {
    QStringList out;
    QSet<QString> seen;
    for (const QString& label : labels) {
        QString shown = metrics.elidedText(label, Qt::ElideMiddle, kBarLabelWidth);
        while (seen.contains(shown)) shown += QChar(0x200B);
        // Of three labels that elide to the same text, the second gets one zero-width space and
        // the third two.
        seen.insert(shown);
        out << shown;
    }
    return out;
}

// Equal ranges from the smallest value to the largest, as many as Sturges's
// rule gives (at least 10), with the count of values in each.
struct HistogramBin {
    double from = 0, to = 0;
    int count = 0;
};
std::vector<HistogramBin> Histogram(const std::vector<ChartBar>& bars) {
    // Needs at least one bar, since both iterators are dereferenced; ShowBars() calls this only
    // when the count is above its limit.
    const auto [low, high] = std::minmax_element(bars.begin(), bars.end(),
                                                 [](const ChartBar& a, const ChartBar& b) { return a.value < b.value; });
    const double from = low->value;
    const double width = high->value - from;
    // 1000 values give ceil(9.97) + 1 = 11 ranges, and 100 values give 8, raised to 10. When all
    // values are equal there is nothing to divide, so one range holds them all.
    const int count = width > 0 ? std::max(10, static_cast<int>(std::ceil(std::log2(bars.size()))) + 1) : 1;
    std::vector<HistogramBin> bins(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Each edge is worked out from the index rather than by adding up steps, so rounding
        // errors do not accumulate and neighbours share the same edge.
        bins[static_cast<std::size_t>(i)].from = from + width * i / count;
        bins[static_cast<std::size_t>(i)].to = from + width * (i + 1) / count;
    }
    for (const ChartBar& bar : bars) {
        // From 0 to 50 in 10 ranges, 25 gives 5, so a value on an edge counts in the upper range.
        // The largest value, 50, gives 10 and is clamped into the last range, 9; the test of width
        // avoids a division by zero.
        const int at = width > 0 ? static_cast<int>((bar.value - from) / width * count) : 0;
        ++bins[static_cast<std::size_t>(std::clamp(at, 0, count - 1))].count;
    }
    return bins;
}

// A chart whose axes write their numbers as Number does.
QChart* NewChart() {
    auto* chart = new QChart;
    chart->setLocale(NumberLocale());
    chart->setLocalizeNumbers(true);
    return chart;
}

QValueAxis* ValueAxis(const TableColumn& column) {
    auto* axis = new QValueAxis;
    axis->setTitleText(Caption(column));
    axis->setLabelFormat(column.decimals == 0 ? QStringLiteral("%.0f") : QStringLiteral("%.2f"));
    return axis;
}

}  // namespace

// The dialog takes over the records but keeps only pointers to the columns, which must therefore
// outlive it.
ResultChartDialog::ResultChartDialog(QWidget* parent, TTReadabilityArray records,
                                     const std::vector<const TableColumn*>& shown)
    : QDialog(parent), records_(std::move(records)), columns_(ChartColumns(shown)) {
    setObjectName(QStringLiteral("ResultChartDialog"));
    setWindowTitle(QStringLiteral("Chart - ") + Dialogs::ApplicationTitle());
    BuildControls();
    SelectDefaults();
    // Needed even after SelectDefaults(): a box whose default is already current emits no change,
    // so no chart might have been drawn yet.
    Redraw();
    resize(900, 600);
}

void ResultChartDialog::BuildControls() {
    cbxChartKind = Combo("cbxChartKind");
    cbxChartKind->addItems({QStringLiteral("Bars by text"), QStringLiteral("Scatter")});
    cbxChartY = Combo("cbxChartY");
    cbxChartX = Combo("cbxChartX");
    // Both boxes list the columns in the order of columns_, which lets Chosen() use a box's index
    // directly.
    for (const TableColumn* column : columns_) {
        cbxChartY->addItem(Caption(*column));
        cbxChartX->addItem(Caption(*column));
    }
    lblChartY = LabelFor(cbxChartY, QStringLiteral("Measure:"));
    auto* choices = new QHBoxLayout;
    choices->addWidget(LabelFor(cbxChartKind, QStringLiteral("Chart:")));
    choices->addWidget(cbxChartKind);
    choices->addSpacing(12);
    choices->addWidget(lblChartY);
    choices->addWidget(cbxChartY);
    choices->addSpacing(12);
    choices->addWidget(LabelFor(cbxChartX, QStringLiteral("Horizontal:")));
    choices->addWidget(cbxChartX);
    choices->addStretch(1);

    chvResults = new QChartView;
    chvResults->setObjectName(QStringLiteral("chvResults"));
    chvResults->setRenderHint(QPainter::Antialiasing);
    scrChart = new QScrollArea;
    scrChart->setObjectName(QStringLiteral("scrChart"));
    // The chart view fills the area but never gets lower than its minimum height. A bar chart of
    // 50 labels with 14 px text asks for 50 * 20 + 140 = 1140 px, and the area scrolls when it is
    // lower than that.
    scrChart->setWidgetResizable(true);
    scrChart->setFrameShape(QFrame::NoFrame);
    scrChart->setWidget(chvResults);

    QPushButton* save = Button("btnChartSave", QStringLiteral("Save..."));
    QPushButton* close = Button("btnChartClose", QStringLiteral("Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(scrChart, 1);
    layout->addLayout(buttons);

    // Connected only after the boxes are filled, because the first item added to an empty box
    // becomes current and would already call Redraw().
    for (QComboBox* box : {cbxChartKind, cbxChartY, cbxChartX}) {
        connect(box, &QComboBox::currentIndexChanged, this, &ResultChartDialog::Redraw);
    }
    connect(save, &QPushButton::clicked, this, &ResultChartDialog::btnChartSaveClick);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void ResultChartDialog::SelectDefaults() {
    SelectCaption(cbxChartY, kDefaultMeasure);
    for (const char* against : kDefaultAgainst) {
        // Looked up here as well, since SelectCaption() does not tell whether it found the
        // caption, and the search must stop at the first hit.
        if (cbxChartX->findText(QString::fromUtf8(against)) >= 0) {
            SelectCaption(cbxChartX, against);
            break;
        }
    }
}

// The box must have a current item: an index of -1 would become a huge position. Redraw() checks
// this first.
const TableColumn& ResultChartDialog::Chosen(const QComboBox* box) const {
    return *columns_[static_cast<std::size_t>(box->currentIndex())];
}

void ResultChartDialog::Redraw() {
    const bool scatter = cbxChartKind->currentIndex() == 1;
    cbxChartX->setEnabled(scatter);
    lblChartY->setText(scatter ? QStringLiteral("Vertical:") : QStringLiteral("Measure:"));
    // Without any columns both boxes are empty and their index is -1; no chart is made.
    if (cbxChartY->currentIndex() < 0 || cbxChartX->currentIndex() < 0) return;
    if (scatter) {
        ShowScatter(Chosen(cbxChartX), Chosen(cbxChartY));
    } else {
        ShowBars(Chosen(cbxChartY));
    }
}

void ResultChartDialog::ShowBars(const TableColumn& column) {
    points_.clear();
    // Emptied before the branch below, because ShowHistogram() only appends its own tips.
    barTips_.clear();
    const std::vector<ChartBar> bars = BarData(records_, column);
    if (bars.size() > static_cast<std::size_t>(kMaxChartBars)) return ShowHistogram(column, bars);
    auto* set = new QBarSet(Caption(column));
    QStringList labels;
    // Horizontal bars stack upwards: the last row goes in first, so that the
    // table's first row stands on top.
    for (auto bar = bars.rbegin(); bar != bars.rend(); ++bar) {
        *set << bar->value;
        labels << QString::fromStdString(bar->label);
        // The tip carries the full label, which the axis may show elided, and sits at the same
        // index as its bar.
        barTips_ << labels.back() + QStringLiteral(": ") + Number(bar->value, column.decimals);
    }
    ShowBarSet(set, labels, {}, ValueAxis(column), Caption(column) + QStringLiteral(" by text"));
}

void ResultChartDialog::ShowHistogram(const TableColumn& column, const std::vector<ChartBar>& bars) {
    auto* set = new QBarSet(Caption(column));
    QStringList labels;
    // The lowest range goes in first and so stands at the bottom, with the values rising upwards.
    for (const HistogramBin& bin : Histogram(bars)) {
        *set << bin.count;
        // Narrow ranges can read alike after rounding: from 0 to 0.1 and from 0.1 to 0.2 both
        // become "0 to 0" without decimals. UniqueElided() keeps them apart as categories.
        labels << Number(bin.from, column.decimals) + QStringLiteral(" to ") + Number(bin.to, column.decimals);
        // arg() fills in only the literal, before the label is joined to it.
        barTips_ << labels.back() + QStringLiteral(": %1 texts").arg(bin.count);
    }
    auto* counts = new QValueAxis;
    counts->setTitleText(QStringLiteral("Texts"));
    counts->setLabelFormat(QStringLiteral("%.0f"));
    ShowBarSet(set, labels, Caption(column), counts,
               QStringLiteral("%1: texts by range (%2 texts)").arg(Caption(column)).arg(bars.size()));
}

// Shared end of both bar charts: labels, bars and barTips_ must have the same order and length.
// The set passes to the series, and the series and both axes pass to the chart.
void ResultChartDialog::ShowBarSet(QBarSet* set, const QStringList& labels, const QString& labelsTitle,
                                   QValueAxis* values, const QString& title) {
    auto* series = new QHorizontalBarSeries;
    series->append(set);
    QChart* chart = NewChart();
    chart->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    // Measured in the axis's own font, as that is the one the labels are drawn in.
    const QFontMetrics metrics(categories->labelsFont());
    categories->append(UniqueElided(labels, metrics));
    categories->setTitleText(labelsTitle);
    chart->addAxis(categories, Qt::AlignLeft);
    series->attachAxis(categories);
    chart->addAxis(values, Qt::AlignBottom);
    series->attachAxis(values);
    // Rounds the range the axis already has, so it comes after attaching, which fits the axis to
    // the bars.
    values->applyNiceNumbers();
    chart->setTitle(title);
    chart->legend()->hide();
    connect(series, &QAbstractBarSeries::hovered, this, [this](bool entered, int index, QBarSet*) {
        if (!entered || index < 0 || index >= barTips_.size()) return QToolTip::hideText();
        QToolTip::showText(QCursor::pos(), barTips_[index], chvResults);
    });
    // Room for every label: the title, the value axis and the margins take about 140 px.
    chvResults->setMinimumHeight(static_cast<int>(labels.size()) * (metrics.height() + 6) + 140);
    chvResults->setChart(chart);  // the view owns the chart and deletes the one before
}

void ResultChartDialog::ShowScatter(const TableColumn& x, const TableColumn& y) {
    // Kept after drawing, because the series holds only coordinates and the hover handler needs
    // the labels.
    points_ = ScatterData(records_, x, y);
    barTips_.clear();
    auto* series = new QScatterSeries;
    series->setName(Caption(y) + QStringLiteral(" against ") + Caption(x));
    series->setMarkerSize(9);
    for (const ChartPoint& point : points_) series->append(point.x, point.y);
    connect(series, &QScatterSeries::hovered, this, [this](const QPointF& at, bool entered) {
        if (!entered) return QToolTip::hideText();
        // Exact comparison works, since the series was filled with these same doubles. Where
        // several texts share one spot, the first one's label is shown.
        for (const ChartPoint& point : points_) {
            if (point.x == at.x() && point.y == at.y()) {
                QToolTip::showText(QCursor::pos(), QString::fromStdString(point.label), chvResults);
                return;
            }
        }
    });
    QChart* chart = NewChart();
    chart->addSeries(series);
    QValueAxis* xAxis = ValueAxis(x);
    QValueAxis* yAxis = ValueAxis(y);
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    series->attachAxis(xAxis);
    series->attachAxis(yAxis);
    for (QValueAxis* axis : {xAxis, yAxis}) axis->applyNiceNumbers();
    chart->setTitle(series->name());
    chart->legend()->hide();
    // Drops the height an earlier bar chart may have asked for, so that the scatter fits the
    // visible area.
    chvResults->setMinimumHeight(0);
    chvResults->setChart(chart);
}

void ResultChartDialog::btnChartSaveClick() {
    const QString path = AskSavePath(this, QStringLiteral("chart.png"),
                                     QStringLiteral("PNG image (*.png);;SVG image (*.svg)"),
                                     {QStringLiteral(".png"), QStringLiteral(".svg")});
    if (path.isEmpty()) return;
    // The picture is made in memory first, which leaves writing the file and reporting a failure
    // to WriteOrShowError() for both formats.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The ending decides the format, in either case: "a.SVG" is drawn as SVG, and every other path
    // gets PNG data.
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(chvResults->size());
        // Same size as the view, so one unit of the drawing is one pixel of the chart on screen.
        svg.setViewBox(chvResults->rect());
        svg.setTitle(chvResults->chart()->title());
        // Declared after the generator and so destroyed before it; that ends the painting and
        // completes the SVG before the buffer is read below.
        QPainter painter(&svg);
        chvResults->render(&painter);
    } else {
        chvResults->grab().save(&buffer, "PNG");
    }
    // Only refers to the buffer's own bytes, so the buffer must live until the writing is done.
    const QByteArray& bytes = buffer.data();
    WriteOrShowError(this, path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
