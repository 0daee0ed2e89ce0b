// SPDX-License-Identifier: MIT
// How a run looks while it goes and what it leaves: a disabled table looks
// disabled, a failed run leaves only its own records and says how far it came,
// and a close during a run opens nothing after the window has gone.
#include "FormFixture.h"

namespace {

using Form1RunEndTest = FormFixture;

// Pixels of the first row's three marked columns (blue, red and pink text)
// whose colour stands out from the grey of disabled text.
int ColouredPixels(QTableView* table) {
    const QImage image = table->viewport()->grab().toImage();
    int coloured = 0;
    for (int column = 1; column <= 3; ++column) {
        const QRect cell = table->visualRect(table->model()->index(0, column));
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor pixel(image.pixel(x, y));
                const int spread = std::max({pixel.red(), pixel.green(), pixel.blue()}) -
                                   std::min({pixel.red(), pixel.green(), pixel.blue()});
                if (spread > 60) ++coloured;
            }
        }
    }
    return coloured;
}

TEST_F(Form1RunEndTest, TheWholeTableLooksDisabledDuringARun) {
    ChooseFolder(texts_);
    Click("btnAnalyze");
    auto* table = Widget<QTableView>("lsvResult");
    ASSERT_GT(ColouredPixels(table), 0);  // enabled, the marked columns show their colours

    int duringRun = -1;
    QObject::connect(Widget<QProgressBar>("ProgressBar1"), &QProgressBar::valueChanged,
                     form_.get(), [&](int position) {
                         // The first progress shown: the window shows the latest text only.
                         if (position > 0 && duringRun < 0) duringRun = ColouredPixels(table);
                     });
    Click("btnAnalyze");
    EXPECT_EQ(duringRun, 0);
    EXPECT_GT(ColouredPixels(table), 0);
}

TEST_F(Form1RunEndTest, AFailedRunShowsItsOwnRecordsOnlyAndSaysHowFarItCame) {
    ChooseFolder(texts_);
    Click("btnAnalyze");
    ASSERT_EQ(Column(0).size(), 3);
    Dialogs::TakeShown();

    const QString broken = dir_.path() + "/broken";
    ASSERT_TRUE(QDir().mkpath(broken + "/only.txt"));  // a folder cannot be read as a text
    Dialogs::QueueAnswer(true);  // clear the list
    ChooseFolder(broken);
    Click("btnAnalyze");
    QStringList shown = Dialogs::TakeShown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[1].contains(broken + "/only.txt")) << shown[1].toStdString();
    EXPECT_TRUE(shown[1].endsWith("\n0 text(s) were measured before it.")) << shown[1].toStdString();
    EXPECT_EQ(Results()->rowCount(), 0);
    EXPECT_FALSE(Widget<QPushButton>("btnSave")->isEnabled());
    Click("btnSave");
    EXPECT_TRUE(Dialogs::LastSaveRequest().isEmpty());

    QFile readable(broken + "/a.txt");  // listed before the broken one
    ASSERT_TRUE(readable.open(QIODevice::WriteOnly));
    readable.write("Four more words here.\n");
    readable.close();
    Dialogs::QueueAnswer(true);
    ChooseFolder(broken);
    Click("btnAnalyze");
    shown = Dialogs::TakeShown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[1].endsWith("\n1 text(s) were measured before it.")) << shown[1].toStdString();
    EXPECT_EQ(Column(0), QStringList({"a.txt"}));
    EXPECT_TRUE(Widget<QPushButton>("btnSave")->isEnabled());
}

TEST_F(Form1RunEndTest, ClosingDuringARunOpensNoListFolder) {
    ChooseFolder(texts_);
    QTest::mouseClick(Widget<QCheckBox>("chxWordFre"), Qt::LeftButton);
    QTimer::singleShot(0, form_.get(), [this] { form_->close(); });
    Click("btnAnalyze");
    EXPECT_FALSE(form_->isVisible());
    EXPECT_TRUE(Dialogs::TakeOpened().isEmpty());
    // The run stopped before its first text: its folder is empty; rmdir
    // leaves every folder with files alone.
    const QDir lists(QCoreApplication::applicationDirPath() + "/Frequency Lists");
    for (const QString& folder : lists.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir(lists).rmdir(folder);
    }
}

}  // namespace
