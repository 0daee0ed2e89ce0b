// SPDX-License-Identifier: MIT
#include "TextDetailDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QScrollBar>
#include <QSplitter>
#include <QPointer>
#include <QTimer>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Dialogs.h"
#include "BackgroundWork.h"
#include "SaveAs.h"
#include "analysis/StatisticsText.h"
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

PagedText LoadAndMark(const std::string& path, const TextDecoding& decoding) {
    PagedText paged = MarkInPages(std::make_unique<std::string>(ReadStatisticsText(path, decoding).text));
    ReturnFreedMemory();  // what reading and measuring took on the way
    return paged;
}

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
void OpenDetail(QWidget* parent, const TReadability& record, WorkOutcome<PagedText>& outcome,
                const std::string& decimalSeparator, const std::function<void()>& ended) {
    const auto end = [&ended] {
        if (ended) ended();
    };
    if (!parent->isVisible()) return end();
    PagedText loaded;
    try {
        loaded = outcome.Take();
    } catch (const std::exception& error) {
        Dialogs::Error(parent, Q(error.what()));
        return end();
    }
    auto* dialog = new TextDetailDialog(parent, record, std::move(loaded), decimalSeparator);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    QTimer::singleShot(0, parent, [dialog = QPointer<TextDetailDialog>(dialog), ended] {
        if (dialog) dialog->ShowText();
        if (ended) ended();
    });
}

// The run's counts differ from these when the file has changed since the run.
bool SameCounts(const ReadabilityCounts& a, const ReadabilityCounts& b) {
    return a.words == b.words && a.sentences == b.sentences && a.syllables == b.syllables &&
           a.characters == b.characters && a.passiveSentences == b.passiveSentences;
}

}  // namespace

TextDetailDialog::TextDetailDialog(QWidget* parent, const TReadability& record, PagedText paged,
                                   std::string decimalSeparator)
    : QDialog(parent),
      title_(record.FileName),
      paged_(std::move(paged)),
      decimalSeparator_(std::move(decimalSeparator)) {
    setObjectName(QStringLiteral("TextDetailDialog"));
    setWindowTitle(Q(title_) + " - " + Dialogs::ApplicationTitle());
    BuildControls(record);
    txtCounts->setHtml(Q(DetailCountsHtml(paged_.totals, decimalSeparator_)));
    resize(940, 620);
}

TextDetailDialog::~TextDetailDialog() {
    // A long text's memory goes back to the system with the view, not only
    // to the allocator.
    txtText->clear();
    paged_ = PagedText();
    ReturnFreedMemory();
}

QWidget* TextDetailDialog::BuildPager() {
    auto* pager = new QWidget;
    pager->setObjectName(QStringLiteral("wdgDetailPager"));
    const int pages = static_cast<int>(paged_.PageCount());
    btnPrevious = Button("btnDetailPrevious", QStringLiteral("< Previous"));
    btnNext = Button("btnDetailNext", QStringLiteral("Next >"));
    spnPage = new QSpinBox;
    spnPage->setObjectName(QStringLiteral("spnDetailPage"));
    spnPage->setRange(1, pages);
    spnPage->setKeyboardTracking(false);
    auto* label = new QLabel(QStringLiteral("Page"));
    label->setBuddy(spnPage);
    auto* layout = new QHBoxLayout(pager);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(btnPrevious);
    layout->addWidget(label);
    layout->addWidget(spnPage);
    layout->addWidget(new QLabel(QStringLiteral("of %1").arg(pages)));
    layout->addWidget(btnNext);
    pager->setVisible(pages > 1);
    connect(btnPrevious, &QPushButton::clicked, this, [this] { ShowPage(page_ - 1); });
    connect(btnNext, &QPushButton::clicked, this, [this] { ShowPage(page_ + 1); });
    connect(spnPage, &QSpinBox::valueChanged, this, [this](int page) { ShowPage(page - 1); });
    return pager;
}

void TextDetailDialog::BuildControls(const TReadability& record) {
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
    auto* top = new QHBoxLayout;
    top->addWidget(lblLegend, 1);
    top->addWidget(threshold, 0, Qt::AlignTop);
    top->addWidget(spnLongSentence, 0, Qt::AlignTop);

    txtText = MarkedBrowser("txtDetailText");
    txtCounts = MarkedBrowser("txtDetailCounts");
    auto* splitter = new QSplitter;
    splitter->addWidget(txtText);
    splitter->addWidget(txtCounts);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({650, 270});

    auto* changed = new QLabel(QStringLiteral(
        "The text has changed since the run: these counts are those of the text as it is now."));
    changed->setObjectName(QStringLiteral("lblDetailChanged"));
    changed->setVisible(record.Error.empty() && !SameCounts(record.Detail.counts, paged_.totals));

    QPushButton* save = Button("btnDetailSaveHtml", QStringLiteral("Save as HTML"));
    QPushButton* close = Button("btnDetailClose", QStringLiteral("Close"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(BuildPager());
    bottom->addWidget(changed);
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
}

void TextDetailDialog::ShowMarks() {
    shown_ = true;
    const std::int64_t longWords = spnLongSentence->value();
    lblLegend->setText("<style>" + Q(DetailStyleSheet()) + "</style>" +
                       Q(DetailLegendHtml(TallyPagedMarks(paged_, longWords), longWords)));
    const int scrolled = txtText->verticalScrollBar()->value();
    txtText->setHtml(Q(PageHtml(paged_, static_cast<std::size_t>(page_), longWords)));
    txtText->verticalScrollBar()->setValue(scrolled);
}

void TextDetailDialog::ShowPage(int page, bool atEnd) {
    const int pages = static_cast<int>(paged_.PageCount());
    page = std::clamp(page, 0, pages - 1);
    if (page != page_) {
        page_ = page;
        txtText->setHtml(Q(PageHtml(paged_, static_cast<std::size_t>(page_), spnLongSentence->value())));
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
    const MarkedText marks = AsMarkedText(paged_);
    DetailPage page;
    page.title = title_;
    page.text = *paged_.text;
    page.marks = &marks;
    page.longSentenceWords = spnLongSentence->value();
    page.decimalSeparator = decimalSeparator_;
    WriteOrShowError(this, path, TextDetailHtmlDocument(page));
}

void ShowTextDetail(QWidget* parent, const TReadability& record, const TextDecoding& decoding,
                    const std::string& decimalSeparator, std::function<void()> ended) {
    // A long text takes a moment to read and measure.
    auto cursor = std::make_shared<BusyCursor>();
    StartOffThread(parent, parent, [path = record.Path, decoding] { return LoadAndMark(path, decoding); },
                   [parent, record, decimalSeparator, ended, cursor](WorkOutcome<PagedText>& outcome) {
                       OpenDetail(parent, record, outcome, decimalSeparator, ended);
                   });
}
