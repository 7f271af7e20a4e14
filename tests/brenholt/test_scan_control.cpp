// Scan start, stop, progress and release, and the refusal of encrypted backups.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <thread>

#include "BackupBuilder.h"
#include "SharedFixtures.h"
#include "SqlFile.h"

namespace {

// The return code is dropped because the null start value carries the result: when no manager is
// handed over, the caller's ASSERT_NE on the pointer ends that test.
IscanMng *openScan(const QString &serial)
{
    IscanMng *scan = nullptr;
    loadBackupLibrary()->OpenScanMng(deviceBySerial(allBackups(), serial), &scan, 1);
    return scan;
}

TEST(BrenholtScan, EncryptedBackupIsNeverScanned)
{
    // Without this check a missing fixture would pass null to OpenScanMng, and the test would
    // repeat the unknown-device case instead of testing encryption.
    IiPhoneDevice *locked = deviceBySerial(allBackups(), "ENC42");
    ASSERT_NE(locked, nullptr);
    // The bogus non-null start value lets the last check prove that the library itself wrote null.
    // The pointer is compared but not dereferenced.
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
    // Fatal, because front() and back() below need at least one entry.
    ASSERT_FALSE(sink.progress.empty());
    EXPECT_EQ(sink.progress.front(), 0);
    EXPECT_EQ(sink.progress.back(), 100);
    // Together with the first and last values, this fixes the list at exactly 101 entries, 0 to
    // 100. A repeated percent fails as surely as a skipped one.
    for (size_t i = 1; i < sink.progress.size(); ++i)
        EXPECT_EQ(sink.progress[i], sink.progress[i - 1] + 1);
    EXPECT_EQ(sink.records.size(), recordsOf("C39ABC123").size());
    scan->ReleaseScanMemory();
}

TEST(BrenholtScan, StopsAtTheFirstRefusal)
{
    // The backup must hold at least ten records, or the last round would reach its end without a
    // refusal and not return -1.
    for (int stopAt : {1, 3, 10}) {
        SCOPED_TRACE(stopAt);
        IscanMng *scan = openScan("C39ABC123");
        ASSERT_NE(scan, nullptr);
        RecordingSink sink;
        int seen = 0;
        sink.answer = [&seen, stopAt](int type, int, int) {
            // The && keeps progress calls out of the count, since seen grows for records alone.
            // With stopAt 3, two records are answered with go on and the third with stop. The sink
            // then holds three, because the refused record has already been stored.
            return type == kNotifyRecordFound && ++seen == stopAt ? int(kNotifyStop) : int(kNotifyGoOn);
        };
        EXPECT_EQ(scan->RunBackupScan(&sink), -1);
        EXPECT_EQ(int(sink.records.size()), stopAt);
        EXPECT_EQ(sink.callsAfterStop, 0);
        scan->ReleaseScanMemory();
    }
}

// A failure inside the scan (here the client's sink throwing) ends the scan as unreadable and
// leaves the library whole: nothing crosses the interface, the next scan runs to its end.
TEST(BrenholtScan, AFailureInsideEndsTheScanAsUnreadable)
{
    // One manager serves both failing runs and the complete run after them, so state left behind
    // by a failure would show up in the last record count.
    IscanMng *scan = openScan("C39ABC123");
    ASSERT_NE(scan, nullptr);
    for (int failAt : {1, 4}) {
        SCOPED_TRACE(failAt);
        RecordingSink sink;
        int seen = 0;
        sink.answer = [&seen, failAt](int type, int, int) -> int {
            if (type == kNotifyRecordFound && ++seen == failAt)
                throw std::runtime_error("filing failed");
            return kNotifyGoOn;
        };
        EXPECT_EQ(scan->RunBackupScan(&sink), kScanUnreadable);
        // Equality shows that no further record was offered after the throw: with failAt 4 the
        // count stays at 4.
        EXPECT_EQ(seen, failAt);
        scan->ReleaseScanMemory();
    }
    RecordingSink again;
    EXPECT_EQ(scan->RunBackupScan(&again), kScanComplete);
    EXPECT_EQ(again.records.size(), recordsOf("C39ABC123").size());
    scan->ReleaseScanMemory();

    // The final 1 makes setenv replace an existing value. The temporary UTF-8 bytes live until the
    // call returns, and setenv copies them, so nothing dangles.
    setenv("SALVANE_BACKUP_ROOTS", fixtures().root().toUtf8().constData(), 1);
    RecordingSink lister;
    // The body has no return statement, so without the explicit int its type would be deduced as
    // void and it could not serve as an answer.
    lister.answer = [](int, int, int) -> int { throw std::bad_alloc(); };
    EXPECT_EQ(loadBackupLibrary()->EnumerateBackups(&lister), -1);
}

// The copy of the library whose second reader throws, loaded by path as the bundle's is.
iPhoneLibInterface *throwingReaderLibrary()
{
    void *handle = dlopen(THROWING_READER_LIB, RTLD_LAZY);
    auto entry = handle ? reinterpret_cast<GetiPhoneLibInterfaceFunc>(dlsym(handle, "GetiPhoneLibInterface")) : nullptr;
    iPhoneLibInterface *library = nullptr;
    if (entry)
        entry(&library);
    return library;
}

// A reader that throws ends the scan as unreadable once the records read before it are filed;
// the program goes on, and so do the next scans of the same manager.
TEST(BrenholtScan, AReaderThatThrowsEndsTheScanAsUnreadable)
{
    iPhoneLibInterface *library = throwingReaderLibrary();
    ASSERT_NE(library, nullptr) << dlerror();
    setenv("SALVANE_BACKUP_ROOTS", fixtures().root().toUtf8().constData(), 1);
    RecordingSink lister;
    ASSERT_EQ(library->EnumerateBackups(&lister), 0);
    IscanMng *scan = nullptr;
    library->OpenScanMng(deviceBySerial(lister.devices, "C39ABC123"), &scan, 1);
    ASSERT_NE(scan, nullptr);
    const size_t contacts = ofType(recordsOf("C39ABC123"), kRecordContact).size();
    ASSERT_GT(contacts, 0u);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        RecordingSink sink;
        EXPECT_EQ(scan->RunBackupScan(&sink), kScanUnreadable);
        EXPECT_EQ(sink.records.size(), contacts) << "the contacts come before the reader that throws";
        EXPECT_EQ(ofType(sink.records, kRecordContact).size(), contacts);
        EXPECT_EQ(sink.callsAfterStop, 0);
        scan->ReleaseScanMemory();
    }
}

