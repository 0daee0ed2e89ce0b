// SPDX-License-Identifier: MIT
// The detail view's word bands: offered when the run measured them, each word
// in the style of its band, the legend with the run's band shares beside the
// text, the choice kept, and paging, the first page first and "Save as HTML"
// in the band view.
#include <QDialog>
#include <QGroupBox>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <set>
#include <tuple>

#include "FormFixture.h"
#include "TextDetailDialog.h"
#include "WholeTextHold.h"
#include "results/TextDetailHtml.h"

namespace {

// One word of each band: 1k "The", 2k "difficulty", 3k "achievement",
// academic "algorithm", off-list "zyxq", a number and a name.
const QByteArray kBanded = "The difficulty, achievement and algorithm of zyxq: 42 for John.\n";

// What tells a band's words apart in the view.
using Look = std::tuple<QString, int, bool, bool>;  // background, weight, italic, underline

Look LookOf(const QTextCharFormat& format) {
    const QString background =
        format.hasProperty(QTextFormat::BackgroundBrush) ? format.background().color().name() : QString();
    return {background, format.fontWeight(), format.fontItalic(), format.fontUnderline()};
}

// The look of a band's class under the view's style sheet.
Look LookOfClass(const char* htmlClass) {
    QTextDocument document;
    document.setDefaultStyleSheet(QString::fromStdString(DetailStyleSheet()));
    document.setHtml(QStringLiteral("<span class=\"%1\">word</span>").arg(QLatin1String(htmlClass)));
    QTextCursor cursor(&document);
    cursor.setPosition(2);
    return LookOf(cursor.charFormat());
}

class TextDetailBandsTest : public FormFixture {
protected:
    void Analyze(bool sophistication) {
        Widget<QGroupBox>("grpSophistication")->setChecked(sophistication);
        ChooseFolder(texts_);
        Click("btnAnalyze");
        Dialogs::TakeShown();
    }
    int RowOf(const QString& name) const { return static_cast<int>(Column(0).indexOf(name)); }
    void Open(const QString& name) {
        const int row = RowOf(name);
        ASSERT_GE(row, 0) << name.toStdString();
        auto* table = Widget<QTableView>("lsvResult");
        const QRect cell = table->visualRect(table->model()->index(row, 3));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, cell.center());
        WaitUntilIdle();
        ASSERT_NE(Detail(), nullptr);
    }
    void Close() {
        Detail()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(Detail(), nullptr);
    }
    QDialog* Detail() const { return form_->findChild<QDialog*>(QStringLiteral("TextDetailDialog")); }
    template <typename T>
    T* InDetail(const char* name) const {
        return Find<T>(Detail(), name);
    }
    // The look of the first `word` of the text, or of the pane beside it.
    Look LookAt(const QString& word, const char* pane = "txtDetailText") const {
        QTextDocument* document = InDetail<QTextBrowser>(pane)->document();
        const auto flags = QTextDocument::FindCaseSensitively |
                           (word[0].isLetterOrNumber() ? QTextDocument::FindWholeWords : QTextDocument::FindFlags());
        const QTextCursor at = document->find(word, 0, flags);
        EXPECT_FALSE(at.isNull()) << word.toStdString();
        return LookOf(at.charFormat());
    }
    // The pane beside the text: the bands' legend, when shown, and the counts.
    QString Legend() const { return InDetail<QTextBrowser>("txtDetailCounts")->toPlainText(); }
    bool LegendShown() const { return Legend().contains("Word bands\nShare\n"); }
    QString CellOf(const QString& caption, int row) const {
        const int column = Captions().indexOf(caption);
        return column < 0 ? "<no column " + caption + ">" : Cell(row, column);
    }
};

TEST_F(TextDetailBandsTest, WithoutTheSophisticationBoxTheViewShowsTheMarksOnly) {
    WriteText("d.txt", kBanded);
    Analyze(false);
    Open("d.txt");
    EXPECT_FALSE(InDetail<QWidget>("wdgDetailShow")->isVisible());
    EXPECT_FALSE(LegendShown()) << Legend().toStdString();
    EXPECT_TRUE(InDetail<QLabel>("lblDetailLegend")->isVisible());
    EXPECT_TRUE(InDetail<QLabel>("lblDetailLegend")->text().contains("Unfamiliar word"));
    EXPECT_EQ(LookAt("difficulty"), Look({}, QFont::Bold, true, false));  // polysyllabic, unfamiliar
}

