// The backup scan worker through the test library: records in order on the worker, the
// finished flag around the end report, and the scan manager's memory.
#include "BridgeHarness.h"

#include "backup/SVIphoneDeviceNode.h"
#include "backup/SVIphoneNotify.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Runs the controller's backup scan against a scripted engine and watches it from two sides: a
// NotificationLog callback samples state as each record is reported on the worker, and a
// HandOverProbe samples it at each hand-over to the main thread. The fixture gives each test a
// bundle and its script; the test sets the script, makes a BridgeApp with a backup page, starts
// scaniPhoneDev and waits in settle(). Script counters and the locals filled by callbacks are read
// after that wait, when no worker changes them.
std::shared_ptr<SVIphoneDeviceNode> backupNode()
{
    auto node = std::make_shared<SVIphoneDeviceNode>();
    node->setStrDeviceName(QStringLiteral("Test Phone"));
    return node;
}

// A snapshot taken while a record is being reported. The flag, sink and page must be sampled
// there, because after settle() only the values of the finished scan are left.
struct Seen {
    int recordType;
    bool onMainThread;
    bool finished;
    bool sinkReachable;
    Page page;
};

struct EndReport {
    bool finished;
    bool sinkReachable;
};

class BackupScan : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A null script means the test library did not load; the fatal assert in SetUp keeps the
        // test body from running and dereferencing it.
        script = bundle.backup();
        ASSERT_NE(script, nullptr);
    }
    TestBundle bundle{EngineFiles::BackupOnly};
    FakeBackupScript *script = nullptr;
};

TEST_F(BackupScan, RecordsArriveInOrderOnTheWorkerAndTheEndComesOnceAfterTheFlag)
{
    script->records = {{5}, {6}, {3}, {1}};
    BridgeApp bridge;
    bridge.window->makeBackupPage();
    std::vector<Seen> seen;
    NotificationLog log({QStringLiteral("Operate_Iphone_File")}, [&](const NotificationLog::Entry &e) {
        seen.push_back({static_cast<IfileInfo *>(e.p)->GetRecordType(), e.onMainThread, bridge.app->iScanFinish(),
                        bridge.app->getIphoneNotify() != nullptr, bridge.app->currentPage()});
    });
    NotificationLog progress({QStringLiteral("Operate_Iphone_Progress")});
    std::vector<EndReport> ends;
    // The worker waits during a hand-over, so each entry shows exactly what it had set before
    // handing over.
    HandOverProbe probe([&] { ends.push_back({bridge.app->iScanFinish(), bridge.app->getIphoneNotify() != nullptr}); });

    bridge.app->scaniPhoneDev(backupNode());
    ASSERT_TRUE(bridge.settle());

    ASSERT_EQ(seen.size(), 4u);
    const int types[] = {5, 6, 3, 1};
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].recordType, types[i]);
        EXPECT_FALSE(seen[i].onMainThread);
        EXPECT_FALSE(seen[i].finished) << "iScanFinish is NO while the scan runs";
        EXPECT_TRUE(seen[i].sinkReachable);
        EXPECT_EQ(seen[i].page, Page::Results);
    }
    EXPECT_EQ(progress.entries().back().b, 100);
    // The browser files records through hand-overs of its own; the end is the one that comes
    // after the flag, once and last.
    ASSERT_FALSE(ends.empty());
    EXPECT_EQ(std::count_if(ends.begin(), ends.end(), [](const EndReport &e) { return e.finished; }), 1);
    EXPECT_TRUE(ends.back().finished);
    // The sink is already withdrawn when the end is reported, so a page reacting to the end finds
    // nothing left to stop.
    EXPECT_FALSE(ends.back().sinkReachable);
    EXPECT_TRUE(bridge.app->iScanFinish());
    EXPECT_EQ(bridge.app->nScanTimes(), 1);
}

TEST_F(BackupScan, BackupWithoutRecordsStillReportsItsEnd)
{
    BridgeApp bridge;
    bridge.window->makeBackupPage();
    int ends = 0;
    HandOverProbe probe([&] { ends += bridge.app->iScanFinish() ? 1 : 0; });
    bridge.app->scaniPhoneDev(backupNode());
    ASSERT_TRUE(bridge.settle());
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(bridge.app->iScanFinish());
    std::lock_guard lock(script->mutex);
    EXPECT_EQ(script->runCalls, 1);
}