TEST(BrenholtScan, StopDuringProgressEndsTheScan)
{
    IscanMng *scan = openScan("C39ABC123");
    ASSERT_NE(scan, nullptr);
    RecordingSink sink;
    // For progress calls the last argument is the percent. The sink stores 5 before refusing it,
    // so 5 is the last entry expected below.
    sink.answer = [](int type, int, int b) { return type == kNotifyScanProgress && b == 5 ? int(kNotifyStop) : int(kNotifyGoOn); };
    EXPECT_EQ(scan->RunBackupScan(&sink), -1);
    EXPECT_EQ(sink.progress.back(), 5);
    EXPECT_EQ(sink.callsAfterStop, 0);
}

// A backup holding more calls than the library reads ahead of its sink.
class LongCallHistory : public ::testing::Test {
protected:
    // Must stay above 1500, the record at which the stop test refuses, so that there is still
    // something left to read at that point.
    static constexpr int kCalls = 3000;

    void SetUp() override
    {
        BackupBuilder b(root.filePath("LONG0001"), BackupBuilder::Index::Database);
        const BackupBuilder::Facts facts{"Long Phone", "LONG0001", "iPhone5,2", "6.1.4", "11.0.4",
                                         QDateTime::fromSecsSinceEpoch(1353402900, Qt::UTC)};
        b.writeInfo(facts);
        b.writeManifestPlist(false, facts);
        b.writeStatus("finished");
        b.addDatabase("HomeDomain", "Library/CallHistoryDB/CallHistory.storedata", [](SqlFile &db) {
            // BEGIN opens one transaction around all the inserts. Without it SQLite would commit
            // 3000 times, once per row, and make the setup slow.
            db.exec("CREATE TABLE ZCALLRECORD (Z_PK INTEGER PRIMARY KEY, ZADDRESS TEXT, ZDATE REAL,"
                    " ZDURATION REAL, ZORIGINATED INTEGER, ZNAME TEXT, ZANSWERED INTEGER); BEGIN;");
            // The dates are all equal, so they cannot give an order. The address repeats the key
            // as text, which lets a test tell from a record which row it came from.
            for (int i = 1; i <= kCalls; ++i)
                db.run("INSERT INTO ZCALLRECORD VALUES (?, ?, 360238800.0, 1, 1, NULL, 1)", {i, QString::number(i)});
            // Needed before the database closes, since SQLite rolls back a transaction left open
            // and the table would be empty.
            db.exec("COMMIT;");
        });
        b.finish();
        device = deviceBySerial(enumerateBackups(root.path()), "LONG0001");
        ASSERT_NE(device, nullptr);
        loadBackupLibrary()->OpenScanMng(device, &scan, 1);
        ASSERT_NE(scan, nullptr);
    }
    void TearDown() override
    {
        // TearDown runs even when an assertion in SetUp failed, and then scan may still be null.
        if (scan)
            scan->ReleaseScanMemory();
    }

