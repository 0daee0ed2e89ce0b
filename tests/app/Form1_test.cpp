// SPDX-License-Identifier: MIT
// The main window driven through its widgets: start state, text list, filter,
// analysis run, sorting and export, with every dialog answered in advance.
#include <QApplication>
#include <QClipboard>

#include "FormFixture.h"
#include "MemoryRegistry.h"

namespace {

using Form1Test = FormFixture;

// Matches the message of a run that reached its end, such as "0.42 sec(s) used!". Both anchors and
// the two decimals count: "0.4 sec(s) used!" does not match. One test needs this message after a
// run, another needs it absent after a close.
const QRegularExpression kElapsed(QStringLiteral("^\\d+\\.\\d\\d sec\\(s\\) used!$"));

TEST_F(Form1Test, StartsWithItsCaptionTabsAndControlStates) {
    EXPECT_EQ(form_->objectName(), "Form1");
    EXPECT_EQ(form_->windowTitle(), "Lexivane 1.0  (Using Microsoft Office Word 2007)");
    const auto* pages = Widget<QTabWidget>("PageControl1");
    ASSERT_EQ(pages->count(), 3);
    const char* names[] = {"tabSettings", "tabAnalyse", "tabAbout"};
    const char* captions[] = {"Settings", "Results", "About"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages->widget(i)->objectName(), names[i]);
        EXPECT_EQ(pages->tabText(i), captions[i]);
    }
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_TRUE(TabEnabled("tabSettings"));
    EXPECT_FALSE(TabEnabled("tabAnalyse"));

    EXPECT_FALSE(OwnEnabled(Widget<QWidget>("plSettings")));
    EXPECT_FALSE(OwnEnabled(Widget<QLabel>("lblDir")));
    EXPECT_TRUE(Widget<QLabel>("lblDir")->text().isEmpty());
    EXPECT_TRUE(CountLine().isEmpty());
    EXPECT_FALSE(OwnEnabled(Widget<QPushButton>("btnFilter")));
    EXPECT_TRUE(OwnEnabled(Widget<QPushButton>("btnClearSel")));
    EXPECT_FALSE(AnalyzeEnabled());
    EXPECT_FALSE(Widget<QCheckBox>("chxWordFre")->isChecked());
    EXPECT_FALSE(Widget<QCheckBox>("chxLemmaFre")->isChecked());
    EXPECT_TRUE(Widget<QProgressBar>("ProgressBar1")->isHidden());
    EXPECT_TRUE(OwnEnabled(Widget<QPushButton>("btnSave")));

    const auto* basis = Widget<QComboBox>("cbxSTTR_N");
    // The count and the two ends fit steps of 100, since 40 x 100 = 4000; the items between them
    // are not checked here.
    ASSERT_EQ(basis->count(), 40);
    EXPECT_EQ(basis->itemText(0), "100");
    EXPECT_EQ(basis->itemText(39), "4000");
    EXPECT_EQ(basis->currentText(), "100");

    const auto* table = Widget<QTableView>("lsvResult");
    // Fifteen columns have the indexes 0 to 14, so "Lemma STTR" is the last caption. Other tests
    // lean on this order: column 0 holds the name and column 7 the tokens.
    ASSERT_EQ(Results()->columnCount(), 15);
    EXPECT_EQ(Results()->rowCount(), 0);
    EXPECT_EQ(Caption(0), "File");
    EXPECT_EQ(Caption(14), "Lemma STTR");
    EXPECT_EQ(table->columnWidth(10), 150);
    Click("btnSave");  // an empty table has nothing to save
    EXPECT_TRUE(Dialogs::LastSaveRequest().isEmpty());
    for (const char* name : {"GroupBox1", "GroupBox2", "Label1", "Image1", "RzLabel1", "memoInfo",
                             "RzLabel2", "RzLabel3", "RzLabel4", "RzLabel6"}) {
        EXPECT_NO_THROW(Widget<QWidget>(name)) << name;
    }
}

