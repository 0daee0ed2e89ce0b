// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "documents/TextDecoding.h"
#include "readability/MarkedText.h"
#include "results/ResultRecord.h"

class QLabel;
class QSpinBox;
class QTextBrowser;

// One text as the readability statistics read it: long and passive sentences
// highlighted, polysyllabic and unfamiliar words marked, a legend, and the
// counts and formulas beside the text. "Save as HTML" writes the same page.
class TextDetailDialog : public QDialog {
    Q_OBJECT
public:
    // `text` is the text as measured, `marks` from MarkText on it; `record` is
    // the run's record of the text, whose counts show whether it has changed.
    TextDetailDialog(QWidget* parent, const TReadability& record, std::unique_ptr<std::string> text,
                     MarkedText marks, std::string decimalSeparator);

private:
    void BuildControls(const TReadability& record);
    void ShowMarks();
    void btnSaveHtmlClick();

    std::string title_;
    std::unique_ptr<std::string> text_;  // on the heap, so that the marks' views stay valid
    MarkedText marks_;
    std::string decimalSeparator_;
    QLabel* lblLegend = nullptr;
    QSpinBox* spnLongSentence = nullptr;
    QTextBrowser* txtText = nullptr;
    QTextBrowser* txtCounts = nullptr;
};

// Reads the text of `record` again from its path, as a run reads it, off the
// window's thread (see BackgroundWork.h), and then opens its detail view beside
// `parent`; a text that cannot be read gives an error box naming it. Returns
// at once; `ended` is called when the view is open or the error shown.
void ShowTextDetail(QWidget* parent, const TReadability& record, const TextDecoding& decoding,
                    const std::string& decimalSeparator, std::function<void()> ended = {});
