// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "documents/TextDecoding.h"
#include "TextPages.h"
#include "results/ResultRecord.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QTextBrowser;
class QWidget;

// One text as the readability statistics read it: long and passive sentences
// highlighted, polysyllabic and unfamiliar words marked, a legend, and the
// counts and formulas beside the text. "Save as HTML" writes the same page.
// A long text shows one page at a time (see TextPages.h), with buttons to page
// through it; the wheel turns the page at either end of one.
class TextDetailDialog : public QDialog {
    Q_OBJECT
public:
    // `paged` is the text as measured, with its marks; `record` is the run's
    // record of the text, whose counts show whether it has changed.
    TextDetailDialog(QWidget* parent, const TReadability& record, PagedText paged, std::string decimalSeparator);
    ~TextDetailDialog() override;
    // Shows the legend and the first page, once; the view opens without them.
    void ShowText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls(const TReadability& record);
    QWidget* BuildPager();
    // The difficulty estimate of the text and what each feature adds to it.
    QWidget* BuildEstimate();
    void ShowMarks();
    void ShowPage(int page, bool atEnd = false);
    void ShowPageNumber();
    void FitCounts();
    void btnSaveHtmlClick();

    std::string title_;
    PagedText paged_;
    std::string decimalSeparator_;
    int page_ = 0;
    bool shown_ = false;
    bool fitCounts_ = false;  // grow to the counts once shown: no size remembered
    QLabel* lblLegend = nullptr;
    QSpinBox* spnLongSentence = nullptr;
    QTextBrowser* txtText = nullptr;
    QTextBrowser* txtCounts = nullptr;
    QPushButton* btnPrevious = nullptr;
    QPushButton* btnNext = nullptr;
    QSpinBox* spnPage = nullptr;
};

// Reads the text of `record` again from its path, as a run reads it, off the
// window's thread (see BackgroundWork.h), and then opens its detail view beside
// `parent`; a text that cannot be read gives an error box naming it. Returns
// at once; `ended` is called when the view shows the text, or the error.
void ShowTextDetail(QWidget* parent, const TReadability& record, const TextDecoding& decoding,
                    const std::string& decimalSeparator, std::function<void()> ended = {});
