// Both callback sinks: what each code posts, what it answers, and how stop and pause hold.
#include "BridgeHarness.h"

#include "backup/SVIphoneNotify.h"
#include "disk/CScanparam.h"
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

// Calls the disk and backup sinks directly, as an engine would, and checks the notification
// posted, the answer returned and the effect of stop and pause. An answer of 0 lets the engine go
// on and -1 ends its run. In mode 0 the disk sink looks at pause and stop before it posts; in the
// other modes tested it posts first. The backup sink looks before posting whatever the type. Calls
// that may be held run on a thread of their own, so the test can release them.
const QStringList kDiskNames = {"OperateFindFile", "OperateProgress", "OperateScanSector",
                                "OperateSaveScan", "OperatePartition", "OperateFindAPar"};
const QStringList kBackupNames = {"Operate_Iphone_Device", "Operate_Iphone_File", "Operate_Iphone_Progress"};

// No engine is loaded, as the tests call the sinks themselves; the bridge is there for the scan
// mode the disk sink depends on. The bundle is declared first, so it is built before the bridge
// and outlives it.
class SinkTest : public ::testing::Test
{
protected:
    TestBundle bundle{EngineFiles::None};
    BridgeApp bridge;
};

// One callback: the mode, code and flags going in, the notification and answer coming out.
struct DiskCase {
    const char *what;
    int mode;
    int code;
    bool stop, save, lost;
    const char *posted; // nullptr: nothing posted
    int answer;
};

// For code 4 the flags choose the name: save gives OperateSaveScan, else lost gives
// OperatePartition, else it is OperateProgress. With stop set, code 5 is still posted in mode 1
// but not in mode 0, and both answer -1. A code without a notification still obeys stop.
TEST_F(SinkTest, DiskSinkPostsAndAnswersByCodeModeAndFlag)
{
    const DiskCase cases[] = {
        {"progress", 1, 4, false, false, false, "OperateProgress", 0},
        {"save progress", 1, 4, false, true, false, "OperateSaveScan", 0},
        {"search progress", 1, 4, false, false, true, "OperatePartition", 0},
        {"save wins over search", 3, 4, false, true, true, "OperateSaveScan", 0},
        {"found file", 1, 5, false, false, false, "OperateFindFile", 0},
        {"found raw file", 1, 6, false, false, false, "OperateFindFile", 0},
        {"sector", 1, 8, false, false, false, "OperateScanSector", 0},
        {"found partition", 3, 9, false, false, false, "OperateFindAPar", 0},
        {"unknown code", 1, 7, false, false, false, nullptr, 0},
        {"unknown code, deleted-file mode", 0, 7, false, false, false, nullptr, 0},
        {"raw: stop after posting", 1, 5, true, false, false, "OperateFindFile", -1},
        {"lost partition scan: stop after posting", 3, 4, true, false, false, "OperateProgress", -1},
        {"unknown code still stops", 2, 7, true, false, false, nullptr, -1},
        {"deleted files: stop before posting", 0, 5, true, false, false, nullptr, -1},
        {"deleted files: posts and goes on", 0, 8, false, false, false, "OperateScanSector", 0},
    };
    int object = 0;
    for (const DiskCase &c : cases) {
        SCOPED_TRACE(c.what);
        bridge.setMode(c.mode);
        NotificationLog log(kDiskNames);
        CScanparam sink;
        sink.SetStopScanFlag(c.stop);
        sink.SetSaveScanFlag(c.save);
        sink.SetScanLostPartition(c.lost);
        // The first number needs more than 32 bits, so cutting it to an int on the way would leave
        // 2 and fail the check below.
        EXPECT_EQ(sink.OnStateChange(Notify(c.code), 0x1'0000'0002ULL, 77, &object), c.answer);
        const auto entries = log.entries();
        if (!c.posted) {
            EXPECT_TRUE(entries.empty());
            continue;
        }
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].name, QString::fromLatin1(c.posted));
        EXPECT_EQ(entries[0].a, 0x1'0000'0002LL);
        EXPECT_EQ(entries[0].b, 77);
        EXPECT_EQ(entries[0].p, &object);
    }
}

