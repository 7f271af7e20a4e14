// Result filters over 1,000,000 found files in 10,000 folders (the results-tree bench's data):
// a size row, a kind row and a name search, each applied and the tree rebuilt, 20 times over.
// Reports each one's time until the rebuilt tree is complete, the main thread's longest stall,
// and the heap in use after each round.
#include "BenchResults.h"
#include "app/SVAppController.h"
#include "app/SVMainWindowController.h"
#include "disk/SVDiskViewController.h"
#include "disk/SVLeftTreeController.h"
#include "disk/SVResultFilter.h"
#include "disk/SVScanViewController.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "platform/Panels.h"
#include "platform/ThreadHeap.h"
#include "ui/SVSearchField.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int kFiles = 1'000'000;
constexpr int kFolders = 10'000;
constexpr int kRounds = 20;

struct Measure {
    double worstSeconds = 0;
    qint64 worstStall = 0;
    int shown = 0;
};

} // namespace

int main(int argc, char **argv)
{
    // As the application does at start-up.
    coalesceOnFree();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qapp(argc, argv);
    // The "No data" alert of an empty result is answered at once.
    Panels::setResponder([](const PanelRequest &) { return QVariant(0); });
    BenchResultsPage shown(1);
    SVScanViewController *page = shown.page;

    std::vector<BenchFile> files = benchFiles(kFiles, kFolders);
    HandleArray.reserve(kFiles);
    for (BenchFile &f : files)
        HandleArray.push_back(std::make_shared<CustomParam>(&f));
    shown.app.setBScanFinish(true);
    page->ScanProgressFinished();

    StallWatch stalls;

    // One filter as the user starts it, timed until the rebuilt tree is complete.
    const auto timed = [&](Measure &m, const std::function<void()> &start) {
        QElapsedTimer clock;
        clock.start();
        stalls.start();
        // Started from the event loop, as a key press or a pop-up change is.
        QTimer::singleShot(0, start);
        QCoreApplication::processEvents();
        while (page->isRebuilding())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        stalls.stop();
        m.worstSeconds = std::max(m.worstSeconds, seconds);
        m.worstStall = std::max(m.worstStall, stalls.longestNs());
        m.shown = page->leftTreeController()->allFindFilesNum();
    };
    const auto rows = [&](const QString &row) {
        return [page, row] {
            page->resultFilter()->forgetRows();
            if (std::optional<SVResultFilter::Plan> plan = page->resultFilter()->planRows({row}, QString()))
                page->filterThreadHandle(std::move(*plan), true);
        };
    };
    const auto search = [page](const QString &text) {
        return [page, text] {
            page->GetSearchField()->setText(text);
            NotificationCenter::defaultCenter().post(QStringLiteral("NSControlTextDidChangeNotification"),
                                                     objectVariant(page->GetSearchField()));
        };
    };

    Measure size, kind, name;
    std::vector<size_t> heaps;
    for (int round = 0; round < kRounds; ++round) {
        timed(size, rows(QStringLiteral("File size/is greater than/20/KB/")));
        timed(kind, rows(QStringLiteral("File Kind/is/Miscellaneous/")));
        timed(name, search(QStringLiteral("img_99")));
        page->GetSearchField()->clear();
        heaps.push_back(heapInUse());
    }
    const double growthMiB = double(heaps.back()) / 1048576.0 - double(heaps[1]) / 1048576.0;

    std::printf("result filters: %d found files in %d folders, %d rounds\n", kFiles, kFolders, kRounds);
    const auto report = [](const char *what, const Measure &m) {
        std::printf("  %-34s %7d shown, worst %.3f s (target under 1 s), longest stall %.1f ms (target under 100 ms)\n", what,
                    m.shown, m.worstSeconds, double(m.worstStall) / 1e6);
    };
    report("size row \"is greater than 20 KB\"", size);
    report("kind row \"Miscellaneous\"", kind);
    report("name search \"img_99\"", name);
    std::printf("  heap after round 2 %.1f MiB, after round %d %.1f MiB: growth %.2f MiB (target none)\n",
                double(heaps[1]) / 1048576.0, kRounds, double(heaps.back()) / 1048576.0, growthMiB);
    const bool ok = std::max({size.worstSeconds, kind.worstSeconds, name.worstSeconds}) < 1.0
        && std::max({size.worstStall, kind.worstStall, name.worstStall}) < 100'000'000 && growthMiB < 1.0;
    std::printf("  %s\n", ok ? "targets met" : "TARGETS MISSED");
    Panels::setResponder(nullptr);
    return ok ? 0 : 1;
}