// A plain TEST without the fixture, because each case needs a window built on a registry of its
// own; the dialog script is therefore started here as well.
TEST(Form1StartTest, TheCaptionNamesTheDetectedVersionOrTheProgramAsksForOne) {
    struct Case {
        const char* key;  // below the local-machine root, none when null
        const char* caption;
        QStringList shown;
    };
    // The third part of the key decides the caption: 11.0 gives 2003, while 16.0 gives "199X".
    // With no key at all the version stays blank, the closing bracket follows the space, and the
    // one message asks for Word.
    const Case cases[] = {
        {"Software\\Microsoft\\Office\\11.0\\Word\\InstallRoot",
         "Lexivane 1.0  (Using Microsoft Office Word 2003)",
         {}},
        {"Software\\Microsoft\\Office\\16.0\\Word\\InstallRoot",
         "Lexivane 1.0  (Using Microsoft Office Word 199X)",
         {}},
        {nullptr,
         "Lexivane 1.0  (Using Microsoft Office Word )",
         {"You should instal Microsoft Office Word first!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Must come before the window is built: nothing is done to the form between its
        // construction and TakeShown, so the expected message of the last case comes from the
        // constructor itself.
        Dialogs::StartScript();
        // Declared before the form, which is handed its address, so that it is destroyed after the
        // form.
        MemoryRegistry registry;
        if (c.key != nullptr) registry.AddKey(RegistryRoot::LocalMachine, c.key);
        const TForm1 form(nullptr, &registry);
        EXPECT_EQ(form.windowTitle(), c.caption);
        EXPECT_EQ(Dialogs::TakeShown(), c.shown);
        EXPECT_EQ(Find<QComboBox>(&form, "cbxSTTR_N")->count(), 40);  // the start goes on
    }
}

// Each control's place is taken before and after the window grows by 200 x 150, and the
// differences show which edges it is tied to. A control tied to the right and bottom edges moves
// by (200, 150); one tied to both sides keeps its x and gains 200 in width.
TEST_F(Form1Test, ControlsKeepTheirAnchoredEdgesWhenTheWindowGrows) {
    struct Case {
        const char* page;
        const char* name;
        QRect change;  // of x, y, width and height
    };
    // The QRect serves as four differences, not as a place. ProgressBar1 with (0, 150, 200, 0)
    // keeps its x, moves down by 150, becomes 200 wider and keeps its height.
    const Case cases[] = {
        {"tabSettings", "btnChoseText", QRect(0, 0, 0, 0)},
        {"tabSettings", "clbFileList", QRect(0, 0, 0, 150)},
        {"tabSettings", "plSettings", QRect(0, 150, 0, 0)},
        {"tabSettings", "GroupBox1", QRect(0, 0, 0, 0)},
        {"tabAnalyse", "lsvResult", QRect(0, 0, 200, 150)},
        {"tabAnalyse", "ProgressBar1", QRect(0, 150, 200, 0)},
        {"tabAnalyse", "btnSave", QRect(200, 150, 0, 0)},
        {"tabAnalyse", "btnChart", QRect(200, 150, 0, 0)},
        {"tabAbout", "RzLabel1", QRect(0, 0, 200, 0)},
        {"tabAbout", "memoInfo", QRect(0, 0, 0, 0)},
        {"tabAbout", "RzLabel4", QRect(0, 150, 0, 0)},
        {"tabAbout", "RzLabel3", QRect(0, 150, 0, 0)},
    };
    auto* pages = Widget<QTabWidget>("PageControl1");
    // Makes each control's page the current one before reading its geometry, because the stack
    // inside a QTabWidget lays out the page that is shown; a hidden page would still give its old
    // size. The rectangles come back in the order of the cases, so that one index fits all three
    // lists.
    const auto places = [&] {
        std::vector<QRect> rects;
        for (const Case& c : cases) {
            pages->setCurrentWidget(Widget<QWidget>(c.page));
            rects.push_back(Widget<QWidget>(c.name)->geometry());
        }
        return rects;
    };
    const std::vector<QRect> before = places();
    form_->resize(form_->size() + QSize(200, 150));
    const std::vector<QRect> after = places();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Built from x, y, width and height, as in the cases, so that one comparison covers all
        // four differences and a failure prints them together.
        const QRect change(after[i].x() - before[i].x(), after[i].y() - before[i].y(),
                           after[i].width() - before[i].width(),
                           after[i].height() - before[i].height());
        EXPECT_EQ(change, cases[i].change) << cases[i].name;
    }
}

// The About page is made current first, so that the label is on screen when it is clicked. The
// link is read back from the record kept by Dialogs, and exactly one must have been opened.
TEST_F(Form1Test, TheContactAddressOpensAMailLink) {
    Widget<QTabWidget>("PageControl1")->setCurrentWidget(Widget<QWidget>("tabAbout"));
    QTest::mouseClick(Widget<QLabel>("RzLabel2"), Qt::LeftButton);
    const QList<QUrl> opened = Dialogs::TakeOpened();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].scheme(), "mailto");
    EXPECT_TRUE(opened[0].toString().contains("example.org;"))
        << opened[0].toString().toStdString();
}

