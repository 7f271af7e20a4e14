// The page fed by the real disk engine scanning a generated FAT32 image.
#include "ResultsHarness.h"

#include "common/inc/iscanoperator.h"
#include "common/inc/ifileaccess.h"
#include "disk/SVRightTableController.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/Panels.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace {

// A FAT32 image with a kept file, a folder and two deleted files.
QString makeImage(const QString &folder)
{
    // An empty string stands for failure: it comes back when the source file cannot be opened and
    // when a tool run fails. The tool runs are joined by &&, so the first failure ends the chain.
    const QString image = folder + QStringLiteral("/results.img");
    const QString src = folder + QStringLiteral("/src");
    QFile f(src);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // 6000 bytes show as "6.00K" in the list, since the page counts 1000 bytes to the K. Changing
    // this size also means changing the text the test expects for the size column.
    f.write(QByteArray(6000, 'x'));
    f.close();
    // FAT32 needs at least 65525 clusters. 40000 blocks of 1 KiB give 80000 sectors of 512 bytes,
    // and one sector per cluster keeps the count above that limit. The deletions come last, so no
    // later copy can take over what they free.
    const bool made = runDiskTool(QStringLiteral("/usr/sbin/mkfs.fat"), {"-F", "32", "-s", "1", "-n", "RESVOL", "-C", image, "40000"})
        && runDiskTool(QStringLiteral("/usr/bin/mmd"), {"-i", image, "::/docs"})
        && runDiskTool(QStringLiteral("/usr/bin/mcopy"), {"-i", image, src, "::/keep.txt"})
        && runDiskTool(QStringLiteral("/usr/bin/mcopy"), {"-i", image, src, "::/docs/gone.txt"})
        && runDiskTool(QStringLiteral("/usr/bin/mcopy"), {"-i", image, src, "::/lost.bin"})
        && runDiskTool(QStringLiteral("/usr/bin/mdel"), {"-i", image, "::/docs/gone.txt"})
        && runDiskTool(QStringLiteral("/usr/bin/mdel"), {"-i", image, "::/lost.bin"});
    return made ? image : QString();
}

bool toolsPresent()
{
    for (const char *tool : {"/usr/sbin/mkfs.fat", "/usr/bin/mcopy", "/usr/bin/mdel", "/usr/bin/mmd"})
        if (!QFileInfo(QLatin1String(tool)).isExecutable())
            return false;
    return true;
}

// Considers devices of kind 2. One matches when its name contains the image name, or when it is
// the last device in the list, whatever its name. Returns -1 when none fits, which callers must
// check before starting a scan.
int imageDeviceIndex(SVAppController &app, const QString &imageName)
{
    for (int i = 0; i < app.deviceNum(); ++i)
        if (IDevice *d = app.GetPDeviceEnt(i); d && d->GetDeviceKind() == 2)
            if (QString::fromUtf8(d->GetDriveName()).contains(imageName) || i == app.deviceNum() - 1)
                return i;
    return -1;
}

} // namespace

TEST(ResultsEngine, Fat32ScanFillsTreeAndListAndMainThreadReadsDoNotDeadlock)
{
    if (!toolsPresent())
        GTEST_SKIP() << "FAT tools missing";
    QTemporaryDir dir;
    const QString image = makeImage(dir.path());
    ASSERT_FALSE(image.isEmpty());
    // Set before ResultsApp is built and cleared right after it, so the variable is present just
    // while the application object is constructed.
    setenv("SALVANE_DISK_IMAGES", image.toUtf8().constData(), 1);
    // Answers 0 to each panel, so no dialog waits for a user while the test runs.
    Panels::setResponder([](const PanelRequest &) { return QVariant(0); });
    {
        // The inner scope ends the application before the responder is taken away below.
        ResultsApp r(0, QStringLiteral("RESVOL"));
        unsetenv("SALVANE_DISK_IMAGES");
        QWidget parent;
        parent.resize(896, 586);
        r.page->showView(&parent);
        const int index = imageDeviceIndex(*r.app, QStringLiteral("results.img"));
        ASSERT_GE(index, 0);

        // While the scan thread waits inside its callback, the main thread reads the found
        // file through the engine, as a preview does.
        std::atomic<int> reads{0};
        // Serves as the identity under which the callback is registered and later removed. The
        // callback refers to locals of this block, so it must be removed before they go.
        QObject observer;
        NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("OperateFindFile"), [&](const Notification &n) {
            const CustomParamPtr param = n.key3();
            // The scan thread stops here until the main thread has run the lambda. If the engine
            // held a lock across its callback that OpenFile also takes, both threads would wait
            // for each other.
            runOnMainAndWait([&] {
                IScanOperator *scan = r.app->GetScanOperate();
                IFileAccess *access = nullptr;
                if (scan && param && scan->OpenFile(static_cast<IFileInfo *>(param->param), &access) == 0 && access) {
                    char buffer[512];
                    uint32_t got = 0;
                    access->ReadData(buffer, sizeof buffer, 0, &got);
                    ++reads;
                }
            });
        });
        // A stuck scan fails the test instead of hanging it.
        std::atomic<bool> finished{false};
        // A thread of its own is needed because the deadline in the event loop below is not looked
        // at while the main thread is stuck inside processEvents.
        std::thread watchdog([&] {
            const QDeadlineTimer deadline(120000);
            while (!finished && !deadline.hasExpired())
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (!finished) {
                std::fprintf(stderr, "scan with main-thread reads did not end: deadlock\n");
                // Ends the process without running destructors or exit handlers, which could
                // themselves wait for the stuck threads.
                std::_Exit(2);
            }
        });
        ASSERT_EQ(r.app->startScanThread(index), 0);
        const QDeadlineTimer deadline(120000);
        // Processing events is what lets the main thread run the work the scan thread is waiting
        // for. A plain wait here would block both.
        while (r.app->hasRunningWorker() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Must come before join, otherwise the watchdog would run on to its deadline and end the
        // process.
        finished = true;
        watchdog.join();
        NotificationCenter::defaultCenter().removeObserver(&observer);

        EXPECT_GT(reads.load(), 0);
        // The two deleted files, gone.txt and lost.bin, are the minimum.
        EXPECT_GE(r.page->findFilesNum(), 2);
        ASSERT_EQ(r.tree()->rowCount(), 1);
        EXPECT_EQ(r.tree()->content().front()->nodeName(), QStringLiteral("RESVOL"));
        EXPECT_TRUE(r.page->findView->isVisibleTo(&parent));
        const SVScanInfoTreeNode *docs = child(r.tree()->content().front()->children(), QStringLiteral("docs"));
        ASSERT_NE(docs, nullptr);
        // Choosing the folder in the tree is what fills the list read below.
        r.page->outlineView->setCurrentIndex(r.tree()->indexForNode(docs));
        SVRightTableController *list = r.page->rightTableController();
        ASSERT_GE(list->rowCount(), 1);
        EXPECT_EQ(list->index(0, SVRightTableController::SizeColumn).data().toString(), QStringLiteral("6.00K"));
        EXPECT_FALSE(list->index(0, SVRightTableController::ModifiedColumn).data().toString().isEmpty());
        EXPECT_FALSE(list->index(0, SVRightTableController::ValidityColumn).data().toString().isEmpty());
    }
    Panels::setResponder(nullptr);
}
