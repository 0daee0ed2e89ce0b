// SPDX-License-Identifier: MIT
// The detail view of a result row: opened by a double click without changing
// the table, its marks and counts, the long-sentence threshold, saving as
// HTML, and texts that changed or went missing since the run.
#include <QDialog>
#include <QScrollBar>
#include <QSpinBox>
#include <QWheelEvent>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>


#include "FormFixture.h"
#include "TextDetailDialog.h"
#include "WholeTextHold.h"
#include "estimate/DifficultyModel.h"
#include "results/ResultFormat.h"
#include "word/StatisticsSession.h"

namespace {

// "Elizabeth" is polysyllabic, "Quixotic" unfamiliar; the first sentence is
// passive and, at six words, long once the threshold is under six.
const QByteArray kMarked = "The letter was written by Elizabeth.\nQuixotic cats sleep.\n";

class TextDetailTest : public FormFixture {
protected:
    void AnalyseAll() {
        WriteText("d.txt", kMarked);
        ChooseFolder(texts_);
        Click("btnAnalyze");
        Dialogs::TakeShown();
    }
    int RowOf(const QString& name) const { return static_cast<int>(Column(0).indexOf(name)); }
    void DoubleClickRow(int row) {
        auto* table = Widget<QTableView>("lsvResult");
        const QRect cell = table->visualRect(table->model()->index(row, 3));
        // As a user's double click comes: press and release, then the second
        // press as a double click, and its release.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, cell.center());
        WaitUntilIdle();  // the text is read off the window's thread
    }
    QDialog* Detail() const { return form_->findChild<QDialog*>(QStringLiteral("TextDetailDialog")); }
    template <typename T>
    T* InDetail(const char* name) const {
        return Find<T>(Detail(), name);
    }
    // The format of the text view at the first occurrence of `word`.
    QTextCharFormat FormatAt(const QString& word) const {
        QTextDocument* document = InDetail<QTextBrowser>("txtDetailText")->document();
        QTextCursor at = document->find(word);
        EXPECT_FALSE(at.isNull()) << word.toStdString();
        return at.charFormat();
    }
};

TEST_F(TextDetailTest, ADoubleClickOpensTheTextMarkedAndLeavesTheTableAsItWas) {
    AnalyseAll();
    const QStringList names = Column(0);
    const int row = RowOf("d.txt");
    ASSERT_GE(row, 0);
    DoubleClickRow(row);
    ASSERT_NE(Detail(), nullptr);
    EXPECT_EQ(Column(0), names);  // no sort
    const auto selected = Widget<QTableView>("lsvResult")->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0].row(), row);

    EXPECT_EQ(InDetail<QTextBrowser>("txtDetailText")->toPlainText(),
              "The letter was written by Elizabeth.\nQuixotic cats sleep.\n");
    EXPECT_EQ(InDetail<QSpinBox>("spnLongSentence")->value(), 25);
    EXPECT_EQ(FormatAt("Elizabeth").fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatAt("Quixotic").fontItalic());
    EXPECT_FALSE(FormatAt("cats").fontItalic());
    EXPECT_TRUE(FormatAt("letter").fontUnderline());  // passive
    EXPECT_FALSE(FormatAt("sleep").fontUnderline());
    EXPECT_FALSE(FormatAt("letter").hasProperty(QTextFormat::BackgroundBrush));  // not long at 25

    const QString counts = InDetail<QTextBrowser>("txtDetailCounts")->toPlainText();
    for (const char* line : {"Words\n9", "Sentences\n2", "Passive sentences\n1", "Dale-Chall grade"}) {
        EXPECT_TRUE(counts.contains(QString::fromLatin1(line))) << line << "\n" << counts.toStdString();
    }
    EXPECT_TRUE(InDetail<QLabel>("lblDetailChanged")->isHidden());
    EXPECT_TRUE(Dialogs::TakeShown().isEmpty());
}

