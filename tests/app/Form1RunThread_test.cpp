// SPDX-License-Identifier: MIT
// The run off the window's thread: each text is measured on another thread
// while the window goes on handling events, the status line names the text
// in progress, and a close stops the run after its current text.
#include <QSemaphore>
#include <QThread>
#include <atomic>

#include "FormFixture.h"
#include "word/StatisticsSession.h"

// Shows texts as text when a comparison fails.
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

namespace {

// Holds every text of a run inside its readability step until the window's
// thread lets it go, so that the test sees the window while a text is being
// measured. A run on the window's thread would wait in vain: each wait gives
// up after ten seconds and is then counted as not let go.
class SteppedRun {
public:
    explicit SteppedRun(TForm1& form) {
        form.SetStatisticsSessionMaker([this] { return std::make_unique<Session>(*this); });
        form.SetRunThreads(1);  // one text at a time, so that each step is one text
    }
    // Called on the window's thread: the text held now goes on.
    void Release() { gate_.release(); }

    int Held() const { return held_; }
    int LetGo() const { return letGo_; }
    bool AllOffTheWindowThread() const { return offWindowThread_ == held_; }

private:
    // The built-in session, holding each text before measuring it.
    class Session : public StatisticsSession {
    public:
        explicit Session(SteppedRun& run) : run_(run) {}
        void Start() override { engine_->Start(); }
        bool MeasureText(std::string_view text, TReadability& record) override {
            run_.Hold();
            return engine_->MeasureText(text, record);
        }
        void End() override { engine_->End(); }

    private:
        SteppedRun& run_;
        std::unique_ptr<StatisticsSession> engine_ = MakeStatisticsSession();
    };

    void Hold() {
        ++held_;
        if (QThread::currentThread() != qApp->thread()) ++offWindowThread_;
        if (gate_.tryAcquire(1, 10000)) ++letGo_;
    }

    QSemaphore gate_;
    std::atomic<int> held_{0};
    std::atomic<int> letGo_{0};
    std::atomic<int> offWindowThread_{0};
};

class Form1RunThreadTest : public FormFixture {
protected:
    // On every step of the progress bar: once the events queued behind it
    // are handled, `look` is called, then the held text goes on.
    void OnEachText(SteppedRun& run, std::function<void()> look) {
        QObject::connect(Widget<QProgressBar>("ProgressBar1"), &QProgressBar::valueChanged,
                         form_.get(), [&run, look](int position) {
                             if (position == 0) return;
                             QTimer::singleShot(0, [&run, look] {
                                 look();
                                 run.Release();
                             });
                         });
    }
    QLabel* Status() const { return Widget<QLabel>("lblRunStatus"); }
};

TEST_F(Form1RunThreadTest, EachTextIsMeasuredOffTheWindowThreadWhileTheStatusLineNamesIt) {
    WriteText("d\n.txt", "A name with a line break.\n");
    ChooseFolder(texts_);
    ToggleWithSpace(1);  // b.txt is left out
    SteppedRun run(*form_);
    QStringList seen;
    OnEachText(run, [&] {
        const bool onScreen = Status()->isVisible() && Status()->visibleRegion().boundingRect().width() >=
                                                           Status()->fontMetrics().horizontalAdvance(Status()->text());
        seen << (onScreen ? Status()->text() : QStringLiteral("(not on screen)"));
        EXPECT_FALSE(TabEnabled("tabSettings"));
        EXPECT_FALSE(Widget<QPushButton>("btnSave")->isEnabled());
    });
    EXPECT_TRUE(Status()->text().isEmpty());
    Click("btnAnalyze");

    EXPECT_EQ(seen, QStringList({"1 of 3: a.txt", "2 of 3: c.txt", "3 of 3: d .txt"}));
    EXPECT_EQ(run.Held(), 3);
    EXPECT_EQ(run.LetGo(), 3);
    EXPECT_TRUE(run.AllOffTheWindowThread());
    EXPECT_TRUE(Status()->text().isEmpty());
    EXPECT_EQ(Column(0), QStringList({"a.txt", "c.txt", "d\n.txt"}));
}

// The bar weighs the texts by their bytes: while a long text is measured it
// stands where the short one before it left it, not two thirds on; the time
// left shows on it once enough is done to tell.
TEST_F(Form1RunThreadTest, TheBarWeighsTextsByTheirBytesAndSaysTheTimeLeft) {
    WriteText("b.txt", QByteArray("The keeper climbed the stairs of the lighthouse. ").repeated(3000));
    ChooseFolder(texts_);
    SteppedRun run(*form_);
    auto* bar = Widget<QProgressBar>("ProgressBar1");
    QList<double> shares;
    QStringList left;
    OnEachText(run, [&] {
        shares << double(bar->value() - bar->minimum()) / (bar->maximum() - bar->minimum());
        left << (bar->isTextVisible() ? bar->text() : QString());
    });
    Click("btnAnalyze");
    ASSERT_EQ(shares.size(), 3);
    EXPECT_LT(shares[0], 0.01);
    EXPECT_LT(shares[1], 0.02) << "b.txt, the long one, in progress";
    EXPECT_GT(shares[2], 0.98) << "c.txt, after the long one";
    EXPECT_EQ(left[0], "");
    EXPECT_TRUE(QRegularExpression("^about \\d+ (s|min) left$").match(left[2]).hasMatch()) << left[2].toStdString();
    EXPECT_FALSE(bar->isTextVisible());  // nothing left over for the next run
}

TEST_F(Form1RunThreadTest, AFailingTextEndsTheRunWithItsMessageAfterTheTextsBeforeIt) {
    ASSERT_TRUE(QDir().mkpath(Path("b2.txt")));  // a folder cannot be read as a text
    ChooseFolder(texts_);
    SteppedRun run(*form_);
    OnEachText(run, [] {});
    Click("btnAnalyze");
    const QStringList shown = Dialogs::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(Path("b2.txt"))) << shown[0].toStdString();
    EXPECT_EQ(run.Held(), 2);  // a.txt and b.txt; c.txt comes after the failure
    EXPECT_EQ(Column(0), QStringList({"a.txt", "b.txt"}));
    EXPECT_TRUE(TabEnabled("tabSettings"));
    EXPECT_TRUE(Widget<QProgressBar>("ProgressBar1")->isHidden());
}