TEST_F(Form1Test, GroupBoxAccessKeysFocusTheirControls) {
    // QApplication::focusWidget() tells the focus within the active window only, so the test has
    // to wait until this window is active before it sends keys.
    QApplication::setActiveWindow(form_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    // The keys go to the form and not to a control, so the focus can reach the combo box, and then
    // the check box, only through the access keys.
    QTest::keyClick(form_.get(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Widget<QComboBox>("cbxSTTR_N"));
    QTest::keyClick(form_.get(), Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Widget<QCheckBox>("chxWordFre"));
}

TEST_F(Form1Test, ChoosingAFolderAddsItsTextsChecked) {
    ChooseFolder(texts_);
    EXPECT_EQ(CheckedPaths(), QStringList({Path("a.txt"), Path("b.txt"), Path("c.txt")}));
    EXPECT_EQ(CountLine(), "3 file(s) selected, 3 file(s) in the list.");
    EXPECT_EQ(Widget<QLabel>("lblDir")->text(), texts_);
    EXPECT_TRUE(OwnEnabled(Widget<QLabel>("lblDir")));
    EXPECT_TRUE(OwnEnabled(Widget<QWidget>("plSettings")));
    EXPECT_TRUE(AnalyzeEnabled());
    // Adding texts allows the analysis but does not open the Results tab; changing a check by hand
    // does, as the test of toggling shows.
    EXPECT_FALSE(TabEnabled("tabAnalyse"));
    EXPECT_TRUE(Dialogs::TakeShown().isEmpty());

    // The label works as a link to the folder it names, opened as a file URL. The expected list
    // has one entry, so the click must open that folder once.
    QTest::mouseClick(Widget<QLabel>("lblDir"), Qt::LeftButton);
    EXPECT_EQ(Dialogs::TakeOpened(), QList<QUrl>({QUrl::fromLocalFile(texts_)}));
}

TEST_F(Form1Test, ChoosingTheSameFolderAgainKeepsTheListWhenTheAnswerIsNo) {
    ChooseFolder(texts_);
    // Unchecks a.txt, so that the test can tell a kept entry from one that was added again: a new
    // entry would come in checked and give three selected instead of two.
    ToggleWithSpace(0);
    // The answer is queued before the folder is chosen, since the question comes up while
    // ChooseFolder is at work. The first choice needed none, as the list was still empty.
    Dialogs::QueueAnswer(false);
    ChooseFolder(texts_);
    // One message for the folder, not a box per file.
    const QStringList expected = {"Clear the file list?", "3 files were already in the list:\n\"" + Path("a.txt") +
                                                              "\"\n\"" + Path("b.txt") + "\"\n\"" + Path("c.txt") + "\""};
    EXPECT_EQ(Dialogs::TakeShown(), expected);
    EXPECT_EQ(ListCount(), 3);
    // Although nothing was added, the current row moves to the last file that was found in the
    // list, c.txt in row 2.
    EXPECT_EQ(CurrentRow(), 2);
    EXPECT_EQ(CheckedPaths(), QStringList({Path("b.txt"), Path("c.txt")}));
    EXPECT_EQ(CountLine(), "2 file(s) selected, 3 file(s) in the list.");
}

// A folder of many texts chosen again gives one message that counts them and
// names the first five.
TEST_F(Form1Test, AFolderOfManyListedTextsGivesOneMessage) {
    // Seven texts beside a, b and c make ten. The five names shown are then a, b, c, m0 and m1,
    // and the last entry is m6 in row 9. With three listed files, as in the test above, all the
    // names are given and no "..." follows.
    for (int i = 0; i < 7; ++i) WriteText(QStringLiteral("m%1.txt").arg(i), "Words.\n");
    ChooseFolder(texts_);
    Dialogs::QueueAnswer(false);
    ChooseFolder(texts_);
    const QStringList shown = Dialogs::TakeShown();
    ASSERT_EQ(shown.size(), 2) << shown.join("|").toStdString();
    EXPECT_TRUE(shown[1].startsWith("10 files were already in the list:\n\"" + Path("a.txt") + "\"\n"))
        << shown[1].toStdString();
    EXPECT_EQ(shown[1].count('\n'), 6);  // the count, five names, then "..."
    EXPECT_TRUE(shown[1].endsWith("\n...")) << shown[1].toStdString();
    EXPECT_EQ(CurrentRow(), 9);
}

// Names that differ only in letter case are two texts; a link to a listed
// file is that file again.
TEST_F(Form1Test, NamesEqualButForCaseAreTwoEntriesALinkToAListedFileIsNot) {
    // Needs a file system that tells upper from lower case; elsewhere this would write over a.txt
    // and there would be one entry fewer.
    WriteText("A.txt", "Upper.\n");  // listed before a.txt
    // "link.txt" sorts after "a.txt", so its target is already listed when the link is reached.
    // The message gives the name of the link and not that of its target.
    ASSERT_TRUE(QFile::link(Path("a.txt"), Path("link.txt")));
    ChooseFolder(texts_);
    EXPECT_EQ(Dialogs::TakeShown(),
              QStringList({"The file \"" + Path("link.txt") + "\" has already in the list!"}));
    EXPECT_EQ(CheckedPaths(), QStringList({Path("A.txt"), Path("a.txt"), Path("b.txt"), Path("c.txt")}));
    EXPECT_EQ(CountLine(), "4 file(s) selected, 4 file(s) in the list.");
}

// A folder that cannot be listed (here: gone before it is read) says why and
// adds nothing; the list stays as it was.
TEST_F(Form1Test, AFolderThatCannotBeListedShowsWhyAndAddsNothing) {
    ChooseFolder(texts_);
    const QString gone = dir_.path() + "/gone";
    // No answer is queued although the list has entries: the expected messages hold the error
    // alone, so a folder that cannot be listed does not lead to the question about clearing. The
    // end of the message is the system's own wording for a missing path.
    ChooseFolder(gone);
    EXPECT_EQ(Dialogs::TakeShown(),
              QStringList({"Cannot list folder \"" + gone + "\": No such file or directory"}));
    EXPECT_EQ(CheckedPaths(), QStringList({Path("a.txt"), Path("b.txt"), Path("c.txt")}));
    EXPECT_EQ(Widget<QLabel>("lblDir")->text(), texts_);
}

TEST_F(Form1Test, HighlightingAnEntryShowsItsFolder) {
    ChooseFolder(texts_);
    // A second folder with one text, so that the list holds entries from two folders and the label
    // has something to change between. x.txt comes in last, as row 3, and the label follows it.
    const QString more = FolderWithOneText("more", "x.txt");
    Dialogs::QueueAnswer(false);
    ChooseFolder(more);
    EXPECT_EQ(Widget<QLabel>("lblDir")->text(), more);
    EXPECT_EQ(CountLine(), "4 file(s) selected, 4 file(s) in the list.");

    // Row 1 is b.txt from the first folder, so the label has to go back to that folder.
    ClickEntryText(1);
    EXPECT_EQ(Widget<QLabel>("lblDir")->text(), texts_);
    EXPECT_EQ(CheckedPaths().size(), 4);  // the text is no check box
}

TEST_F(Form1Test, AnsweringYesOnAnEmptyFolderLeavesTheCountsAlone) {
    ChooseFolder(texts_);
    const QString empty = dir_.path() + "/empty";
    ASSERT_TRUE(QDir().mkpath(empty));
    // Yes empties the list, and the new folder has no text to fill it again. The count line, the
    // folder label and the Analyze button keep what the first folder gave them; the checks below
    // hold the window to that.
    Dialogs::QueueAnswer(true);
    ChooseFolder(empty);
    EXPECT_EQ(ListCount(), 0);
    EXPECT_EQ(CountLine(), "3 file(s) selected, 3 file(s) in the list.");
    EXPECT_EQ(Widget<QLabel>("lblDir")->text(), texts_);
    EXPECT_TRUE(AnalyzeEnabled());

    Click("btnChoseText");  // cancelled: nothing changes, no question on an empty list
    EXPECT_EQ(Dialogs::TakeShown(), QStringList({"Clear the file list?"}));
    EXPECT_EQ(ListCount(), 0);

    Filter("(");  // the filter has no entries to work on, not even a malformed expression
    EXPECT_TRUE(Dialogs::TakeShown().isEmpty());
    EXPECT_EQ(CountLine(), "3 file(s) selected, 3 file(s) in the list.");
}

// Follows the two things that depend on the checks. The Analyze button goes by whether a text is
// checked, after each kind of change. The Results tab changes only when a single entry is toggled:
// it opens while two checks remain, stays open after Clear Selection with none, and closes when
// the last check is toggled off.
TEST_F(Form1Test, TogglingAndClearingChecksUpdateCountsAndButtons) {
    ChooseFolder(texts_);
    ClickCheckBox(1);
    EXPECT_EQ(CountLine(), "2 file(s) selected, 3 file(s) in the list.");
    EXPECT_TRUE(TabEnabled("tabAnalyse"));
    EXPECT_EQ(Widget<QLabel>("lblDir")->text(), texts_);

    Click("btnClearSel");
    EXPECT_TRUE(CheckedPaths().isEmpty());
    EXPECT_EQ(CountLine(), "0 file(s) selected, 3 file(s) in the list.");
    EXPECT_FALSE(AnalyzeEnabled());
    EXPECT_TRUE(TabEnabled("tabAnalyse"));  // left alone by Clear Selection

    // After Clear Selection one check has to be set again, because it is the toggling off of the
    // last one that disables the Results tab.
    ToggleWithSpace(2);
    EXPECT_EQ(CheckedPaths(), QStringList({Path("c.txt")}));
    EXPECT_TRUE(AnalyzeEnabled());
    ToggleWithSpace(2);
    EXPECT_FALSE(TabEnabled("tabAnalyse"));  // the last check went
    EXPECT_FALSE(AnalyzeEnabled());
}

TEST_F(Form1Test, TheFilterChecksExactlyTheMatchingPaths) {
    ChooseFolder(texts_);
    struct Case {
        const char* expression;
        QStringList checked;
    };
    // Together the cases fix how an expression is read. "b\.txt" need match only part of a path;
    // "TXT" finds nothing, since case counts; the blanks around "[ac]\.txt" are cut off, or they
    // would have to be in the path.
    const Case cases[] = {
        {"b\\.txt", {Path("b.txt")}},
        {"TXT", {}},
        {"txt$", {Path("a.txt"), Path("b.txt"), Path("c.txt")}},
        {"  [ac]\\.txt  ", {Path("a.txt"), Path("c.txt")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        // The cases share one list and run in order. After "TXT" nothing is checked, and "txt$"
        // then checks all three, so a filter works on the whole list and not on the entries still
        // checked.
        Filter(QString::fromLatin1(c.expression));
        EXPECT_EQ(CheckedPaths(), c.checked);
        EXPECT_EQ(CountLine(),
                  QString("%1 file(s) selected, 3 file(s) in the list.").arg(c.checked.size()));
        EXPECT_EQ(AnalyzeEnabled(), !c.checked.isEmpty());
        if (!c.checked.isEmpty()) {
            // The last match becomes the current entry, c.txt for "[ac]\.txt". Without a match the
            // current entry is left unchecked by this test, as there is no last match to compare
            // with.
            EXPECT_EQ(CurrentPath(), c.checked.last());
        }
    }
    EXPECT_TRUE(Dialogs::TakeShown().isEmpty());
}

TEST_F(Form1Test, ABlankFilterCannotRun) {
    ChooseFolder(texts_);
    auto* box = Widget<QLineEdit>("edtFileFilter");
    QTest::keyClicks(box, "   ");
    EXPECT_FALSE(Widget<QPushButton>("btnFilter")->isEnabled());
    // Return in the box is tried as well as the button, since a disabled button alone would not
    // prove that the filter stays idle. Three blanks taken as an expression would match none of
    // the paths and clear the checks.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(CheckedPaths().size(), 3);
    QTest::keyClicks(box, "a");
    EXPECT_TRUE(Widget<QPushButton>("btnFilter")->isEnabled());
}

TEST_F(Form1Test, AFilterThatCannotBeMatchedChangesNothingAndSaysWhy) {
    ChooseFolder(texts_);
    // The two expressions fail at different times: "(" cannot be compiled, whereas the second is
    // valid and fails only while a path is being matched. Taking that failure for "no match" would
    // clear the checks without a word.
    struct Case {
        const char* expression;
        const char* message;
    } const cases[] = {
        {"(", "offset"},
        // The second alternative matches every path, but the engine's match
        // limit is reached on the first.
        {"(*LIMIT_MATCH=10)(.+)+z|txt$", "match limit exceeded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        // Sets a state that differs from both "all checked" and "none checked", so that a failing
        // filter that changed even part of the list would show.
        Filter("a\\.txt");
        Filter(QString::fromLatin1(c.expression));
        const QStringList shown = Dialogs::TakeShown();
        // One message for the whole filter, although the list holds three paths on which the
        // second expression could fail.
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains(c.message)) << shown[0].toStdString();
        EXPECT_EQ(CheckedPaths(), QStringList({Path("a.txt")}));
        EXPECT_EQ(CountLine(), "1 file(s) selected, 3 file(s) in the list.");
        EXPECT_TRUE(AnalyzeEnabled());
    }
}

TEST_F(Form1Test, AnAnalysisFillsTheTableInFileNameOrder) {
    ChooseFolder(texts_);
    // Leaves b.txt out, so the table must skip it: 9 and 3 tokens, without the 12 of b.txt.
    ToggleWithSpace(1);
    Click("btnAnalyzeNew");
    const QStringList shown = Dialogs::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(kElapsed.match(shown[0]).hasMatch()) << shown[0].toStdString();

    EXPECT_EQ(Column(0), QStringList({"a.txt", "c.txt"}));
    EXPECT_EQ(Column(7), QStringList({"9", "3"}));
    EXPECT_EQ(Widget<QTabWidget>("PageControl1")->currentWidget()->objectName(), "tabAnalyse");
    EXPECT_TRUE(TabEnabled("tabSettings"));
    EXPECT_TRUE(Widget<QProgressBar>("ProgressBar1")->isHidden());
    EXPECT_EQ(Widget<QProgressBar>("ProgressBar1")->value(), 0);  // ready for the next run
    EXPECT_TRUE(OwnEnabled(Widget<QPushButton>("btnSave")));
    EXPECT_TRUE(OwnEnabled(Widget<QTableView>("lsvResult")));
    EXPECT_TRUE(Dialogs::TakeOpened().isEmpty());  // no lists asked for
}

TEST_F(Form1Test, HeaderClicksAlternateTheDirectionAcrossColumnsAndRuns) {
    ChooseFolder(texts_);
    Click("btnAnalyze");
    EXPECT_EQ(Column(7), QStringList({"9", "12", "3"}));  // a, b, c
    // One direction is shared by all the columns and turns with each click: the first click sorts
    // descending, the second ascending, and the third descending again, although it falls on
    // another column.
    ClickHeader(7);
    EXPECT_EQ(Column(7), QStringList({"12", "9", "3"}));
    ClickHeader(7);
    EXPECT_EQ(Column(7), QStringList({"3", "9", "12"}));
    ClickHeader(0);
    EXPECT_EQ(Column(0), QStringList({"c.txt", "b.txt", "a.txt"}));
    Click("btnAnalyze");  // an odd click count leaves a new table descending by name
    EXPECT_EQ(Column(0), QStringList({"c.txt", "b.txt", "a.txt"}));
}

TEST_F(Form1Test, TheSelectedRowStaysSelectedWhenTheTableIsSorted) {
    ChooseFolder(texts_);
    Click("btnAnalyze");
    auto* table = Widget<QTableView>("lsvResult");
    const auto selectedNames = [&] {
        QStringList names;
        for (const QModelIndex& row : table->selectionModel()->selectedRows()) names << Cell(row.row(), 0);
        return names;
    };
    // A click on one cell has to select the whole row, because selectedRows() returns only rows
    // selected in full.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(Results()->index(0, 3)).center());  // a.txt
    ASSERT_EQ(selectedNames(), QStringList({"a.txt"}));
    // Tokens descending (b, a, c), ascending (c, a, b), names descending (c, b, a).
    for (const int column : {7, 7, 0}) {
        ClickHeader(column);
        EXPECT_EQ(selectedNames(), QStringList({"a.txt"})) << "after sorting by column " << column;
        EXPECT_EQ(Cell(table->currentIndex().row(), 0), "a.txt") << "after sorting by column " << column;
    }
    ASSERT_EQ(Column(0), QStringList({"c.txt", "b.txt", "a.txt"}));
    // The selection follows the record and not the row number: a.txt starts in row 0, is in row 1
    // after the first two sorts and ends in row 2.
    EXPECT_EQ(table->selectionModel()->selectedRows().value(0).row(), 2);
}

TEST_F(Form1Test, RowsAlternateTheirBackgroundByDisplayPosition) {
    ChooseFolder(texts_);
    Click("btnAnalyze");
    // Sorting first is what gives the test its force. The order becomes b, a, c; colours tied to
    // the records' order by name would then run pink, blue, blue instead of blue, pink, blue.
    ClickHeader(7);
    auto* table = Widget<QTableView>("lsvResult");
    const QImage image = table->viewport()->grab().toImage();
    const auto background = [&](int row) {
        const QRect cell = table->visualRect(table->model()->index(row, 5));
        // Samples three pixels inside the left edge of the cell, to meet the background rather
        // than the text.
        return QColor(image.pixel(cell.left() + 3, cell.center().y()));
    };
    EXPECT_EQ(background(0), QColor(240, 248, 255));
    EXPECT_EQ(background(1), QColor(255, 238, 255));
    EXPECT_EQ(background(2), QColor(240, 248, 255));
}

TEST_F(Form1Test, SavingWritesTheTableInDisplayOrder) {
    ChooseFolder(texts_);
    Click("btnAnalyze");
    ClickHeader(7);
    // Takes away the message about the elapsed time, so that the empty list at the end speaks for
    // the save alone.
    Dialogs::TakeShown();
    Dialogs::QueueSaveName(dir_.path() + "/results");
    // The request holds the suggested name, the folder and the file types, in that order. The
    // basis in the suggested name is the 100 that the combo box starts with.
    Click("btnSave");
    const QStringList request = Dialogs::LastSaveRequest();
    ASSERT_EQ(request.size(), 3);
    EXPECT_TRUE(request[0].endsWith("(by Word 2007  Basis=100).xls")) << request[0].toStdString();
    EXPECT_EQ(request[1], QCoreApplication::applicationDirPath());
    // The tab-separated table stays the first type offered, and the one chosen by default.
    EXPECT_EQ(request[2], "Microsoft Office Excel(*.xls);;Excel workbook (*.xlsx);;CSV (*.csv)");

    QFile file(dir_.path() + "/results.xls");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 5);  // header, three rows, nothing after the last CR LF
    EXPECT_TRUE(lines[0].startsWith("File\tReading Ease\t"));
    // The caption line ends with a tab before its CR, but the rows do not: a row splits into
    // exactly 15 fields, whereas the caption line would split into 16.
    EXPECT_TRUE(lines[0].endsWith("Lemma STTR\t\r"));
    EXPECT_TRUE(lines[1].startsWith("b.txt\t"));
    EXPECT_TRUE(lines[3].startsWith("c.txt\t"));
    EXPECT_EQ(lines[1].split('\t').size(), 15);
    EXPECT_TRUE(Dialogs::TakeShown().isEmpty());
}

TEST_F(Form1Test, AnExistingFileIsOnlyReplacedAfterYes) {
    ChooseFolder(texts_);
    Click("btnAnalyze");
    // The extension in capitals counts as a typed one: the file is looked for under this very
    // name, with nothing added.
    const QString target = dir_.path() + "/Old.XLS";
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("keep");
    }
    Dialogs::TakeShown();
    Dialogs::QueueSaveName(target);
    Dialogs::QueueAnswer(false);
    Click("btnSave");
    EXPECT_EQ(Dialogs::TakeShown(), QStringList({"File exists, overwrite it?"}));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "keep");
    // The same QFile is opened again below, and open() fails on a file that is still open.
    old.close();

    Dialogs::QueueSaveName(target);
    Dialogs::QueueAnswer(true);
    Click("btnSave");
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_TRUE(old.readAll().startsWith("File\t"));
}

TEST_F(Form1Test, AFailedSaveNamesTheFileAndKeepsTheTable) {
    ChooseFolder(texts_);
    Click("btnAnalyze");
    Dialogs::TakeShown();
    // The folder "missing" does not exist, so the write has to fail. There is no file to overwrite
    // either, which leaves the error as the only message.
    Dialogs::QueueSaveName(dir_.path() + "/missing/results.xls");
    Click("btnSave");
    const QStringList shown = Dialogs::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("results.xls")) << shown[0].toStdString();
    EXPECT_EQ(Column(0).size(), 3);
}