TEST_F(TextDetailTest, TheDetailViewCountsEveryTextAsTheRunDid) {
    // Texts whose reading or normalising could go astray: full-width
    // punctuation that parts words, characters that become blanks, lone CR
    // line ends, UTF-16, bytes of a legacy code page and a document.
    WriteText("fullwidth.txt", "One\xEF\xBC\x88two\xEF\xBC\x89three\xEF\xBC\x8C four\xEF\xBC\x8E Caf\xC3\xA9 \xE4\xB8\xAD.\n");
    WriteText("lines.txt", "First line\rSecond line was written by me.\rThird.");
    WriteText("utf16.txt", QByteArray("\xFF\xFE" "A\0 \0\x1C\x20q\0\x1D\x20.\0", 14));
    WriteText("legacy.txt", "A na\xEFve \x93quoted\x94 word.\n");
    WriteText("note-rtf.doc", "{\\rtf1\\ansi Caf\\'e9 is open.\\par It was opened by {\\b Elizabeth}.}");
    ChooseFolder(texts_);
    Click("btnAnalyze");
    Dialogs::TakeShown();
    const QStringList names = Column(0);
    ASSERT_EQ(names.size(), 8);
    for (int row = 0; row < names.size(); ++row) {
        SCOPED_TRACE(names[row].toStdString());
        DoubleClickRow(row);
        ASSERT_NE(Detail(), nullptr);
        EXPECT_TRUE(InDetail<QLabel>("lblDetailChanged")->isHidden());
        EXPECT_FALSE(InDetail<QTextBrowser>("txtDetailText")->toPlainText().isEmpty());
        Detail()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(Detail(), nullptr);
    }
    EXPECT_TRUE(Dialogs::TakeShown().isEmpty());
}

TEST_F(TextDetailTest, TheThresholdDecidesWhichSentencesAreLong) {
    AnalyseAll();
    DoubleClickRow(RowOf("d.txt"));
    ASSERT_NE(Detail(), nullptr);
    auto* threshold = InDetail<QSpinBox>("spnLongSentence");
    const struct {
        int words;
        bool firstLong, secondLong;
        const char* legend;
    } cases[] = {{6, false, false, "more than 6 words: 0 of 2"},
                 {5, true, false, "more than 5 words: 1 of 2"},
                 {2, true, true, "more than 2 words: 2 of 2"}};
    for (const auto& c : cases) {
        threshold->setValue(c.words);
        EXPECT_EQ(FormatAt("letter").hasProperty(QTextFormat::BackgroundBrush), c.firstLong) << c.words;
        EXPECT_EQ(FormatAt("cats").hasProperty(QTextFormat::BackgroundBrush), c.secondLong) << c.words;
        EXPECT_TRUE(InDetail<QLabel>("lblDetailLegend")->text().contains(QString::fromLatin1(c.legend)))
            << c.words;
    }
}

TEST_F(TextDetailTest, SaveAsHtmlWritesThePageOrNamesTheFileItCannotWrite) {
    AnalyseAll();
    DoubleClickRow(RowOf("d.txt"));
    ASSERT_NE(Detail(), nullptr);
    InDetail<QSpinBox>("spnLongSentence")->setValue(4);
    const QString saved = dir_.path() + "/detail";  // the extension is added
    const QString missing = dir_.path() + "/no such folder/detail.html";
    Dialogs::QueueSaveName(saved);
    Dialogs::QueueSaveName(missing);
    QTest::mouseClick(InDetail<QPushButton>("btnDetailSaveHtml"), Qt::LeftButton);
    QFile file(saved + ".html");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray html = file.readAll();
    EXPECT_TRUE(html.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(html.contains("<title>d.txt</title>"));
    EXPECT_TRUE(html.contains("more than 4 words: 1 of 2 sentences"));
    EXPECT_TRUE(html.contains("<span class=\"poly\">Elizabeth</span>"));
    EXPECT_TRUE(Dialogs::TakeShown().isEmpty());

    QTest::mouseClick(InDetail<QPushButton>("btnDetailSaveHtml"), Qt::LeftButton);
    const QStringList shown = Dialogs::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(missing)) << shown[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(TextDetailTest, ATextChangedOrGoneSinceTheRunIsSaidSo) {
    AnalyseAll();
    WriteText("a.txt", "Now the cat sleeps all day long.\n");
    DoubleClickRow(RowOf("a.txt"));
    ASSERT_NE(Detail(), nullptr);
    EXPECT_FALSE(InDetail<QLabel>("lblDetailChanged")->isHidden());
    EXPECT_TRUE(InDetail<QTextBrowser>("txtDetailText")->toPlainText().startsWith("Now the cat"));
    Detail()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Detail(), nullptr);

    ASSERT_TRUE(QFile::remove(Path("c.txt")));
    DoubleClickRow(RowOf("c.txt"));
    EXPECT_EQ(Detail(), nullptr);
    const QStringList shown = Dialogs::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(Path("c.txt"))) << shown[0].toStdString();
}