    // A member rather than a local of SetUp, so the backup's folder stays on disk while the test
    // scans it.
    QTemporaryDir root;
    IiPhoneDevice *device = nullptr;
    IscanMng *scan = nullptr;
};

TEST_F(LongCallHistory, ASlowSinkGetsEveryRecordInStoreOrderOnItsOwnThread)
{
    RecordingSink sink;
    const auto caller = std::this_thread::get_id();
    int elsewhere = 0;
    sink.answer = [&](int type, int, int) {
        elsewhere += std::this_thread::get_id() != caller;
        // Sleeps at sizes 1, 501, 1001, 1501, 2001 and 2501, six pauses or about 120 ms in all, so
        // that reading can get ahead of the sink.
        if (type == kNotifyRecordFound && sink.records.size() % 500 == 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return int(kNotifyGoOn);
    };
    ASSERT_EQ(scan->RunBackupScan(&sink), 0);
    EXPECT_EQ(elsewhere, 0) << "the sink is called on the thread that runs the scan";
    ASSERT_EQ(int(sink.records.size()), kCalls);
    // Rows are numbered from 1 and records from 0, so record 0 must carry "1" and record 2999
    // "3000". The fatal check stops at the first mismatch instead of reporting thousands.
    for (int i = 0; i < kCalls; ++i)
        ASSERT_EQ(textAttribute(sink.records[size_t(i)], kAttrPhoneNumber), QString::number(i + 1)) << i;
    EXPECT_EQ(sink.progress.back(), 100);
}

TEST_F(LongCallHistory, AStopInTheMiddleEndsTheReadingAhead)
{
    RecordingSink sink;
    sink.answer = [&](int type, int, int) {
        return type == kNotifyRecordFound && sink.records.size() == 1500 ? int(kNotifyStop) : int(kNotifyGoOn);
    };
    EXPECT_EQ(scan->RunBackupScan(&sink), -1);
    EXPECT_EQ(sink.records.size(), 1500u);
    EXPECT_EQ(sink.callsAfterStop, 0);
    // A fresh sink, because the first still holds its 1500 records and an answer that refuses.
    RecordingSink again;
    EXPECT_EQ(scan->RunBackupScan(&again), 0) << "the same scan manager scans again after a stop";
    EXPECT_EQ(int(again.records.size()), kCalls);
}

TEST(BrenholtScan, ReleaseMayBeCalledTwice)
{
    IscanMng *scan = openScan("OLD123");
    ASSERT_NE(scan, nullptr);
    RecordingSink sink;
    ASSERT_EQ(scan->RunBackupScan(&sink), 0);
    // Makes sure the scan produced something before the two releases, so the first one is not
    // tried on an empty result.
    EXPECT_FALSE(sink.records.empty());
    EXPECT_EQ(scan->ReleaseScanMemory(), 0);
    EXPECT_EQ(scan->ReleaseScanMemory(), 0);
}

TEST(BrenholtScan, IncompleteBackupWithoutIndexScansEmpty)
{
    IscanMng *scan = openScan("HALF7");
    ASSERT_NE(scan, nullptr);
    RecordingSink sink;
    // Having nothing to read counts as a complete scan: the result is 0 and progress still ends at
    // 100.
    EXPECT_EQ(scan->RunBackupScan(&sink), 0);
    EXPECT_TRUE(sink.records.empty());
    EXPECT_EQ(sink.progress.back(), 100);
}

}  // namespace
