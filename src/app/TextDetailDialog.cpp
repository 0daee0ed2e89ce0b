// SPDX-License-Identifier: MIT
#include "TextDetailDialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QPointer>
#include <QTimer>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>
#include <exception>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Dialogs.h"
#include "BackgroundWork.h"
#include "SaveAs.h"
#include "analysis/BandedTextHtml.h"
#include "analysis/StatisticsText.h"
#include "estimate/DifficultyModel.h"
#include "results/AtomicFile.h"
#include "results/ResultFormat.h"
#include "results/TextDetailHtml.h"

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

constexpr int kMaxLongSentenceWords = 1000;

QTextBrowser* MarkedBrowser(const char* name) {
    auto* browser = new QTextBrowser;
    browser->setObjectName(QString::fromLatin1(name));
    browser->setOpenLinks(false);
    browser->document()->setDefaultStyleSheet(Q(DetailStyleSheet()));
    return browser;
}

QPushButton* Button(const char* name, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

std::function<void()>& BeforeWholeTextHook() {
    static std::function<void()> hook;
    return hook;
}

// A text as read for the view: measured whole, or, when long, its first
// page marked and the text to measure whole next.
struct LoadedText {
    PagedText paged;
    std::unique_ptr<std::string> whole;  // set when `paged` is the first page only
};

// The whole text measured for the view; with `bands`, its word band shares too.
PagedText MarkWhole(std::unique_ptr<std::string> text, bool bands) {
    PagedText paged = MarkInPages(std::move(text));
    if (bands) MeasureBandShares(paged);
    ReturnFreedMemory();  // what measuring took on the way
    return paged;
}

LoadedText LoadAndMark(const std::string& path, const TextDecoding& decoding, const TextSource* source, bool bands) {
    auto text = std::make_unique<std::string>(
        (source ? StatisticsTextOfBytes(source->Bytes(), decoding) : ReadStatisticsText(path, decoding)).text);
    if (text->size() <= kDetailFirstPartFrom) return {MarkWhole(std::move(text), bands), nullptr};
    return {MarkFirstPage(*text), std::move(text)};
}

// The view offers the word bands of a text whose run measured them.
bool RunMeasuredBands(const TReadability& record) { return record.Sophistication.has_value(); }

// The busy cursor while a text is read; back to the usual one when the last
// reference goes, whether or not the view opens.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The detail view of the text read, or a message naming the file that could
// not be read; nothing once the window has been closed meanwhile.
// The view opens empty and gets its text on the next turn of the event loop,
// so that neither step holds up the window for long.
// A long text's first page shows at once; the whole text, measured off the
// window's thread meanwhile, comes to the view when it is done (not at all
// when the view has been closed by then).
void OpenDetail(QWidget* parent, const TReadability& record, WorkOutcome<LoadedText>& outcome,
                const std::string& decimalSeparator, const std::function<void()>& ended,
                const std::shared_ptr<BusyCursor>& cursor) {
    const auto end = [&ended] {
        if (ended) ended();
    };
    if (!parent->isVisible()) return end();
    LoadedText loaded;
    try {
        loaded = outcome.Take();
    } catch (const std::exception& error) {
        Dialogs::Error(parent, Q(error.what()));
        return end();
    }
    const bool wholeToCome = loaded.whole != nullptr;
    const bool bands = RunMeasuredBands(record);
    auto* dialog =
        new TextDetailDialog(parent, record, std::move(loaded.paged), decimalSeparator, wholeToCome, bands);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    QTimer::singleShot(0, parent, [dialog = QPointer<TextDetailDialog>(dialog), ended] {
            if (dialog) dialog->ShowText();
        if (ended) ended();
    });
    if (!wholeToCome) return;
    auto whole = std::make_shared<std::unique_ptr<std::string>>(std::move(loaded.whole));
    StartOffThread(
        dialog, nullptr,
        [whole, bands, hook = BeforeWholeTextHook()] {
            if (hook) hook();
            return MarkWhole(std::move(*whole), bands);
        },
        [dialog, cursor](WorkOutcome<PagedText>& measured) {
            try {
                dialog->TakeWholeText(measured.Take());
            } catch (const std::exception& error) {
                Dialogs::Error(dialog, Q(error.what()));
            }
        });
}

// The run's counts differ from these when the file has changed since the run.
bool SameCounts(const ReadabilityCounts& a, const ReadabilityCounts& b) {
    return a.words == b.words && a.sentences == b.sentences && a.syllables == b.syllables &&
           a.characters == b.characters && a.passiveSentences == b.passiveSentences;
}

// What one feature adds to the estimate, as a bar from the middle: to the
// right (warm) when it makes the text harder, to the left (cool) when easier;
// `range` grades fill a half.
class EstimateBar : public QWidget {
public:
    EstimateBar(std::optional<double> grades, double range) : grades_(grades), range_(range) {
        setMinimumSize(60, 12);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        if (grades_) setProperty("grades", *grades_);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int middle = width() / 2;
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(middle, 0, middle, height() - 1);
        if (!grades_ || range_ <= 0) return;
        const int length = static_cast<int>(std::lround(std::min(1.0, std::abs(*grades_) / range_) * (middle - 1)));
        const QRect bar = *grades_ > 0 ? QRect(middle + 1, 2, length, height() - 4)
                                       : QRect(middle - length, 2, length, height() - 4);
        painter.fillRect(bar, *grades_ > 0 ? QColor(0xb3, 0x26, 0x1e) : QColor(0x1a, 0x4f, 0x99));
    }

private:
    std::optional<double> grades_;
    double range_;
};

QLabel* NamedLabel(const std::string& name, const std::string& text) {
    auto* label = new QLabel(Q(text));
    label->setObjectName(Q(name));
    return label;
}

// Grades with their sign, so that what adds and what takes reads at a glance.
std::string SignedGrades(std::optional<double> grades, const std::string& separator) {
    if (!grades) return "n/a";
    const std::string text = FormatFixed(*grades, 2, separator);
    return *grades > 0 && text.find_first_not_of("0.,") != std::string::npos ? "+" + text : text;
}

// Where the view keeps the size the user gave it, for the next one.
const char* const kDetailSizeKey = "DetailView/Size";
// Whether the view showed the word bands last, where it offered them.
const char* const kDetailBandsKey = "DetailView/Bands";

}  // namespace