TEST_F(TextDetailBandsTest, EachWordShowsItsBandAndTheLegendTheRunsShares) {
    WriteText("d.txt", kBanded);
    Analyze(true);
    const int row = RowOf("d.txt");
    Open("d.txt");
    // The marks first, as without the bands.
    ASSERT_TRUE(InDetail<QWidget>("wdgDetailShow")->isVisible());
    EXPECT_TRUE(InDetail<QRadioButton>("rdbDetailMarks")->isChecked());
    EXPECT_FALSE(LegendShown());
    EXPECT_EQ(LookAt("difficulty"), Look({}, QFont::Bold, true, false));

    QTest::mouseClick(InDetail<QRadioButton>("rdbDetailBands"), Qt::LeftButton);
    EXPECT_TRUE(LegendShown()) << Legend().toStdString();
    EXPECT_TRUE(Legend().contains("Words\n10")) << Legend().toStdString();  // the counts follow
    EXPECT_FALSE(InDetail<QLabel>("lblDetailLegend")->isVisible());
    EXPECT_FALSE(InDetail<QSpinBox>("spnLongSentence")->isVisible());
    const struct {
        const char* word;
        const char* htmlClass;
        const char* legend;   // the band in the legend
        const char* caption;  // the table's column of the band's share
    } bands[] = {{"The", "band-1k", "1k", "Band 1k"},
                 {"difficulty", "band-2k", "2k", "Band 2k"},
                 {"achievement", "band-3k", "3k", "Band 3k"},
                 {"algorithm", "band-academic", "Academic", "Band Academic"},
                 {"zyxq", "band-off-list", "Off-list", "Band Off-List"},
                 {"42", "band-number", "Number", "Band Numbers"},
                 {"John", "band-name", "Name", "Band Names"}};
    std::set<Look> looks;
    for (const auto& band : bands) {
        SCOPED_TRACE(band.word);
        const Look look = LookOfClass(band.htmlClass);
        EXPECT_EQ(LookAt(band.word), look);
        looks.insert(look);
        // Light backgrounds, under which dark text stays readable.
        const QString background = std::get<0>(look);
        if (!background.isEmpty()) {
            EXPECT_GE(QColor(background).lightness(), 160) << background.toStdString();
        }
        // The legend shows the band in its style, with the run's share.
        const QString share = CellOf(band.caption, row);
        ASSERT_FALSE(share.isEmpty());
        EXPECT_EQ(LookAt(band.legend, "txtDetailCounts"), look);
        const QRegularExpression row(QStringLiteral("^%1\n[^\n]+\n%2$").arg(QLatin1String(band.legend), share),
                                     QRegularExpression::MultilineOption);
        EXPECT_TRUE(Legend().contains(row)) << share.toStdString() << "\n" << Legend().toStdString();
    }
    EXPECT_EQ(looks.size(), std::size(bands));  // no two bands look alike
    // Punctuation between the words keeps the text's own look.
    EXPECT_EQ(LookAt(":"), Look({}, QFont::Normal, false, false));

    // Back to the marks; the next view opens as the last one was left.
    QTest::mouseClick(InDetail<QRadioButton>("rdbDetailMarks"), Qt::LeftButton);
    EXPECT_EQ(LookAt("difficulty"), Look({}, QFont::Bold, true, false));
    EXPECT_TRUE(InDetail<QLabel>("lblDetailLegend")->isVisible());
    EXPECT_FALSE(LegendShown());
    QTest::mouseClick(InDetail<QRadioButton>("rdbDetailBands"), Qt::LeftButton);
    Close();
    Open("d.txt");
    EXPECT_TRUE(InDetail<QRadioButton>("rdbDetailBands")->isChecked());
    EXPECT_EQ(LookAt("zyxq"), LookOfClass("band-off-list"));
}

