// SPDX-License-Identifier: MIT
// window-gaps: the worst lateness of a 10 ms timer in the window's event loop
// while it adds a folder of many files, runs over many small texts and runs
// over one large text. Prints one line per case; a figure over 100 ms means
// the window froze for that long.
//
//   window-gaps [small texts] [large text MB] [files to add]   (2000 50 100000)
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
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
    return 0;
}