TextDetailDialog::TextDetailDialog(QWidget* parent, const TReadability& record, PagedText paged,
                                   std::string decimalSeparator, bool wholeToCome, bool offerBands)
    : QDialog(parent),
      title_(record.FileName),
      runCounts_(record.Detail.counts),
      runFailed_(!record.Error.empty()),
      measuring_(wholeToCome),
      paged_(std::move(paged)),
      decimalSeparator_(std::move(decimalSeparator)),
      offerBands_(offerBands),
      showBands_(offerBands && QSettings().value(kDetailBandsKey).toBool()) {
    setObjectName(QStringLiteral("TextDetailDialog"));
    setWindowTitle(Q(title_) + " - " + Dialogs::ApplicationTitle());
    BuildControls();
    ShowCounts();
    const QVariant chosen = QSettings().value(kDetailSizeKey);
    fitCounts_ = !chosen.isValid();
    resize(fitCounts_ ? QSize(940, 620) : chosen.toSize());
}

void TextDetailDialog::ShowCounts() {
    const bool whole = !measuring_;
    ShowCountsText();
    if (estimate_ != nullptr) delete estimate_;
    estimate_ = whole ? BuildEstimate() : nullptr;
    if (estimate_ != nullptr) sideLayout_->addWidget(estimate_);
    lblChanged->setVisible(whole && !runFailed_ && !SameCounts(runCounts_, paged_.totals));
    const int pages = static_cast<int>(paged_.PageCount());
    {
        const QSignalBlocker blocker(spnPage);
        spnPage->setRange(1, pages);
    }
    lblPageCount->setText(QStringLiteral("of %1").arg(pages));
    pager_->setVisible(pages > 1);
    btnSaveHtml->setEnabled(whole);
    spnLongSentence->setEnabled(whole);
}