TEST_F(TextDetailTest, TheEstimateShowsWhatEachFeatureAddsOrTakesAsTheRunHasIt) {
    AnalyseAll();
    WriteText("empty.txt", "");
    ChooseFolder(texts_);
    Click("btnAnalyze");
    Dialogs::TakeShown();
    // The record the run keeps of d.txt, measured as the run measures it.
    TReadability record;
    const std::unique_ptr<StatisticsSession> session = MakeStatisticsSession();
    session->Start();
    ASSERT_TRUE(session->MeasureText(kMarked.toStdString(), record));
    session->End();
    const DifficultyEstimate& expected = record.Estimate;
    ASSERT_TRUE(expected.grade);
    const auto& terms = DifficultyModel::BuiltIn().Terms();
    ASSERT_EQ(expected.terms.size(), terms.size());

    DoubleClickRow(RowOf("d.txt"));
    ASSERT_NE(Detail(), nullptr);
    const auto text = [this](const std::string& name) {
        return InDetail<QLabel>(name.c_str())->text().toStdString();
    };
    EXPECT_EQ(text("lblEstimatedGrade"), "Estimated grade: " + FormatFixed(*expected.grade, 2, "."));
    EXPECT_EQ(InDetail<QLabel>("lblEstimatedGrade")->property("grade").toDouble(), *expected.grade);
    double sum = InDetail<QLabel>("lblEstimateConstant")->property("grades").toDouble();
    EXPECT_EQ(sum, expected.constant);
    for (std::size_t i = 0; i < terms.size(); ++i) {
        SCOPED_TRACE(terms[i].feature->key);
        const std::string n = std::to_string(i);
        const EstimateTerm& term = expected.terms[i];
        ASSERT_TRUE(term.value && term.grades);
        EXPECT_EQ(text("lblEstimateFeature" + n), terms[i].feature->caption);
        EXPECT_EQ(text("lblEstimateValue" + n), FormatFixed(*term.value, 3, "."));
        const std::string grades = FormatFixed(*term.grades, 2, ".");
        EXPECT_EQ(text("lblEstimateGrades" + n), (*term.grades > 0 && grades != "0.00" ? "+" : "") + grades);
        const QWidget* bar = InDetail<QWidget>(("barEstimate" + n).c_str());
        EXPECT_EQ(bar->property("grades").toDouble(), *term.grades);
        EXPECT_TRUE(bar->toolTip().contains(*term.grades > 0 ? "harder" : "easier")) << bar->toolTip().toStdString();
        sum += bar->property("grades").toDouble();
    }
    EXPECT_NEAR(sum, *expected.grade, 1e-9);
    EXPECT_TRUE(QString::fromStdString(text("lblEstimateWarning")).contains("fewer than 100 words"))
        << text("lblEstimateWarning");
    Detail()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A text without words has no estimate: n/a, and the warning says why.
    DoubleClickRow(RowOf("empty.txt"));
    ASSERT_NE(Detail(), nullptr);
    EXPECT_EQ(text("lblEstimatedGrade"), "Estimated grade: n/a");
    EXPECT_EQ(text("lblEstimateGrades0"), "n/a");
    EXPECT_TRUE(QString::fromStdString(text("lblEstimateWarning")).contains("no words")) << text("lblEstimateWarning");
}