// Here the pointer is a buffer to be filled, not an object to be reported.
TEST_F(SinkTest, DiskSinkCopiesHomePathAndPostsNothing)
{
    NotificationLog log(kDiskNames);
    std::strcpy(gHomePath, "/Users/tester/some place");
    char buffer[512];
    // Filled with x so that the comparison fails unless the sink also writes the terminating zero.
    std::memset(buffer, 'x', sizeof buffer);
    CScanparam sink;
    bridge.setMode(0);
    EXPECT_EQ(sink.OnStateChange(NotifyHomePath, 0, 0, buffer), 0);
    EXPECT_STREQ(buffer, "/Users/tester/some place");
    EXPECT_TRUE(log.entries().empty());
    gHomePath[0] = 0;
}

// Runs one callback on an engine thread of its own.
template <class Call>
class EngineCall
{
public:
    explicit EngineCall(Call call)
        : m_thread([this, call] {
              // The answer is stored before the done flag, so whoever sees done() true reads the
              // final answer.
              m_answer = call();
              m_done = true;
          })
    {
    }
    // Waits for the callback to return, so a held sink has to be resumed or stopped before this
    // object goes. Declare it after the sink and log it uses, so that it is destroyed before them.
    ~EngineCall() { m_thread.join(); }
    bool done() const { return m_done; }
    int answer() const { return m_answer; }

private:
    std::atomic<bool> m_done{false};
    // Starts at 1, which none of the tests expect as an answer.
    std::atomic<int> m_answer{1};
    // Declared last because members are built in order of declaration: the thread writes both
    // atomics and must not start before they exist.
    std::thread m_thread;
};

// In mode 1 the report goes out although the scan is paused, and the engine is held afterwards
// until the pause is lifted.
TEST_F(SinkTest, DiskSinkRawModePostsFirstThenHoldsUntilResumed)
{
    bridge.setMode(1);
    NotificationLog log(kDiskNames);
    CScanparam sink;
    sink.SetPauseScanFlag(1);
    EngineCall call([&] { return sink.OnStateChange(NotifyFoundFile, 0, 0, nullptr); });
    ASSERT_TRUE(waitUntil([&] { return log.entries().size() == 1; }));
    EXPECT_FALSE(call.done()) << "the engine is held after its report while paused";
    sink.SetPauseScanFlag(0);
    ASSERT_TRUE(waitUntil([&] { return call.done(); }));
    EXPECT_EQ(call.answer(), 0);
}

TEST_F(SinkTest, DiskSinkDeletedFileModeHoldsBeforePosting)
{
    bridge.setMode(0);
    NotificationLog log(kDiskNames);
    CScanparam sink;
    sink.SetPauseScanFlag(1);
    EngineCall call([&] { return sink.OnStateChange(NotifyProgress, 5, 0, nullptr); });
    // A post that must not happen can't be waited for, so the thread gets 200 ms in which a wrong
    // one would show.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(call.done());
    EXPECT_TRUE(log.entries().empty()) << "nothing is posted while a deleted-file scan is paused";
    sink.SetPauseScanFlag(0);
    ASSERT_TRUE(waitUntil([&] { return call.done(); }));
    EXPECT_EQ(call.answer(), 0);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].name, QStringLiteral("OperateProgress"));
}

// Stop has to wake a paused callback, answer -1 and clear the pause flag by itself, whether the
// sink holds before or after posting.
TEST_F(SinkTest, DiskSinkStopDuringPauseAnswersWithinAboutASecondInEveryMode)
{
    for (int mode : {0, 1, 3}) {
        SCOPED_TRACE(mode);
        bridge.setMode(mode);
        NotificationLog log(kDiskNames);
        CScanparam sink;
        sink.SetPauseScanFlag(1);
        EngineCall call([&] { return sink.OnStateChange(NotifyProgress, 1, 0, nullptr); });
        // Modes 1 and 3 post before holding, so the report shows that the callback is under way.
        // Mode 0 posts nothing to wait for, and its result is the same if stop comes first.
        if (mode != 0) {
            ASSERT_TRUE(waitUntil([&] { return log.entries().size() == 1; }));
        }
        const auto stopped = std::chrono::steady_clock::now();
        sink.SetStopScanFlag(1);
        ASSERT_TRUE(waitUntil([&] { return call.done(); }));
        // The limit leaves room above the expected second for a slow machine.
        EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::milliseconds(2500));
        EXPECT_EQ(call.answer(), -1);
        EXPECT_EQ(sink.GetPauseScanFlag(), 0);
        EXPECT_EQ(log.entries().size(), mode == 0 ? 0u : 1u);
    }
}