void TextDetailDialog::ShowCountsText() {
    // The bands' legend heads the counts, in colour on the text's background.
    std::string html;
    if (showBands_) {
        const TSophistication* shares = measuring_ || !paged_.bandShares ? nullptr : &*paged_.bandShares;
        html = BandLegendHtml(shares, decimalSeparator_);
    }
    html += measuring_ ? "<p>Measuring the whole text...</p>" : DetailCountsHtml(paged_.totals, decimalSeparator_);
    const int scrolled = txtCounts->verticalScrollBar()->value();
    txtCounts->setHtml(Q(html));
    txtCounts->verticalScrollBar()->setValue(scrolled);
}

void TextDetailDialog::ShowBands(bool bands) {
    if (bands == showBands_ && shown_) return;
    showBands_ = bands;
    QSettings().setValue(kDetailBandsKey, bands);
    ShowMarks();
}

void TextDetailDialog::TakeWholeText(PagedText whole) {
    paged_ = std::move(whole);
    measuring_ = false;
    page_ = 0;
    ShowCounts();
    ShowMarks();
    ShowPageNumber();
}

TextDetailDialog::~TextDetailDialog() {
    QSettings().setValue(kDetailSizeKey, isMaximized() ? normalGeometry().size() : size());
    // A long text's memory goes back to the system with the view, not only
    // to the allocator.
    txtText->clear();
    paged_ = PagedText();
    ReturnFreedMemory();
}

QWidget* TextDetailDialog::BuildPager() {
    auto* pager = new QWidget;
    pager->setObjectName(QStringLiteral("wdgDetailPager"));
    pager_ = pager;
    btnPrevious = Button("btnDetailPrevious", QStringLiteral("< Previous"));
    btnNext = Button("btnDetailNext", QStringLiteral("Next >"));
    spnPage = new QSpinBox;
    spnPage->setObjectName(QStringLiteral("spnDetailPage"));
    spnPage->setKeyboardTracking(false);
    auto* label = new QLabel(QStringLiteral("Page"));
    label->setBuddy(spnPage);
    auto* layout = new QHBoxLayout(pager);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(btnPrevious);
    layout->addWidget(label);
    layout->addWidget(spnPage);
    lblPageCount = new QLabel;
    layout->addWidget(lblPageCount);
    layout->addWidget(btnNext);
    connect(btnPrevious, &QPushButton::clicked, this, [this] { ShowPage(page_ - 1); });
    connect(btnNext, &QPushButton::clicked, this, [this] { ShowPage(page_ + 1); });
    connect(spnPage, &QSpinBox::valueChanged, this, [this](int page) { ShowPage(page - 1); });
    return pager;
}

QWidget* TextDetailDialog::BuildShowChoice() {
    wdgShow = new QWidget;
    wdgShow->setObjectName(QStringLiteral("wdgDetailShow"));
    rdbMarks = new QRadioButton(QStringLiteral("&Readability marks"));
    rdbMarks->setObjectName(QStringLiteral("rdbDetailMarks"));
    rdbBands = new QRadioButton(QStringLiteral("&Word bands"));
    rdbBands->setObjectName(QStringLiteral("rdbDetailBands"));
    rdbBands->setToolTip(QStringLiteral("Each word in the colour of its frequency band"));
    auto* layout = new QVBoxLayout(wdgShow);
    layout->setContentsMargins(0, 0, 8, 0);
    layout->setSpacing(2);
    layout->addWidget(new QLabel(QStringLiteral("Show:")));
    layout->addWidget(rdbMarks);
    layout->addWidget(rdbBands);
    if (!offerBands_) wdgShow->hide();  // shown with the view otherwise
    connect(rdbBands, &QRadioButton::toggled, this, [this](bool bands) { ShowBands(bands); });
    return wdgShow;
}