TEST_F(Form1Test, AnUnreadableTextEndsTheRunAndLeavesTheWindowUsable) {
    ASSERT_TRUE(QDir().mkpath(Path("old.txt")));  // a folder cannot be read as a text
    ChooseFolder(texts_);
    Click("btnAnalyze");
    const QStringList shown = Dialogs::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(Path("old.txt"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].endsWith("\n3 text(s) were measured before it.")) << shown[0].toStdString();
    EXPECT_TRUE(TabEnabled("tabSettings"));
    EXPECT_TRUE(Widget<QProgressBar>("ProgressBar1")->isHidden());
    EXPECT_EQ(Column(0), QStringList({"a.txt", "b.txt", "c.txt"}));  // the failed text has no row
    EXPECT_TRUE(OwnEnabled(Widget<QPushButton>("btnSave")));

    // Takes b.txt and c.txt out, leaving a.txt and the folder in row 3. The second run must drop
    // the rows of the first and show a.txt alone.
    ToggleWithSpace(1);
    ToggleWithSpace(2);
    Click("btnAnalyze");  // only a.txt and the unreadable one: a.txt alone
    EXPECT_EQ(Column(0), QStringList({"a.txt"}));

    ToggleWithSpace(0);
    Click("btnAnalyze");  // nothing measured: an empty table that cannot be saved
    EXPECT_TRUE(Column(0).isEmpty());
    EXPECT_FALSE(OwnEnabled(Widget<QPushButton>("btnSave")));
    // The messages of the first run were taken above, so these two are one for each later run: the
    // error, with no elapsed time beside it.
    EXPECT_EQ(Dialogs::TakeShown().size(), 2);
}