// A text of many pages: numbered lines, every third sentence passive and
// every fifth long at the default threshold.
QByteArray ManyPages(int lines) {
    QByteArray text;
    for (int line = 0; line < lines; ++line) {
        text += "Line " + QByteArray::number(line) + " was written by Elizabeth. ";
        if (line % 5 == 0) text += "The keeper climbed the stairs and trimmed the wick and wiped the lens and "
                                   "watched the ships and wrote the storms into his log with the hour and the sea. ";
        text += "Quixotic cats sleep.\n";
    }
    return text;
}

TEST_F(TextDetailTest, ALongTextShowsAPageAtATimeAndSavesWhole) {
    const QByteArray whole = ManyPages(600);  // about 60 KB
    WriteText("long.txt", whole);
    ChooseFolder(texts_);
    Click("btnAnalyze");
    Dialogs::TakeShown();
    DoubleClickRow(RowOf("long.txt"));
    ASSERT_NE(Detail(), nullptr);
    auto* text = InDetail<QTextBrowser>("txtDetailText");
    auto* page = InDetail<QSpinBox>("spnDetailPage");
    auto* next = InDetail<QPushButton>("btnDetailNext");
    EXPECT_FALSE(InDetail<QWidget>("wdgDetailPager")->isHidden());
    ASSERT_GT(page->maximum(), 3);
    EXPECT_EQ(page->value(), 1);
    EXPECT_FALSE(InDetail<QPushButton>("btnDetailPrevious")->isEnabled());
    EXPECT_LT(text->toPlainText().size(), whole.size() / 3);

    // Page after page, by button and by the wheel at a page's end, the pages
    // make up the text, each in full (but for a blank at a page's start,
    // which rich text does not show).
    QString shown = text->toPlainText();
    for (int to = 2; to <= page->maximum(); ++to) {
        if (to % 2 == 0) {
            QTest::mouseClick(next, Qt::LeftButton);
        } else {
            QScrollBar* bar = text->verticalScrollBar();
            bar->setValue(bar->maximum());
            QWheelEvent wheel(QPointF(10, 10), text->viewport()->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120),
                              Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(text->viewport(), &wheel);
        }
        ASSERT_EQ(page->value(), to);
        shown += text->toPlainText();
    }
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(shown.remove(' ').toStdString(), QString::fromUtf8(whole).remove(' ').toStdString());

    // The marks and the threshold act on the page shown; the legend counts the whole text.
    page->setValue(3);
    EXPECT_EQ(FormatAt("Elizabeth").fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatAt("Quixotic").fontItalic());
    EXPECT_TRUE(FormatAt("written").fontUnderline());
    EXPECT_TRUE(FormatAt("keeper").hasProperty(QTextFormat::BackgroundBrush));
    EXPECT_FALSE(FormatAt("Elizabeth").hasProperty(QTextFormat::BackgroundBrush));
    EXPECT_TRUE(InDetail<QLabel>("lblDetailLegend")->text().contains("more than 25 words: 120 of 1320 sentences"))
        << InDetail<QLabel>("lblDetailLegend")->text().toStdString();
    InDetail<QSpinBox>("spnLongSentence")->setValue(4);
    EXPECT_EQ(page->value(), 3);
    EXPECT_TRUE(FormatAt("Elizabeth").hasProperty(QTextFormat::BackgroundBrush));
    EXPECT_TRUE(InDetail<QLabel>("lblDetailLegend")->text().contains("more than 4 words: 720 of 1320 sentences"));

    const QString saved = dir_.path() + "/long.html";
    Dialogs::QueueSaveName(saved);
    QTest::mouseClick(InDetail<QPushButton>("btnDetailSaveHtml"), Qt::LeftButton);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray html = file.readAll();
    EXPECT_EQ(html.count("<span class=\"unfamiliar\">Quixotic</span>"), 600);
    EXPECT_TRUE(html.contains("599</span> was written by"));
    EXPECT_TRUE(html.contains("more than 4 words: 720 of 1320 sentences"));
}