QWidget* TextDetailDialog::BuildEstimate() {
    // Of the text as shown, like the counts beside it.
    const DifficultyModel& model = DifficultyModel::BuiltIn();
    const DifficultyEstimate estimate = model.Estimate(paged_.totals);
    auto* box = new QGroupBox(QStringLiteral("Difficulty estimate"));
    box->setObjectName(QStringLiteral("grpDetailEstimate"));
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    QLabel* grade = NamedLabel("lblEstimatedGrade",
                               "Estimated grade: " +
                                   (estimate.grade ? FormatFixed(*estimate.grade, 2, decimalSeparator_) : "n/a"));
    if (estimate.grade) grade->setProperty("grade", *estimate.grade);
    QFont bold = grade->font();
    bold.setBold(true);
    grade->setFont(bold);
    grid->addWidget(grade, 0, 0, 1, 4);
    QLabel* constant = NamedLabel("lblEstimateConstant", FormatFixed(estimate.constant, 2, decimalSeparator_));
    constant->setProperty("grades", estimate.constant);
    grid->addWidget(new QLabel(QStringLiteral("An average fitting text")), 1, 0, 1, 3);
    grid->addWidget(constant, 1, 3, Qt::AlignRight);
    double range = 1;  // a grade at least, so that small contributions stay small
    for (const EstimateTerm& term : estimate.terms) range = std::max(range, std::abs(term.grades.value_or(0)));
    for (std::size_t i = 0; i < estimate.terms.size() && i < model.Terms().size(); ++i) {
        const EstimateTerm& term = estimate.terms[i];
        const std::string n = std::to_string(i);
        const int row = static_cast<int>(i) + 2;
        grid->addWidget(NamedLabel("lblEstimateFeature" + n, model.Terms()[i].feature->caption), row, 0);
        grid->addWidget(NamedLabel("lblEstimateValue" + n,
                                   term.value ? FormatFixed(*term.value, 3, decimalSeparator_) : "n/a"),
                        row, 1, Qt::AlignRight);
        auto* bar = new EstimateBar(term.grades, range);
        bar->setObjectName(Q("barEstimate" + n));
        const std::string grades = SignedGrades(term.grades, decimalSeparator_);
        if (term.grades) {
            bar->setToolTip(Q(grades + " grades: makes the text " + (*term.grades > 0 ? "harder" : "easier")));
        }
        grid->addWidget(bar, row, 2);
        grid->addWidget(NamedLabel("lblEstimateGrades" + n, grades), row, 3, Qt::AlignRight);
    }
    grid->setColumnStretch(2, 1);
    std::string warnings;
    for (const std::string& warning : estimate.warnings) {
        warnings += (warnings.empty() ? "" : "\n") + ("Warning, " + warning + ".");
    }
    QLabel* warning = NamedLabel("lblEstimateWarning", warnings);
    warning->setWordWrap(true);
    warning->setStyleSheet(QStringLiteral("color: #8a5a00;"));
    warning->setVisible(!warnings.empty());
    grid->addWidget(warning, static_cast<int>(estimate.terms.size()) + 2, 0, 1, 4);
    return box;
}