struct BackupCase {
    const char *what;
    int type;
    bool stop;
    const char *posted;
    int answer;
};

// Unlike the disk sink, this one has no mode: with stop set it answers -1 and posts nothing for
// either type tried. The value -3 checks that the sign is kept.
TEST_F(SinkTest, BackupSinkPostsAndAnswersByTypeAndFlag)
{
    const BackupCase cases[] = {
        {"backup found", 1, false, "Operate_Iphone_Device", 0},
        {"record found", 2, false, "Operate_Iphone_File", 0},
        {"progress", 3, false, "Operate_Iphone_Progress", 0},
        {"other type", 4, false, nullptr, 0},
        {"stop before the first callback", 2, true, nullptr, -1},
        {"stop, progress", 3, true, nullptr, -1},
    };
    int object = 0;
    for (const BackupCase &c : cases) {
        SCOPED_TRACE(c.what);
        NotificationLog log(kBackupNames);
        SVIphoneNotify sink;
        sink.SetStopScanFlag(c.stop);
        EXPECT_EQ(sink.callBack(c.type, -3, 41, &object), c.answer);
        const auto entries = log.entries();
        if (!c.posted) {
            EXPECT_TRUE(entries.empty());
            continue;
        }
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].name, QString::fromLatin1(c.posted));
        EXPECT_EQ(entries[0].a, -3);
        EXPECT_EQ(entries[0].b, 41);
        EXPECT_EQ(entries[0].p, &object);
    }
}

// Keeps copies of two notifications and reads them after both calls. If the calls shared one user
// info, the first copy would show 3 and the second pointer.
TEST_F(SinkTest, BackupSinkCallsCarryTheirOwnUserInfo)
{
    std::vector<Notification> seen;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("Operate_Iphone_File"),
                                                    [&](const Notification &n) { seen.push_back(n); });
    int first = 0, second = 0;
    SVIphoneNotify sink;
    sink.callBack(2, 1, 2, &first);
    sink.callBack(2, 3, 4, &second);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].key1(), 1);
    EXPECT_EQ(seen[0].key3()->param, &first);
    EXPECT_EQ(seen[1].key1(), 3);
    EXPECT_EQ(seen[1].key3()->param, &second);
}

// Covers both ways out of a pause on the same sink: resuming posts the report and answers 0,
// stopping drops it and answers -1.
TEST_F(SinkTest, BackupSinkHoldsWhilePausedAndStopEndsThePause)
{
    NotificationLog log(kBackupNames);
    auto sink = std::make_unique<SVIphoneNotify>();
    sink->SetPauseScanFlag(1);
    {
        EngineCall call([&] { return sink->callBack(2, 0, 0, nullptr); });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(call.done());
        EXPECT_TRUE(log.entries().empty());
        sink->SetPauseScanFlag(0);
        ASSERT_TRUE(waitUntil([&] { return call.done(); }));
        EXPECT_EQ(call.answer(), 0);
        EXPECT_EQ(log.entries().size(), 1u);
    }
    sink->SetPauseScanFlag(1);
    // Needs no wait before the stop: whether the callback is already held or begins later, it must
    // answer -1 and post nothing.
    EngineCall call([&] { return sink->callBack(3, 0, 50, nullptr); });
    const auto stopped = std::chrono::steady_clock::now();
    sink->SetStopScanFlag(1);
    ASSERT_TRUE(waitUntil([&] { return call.done(); }));
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::milliseconds(2500));
    EXPECT_EQ(call.answer(), -1);
    EXPECT_EQ(sink->GetPauseScanFlag(), 0);
    EXPECT_EQ(log.entries().size(), 1u) << "nothing more is posted after the stop";
}

} // namespace
