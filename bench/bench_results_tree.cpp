// Results tree intake: 1,000,000 found files in 10,000 folders, posted by the real sink on a
// scan thread and placed by the offscreen results page. Reports files per second end to end,
// the main thread's longest stall and the heap the tree and list hold per file.
#include "app/SVAppController.h"
#include "app/SVMainWindowController.h"
#include "BenchResults.h"
#include "common/inc/ifileinfo.h"
#include "disk/CScanparam.h"
#include "disk/SVDiskViewController.h"
#include "disk/SVLeftTreeController.h"
#include "disk/SVScanViewController.h"
#include "platform/Bundle.h"
#include "tests/common/PageWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// A scan thread sends the made-up files one by one through a CScanparam sink while the main thread
// handles events until the last call has returned. Heap readings before the run, after it and
// after ReleaseAllUIMemory become bytes per file. The exit code is 0 when the count placed, the
// rate and the tree's bytes per file meet their targets; the stall is printed but not judged.
constexpr int kFiles = 1'000'000;
constexpr int kFolders = 10'000;

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform when QApplication is built, so this comes first; the final 0 keeps a
    // platform the environment already names.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qapp(argc, argv);
    BenchResultsPage shown(0);
    SVScanViewController *page = shown.page;
    shown.app.setBScanFinish(false);

    std::vector<BenchFile> files = benchFiles(kFiles, kFolders);
    HandleArray.reserve(kFiles);

    StallWatch stalls;

    // Read after the input files exist, so their own memory is not counted.
    const size_t heapBefore = heapInUse();
    std::atomic<bool> done{false};
    QElapsedTimer clock;
    clock.start();
    stalls.start();
    std::thread scan([&] {
        CScanparam sink;
        for (BenchFile &f : files)
            sink.OnStateChange(NotifyFoundFile, 0, 0, &f);
        done = true;
    });
    // Events must keep being handled here, or what the scan thread posts could not reach the page
    // while it runs.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    scan.join();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    stalls.stop();

    const size_t heapWithTree = heapInUse();
    // The drop in heap across this call is the tree's figure: 350,000,000 bytes given back would
    // be 350 per file.
    page->ReleaseAllUIMemory();
    const size_t heapWithoutTree = heapInUse();
    const double treeBytes = double(heapWithTree - heapWithoutTree) / kFiles;
    const double allBytes = double(heapWithTree - heapBefore) / kFiles;

    const int placed = page->leftTreeController()->allFindFilesNum();
    const double rate = kFiles / seconds;
    std::printf("results tree intake: %d files in %d folders, %d placed\n", kFiles, kFolders, placed);
    std::printf("  %.0f files per second end to end (target at least 50000)\n", rate);
    std::printf("  longest main-thread stall %.2f ms\n", double(stalls.longestNs()) / 1e6);
    std::printf("  tree and list %.0f bytes per file (target under 400); with HandleArray %.0f\n", treeBytes, allBytes);
    const bool ok = placed == kFiles && rate >= 50000 && treeBytes < 400;
    std::printf("  %s\n", ok ? "targets met" : "TARGETS MISSED");
    return ok ? 0 : 1;
}