void TextDetailDialog::BuildControls() {
    lblLegend = new QLabel;
    lblLegend->setObjectName(QStringLiteral("lblDetailLegend"));
    lblLegend->setTextFormat(Qt::RichText);
    spnLongSentence = new QSpinBox;
    spnLongSentence->setObjectName(QStringLiteral("spnLongSentence"));
    spnLongSentence->setRange(0, kMaxLongSentenceWords);
    spnLongSentence->setValue(static_cast<int>(kDefaultLongSentenceWords));
    spnLongSentence->setSuffix(QStringLiteral(" words"));
    auto* threshold = new QLabel(QStringLiteral("Long sentences have more than"));
    threshold->setBuddy(spnLongSentence);
    lblLongSentence = threshold;
    auto* top = new QHBoxLayout;
    top->addWidget(BuildShowChoice(), 0, Qt::AlignTop);
    top->addWidget(lblLegend, 1);
    top->addWidget(threshold, 0, Qt::AlignTop | Qt::AlignRight);
    top->addWidget(spnLongSentence, 0, Qt::AlignTop);

    txtText = MarkedBrowser("txtDetailText");
    txtCounts = MarkedBrowser("txtDetailCounts");
    auto* side = new QWidget;
    sideLayout_ = new QVBoxLayout(side);
    sideLayout_->setContentsMargins(0, 0, 0, 0);
    sideLayout_->addWidget(txtCounts, 1);
    auto* splitter = new QSplitter;
    splitter->addWidget(txtText);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({600, 320});

    lblChanged = new QLabel(QStringLiteral(
        "The text has changed since the run: these counts are those of the text as it is now."));
    lblChanged->setObjectName(QStringLiteral("lblDetailChanged"));

    QPushButton* save = btnSaveHtml = Button("btnDetailSaveHtml", QStringLiteral("Save as HTML"));
    QPushButton* close = Button("btnDetailClose", QStringLiteral("Close"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(BuildPager());
    bottom->addWidget(lblChanged);
    bottom->addStretch(1);
    bottom->addWidget(save);
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);

    txtText->viewport()->installEventFilter(this);
    connect(spnLongSentence, &QSpinBox::valueChanged, this, &TextDetailDialog::ShowMarks);
    connect(save, &QPushButton::clicked, this, &TextDetailDialog::btnSaveHtmlClick);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void TextDetailDialog::ShowText() {
    if (!shown_) ShowMarks();
    ShowPageNumber();
    if (fitCounts_) FitCounts();
}

// Until the user sizes it, the view is as tall as the counts need to show
// every line, the warnings last, without scrolling; the screen permitting.
void TextDetailDialog::FitCounts() {
    fitCounts_ = false;
    layout()->activate();  // the legend has just come in above the counts
    const int hidden = txtCounts->verticalScrollBar()->maximum();
    if (hidden <= 0) return;
    const int room = screen() != nullptr ? screen()->availableGeometry().height() - 40 : height() + hidden;
    resize(width(), std::min(height() + hidden, std::max(height(), room)));
}

void TextDetailDialog::ShowMarks() {
    shown_ = true;
    const QSignalBlocker blockMarks(rdbMarks), blockBands(rdbBands);
    rdbMarks->setChecked(!showBands_);
    rdbBands->setChecked(showBands_);
    lblLegend->setVisible(!showBands_);
    lblLongSentence->setVisible(!showBands_);
    spnLongSentence->setVisible(!showBands_);
    ShowCountsText();
    if (!showBands_) {
        const std::int64_t longWords = spnLongSentence->value();
        lblLegend->setText(measuring_ ? QStringLiteral("Counting the marks of the whole text...")
                                      : "<style>" + Q(DetailStyleSheet()) + "</style>" +
                                            Q(DetailLegendHtml(TallyPagedMarks(paged_, longWords), longWords)));
    }
    const int scrolled = txtText->verticalScrollBar()->value();
    txtText->setHtml(PageShown());
    txtText->verticalScrollBar()->setValue(scrolled);
}

QString TextDetailDialog::PageShown() const {
    const auto page = static_cast<std::size_t>(page_);
    return Q(showBands_ ? BandPageHtml(paged_, page, bands_) : PageHtml(paged_, page, spnLongSentence->value()));
}

void TextDetailDialog::ShowPage(int page, bool atEnd) {
    const int pages = static_cast<int>(paged_.PageCount());
    page = std::clamp(page, 0, pages - 1);
    if (page != page_) {
        page_ = page;
        txtText->setHtml(PageShown());
        QScrollBar* bar = txtText->verticalScrollBar();
        bar->setValue(atEnd ? bar->maximum() : bar->minimum());
    }
    ShowPageNumber();
}

void TextDetailDialog::ShowPageNumber() {
    const int pages = static_cast<int>(paged_.PageCount());
    const QSignalBlocker blocker(spnPage);
    spnPage->setValue(page_ + 1);
    btnPrevious->setEnabled(page_ > 0);
    btnNext->setEnabled(page_ + 1 < pages);
}

bool TextDetailDialog::eventFilter(QObject* watched, QEvent* event) {
    // The wheel at the end of a page goes on to the next one, at its start
    // back to the previous one.
    if (watched == txtText->viewport() && event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        const QScrollBar* bar = txtText->verticalScrollBar();
        if (delta < 0 && bar->value() == bar->maximum() && page_ + 1 < static_cast<int>(paged_.PageCount())) {
            ShowPage(page_ + 1);
            return true;
        }
        if (delta > 0 && bar->value() == bar->minimum() && page_ > 0) {
            ShowPage(page_ - 1, true);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TextDetailDialog::btnSaveHtmlClick() {
    const QString path =
        AskSavePath(this, Q(title_) + ".html", QStringLiteral("Web page (*.html *.htm)"),
                    {QStringLiteral(".html"), QStringLiteral(".htm")});
    if (path.isEmpty()) return;
    if (showBands_) return SaveBandsHtml(path);
    const MarkedText marks = AsMarkedText(paged_);
    DetailPage page;
    page.title = title_;
    page.text = *paged_.text;
    page.marks = &marks;
    page.longSentenceWords = spnLongSentence->value();
    page.decimalSeparator = decimalSeparator_;
    WriteOrShowError(this, path, TextDetailHtmlDocument(page));
    emit Saved();
}

void TextDetailDialog::SaveBandsHtml(const QString& path) {
    // Every word of a long text banded and written takes seconds: off the
    // window's thread, over a copy of the text, which the view may close
    // meanwhile.
    auto text = std::make_shared<const std::string>(*paged_.text);
    MarkedText totals;
    totals.totals = paged_.totals;
    btnSaveHtml->setEnabled(false);
    StartOffThread(
        this, nullptr,
        [text, totals, shares = paged_.bandShares, title = title_, separator = decimalSeparator_,
         file = QFile::encodeName(path).toStdString()]() mutable {
            DetailPage page;
            page.title = title;
            page.text = *text;
            page.marks = &totals;
            page.decimalSeparator = separator;
            page.bands = [&text](std::string& out) { AppendBandedTextHtml(out, *text); };
            page.bandShares = shares ? &*shares : nullptr;
            const std::string html = TextDetailHtmlDocument(page);
            text.reset();  // freed before the work is seen to end, and memory returned
            WriteFileAtomically(file, html);
            return true;
        },
        [this](WorkOutcome<bool>& outcome) {
            btnSaveHtml->setEnabled(!measuring_);
            ReturnFreedMemory();  // the page, as long as the text or longer
            try {
                outcome.Take();
            } catch (const std::exception& error) {  // names the file and why
                Dialogs::Error(this, Q(error.what()));
            }
            emit Saved();
        });
}

void ShowTextDetail(QWidget* parent, const TReadability& record, const TextDecoding& decoding,
                    const std::string& decimalSeparator, std::function<void()> ended,
                    std::shared_ptr<const TextSource> source) {
    // A long text takes a moment to read and measure.
    auto cursor = std::make_shared<BusyCursor>();
    StartOffThread(parent, parent,
                   [path = record.Path, decoding, source, bands = RunMeasuredBands(record)] {
                       return LoadAndMark(path, decoding, source.get(), bands);
                   },
                   [parent, record, decimalSeparator, ended, cursor](WorkOutcome<LoadedText>& outcome) {
                       OpenDetail(parent, record, outcome, decimalSeparator, ended, cursor);
                   });
}

void SetBeforeWholeTextHook(std::function<void()> hook) { BeforeWholeTextHook() = std::move(hook); }
