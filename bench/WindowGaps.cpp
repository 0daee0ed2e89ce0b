// SPDX-License-Identifier: MIT
// window-gaps: the worst lateness of a 10 ms timer in the window's event loop
// while it adds a folder of many files, runs over many small texts and runs
// over one large text, and while the detail view of a long text opens, pages
// through it and changes its long-sentence threshold. Prints one line per
// case; a figure over 100 ms means the window froze for that long. For the
// detail view it prints too how long its first screen took and the memory it
// took at its peak, held while open, and kept after it closed.
//
// With "bands" last, the detail view shows the word bands (the run measures
// them), switches to the marks and back, and saves as HTML.
//
//   window-gaps [small texts] [large text MB] [files to add] [detail text MB] [marks|bands]   (2000 50 100000 20 marks)
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTextBrowser>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <functional>

#include "Dialogs.h"
#include "EventLoopProbe.h"
#include "TForm1.h"

namespace {

const QByteArray kProse =
    "The keeper climbed the stairs of the lighthouse every evening. He trimmed the wick, "
    "wiped the great lens and watched the ships pass beyond the rocks. Storms came often; "
    "he wrote each one into his log, with the wind, the sea and the hour.\n";

bool Write(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QString MakeFolder(const QString& root, const QString& name) {
    const QString folder = root + "/" + name;
    QDir().mkpath(folder);
    return folder;
}

// Lets the event loop run until the window's work (a listing, a run) has
// ended, as the application's own loop would.
void WaitUntilIdle(TForm1& form) {
    QEventLoop loop;
    QObject::connect(&form, &TForm1::WorkEnded, &loop, &QEventLoop::quit);
    while (form.Busy()) loop.exec();
}

// A fresh window; the folder is added and, when `analyze`, analysed, with
// the probe watching only the timed step.
qint64 WorstGap(const QString& folder, bool analyze) {
    Dialogs::StartScript();
    TForm1 form;
    form.show();
    EventLoopProbe probe;
    auto* choose = form.findChild<QPushButton*>(QStringLiteral("btnChoseText"));
    Dialogs::QueueFolder(folder);
    if (!analyze) probe.Start();
    QTest::mouseClick(choose, Qt::LeftButton);
    WaitUntilIdle(form);
    if (analyze) {
        probe.Start();
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnAnalyze")), Qt::LeftButton);
        WaitUntilIdle(form);
    }
    probe.Stop();
    std::printf("  (%d firings; %s)\n", probe.Firings(),
                qPrintable(Dialogs::TakeShown().join(QStringLiteral(" | ")).left(120)));
    return probe.WorstLatenessMs();
}

// A figure of /proc/self/status, in kB, or -1.
long long StatusKb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key)) return line.mid(static_cast<qsizetype>(std::strlen(key))).trimmed().split(' ')[0].toLongLong();
    }
    return -1;
}

// Starts the peak resident size (VmHWM) afresh from the current one.
void ResetPeakMemory() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (!refs.open(QIODevice::WriteOnly) || refs.write("5") != 1) {
        std::fprintf(stderr, "window-gaps: cannot reset the peak memory; its figure is the process's\n");
    }
}

// Lets the event loop run for `ms`, as between a user's actions.
void Pause(int ms) { QTest::qWait(ms); }

void Report(const char* what, qint64 gapMs);