TEST_F(TextDetailBandsTest, SaveAsHtmlWritesTheBandsWhenTheyAreShown) {
    WriteText("d.txt", kBanded);
    Analyze(true);
    const QString share = CellOf("Band 2k", RowOf("d.txt"));
    Open("d.txt");
    QTest::mouseClick(InDetail<QRadioButton>("rdbDetailBands"), Qt::LeftButton);
    const QString saved = dir_.path() + "/bands.html";
    Dialogs::QueueSaveName(saved);
    QSignalSpy done(Detail(), SIGNAL(Saved()));
    QTest::mouseClick(InDetail<QPushButton>("btnDetailSaveHtml"), Qt::LeftButton);
    ASSERT_TRUE(done.count() > 0 || done.wait(20000));  // built off the window's thread
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray html = file.readAll();
    EXPECT_TRUE(html.contains("<span class=\"band-2k\">difficulty</span>, "));
    EXPECT_TRUE(html.contains("<span class=\"band-name\">John</span>."));
    EXPECT_TRUE(html.contains("<h1>d.txt</h1>\n<div class=\"page\">\n<div class=\"text\">\nThe <span"));
    EXPECT_TRUE(html.contains(("<td class=\"share\">" + share + "</td>").toUtf8())) << html.toStdString();
    EXPECT_TRUE(html.contains(".band-2k {"));
    EXPECT_FALSE(html.contains("<table class=\"legend\">"));  // the marks' legend
    EXPECT_TRUE(html.contains("Flesch Reading Ease"));
    EXPECT_TRUE(Dialogs::TakeShown().isEmpty());

    // A file that cannot be written is named in an error box, and not made.
    const QString missing = dir_.path() + "/no such folder/bands.html";
    Dialogs::QueueSaveName(missing);
    QTest::mouseClick(InDetail<QPushButton>("btnDetailSaveHtml"), Qt::LeftButton);
    ASSERT_TRUE(done.count() > 1 || done.wait(20000));
    const QStringList shown = Dialogs::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(missing)) << shown[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(InDetail<QPushButton>("btnDetailSaveHtml")->isEnabled());
}

// A text of megabytes in the band view: its first page coloured at once, the
// shares once the whole text is measured; then page by page.
TEST_F(TextDetailBandsTest, ALongTextShowsItsFirstPageInBandsAndTheSharesFollow) {
    QByteArray whole;
    for (int line = 0; whole.size() <= 1024 * 1024; ++line) {
        whole += "Line " + QByteArray::number(line) + ": the keeper's difficulty was an algorithm John wrote.\n";
    }
    WriteText("long.txt", whole);
    Analyze(true);
    const QString share = CellOf("Band Academic", RowOf("long.txt"));
    QSettings().setValue(QStringLiteral("DetailView/Bands"), true);
    WholeTextHold hold;
    Open("long.txt");
    auto* text = InDetail<QTextBrowser>("txtDetailText");
    EXPECT_TRUE(text->toPlainText().startsWith("Line 0: the keeper's")) << text->toPlainText().left(80).toStdString();
    EXPECT_EQ(LookAt("algorithm"), LookOfClass("band-academic"));
    EXPECT_EQ(LookAt("John"), LookOfClass("band-name"));
    EXPECT_TRUE(Legend().contains("Counting the bands of the whole text")) << Legend().toStdString();
    EXPECT_FALSE(form_->Busy());

    auto* pages = InDetail<QSpinBox>("spnDetailPage");
    EXPECT_TRUE(hold.Release(pages));
    ASSERT_GT(pages->maximum(), 100);
    EXPECT_FALSE(Legend().contains("Counting")) << Legend().toStdString();
    EXPECT_TRUE(Legend().contains("Academic\nNAWL\n" + share + "\n")) << share.toStdString() << "\n" << Legend().toStdString();
    pages->setValue(pages->maximum() / 2);
    EXPECT_FALSE(text->toPlainText().startsWith("Line 0:"));
    EXPECT_EQ(LookAt("difficulty"), LookOfClass("band-2k"));
    EXPECT_EQ(LookAt("keeper"), LookOfClass("band-off-list"));
}

}  // namespace
