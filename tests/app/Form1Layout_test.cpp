// SPDX-License-Identifier: MIT
// The window's face and the fit of its texts: every caption fits its control,
// the count line fits beside its buttons for any list size, a long folder path
// is shortened in the middle, and narrow places show the full path on hover.
#include <QFontInfo>
#include <QGroupBox>
#include <QScrollBar>
#include <QStyleOptionGroupBox>

#include <QTabBar>

#include "FormFixture.h"
#include "selection/TextList.h"

namespace {


// Works out how many pixels a text needs in its widget's own font and style, and compares that
// with the space the form gives it. The helpers add what the style puts around buttons, group
// titles and headers, so the checks follow the style in use and hold no fixed widths. The tests
// drive the form through the fixture: options are ticked first, then a folder is chosen, and the
// analysis is started where result rows are needed. Positions are compared only between widgets
// that share a parent, because geometry is relative to it.
int TextWidth(const QWidget* widget, const QString& text) {
    return widget->fontMetrics().horizontalAdvance(text);
}

// A button caption needs its text and the style's margins on both sides.
int ButtonNeed(const QPushButton* button) {
    const QStyle* style = button->style();
    const int margins = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                             style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
    // The "&" that marks a shortcut key is not drawn, so it is left out: "&Save" is measured as
    // "Save".
    return TextWidth(button, QString(button->text()).remove('&')) + margins;
}

// Where the style draws a group box's title.
QRect GroupTitleRect(const QGroupBox* group) {
    // The option is filled by hand because QGroupBox keeps its own way of filling it protected.
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.textAlignment = group->alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (group->isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;  // the title after its check box
    return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                          group);
}

// A header caption as drawn (never bold here), with the style's margins.
int HeaderNeed(const QHeaderView* header, const QString& caption) {
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return TextWidth(header, caption) + 2 * margin;
}

// Holds the column check shared by the test of the window as it opens and the test of the optional
// columns.
class Form1LayoutTest : public FormFixture {
protected:
    void ExpectCaptionsFitTheirColumns() const {
        const auto* table = Widget<QTableView>("lsvResult");
        // The count comes from the model, so columns added by an option are measured too.
        for (int column = 0; column < Results()->columnCount(); ++column) {
            const QString caption = Caption(column);
            EXPECT_LE(HeaderNeed(table->horizontalHeader(), caption), table->columnWidth(column))
                << caption.toStdString();
        }
    }
};

TEST_F(Form1LayoutTest, TheWindowShowsItsOwnFace) {
    for (const char* name : {"btnClearSel", "lblFileInfo", "lsvResult", "RzLabel2", "RzLabel4"}) {
        // QFontInfo tells which face is really used; the font's own family name would only repeat
        // what was asked for, even if another face had replaced it.
        const QWidget* widget = Widget<QWidget>(name);
        EXPECT_EQ(QFontInfo(widget->font()).family().toStdString(), "Tahoma") << name;
    }
    QFont bold = Widget<QLabel>("RzLabel4")->font();
    ASSERT_TRUE(bold.bold());
    EXPECT_EQ(QFontInfo(bold).styleName().toStdString(), "Bold");  // drawn from the bold face, not smeared
    EXPECT_EQ(QFontInfo(Widget<QLabel>("lblFileInfo")->font()).pixelSize(), 11);
}

TEST_F(Form1LayoutTest, EveryCaptionFitsItsControl) {
    for (const char* name : {"btnChoseText", "btnOpenTable", "btnAnalyzeNew", "btnFilter", "btnClearSel",
                             "btnAnalyze", "btnSave", "btnChart"}) {
        const auto* button = Widget<QPushButton>(name);
        EXPECT_LE(ButtonNeed(button), button->width()) << name;
    }
    for (const char* name : {"chxWordFre", "chxLemmaFre", "chxDiversity", "chxFormulas", "chxUnicodeLetters"}) {
        const auto* box = Widget<QCheckBox>(name);
        // The size hint takes in the check mark and its spacing as well as the text.
        EXPECT_LE(box->sizeHint().width(), box->width()) << name;
        EXPECT_LE(box->fontMetrics().size(0, box->text()).height(), box->height()) << name;  // every line
        EXPECT_LE(box->geometry().right(), box->parentWidget()->contentsRect().right()) << name;
    }
    for (const char* name : {"GroupBox1", "GroupBox2", "GroupBox3", "GroupBox4", "grpSophistication"}) {
        const auto* group = Widget<QGroupBox>(name);
        // right() is the last pixel inside a rectangle: in a group 100 pixels wide the title may
        // reach 99, so the test is "less than".
        EXPECT_LT(GroupTitleRect(group).right(), group->width()) << name;
    }
    for (const char* name : {"Label1", "Label2", "RzLabel2", "RzLabel3", "RzLabel4"}) {
        const auto* label = Widget<QLabel>(name);
        EXPECT_LE(TextWidth(label, label->text()), label->width()) << name;
        EXPECT_LE(label->fontMetrics().height(), label->height()) << name;
    }
    const auto* bands = Widget<QLabel>("lblSophistication");  // two lines
    // With flags of 0 the text is split at its line breaks, so the width is that of the longest
    // line and the height that of both lines.
    EXPECT_LE(bands->fontMetrics().size(0, bands->text()).width(), bands->width());
    EXPECT_LE(bands->fontMetrics().size(0, bands->text()).height(), bands->height());
    ExpectCaptionsFitTheirColumns();
}

TEST_F(Form1LayoutTest, TheOptionalColumnsFitTheirCaptions) {
    // Both options are ticked before the analysis, so that its results include their columns.
    QTest::mouseClick(Widget<QCheckBox>("chxDiversity"), Qt::LeftButton);
    QTest::mouseClick(Widget<QCheckBox>("chxFormulas"), Qt::LeftButton);
    ChooseFolder(texts_);
    Click("btnAnalyze");
    // Makes sure the optional columns are really there; without them the width check would pass on
    // the ordinary ones alone.
    ASSERT_EQ(Results()->columnCount(), 48);
    ExpectCaptionsFitTheirColumns();
}

TEST_F(Form1LayoutTest, TheCountLineFitsBesideItsButtonsForAnyListSize) {
    ChooseFolder(texts_);
    const auto* line = Widget<QLabel>("lblFileInfo");
    const auto* clear = Widget<QPushButton>("btnClearSel");
    // The two positions can be compared only if both widgets lie in the same parent.
    ASSERT_EQ(line->parentWidget(), clear->parentWidget());
    EXPECT_LT(line->geometry().right(), clear->x());
    EXPECT_LE(line->fontMetrics().height(), line->height());
    const int counts[] = {1, 9, 99, 999, 1701, 9999, 99999};
    for (const int count : counts) {
        // None and all selected are the two ends of the range, which with seven list sizes makes
        // 14 lines to measure.
        for (const int selected : {0, count}) {
            // The leading "::" picks the free function; the fixture has a member of the same name,
            // used below, which reads the shown line.
            const QString text = QString::fromStdString(::CountLine(selected, count));
            EXPECT_LE(TextWidth(line, text), line->width()) << text.toStdString();
        }
    }
    // The shown line is one of those: the label takes the core's text.
    EXPECT_EQ(CountLine(), QString::fromStdString(::CountLine(3, 3)));
}

TEST_F(Form1LayoutTest, ALongFolderPathIsShortenedInTheMiddleAndShownWholeOnHover) {
    QString folder = dir_.path();
    for (const char* part : {"a rather long folder name for the essays of the spring term",
                             "second year students of the English department",
                             "texts after the second round of corrections"}) {
        folder += "/" + QString::fromLatin1(part);
    }
    // Creates the missing parent folders as well, since the three parts are nested.
    ASSERT_TRUE(QDir().mkpath(folder));
    // Opening for writing creates an empty text, and the temporary object closes it at the end of
    // the statement.
    QFile(folder + "/essay.txt").open(QIODevice::WriteOnly);
    ChooseFolder(folder);

    const auto* label = Widget<QLabel>("lblDir");
    const auto* analyze = Widget<QPushButton>("btnAnalyzeNew");
    EXPECT_LT(label->geometry().right(), analyze->x());
    EXPECT_LE(TextWidth(label, label->text()), label->width());
    // The start of the path and its last word must both survive, with the ellipsis U+2026 between
    // them.
    EXPECT_TRUE(label->text().startsWith(dir_.path().left(4))) << label->text().toStdString();
    EXPECT_TRUE(label->text().endsWith("corrections")) << label->text().toStdString();
    EXPECT_TRUE(label->text().contains(QChar(0x2026)));
    // Looks for the folder within the tooltip, so other words around it are allowed.
    EXPECT_TRUE(label->toolTip().contains(folder)) << label->toolTip().toStdString();

    QTest::mouseClick(Widget<QLabel>("lblDir"), Qt::LeftButton);  // opens the whole path
    EXPECT_EQ(Dialogs::TakeOpened(), QList<QUrl>({QUrl::fromLocalFile(folder)}));

    ChooseFolder(texts_);  // a short path again: whole, and no stale tooltip
    EXPECT_EQ(label->text(), texts_);
    EXPECT_FALSE(label->toolTip().contains(folder));
}

TEST_F(Form1LayoutTest, TheFileColumnShowsTheWholePathOnHover) {
    ChooseFolder(texts_);
    Click("btnAnalyze");
    ClickHeader(7);  // the paths follow their rows
    // Fixes the number of rows first, because a loop over an empty table would pass without
    // checking anything.
    ASSERT_EQ(Results()->rowCount(), 3);
    for (int row = 0; row < Results()->rowCount(); ++row) {
        // The expected path is built from the name in the same row, so a tooltip left behind by
        // the sort would not match.
        EXPECT_EQ(Cell(row, 0, Qt::ToolTipRole), Path(Cell(row, 0)));
    }
}

}  // namespace

