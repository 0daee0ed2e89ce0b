// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "documents/TextDecoding.h"
#include "TextPages.h"
#include "results/ResultRecord.h"
#include "selection/TextEntry.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTextBrowser;
class QVBoxLayout;
class QWidget;

// One text as the readability statistics read it: long and passive sentences
// highlighted, polysyllabic and unfamiliar words marked, a legend, and the
// counts and formulas beside the text. "Save as HTML" writes the same page.
// When the run measured the word bands, the view offers to show each word in
// the colour of its band instead of the marks, with the bands' legend and
// shares beside the text, above the counts.
// A long text shows one page at a time (see TextPages.h), with buttons to page
// through it; the wheel turns the page at either end of one.
class TextDetailDialog : public QDialog {
    Q_OBJECT
public:
    // `paged` is the text as measured, with its marks; `record` is the run's
    // record of the text, whose counts show whether it has changed. With
    // `wholeToCome`, `paged` is only the text's first page (MarkFirstPage):
    // the view shows it and says that the whole text is being measured
    // until TakeWholeText() brings it. The view offers the word bands when
    // `paged` has their shares (MeasureBandShares), or is to get them with
    // the whole text.
    TextDetailDialog(QWidget* parent, const TReadability& record, PagedText paged, std::string decimalSeparator,
                     bool wholeToCome = false, bool offerBands = false);
    ~TextDetailDialog() override;
    // Shows the legend and the first page, once; the view opens without them.
    void ShowText();
    // The whole text measured, after its first page: its counts, legend and pages.
    void TakeWholeText(PagedText whole);

signals:
    // "Save as HTML" has written the page or said why it could not.
    void Saved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    QWidget* BuildPager();
    // The choice of marks or word bands, shown when the view offers the bands.
    QWidget* BuildShowChoice();
    // The counts, the estimate and the pager of the text measured so far.
    void ShowCounts();
    // The counts pane: the counts and formulas, headed in the band view by
    // the bands' legend and shares.
    void ShowCountsText();
    // The difficulty estimate of the text and what each feature adds to it.
    QWidget* BuildEstimate();
    void ShowMarks();
    // The page as shown: with the marks or with the word bands.
    QString PageShown() const;
    void ShowBands(bool bands);
    void ShowPage(int page, bool atEnd = false);
    void ShowPageNumber();
    void FitCounts();
    void btnSaveHtmlClick();
    // Saves the band view, built off the window's thread.
    void SaveBandsHtml(const QString& path);

    std::string title_;
    ReadabilityCounts runCounts_;  // as the run counted the text
    bool runFailed_ = false;
    bool measuring_ = false;       // the whole text is still being measured
    PagedText paged_;
    std::string decimalSeparator_;
    int page_ = 0;
    bool shown_ = false;
    bool fitCounts_ = false;  // grow to the counts once shown: no size remembered
    bool offerBands_ = false;
    bool showBands_ = false;
    mutable TokenBands bands_;  // bands the page shown
    QLabel* lblLegend = nullptr;
    QSpinBox* spnLongSentence = nullptr;
    QLabel* lblLongSentence = nullptr;
    QWidget* wdgShow = nullptr;
    QRadioButton* rdbMarks = nullptr;
    QRadioButton* rdbBands = nullptr;
    QTextBrowser* txtText = nullptr;
    QTextBrowser* txtCounts = nullptr;
    QVBoxLayout* sideLayout_ = nullptr;
    QWidget* estimate_ = nullptr;
    QWidget* pager_ = nullptr;
    QLabel* lblPageCount = nullptr;
    QLabel* lblChanged = nullptr;
    QPushButton* btnSaveHtml = nullptr;
    QPushButton* btnPrevious = nullptr;
    QPushButton* btnNext = nullptr;
    QSpinBox* spnPage = nullptr;
};

// Reads the text of `record` again from its path, as a run reads it, off the
// window's thread (see BackgroundWork.h), and then opens its detail view beside
// `parent`; a text that cannot be read gives an error box naming it. Returns
// at once; `ended` is called when the view shows the text, or the error.
// A text of no file of its own (a table's row) is read from `source`.
// The view offers the word bands when the run measured them for the text.
// A text of more than kDetailFirstPartFrom bytes shows its first page as
// soon as it is read, and `ended` is called then; the view gets the rest when
// the whole text is measured.
void ShowTextDetail(QWidget* parent, const TReadability& record, const TextDecoding& decoding,
                    const std::string& decimalSeparator, std::function<void()> ended = {},
                    std::shared_ptr<const TextSource> source = nullptr);

// For tests: called off the window's thread after a long text's first page
// went to the view and before the whole text is measured.
void SetBeforeWholeTextHook(std::function<void()> hook);