TEST_F(Form1Test, RequestedListsOpenTheirFolder) {
    ChooseFolder(texts_);
    QTest::mouseClick(Widget<QCheckBox>("chxWordFre"), Qt::LeftButton);
    Click("btnAnalyze");
    const QList<QUrl> opened = Dialogs::TakeOpened();
    ASSERT_EQ(opened.size(), 1);
    const QDir lists(opened[0].toLocalFile());
    EXPECT_EQ(lists.entryList({"Word-Freq*_a.txt"}, QDir::Files).size(), 1);
    // The lists are written outside the fixture's temporary folder, so the test has to remove them
    // itself. The copy is needed because removeRecursively() cannot be called on the const QDir.
    QDir(lists).removeRecursively();
}

TEST_F(Form1Test, ClosingDuringARunStopsItFirst) {
    ChooseFolder(texts_);
    // Armed before the click so that the close comes as soon as the run lets events through; after
    // Click the run is already over.
    QTimer::singleShot(0, form_.get(), [this] { form_->close(); });
    Click("btnAnalyze");
    EXPECT_FALSE(form_->isVisible());
    for (const QString& text : Dialogs::TakeShown()) {
        EXPECT_FALSE(kElapsed.match(text).hasMatch()) << text.toStdString();
    }
}

TEST_F(Form1Test, CopyPutsTheSelectedRowsWithTheCaptionsOnTheClipboard) {
    ChooseFolder(texts_);
    Click("btnAnalyze");
    auto* table = Widget<QTableView>("lsvResult");
    QStringList captions;
    for (int column = 0; column < Results()->columnCount(); ++column) captions << Caption(column);
    const auto line = [&](int row) {
        QStringList cells;
        for (int column = 0; column < Results()->columnCount(); ++column) cells << Cell(row, column);
        return cells.join('\t');
    };
    const auto copied = [&] {
        // Emptied before each copy, so that a shortcut that does nothing gives an empty text and
        // not the result of the copy before.
        QGuiApplication::clipboard()->clear();
        QTest::keySequence(table, QKeySequence::Copy);
        return QGuiApplication::clipboard()->text();
    };
    // a.txt, then c.txt added with Ctrl: the two rows in table order.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(Results()->index(2, 3)).center());
    // The rows are picked in the order 2, 0, which would show if the copy followed the order of
    // selection.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier, table->visualRect(Results()->index(0, 3)).center());
    EXPECT_EQ(copied(), captions.join('\t') + "\n" + line(0) + "\n" + line(2) + "\n");
    QTest::keySequence(table, QKeySequence::SelectAll);
    EXPECT_EQ(copied(), captions.join('\t') + "\n" + line(0) + "\n" + line(1) + "\n" + line(2) + "\n");
}

