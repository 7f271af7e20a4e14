// Stop, pause and close racing the end of a run: the sinks a page holds never dangle, and a
// run that ends while a question is open leaves nothing to stop. Meant for the sanitizer builds.
#include "BridgeHarness.h"

#include "backup/SVIphoneDeviceNode.h"
#include "backup/SVIphoneNotify.h"
#include "disk/CScanparam.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

void scriptDevices(FakeDiskScript *script)
{
    script->devices = {{2, "disk0s1"}, {2, "disk0s2"}};
}

// A modal question: the main thread serves hand-overs until the given number of reports came.
void askWhile(const NotificationLog &log, size_t reports)
{
    ASSERT_TRUE(waitUntil([&] { return log.entries().size() >= reports; }));
}

TEST(BridgeRaces, DiskStopQuestionThenStop)
{
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        TestBundle bundle;
        FakeDiskScript *script = bundle.disk();
        scriptDevices(script);
        script->files = {{L"f.jpg", 1}};
        script->scanEvents = {{4, 1}, {5, 0, 0, 0}};
        script->endless = true;
        BridgeApp bridge;
        bridge.window->makeScanPage();
        bridge.setMode(mode);
        NotificationLog log({QStringLiteral("OperateProgress"), QStringLiteral("OperateFindFile")});
        bridge.app->startScanThread(0);
        askWhile(log, 10);

        // Stop: pause, ask, then look the run up again before acting on the answer.
        std::shared_ptr<CScanparam> asked = bridge.app->GetScanParam();
        ASSERT_NE(asked, nullptr);
        asked->SetPauseScanFlag(1);
        const size_t before = log.entries().size();
        QCoreApplication::processEvents();
        EXPECT_LE(log.entries().size(), before + 1) << "a paused run posts at most the report under way";
        if (std::shared_ptr<CScanparam> running = bridge.app->GetScanParam())
            running->SetStopScanFlag(1);
        ASSERT_TRUE(bridge.settle());
        EXPECT_EQ(bridge.app->GetScanParam(), nullptr);
        EXPECT_EQ(asked->GetPauseScanFlag(), 0) << "the stop ended the pause";
        asked->SetStopScanFlag(1);
    }
}

TEST(BridgeRaces, DiskRunEndingWhileAQuestionIsOpen)
{
    TestBundle bundle;
    FakeDiskScript *script = bundle.disk();
    scriptDevices(script);
    script->scanEvents = std::vector<FakeDiskEvent>(300, FakeDiskEvent{4, 1});
    BridgeApp bridge;
    bridge.window->makeScanPage();
    bridge.setMode(1);
    for (int run = 0; run < 20; ++run) {
        bridge.app->startScanThread(1);
        std::vector<std::shared_ptr<CScanparam>> held;
        // The page keeps whatever sink it saw while the run finishes on its own.
        ASSERT_TRUE(waitUntil([&] {
            if (std::shared_ptr<CScanparam> sink = bridge.app->GetScanParam()) {
                sink->SetPauseScanFlag(0);
                held.push_back(std::move(sink));
            }
            return !bridge.app->hasRunningWorker();
        }));
        EXPECT_EQ(bridge.app->GetScanParam(), nullptr) << "after the run there is nothing to stop";
        for (const std::shared_ptr<CScanparam> &sink : held)
            sink->SetStopScanFlag(1);
    }
}

TEST(BridgeRaces, LostPartitionCancelThenStop)
{
    TestBundle bundle;
    FakeDiskScript *script = bundle.disk();
    scriptDevices(script);
    script->lostPartitions = {{2, "lost0"}};
    script->searchEvents = {{4, 5}, {9, 0, 0, 0}};
    script->endless = true;
    BridgeApp bridge;
    bridge.window->makeDiskPage();
    bridge.setMode(3);
    NotificationLog log({QStringLiteral("OperateFindAPar")});
    bridge.app->startScanLostpartitionThread(0);
    askWhile(log, 3);
    std::shared_ptr<CScanparam> sink = bridge.app->GetScanParam();
    ASSERT_NE(sink, nullptr);
    sink->SetPauseScanFlag(1);
    QCoreApplication::processEvents();
    sink->SetPauseScanFlag(0);
    askWhile(log, 6);
    if (std::shared_ptr<CScanparam> running = bridge.app->GetScanParam())
        running->SetStopScanFlag(1);
    ASSERT_TRUE(bridge.settle());
    EXPECT_TRUE(bridge.app->bScanFinish());
}