// A text of megabytes shows its first page as soon as it is read, while the
// whole text is measured: the window is free again, the view says what is
// still coming, and the counts, the legend and the pages follow.
TEST_F(TextDetailTest, ALongTextShowsItsFirstPageBeforeTheWholeIsMeasured) {
    const QByteArray whole = ManyPages(12000);  // about 1.2 MB
    ASSERT_GT(whole.size(), 1024 * 1024);
    WriteText("long.txt", whole);
    ChooseFolder(texts_);
    Click("btnAnalyze");
    Dialogs::TakeShown();
    WholeTextHold hold;
    DoubleClickRow(RowOf("long.txt"));  // returns once the view shows the text
    ASSERT_NE(Detail(), nullptr);
    auto* text = InDetail<QTextBrowser>("txtDetailText");
    EXPECT_TRUE(text->toPlainText().startsWith("Line 0 was written by Elizabeth.")) << text->toPlainText().left(80).toStdString();
    EXPECT_LT(text->toPlainText().size(), 10000);
    EXPECT_EQ(FormatAt("Elizabeth").fontWeight(), QFont::Bold);
    EXPECT_TRUE(InDetail<QTextBrowser>("txtDetailCounts")->toPlainText().contains("Measuring the whole text..."));
    EXPECT_TRUE(InDetail<QWidget>("wdgDetailPager")->isHidden());
    EXPECT_FALSE(InDetail<QPushButton>("btnDetailSaveHtml")->isEnabled());
    EXPECT_FALSE(form_->Busy());

    auto* pages = InDetail<QSpinBox>("spnDetailPage");
    EXPECT_TRUE(hold.Release(pages));
    EXPECT_GT(pages->maximum(), 100);
    EXPECT_EQ(pages->value(), 1);
    EXPECT_FALSE(InDetail<QWidget>("wdgDetailPager")->isHidden());
    EXPECT_TRUE(InDetail<QPushButton>("btnDetailSaveHtml")->isEnabled());
    EXPECT_TRUE(InDetail<QTextBrowser>("txtDetailCounts")->toPlainText().contains("Flesch Reading Ease"));
    EXPECT_TRUE(InDetail<QLabel>("lblDetailLegend")->text().contains("of 26400 sentences"))
        << InDetail<QLabel>("lblDetailLegend")->text().toStdString();
    EXPECT_TRUE(InDetail<QLabel>("lblDetailChanged")->isHidden());
    EXPECT_TRUE(text->toPlainText().startsWith("Line 0 was written by Elizabeth."));
}

// The counts pane shows the formulas' warnings at the dialog's first size,
// and the dialog opens at the size the user gave it last.
TEST_F(TextDetailTest, TheCountsShowTheirWarningsUnscrolledAndTheSizeIsRemembered) {
    AnalyseAll();  // d.txt: two sentences, far fewer than SMOG's thirty
    DoubleClickRow(RowOf("d.txt"));
    ASSERT_NE(Detail(), nullptr);
    QCoreApplication::processEvents();
    auto* counts = InDetail<QTextBrowser>("txtDetailCounts");
    ASSERT_TRUE(counts->toPlainText().contains("Warning, ")) << counts->toPlainText().toStdString();
    EXPECT_EQ(counts->verticalScrollBar()->maximum(), 0)
        << "the counts need " << counts->document()->size().height() << " px, the pane has "
        << counts->viewport()->height();
    const QSize first = Detail()->size();
    const QSize chosen = first + QSize(130, -40);
    Detail()->resize(chosen);
    Detail()->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Detail(), nullptr);

    DoubleClickRow(RowOf("d.txt"));
    ASSERT_NE(Detail(), nullptr);
    EXPECT_EQ(Detail()->size(), chosen);
}

}  // namespace