TEST_F(Form1Test, ATypedExtensionChoosesTheTypeOtherwiseTheChosenTypeAddsItsOwn) {
    ChooseFolder(texts_);
    Click("btnAnalyze");
    Dialogs::TakeShown();
    // An extension of a known type wins over the chosen filter, and its capitals are kept. ".txt"
    // is no such type, so it stays part of the name: "note.txt" becomes "note.txt.xlsx". The first
    // bytes tell the formats apart: "file," for CSV, "File" and a tab for the table, and "PK", the
    // mark of a ZIP archive, for a workbook.
    const struct {
        const char* typed;
        const char* filter;  // empty: the default, the tab-separated table
        const char* written;
        QByteArray starts;
    } cases[] = {
        {"rz.csv", "", "rz.csv", "file,"},
        {"rz.XLSX", "CSV (*.csv)", "rz.XLSX", "PK"},
        {"plain", "CSV (*.csv)", "plain.csv", "file,"},
        {"tab", "", "tab.xls", "File\t"},
        {"note.txt", "Excel workbook (*.xlsx)", "note.txt.xlsx", "PK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Dialogs::QueueSaveName(dir_.path() + "/" + c.typed, QString::fromLatin1(c.filter));
        Click("btnSave");
        QFile file(dir_.path() + "/" + c.written);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith(c.starts));
    }
    // The default type must not add its extension to a name that already has a known one.
    EXPECT_FALSE(QFileInfo::exists(dir_.path() + "/rz.csv.xls"));
    EXPECT_TRUE(Dialogs::TakeShown().isEmpty());
}

}  // namespace