// The detail view of the one text in `folder`: opened by a double click on
// its row, paged through by button, page number and wheel, its threshold
// changed; the probe watching each step. With `bands`, in the band view.
void DetailView(const QString& folder, double textMb, bool bands) {
    Dialogs::StartScript();
    TForm1 form;
    form.show();
    form.findChild<QGroupBox*>(QStringLiteral("grpSophistication"))->setChecked(bands);
    QSettings().setValue(QStringLiteral("DetailView/Bands"), bands);
    Dialogs::QueueFolder(folder);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnChoseText")), Qt::LeftButton);
    WaitUntilIdle(form);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnAnalyze")), Qt::LeftButton);
    WaitUntilIdle(form);
    Dialogs::TakeShown();
    auto* table = form.findChild<QTableView*>(QStringLiteral("lsvResult"));
    Pause(50);

    ResetPeakMemory();
    const long long baseKb = StatusKb("VmRSS:");
    EventLoopProbe probe;
    QElapsedTimer clock;
    probe.Start();
    clock.start();
    const QPoint cell = table->visualRect(table->model()->index(0, 3)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell);  // as a user's double click comes
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, cell);
    WaitUntilIdle(form);
    auto* dialog = form.findChild<QDialog*>(QStringLiteral("TextDetailDialog"));
    if (dialog == nullptr) {
        std::printf("detail view: did not open (%s)\n", qPrintable(Dialogs::TakeShown().join(QStringLiteral(" | "))));
        return;
    }
    auto* text = dialog->findChild<QTextBrowser*>(QStringLiteral("txtDetailText"));
    QCoreApplication::processEvents();
    const qint64 firstScreenMs = clock.elapsed();
    // A long text shows its first page first; its pages follow once the
    // whole text is measured.
    auto* page = dialog->findChild<QSpinBox*>(QStringLiteral("spnDetailPage"));
    while (page->maximum() == 1 && clock.elapsed() < 60000) Pause(10);
    const qint64 wholeMs = clock.elapsed();
    Pause(100);
    probe.Stop();
    Report("detail view of the text: opening", probe.WorstLatenessMs());
    std::printf("  (the worst gap ended %lld ms after the double click)\n", static_cast<long long>(probe.WorstAtMs()));

    probe.Start();
    auto* next = dialog->findChild<QPushButton*>(QStringLiteral("btnDetailNext"));
    QScrollBar* bar = text->verticalScrollBar();
    for (int step = 0; step < 20; ++step) {
        bar->setValue(bar->maximum());
        Pause(15);
        QTest::mouseClick(next, Qt::LeftButton);
        Pause(15);
    }
    for (int step = 0; step < 20; ++step) {  // the wheel at a page's end turns the page
        bar->setValue(bar->maximum());
        QWheelEvent wheel(QPointF(20, 20), text->viewport()->mapToGlobal(QPointF(20, 20)), {}, QPoint(0, -120),
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(text->viewport(), &wheel);
        Pause(15);
    }
    for (const int to : {page->maximum(), page->maximum() / 2, 1, page->maximum() / 3}) {
        page->setValue(to);
        Pause(30);
    }
    probe.Stop();
    Report(qPrintable(QStringLiteral("detail view: paging (%1 pages)").arg(page->maximum())), probe.WorstLatenessMs());

    probe.Start();
    auto* threshold = dialog->findChild<QSpinBox*>(QStringLiteral("spnLongSentence"));
    for (const int words : {10, 40, 5, 25}) {
        threshold->setValue(words);
        Pause(30);
    }
    probe.Stop();
    Report("detail view: changing the threshold", probe.WorstLatenessMs());
    if (bands) {
        probe.Start();
        for (const char* name : {"rdbDetailMarks", "rdbDetailBands", "rdbDetailMarks", "rdbDetailBands"}) {
            QTest::mouseClick(dialog->findChild<QRadioButton*>(QString::fromLatin1(name)), Qt::LeftButton);
            Pause(30);
        }
        probe.Stop();
        Report("detail view: marks and bands in turn", probe.WorstLatenessMs());
        QTemporaryDir saveDir;
        Dialogs::QueueSaveName(saveDir.path() + QStringLiteral("/bands.html"));
        probe.Start();
        clock.restart();
        QSignalSpy saved(dialog, SIGNAL(Saved()));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnDetailSaveHtml")), Qt::LeftButton);
        if (saved.count() == 0) saved.wait(120000);
        const qint64 savedMs = clock.elapsed();
        Pause(50);
        probe.Stop();
        Report("detail view: saving the bands as HTML", probe.WorstLatenessMs());
        std::printf("  (saved in %lld ms, %lld MB)\n", static_cast<long long>(savedMs),
                    static_cast<long long>(QFileInfo(saveDir.path() + QStringLiteral("/bands.html")).size() >> 20));
    }
    const long long peakKb = StatusKb("VmHWM:") - baseKb;
    const long long heldKb = StatusKb("VmRSS:") - baseKb;

    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Pause(50);
    const long long keptKb = StatusKb("VmRSS:") - baseKb;
    const double textKb = textMb * 1024;
    std::printf("detail view: first screen %lld ms, whole text in %lld ms; memory peak %lld MB (%.1fx the text), held open %lld MB "
                "(%.1fx), kept after closing %lld MB\n",
                static_cast<long long>(firstScreenMs), static_cast<long long>(wholeMs), peakKb / 1024, peakKb / textKb, heldKb / 1024,
                heldKb / textKb, keptKb / 1024);
    std::fflush(stdout);
}

void Report(const char* what, qint64 gapMs) {
    std::printf("%-44s worst gap %5lld ms  %s\n", what, static_cast<long long>(gapMs),
                gapMs <= 100 ? "ok" : "OVER 100 ms");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList args = QApplication::arguments();
    const int smallTexts = args.size() > 1 ? args[1].toInt() : 2000;
    const int largeMegabytes = args.size() > 2 ? args[2].toInt() : 50;
    const int files = args.size() > 3 ? args[3].toInt() : 100000;
    const int detailMegabytes = args.size() > 4 ? args[4].toInt() : 20;
    const bool detailBands = args.size() > 5 && args[5] == QStringLiteral("bands");
    QTemporaryDir root;
    if (!root.isValid()) {
        std::fprintf(stderr, "window-gaps: cannot make a temporary folder\n");
        return 1;
    }

    const QString empty = MakeFolder(root.path(), QStringLiteral("many"));
    for (int i = 0; i < files; ++i) Write(empty + QStringLiteral("/text %1.txt").arg(i), {});
    Report(qPrintable(QStringLiteral("adding a folder of %1 files").arg(files)), WorstGap(empty, false));

    const QString small = MakeFolder(root.path(), QStringLiteral("small"));
    for (int i = 0; i < smallTexts; ++i) Write(small + QStringLiteral("/t%1.txt").arg(i), kProse.repeated(4));
    Report(qPrintable(QStringLiteral("a run over %1 small texts").arg(smallTexts)), WorstGap(small, true));

    const QString large = MakeFolder(root.path(), QStringLiteral("large"));
    const qsizetype copies = qsizetype(largeMegabytes) * 1024 * 1024 / kProse.size();
    if (!Write(large + QStringLiteral("/large.txt"), kProse.repeated(copies))) {
        std::fprintf(stderr, "window-gaps: cannot write the large text\n");
        return 1;
    }
    Report(qPrintable(QStringLiteral("a run over one %1 MB text").arg(largeMegabytes)), WorstGap(large, true));

    const QString detail = MakeFolder(root.path(), QStringLiteral("detail"));
    const qsizetype detailCopies = qsizetype(detailMegabytes) * 1024 * 1024 / kProse.size();
    if (!Write(detail + QStringLiteral("/long.txt"), kProse.repeated(detailCopies))) {
        std::fprintf(stderr, "window-gaps: cannot write the text of the detail view\n");
        return 1;
    }
    std::printf("the detail view of one %d MB text%s:\n", detailMegabytes, detailBands ? ", its word bands" : "");
    DetailView(detail, static_cast<double>(kProse.size() * detailCopies) / (1024 * 1024), detailBands);
    return 0;
}