TEST_F(BackupScan, NoScanManagerMeansNoRunButAnEnd)
{
    script->records = {{5}};
    BridgeApp bridge;
    bridge.window->makeBackupPage();
    // This first scan succeeds and leaves a manager behind, which a wrong second scan could pick
    // up again.
    bridge.app->scaniPhoneDev(backupNode());
    ASSERT_TRUE(bridge.settle());
    script->openGivesManager = false;
    int ends = 0;
    HandOverProbe probe([&] { ends += bridge.app->iScanFinish() ? 1 : 0; });
    bridge.app->scaniPhoneDev(backupNode());
    ASSERT_TRUE(bridge.settle());
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(bridge.app->iScanFinish());
    bridge.app->ReleaseMemory();
    std::lock_guard lock(script->mutex);
    EXPECT_EQ(script->openCalls, 2);
    EXPECT_EQ(script->runCalls, 1) << "the first scan's manager is not run again";
    EXPECT_EQ(script->releaseCalls, 0) << "the manager of the last open is none";
}

TEST_F(BackupScan, WithoutLibraryAScanDoesNothing)
{
    script->entryResult = -1;
    BridgeApp bridge;
    bridge.window->makeBackupPage();
    // The flag is preset so that any hand-over would be counted below; zero therefore means there
    // was none at all. It also shows that the refused scan never resets the flag.
    bridge.app->setIScanFinish(true);
    int ends = 0;
    HandOverProbe probe([&] { ends += bridge.app->iScanFinish() ? 1 : 0; });
    bridge.app->scaniPhoneDev(backupNode());
    ASSERT_TRUE(bridge.settle());
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(bridge.app->currentPage(), Page::Start);
    EXPECT_TRUE(bridge.app->iScanFinish());
}

TEST_F(BackupScan, ReleaseMemoryOnlyWithAScanManager)
{
    BridgeApp bridge;
    bridge.window->makeBackupPage();
    bridge.app->ReleaseMemory();
    {
        std::lock_guard lock(script->mutex);
        EXPECT_EQ(script->releaseCalls, 0);
    }
    bridge.app->scaniPhoneDev(backupNode());
    ASSERT_TRUE(bridge.settle());
    bridge.app->scaniPhoneDev(backupNode());
    ASSERT_TRUE(bridge.settle());
    bridge.app->ReleaseMemory();
    bridge.app->ReleaseMemory();
    EXPECT_EQ(bridge.app->nScanTimes(), 2);
    std::lock_guard lock(script->mutex);
    // The call before the first scan adds nothing and both calls after the scans reach the engine:
    // 0 + 1 + 1 = 2.
    EXPECT_EQ(script->releaseCalls, 2);
}

TEST_F(BackupScan, StopFromTheBrowserEndsTheScanLikeACompleteOne)
{
    script->records = {{5}, {6}};
    script->endless = true;
    BridgeApp bridge;
    bridge.window->makeBackupPage();
    NotificationLog log({QStringLiteral("Operate_Iphone_File")});
    bridge.app->scaniPhoneDev(backupNode());
    // Only two records are scripted, so a third report proves that the endless script has started
    // over and the scan cannot end by itself.
    ASSERT_TRUE(waitUntil([&] { return log.entries().size() >= 3; }));
    // Holding a shared pointer keeps the sink valid even if the worker drops its own reference
    // before the flag is set.
    const std::shared_ptr<SVIphoneNotify> sink = bridge.app->getIphoneNotify();
    ASSERT_NE(sink, nullptr);
    sink->SetStopScanFlag(1);
    ASSERT_TRUE(bridge.settle());
    EXPECT_TRUE(bridge.app->iScanFinish());
    EXPECT_EQ(bridge.app->getIphoneNotify(), nullptr);
    std::lock_guard lock(script->mutex);
    // The stop flag reaches the engine as the sink's answer: the last callback got -1.
    EXPECT_EQ(script->answers.back().answer, -1);
}

} // namespace
