// SPDX-License-Identifier: MIT
#include "TextDetailDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <exception>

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

// The text as measured, kept on the heap, and its marks.
struct LoadedText {
    std::unique_ptr<std::string> text;
    MarkedText marks;
};

LoadedText LoadAndMark(const std::string& path, const TextDecoding& decoding) {
    LoadedText loaded;
    loaded.text = std::make_unique<std::string>(ReadStatisticsText(path, decoding).text);
    loaded.marks = MarkText(ReadabilityEngine(), *loaded.text);
    return loaded;
}

// The detail view of the text read, or a message naming the file that could
// not be read; nothing once the window has been closed meanwhile.
void OpenDetail(QWidget* parent, const TReadability& record, WorkOutcome<LoadedText>& outcome,
                const std::string& decimalSeparator) {
    if (!parent->isVisible()) return;
    LoadedText loaded;
    try {
        loaded = outcome.Take();
    } catch (const std::exception& error) {
        Dialogs::Error(parent, Q(error.what()));
        return;
    }
    auto* dialog = new TextDetailDialog(parent, record, std::move(loaded.text), std::move(loaded.marks),
                                        decimalSeparator);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

// The run's counts differ from these when the file has changed since the run.
bool SameCounts(const ReadabilityCounts& a, const ReadabilityCounts& b) {
    return a.words == b.words && a.sentences == b.sentences && a.syllables == b.syllables &&
           a.characters == b.characters && a.passiveSentences == b.passiveSentences;
}

}  // namespace

TextDetailDialog::TextDetailDialog(QWidget* parent, const TReadability& record,
                                   std::unique_ptr<std::string> text, MarkedText marks,
                                   std::string decimalSeparator)
    : QDialog(parent),
      title_(record.FileName),
      text_(std::move(text)),
      marks_(std::move(marks)),
      decimalSeparator_(std::move(decimalSeparator)) {
    setObjectName(QStringLiteral("TextDetailDialog"));
    setWindowTitle(Q(title_) + " - " + Dialogs::ApplicationTitle());
    BuildControls(record);
    ShowMarks();
    txtCounts->setHtml(Q(DetailCountsHtml(marks_.totals, decimalSeparator_)));
    resize(940, 620);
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
    changed->setVisible(record.Error.empty() && !SameCounts(record.Detail.counts, marks_.totals));

    QPushButton* save = Button("btnDetailSaveHtml", QStringLiteral("Save as HTML"));
    QPushButton* close = Button("btnDetailClose", QStringLiteral("Close"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(changed);
    bottom->addStretch(1);
    bottom->addWidget(save);
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);

    connect(spnLongSentence, &QSpinBox::valueChanged, this, &TextDetailDialog::ShowMarks);
    connect(save, &QPushButton::clicked, this, &TextDetailDialog::btnSaveHtmlClick);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void TextDetailDialog::ShowMarks() {
    const std::int64_t longWords = spnLongSentence->value();
    lblLegend->setText("<style>" + Q(DetailStyleSheet()) + "</style>" +
                       Q(DetailLegendHtml(marks_, longWords)));
    const int scrolled = txtText->verticalScrollBar()->value();
    txtText->setHtml(Q(MarkedTextHtml(*text_, marks_, longWords)));
    txtText->verticalScrollBar()->setValue(scrolled);
}

void TextDetailDialog::btnSaveHtmlClick() {
    const QString path =
        AskSavePath(this, Q(title_) + ".html", QStringLiteral("Web page (*.html *.htm)"),
                    {QStringLiteral(".html"), QStringLiteral(".htm")});
    if (path.isEmpty()) return;
    DetailPage page;
    page.title = title_;
    page.text = *text_;
    page.marks = &marks_;
    page.longSentenceWords = spnLongSentence->value();
    page.decimalSeparator = decimalSeparator_;
    WriteOrShowError(this, path, TextDetailHtmlDocument(page));
}

void ShowTextDetail(QWidget* parent, const TReadability& record, const TextDecoding& decoding,
                    const std::string& decimalSeparator, std::function<void()> ended) {
    // A long text takes a moment to read and measure.
    StartOffThread(parent, parent, [path = record.Path, decoding] { return LoadAndMark(path, decoding); },
                   [parent, record, decimalSeparator, ended](WorkOutcome<LoadedText>& outcome) {
                       OpenDetail(parent, record, outcome, decimalSeparator);
                       if (ended) ended();
                   });
}