TEST(BridgeRaces, BackupCloseCheckThenExit)
{
    TestBundle bundle(EngineFiles::BackupOnly);
    FakeBackupScript *script = bundle.backup();
    script->records = {{5}, {6}, {14}};
    script->endless = true;
    BridgeApp bridge;
    bridge.window->makeBackupPage();
    NotificationLog log({QStringLiteral("Operate_Iphone_File")});
    bridge.app->scaniPhoneDev(std::make_shared<SVIphoneDeviceNode>());
    askWhile(log, 10);

    // The close check pauses a running scan, asks, and on Cancel resumes it.
    std::shared_ptr<SVIphoneNotify> sink = bridge.app->getIphoneNotify();
    ASSERT_NE(sink, nullptr);
    const bool wasPaused = sink->GetPauseScanFlag();
    sink->SetPauseScanFlag(1);
    QCoreApplication::processEvents();
    if (std::shared_ptr<SVIphoneNotify> running = bridge.app->getIphoneNotify(); running && !wasPaused)
        running->SetPauseScanFlag(0);
    askWhile(log, 20);

    // Second close: Exit. Quitting stops the running sinks and waits for nothing.
    bridge.app->getIphoneNotify()->SetPauseScanFlag(1);
    bridge.app->applicationWillTerminate();
    ASSERT_TRUE(bridge.settle());
    EXPECT_EQ(bridge.app->getIphoneNotify(), nullptr);
    EXPECT_TRUE(bridge.app->iScanFinish());
    EXPECT_EQ(sink->GetPauseScanFlag(), 0);
    sink->SetStopScanFlag(1);
}

TEST(BridgeRaces, BackupRunsEndingWhileTheBrowserTogglesPause)
{
    TestBundle bundle(EngineFiles::BackupOnly);
    FakeBackupScript *script = bundle.backup();
    script->records = std::vector<FakeBackupRecord>(150, FakeBackupRecord{5});
    BridgeApp bridge;
    bridge.window->makeBackupPage();
    for (int run = 0; run < 20; ++run) {
        bridge.app->scaniPhoneDev(std::make_shared<SVIphoneDeviceNode>());
        std::shared_ptr<SVIphoneNotify> last;
        ASSERT_TRUE(waitUntil([&] {
            if (std::shared_ptr<SVIphoneNotify> sink = bridge.app->getIphoneNotify()) {
                sink->SetPauseScanFlag(0);
                last = std::move(sink);
            }
            return !bridge.app->hasRunningWorker();
        }));
        if (last)
            last->SetStopScanFlag(1);
        EXPECT_TRUE(bridge.app->iScanFinish());
    }
    EXPECT_EQ(bridge.app->nScanTimes(), 20);
}

TEST(BridgeRaces, QuitDuringADiskScanStopsIt)
{
    TestBundle bundle;
    FakeDiskScript *script = bundle.disk();
    scriptDevices(script);
    script->scanEvents = {{8, 1, 2}};
    script->endless = true;
    BridgeApp bridge;
    bridge.window->makeScanPage();
    bridge.setMode(0);
    NotificationLog log({QStringLiteral("OperateScanSector")});
    bridge.app->startScanThread(0);
    askWhile(log, 5);
    bridge.app->applicationWillTerminate();
    ASSERT_TRUE(bridge.settle());
    EXPECT_EQ(bridge.app->GetScanParam(), nullptr);
}

} // namespace

// The controller goes while a disk scan and a backup scan still run (a test or an embedding,
// not the program, which ends the process instead): both workers are stopped and waited for
// before the controller they touch is gone.
TEST(BridgeRaces, ControllerDestroyedWhileItsScansRun)
{
    TestBundle bundle;
    FakeDiskScript *disk = bundle.disk();
    scriptDevices(disk);
    disk->files = {{L"f.jpg", 1}};
    disk->scanEvents = {{4, 1}, {5, 0, 0, 0}};
    disk->endless = true;
    FakeBackupScript *backup = bundle.backup();
    backup->records = {{5}, {6}};
    backup->endless = true;
    auto app = std::make_unique<SVAppController>();
    auto window = std::make_unique<TestWindowController>();
    app->setM_mainWindowController(window.get());
    window->makeScanPage();
    window->setCurrentScanType(ScanType::DeletedFiles);
    NotificationLog log({QStringLiteral("OperateFindFile"), QStringLiteral("Operate_Iphone_File")});
    app->startScanThread(0);
    app->scaniPhoneDev(std::make_shared<SVIphoneDeviceNode>());
    askWhile(log, 20);
    ASSERT_TRUE(app->hasRunningWorker());
    app.reset();
    window.reset();
    const size_t after = log.entries().size();
    QCoreApplication::processEvents();
    EXPECT_EQ(log.entries().size(), after) << "nothing is reported once the controller is gone";
}