TEST_F(Form1RunThreadTest, ClosingWhileATextIsMeasuredStopsAfterItThenCloses) {
    ChooseFolder(texts_);
    SteppedRun run(*form_);
    QString status;
    bool tabsEnabled = true;
    OnEachText(run, [&] {
        form_->close();
        // Said at once, while the text is still being measured.
        status = Status()->text();
        tabsEnabled = TabEnabled("tabAnalyse") || TabEnabled("tabAbout");
    });
    Click("btnAnalyze");
    EXPECT_EQ(status, "Stopping after the current text...");
    EXPECT_FALSE(tabsEnabled);
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(run.Held(), 1);
    EXPECT_EQ(run.LetGo(), 1);
    EXPECT_TRUE(Dialogs::TakeShown().isEmpty());  // no elapsed time once the window has gone
}

TEST_F(Form1RunThreadTest, ProgressThatCameWhileTheWindowWasBusyShowsAtItsLatest) {
    ChooseFolder(texts_);
    SteppedRun run(*form_);
    for (int text = 0; text < 3; ++text) run.Release();  // no text waits for the window
    QList<int> shown;
    QObject::connect(Widget<QProgressBar>("ProgressBar1"), &QProgressBar::valueChanged, form_.get(),
                     [&](int position) {
                         if (position != 0) shown << position;
                     });
    QTest::mouseClick(Widget<QPushButton>("btnAnalyze"), Qt::LeftButton);
    // The window's thread is busy elsewhere while every text is measured.
    for (int waited = 0; run.Held() < 3 && waited < 10000; waited += 5) QThread::msleep(5);
    ASSERT_EQ(run.Held(), 3);
    WaitUntilIdle();
    // Not a backlog of the three texts: the third only, with two of the
    // three texts' bytes done.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_GT(shown.front(), Widget<QProgressBar>("ProgressBar1")->maximum() / 2);
    EXPECT_EQ(Column(0), QStringList({"a.txt", "b.txt", "c.txt"}));
}

TEST_F(Form1RunThreadTest, ACommandThatWouldStartMoreWorkWhileTextsComeInDoesNothing) {
    ChooseFolder(texts_);
    const QString more = FolderWithOneText("more", "x.txt");
    Dialogs::QueueFolder(more);
    Dialogs::QueueFolder(more);
    Dialogs::QueueAnswer(false);  // keep the list
    // Clicks that come before the folder's texts are in: the second folder
    // click and Analyze start nothing.
    QTest::mouseClick(Widget<QPushButton>("btnChoseText"), Qt::LeftButton);
    ASSERT_TRUE(form_->Busy());
    QTest::mouseClick(Widget<QPushButton>("btnChoseText"), Qt::LeftButton);
    QTest::mouseClick(Widget<QPushButton>("btnAnalyze"), Qt::LeftButton);
    WaitUntilIdle();
    EXPECT_EQ(Dialogs::TakeShown(), QStringList({"Clear the file list?"}));
    EXPECT_EQ(ListCount(), 4);
    EXPECT_TRUE(Column(0).isEmpty());  // no run

    Click("btnChoseText");  // the folder queued second: now taken
    EXPECT_EQ(Dialogs::TakeShown(), QStringList({"Clear the file list?",
                                                  "The file \"" + more + "/x.txt\" has already in the list!"}));
}

}  // namespace