namespace {

// A path wider than the list loses the middle of its folder (see
// Form1Table_test) instead of running off to the right.
TEST_F(Form1LayoutTest, TheWidestPathOfTheTextListFitsItsWidth) {
    // With its extension the name has 184 characters, within the 255 that common file systems
    // allow.
    const QString longName = QString(180, QLatin1Char('w')) + ".txt";
    WriteText(longName, "Wide.\n");
    ChooseFolder(texts_);
    QCoreApplication::processEvents();  // the view lays its rows out
    QListView* list = List();
    // The test means something only if the whole path is wider than the list.
    ASSERT_GT(TextWidth(list, Path(longName)), list->viewport()->width());
    // The scroll range plus the visible width is the full width of the content. With 300 pixels
    // visible and a range of 40 it would be 340; the two agree only when there is nothing to
    // scroll.
    const int reach = list->horizontalScrollBar()->maximum() + list->viewport()->width();
    EXPECT_EQ(reach, list->viewport()->width());
    for (int row = 0; row < ListCount(); ++row) {
        // The entry's own text stays whole and equals its tooltip, so any shortening must take
        // place when the row is drawn.
        EXPECT_EQ(Entry(row).data(Qt::ToolTipRole).toString(), Entry(row).data().toString());
    }
    EXPECT_TRUE(Entry(0).data(Qt::ToolTipRole).toString().startsWith(texts_));
}

TEST_F(Form1LayoutTest, AtItsSmallestTheWindowShowsEveryTabAndControl) {
    // Qt does not shrink a widget below its minimum size, so asking for less than that gives the
    // smallest window.
    form_->resize(300, 200);
    QCoreApplication::processEvents();
    auto* pages = Widget<QTabWidget>("PageControl1");
    QTabBar* tabs = pages->tabBar();
    EXPECT_GE(tabs->width(), tabs->sizeHint().width());  // no scroll arrows, "About" whole
    // If the last tab ends inside the bar, the ones before it do too.
    EXPECT_LE(tabs->tabRect(pages->count() - 1).right(), tabs->width());
    for (int page = 0; page < pages->count(); ++page) {
        // Each page is made current and its events are run before measuring, so that its controls
        // have their final places.
        pages->setCurrentIndex(page);
        QCoreApplication::processEvents();
        const QWidget* shown = pages->currentWidget();
        // Direct children only, because the geometry of deeper ones is relative to another parent
        // and could not be held against the page.
        for (const QWidget* control : shown->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // True only for controls hidden in their own right, which take no room on the page.
            if (control->isHidden()) continue;
            EXPECT_TRUE(shown->rect().contains(control->geometry()))
                << control->objectName().toStdString() << " is cut off on " << shown->objectName().toStdString();
        }
    }
    // The options on the Settings tab: no two overlap, nor the file list.
    const QWidget* settings = Widget<QWidget>("tabSettings");
    // Nested widgets are left out, as they lie inside their parents and would count as
    // overlapping.
    const QList<QWidget*> controls = settings->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        // Starting at i + 1 compares each pair once and no control with itself: three controls
        // give the pairs 0-1, 0-2 and 1-2.
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                << controls[i]->objectName().toStdString() << " overlaps " << controls[j]->objectName().toStdString();
        }
    }
}

}  // namespace
