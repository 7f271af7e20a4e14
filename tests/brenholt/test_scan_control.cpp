// Scan start, stop, progress and release, and the refusal of encrypted backups.
#include <gtest/gtest.h>

#include "SharedFixtures.h"

namespace {

IscanMng *openScan(const QString &serial)
{
    IscanMng *scan = nullptr;
    loadBackupLibrary()->OpenScanMng(deviceBySerial(allBackups(), serial), &scan, 1);
    return scan;
}

TEST(BrenholtScan, EncryptedBackupIsNeverScanned)
{
    IiPhoneDevice *locked = deviceBySerial(allBackups(), "ENC42");
    ASSERT_NE(locked, nullptr);
    IscanMng *scan = reinterpret_cast<IscanMng *>(0x1);
    EXPECT_EQ(loadBackupLibrary()->OpenScanMng(locked, &scan, 1), -1);
    EXPECT_EQ(scan, nullptr);
}

TEST(BrenholtScan, UnknownDeviceGivesNoScanManager)
{
    IscanMng *scan = reinterpret_cast<IscanMng *>(0x1);
    EXPECT_EQ(loadBackupLibrary()->OpenScanMng(nullptr, &scan, 1), -1);
    EXPECT_EQ(scan, nullptr);
}

TEST(BrenholtScan, ProgressClimbsByWholePercentsToOneHundred)
{
    IscanMng *scan = openScan("C39ABC123");
    ASSERT_NE(scan, nullptr);
    RecordingSink sink;
    ASSERT_EQ(scan->RunBackupScan(&sink), 0);
    ASSERT_FALSE(sink.progress.empty());
    EXPECT_EQ(sink.progress.front(), 0);
    EXPECT_EQ(sink.progress.back(), 100);
    for (size_t i = 1; i < sink.progress.size(); ++i)
        EXPECT_EQ(sink.progress[i], sink.progress[i - 1] + 1);
    EXPECT_EQ(sink.records.size(), recordsOf("C39ABC123").size());
    scan->ReleaseScanMemory();
}

TEST(BrenholtScan, StopsAtTheFirstRefusal)
{
    for (int stopAt : {1, 3, 10}) {
        SCOPED_TRACE(stopAt);
        IscanMng *scan = openScan("C39ABC123");
        ASSERT_NE(scan, nullptr);
        RecordingSink sink;
        int seen = 0;
        sink.answer = [&seen, stopAt](int type, int, int) {
            return type == kNotifyRecordFound && ++seen == stopAt ? int(kNotifyStop) : int(kNotifyGoOn);
        };
        EXPECT_EQ(scan->RunBackupScan(&sink), -1);
        EXPECT_EQ(int(sink.records.size()), stopAt);
        EXPECT_EQ(sink.callsAfterStop, 0);
        scan->ReleaseScanMemory();
    }
}

TEST(BrenholtScan, StopDuringProgressEndsTheScan)
{
    IscanMng *scan = openScan("C39ABC123");
    ASSERT_NE(scan, nullptr);
    RecordingSink sink;
    sink.answer = [](int type, int, int b) { return type == kNotifyScanProgress && b == 5 ? int(kNotifyStop) : int(kNotifyGoOn); };
    EXPECT_EQ(scan->RunBackupScan(&sink), -1);
    EXPECT_EQ(sink.progress.back(), 5);
    EXPECT_EQ(sink.callsAfterStop, 0);
}

TEST(BrenholtScan, ReleaseMayBeCalledTwice)
{
    IscanMng *scan = openScan("OLD123");
    ASSERT_NE(scan, nullptr);
    RecordingSink sink;
    ASSERT_EQ(scan->RunBackupScan(&sink), 0);
    EXPECT_FALSE(sink.records.empty());
    EXPECT_EQ(scan->ReleaseScanMemory(), 0);
    EXPECT_EQ(scan->ReleaseScanMemory(), 0);
}

TEST(BrenholtScan, IncompleteBackupWithoutIndexScansEmpty)
{
    IscanMng *scan = openScan("HALF7");
    ASSERT_NE(scan, nullptr);
    RecordingSink sink;
    EXPECT_EQ(scan->RunBackupScan(&sink), 0);
    EXPECT_TRUE(sink.records.empty());
    EXPECT_EQ(sink.progress.back(), 100);
}

}  // namespace
