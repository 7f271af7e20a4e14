/*
 * Runs the engine over freshly made FAT16 and FAT32 images and compares the deleted files it
 * reports with the list kept in FatImage. openScan finds the image's partition and creates the
 * operator; RunScan then fills a RecordingSink with files, percentages and sector counts, and the
 * reported files go back to the same operator to be read. Further tests stop a scan early, read
 * from a second thread during a callback, read at the end of a file, and try an image without a
 * file system.
 */
#include "engine_fixture.h"
#include "fat_image.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <condition_variable>
#include <thread>

namespace {

// Drops the first three characters and then the file name: "::/sub/a.jpg" gives "sub". A file in
// the root folder gives an empty string.
QString folderOf(const QString& imagePath)
{
    return imagePath.mid(3).section('/', 0, -2);
}

// Used only in failure messages, to show what was reported instead.
QString namesOf(const std::vector<IFileInfo*>& files)
{
    QStringList names;
    for (IFileInfo* f : files)
        names << fullPathOf(f);
    return names.join(", ");
}

struct ScanOfImage {
    IDevice* partition = nullptr;
    IFileManager* fileManager = nullptr;
    IScanOperator* op = nullptr;
};

// Takes the first partition (kind 2) and skips the drive entry. If there is none, or the operator
// cannot be created, op stays null, so callers must assert it before use.
ScanOfImage openScan(IRecoveryManagement* engine, const QString& imagePath)
{
    ScanOfImage s;
    for (IDevice* d : devicesOfImages(engine, {imagePath})) {
        if (d->GetDeviceKind() == 2 && !s.partition)
            s.partition = d;
    }
    if (s.partition) {
        EXPECT_EQ(engine->CreateScanOperator(s.partition, ScanKindDeletedFiles, &s.fileManager, &s.op), 0);
    }
    return s;
}

// The parameter is the FAT width handed to makeFatImage; each test gets its own folder, image and
// hash.
class DeletedScanOfFat : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        // A skip or a failed ASSERT in SetUp keeps the test body from running, so the bodies can
        // rely on the image and the engine.
        if (!fatToolsPresent())
            GTEST_SKIP() << "mtools or dosfstools missing";
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(makeFatImage(dir.path(), GetParam(), &image));
        engine = loadEngine();
        ASSERT_NE(engine, nullptr);
        // Taken before any scan, as the reference that shows the engine left the image unchanged.
        hashBefore = fileSha256(image.path);
    }

    QTemporaryDir dir;
    FatImage image;
    IRecoveryManagement* engine = nullptr;
    QByteArray hashBefore;
};

TEST_P(DeletedScanOfFat, FindsEveryDeletedFileWithNamePathSizeTimesAndBytes)
{
    ScanOfImage scan = openScan(engine, image.path);
    ASSERT_NE(scan.op, nullptr);
    RecordingSink sink;
    EXPECT_EQ(scan.op->RunScan(&sink), 0);

    for (const FatFixtureFile& f : image.files) {
        IFileInfo* found = fileNamed(sink.files, f.foundName);
        // Files that still exist must not appear in a deleted-file scan at all.
        if (!f.deleted) {
            EXPECT_EQ(found, nullptr) << "existing file reported: " << f.imagePath.toStdString();
            continue;
        }
        ASSERT_NE(found, nullptr) << f.imagePath.toStdString() << " among " << namesOf(sink.files).toStdString();
        const QString folder = folderOf(f.imagePath);
        // The path starts with the volume label. The folder and its slash are left out for files
        // in the root, which avoids a double slash.
        const QString expectedPath = "/" + image.label + (folder.isEmpty() ? "" : "/" + folder) + "/" + f.foundName;
        EXPECT_EQ(fullPathOf(found), expectedPath);
        EXPECT_EQ(found->GetFileSize(), static_cast<uint64_t>(f.bytes.size()));
        // FAT stores modification times in steps of two seconds, hence the tolerance.
        EXPECT_NEAR(static_cast<double>(found->GetModifyTime()), static_cast<double>(f.modified), 2.0) << f.imagePath.toStdString();
        EXPECT_EQ(found->GetValidity(), 100) << f.imagePath.toStdString();
        EXPECT_EQ(found->IsExistingFile(), 0);
        // Single bytes, 4 KiB and 512 KiB must all give the same content, so the result may not
        // depend on how reads fall on sector borders.
        for (uint32_t chunk : {1u, 4096u, 524288u})
            EXPECT_EQ(readAll(scan.op, found, chunk), f.bytes) << f.imagePath.toStdString() << " chunk " << chunk;
    }
    // Each once: a deleted file that its folder still names is not reported again as an orphan.
    for (IFileInfo* f : sink.files)
        EXPECT_FALSE(fullPathOf(f).contains("/LostFile/")) << namesOf(sink.files).toStdString();
    EXPECT_FALSE(sink.percents.empty());
    EXPECT_EQ(sink.percents.back(), 100);
    // Equal neighbours are allowed, but progress may never go back.
    EXPECT_TRUE(std::is_sorted(sink.percents.begin(), sink.percents.end()));
    ASSERT_FALSE(sink.sectors.empty());
    // Each pair holds sectors done and sectors in total. The bare file system fills the whole
    // image, so the total times 512 is the file size, and the last report has both numbers equal.
    EXPECT_EQ(sink.sectors.back().second * 512, static_cast<unsigned long long>(QFileInfo(image.path).size()));
    EXPECT_EQ(sink.sectors.back().first, sink.sectors.back().second);
    EXPECT_EQ(fileSha256(image.path), hashBefore);
}

TEST_P(DeletedScanOfFat, OverwrittenFileIsRatedPoor)
{
    ScanOfImage scan = openScan(engine, image.path);
    ASSERT_NE(scan.op, nullptr);
    RecordingSink sink;
    scan.op->RunScan(&sink);
    IFileInfo* victim = fileNamed(sink.files, "Victim File.bin");
    ASSERT_NE(victim, nullptr);
    // The first test wants 100 for each deleted file in image.files, so this one must not be
    // listed there as deleted.
    EXPECT_EQ(victim->GetValidity(), 0);
}

TEST_P(DeletedScanOfFat, FilesOfOneFolderShareADirectoryKeyAndOthersDoNot)
{
    ScanOfImage scan = openScan(engine, image.path);
    ASSERT_NE(scan.op, nullptr);
    RecordingSink sink;
    scan.op->RunScan(&sink);
    IFileInfo* photo = fileNamed(sink.files, "Long Name Photo.jpg");
    // Deleting a FAT entry overwrites the first byte of its short name, so the engine puts '_'
    // there. Names stored as long names come back whole.
    IFileInfo* notes = fileNamed(sink.files, "_otes.txt");
    IFileInfo* victim = fileNamed(sink.files, "Victim File.bin");
    IFileInfo* tiny = fileNamed(sink.files, "_iny.dat");
    ASSERT_TRUE(photo && notes && victim && tiny);
    // Keys are compared only with each other, since their actual values are up to the engine.
    EXPECT_EQ(notes->GetDirectoryKey(), victim->GetDirectoryKey());
    EXPECT_NE(notes->GetDirectoryKey(), photo->GetDirectoryKey());
    EXPECT_NE(photo->GetDirectoryKey(), tiny->GetDirectoryKey());
}

TEST_P(DeletedScanOfFat, StopAtTheFirstFileEndsTheScan)
{
    ScanOfImage scan = openScan(engine, image.path);
    ASSERT_NE(scan.op, nullptr);
    RecordingSink sink;
    sink.stopAfterFiles = 1;
    // A stopped scan must return nonzero, and the sink must hear nothing more after its stop
    // answer.
    EXPECT_NE(scan.op->RunScan(&sink), 0);
    EXPECT_EQ(sink.files.size(), 1u);
    EXPECT_EQ(sink.callsAfterStop, 0);
}

TEST_P(DeletedScanOfFat, FileReadsFromAnotherThreadWhileTheScanWaits)
{
    ScanOfImage scan = openScan(engine, image.path);
    ASSERT_NE(scan.op, nullptr);
    RecordingSink first;
    scan.op->RunScan(&first);
    // Relies on the order of the fixture: entry 1 of image.files has to be the file found as "Long
    // Name Photo.jpg".
    const QByteArray expected = image.files[1].bytes;

    // A second run waits inside its first callback, as a paused scan does, while this
    // thread reads a file of the same scan.
    std::mutex m;
    std::condition_variable cv;
    bool waiting = false, released = false;
    IFileInfo* toRead = nullptr;
    RecordingSink second;
    // Runs on the worker thread, inside the engine's callback. The worker stays blocked here, so
    // the main thread can look at second.files without a race.
    second.onFirstFile = [&] {
        std::unique_lock lock(m);
        toRead = second.files.front();
        waiting = true;
        cv.notify_all();
        // The wait gives up the mutex while it sleeps. The condition guards against spurious
        // wakeups and against a release that came first.
        cv.wait(lock, [&] { return released; });
    };
    // Until join, nothing may leave the test early: destroying a thread that is still joinable
    // ends the process. That is why only EXPECT checks follow.
    std::thread worker([&] { scan.op->RunScan(&second); });
    {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return waiting; });
    }
    IFileInfo* photo = fileNamed(second.files, "Long Name Photo.jpg");
    // The scan is held at its first file, so the photo may not have been reported yet. In that
    // case the first file is read and only its size is checked.
    IFileInfo* target = photo ? photo : toRead;
    // If the engine held a lock during callbacks that reads also need, this call would hang.
    const QByteArray got = readAll(scan.op, target, 4096);
    {
        std::lock_guard lock(m);
        // The worker leaves its callback only after this, so it has to come before the join.
        released = true;
    }
    cv.notify_all();
    worker.join();
    EXPECT_EQ(static_cast<uint64_t>(got.size()), target->GetFileSize());
    if (photo) {
        EXPECT_EQ(got, expected);
    }
}

// Runs each test above for both widths and ends their names in FAT16 or FAT32.
INSTANTIATE_TEST_SUITE_P(Fat, DeletedScanOfFat, ::testing::Values(16, 32), [](const auto& info) {
    return "FAT" + std::to_string(info.param);
});

TEST(DeletedScan, ReadingPastTheEndGivesNothing)
{
    if (!fatToolsPresent())
        GTEST_SKIP();
    QTemporaryDir dir;
    FatImage image;
    ASSERT_TRUE(makeFatImage(dir.path(), 16, &image));
    ScanOfImage scan = openScan(loadEngine(), image.path);
    ASSERT_NE(scan.op, nullptr);
    RecordingSink sink;
    scan.op->RunScan(&sink);
    IFileInfo* notes = fileNamed(sink.files, "_otes.txt");
    ASSERT_NE(notes, nullptr);
    IFileAccess* access = nullptr;
    ASSERT_EQ(scan.op->OpenFile(notes, &access), 0);
    char buf[64];
    // Starts at a value the call must replace, so the zero below has to come from ReadData.
    uint32_t got = 99;
    // Reading exactly at the end is a success with no bytes, not an error.
    EXPECT_EQ(access->ReadData(buf, sizeof buf, notes->GetFileSize(), &got), 0);
    EXPECT_EQ(got, 0u);
    // The buffer takes 64 bytes but only 10 remain, so the read is cut short and still succeeds.
    EXPECT_EQ(access->ReadData(buf, sizeof buf, notes->GetFileSize() - 10, &got), 0);
    EXPECT_EQ(got, 10u);
}

TEST(DeletedScan, AFileThatHoldsNoFileSystemCannotBeScanned)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/zeros.img";
    writeFile(path, QByteArray(1 << 20, '\0'));
    IRecoveryManagement* engine = loadEngine();
    ASSERT_NE(engine, nullptr);
    // Gives the partition alone, without the drive entry that devicesOfImages also returns, hence
    // a single device.
    auto devices = partitionsOfImages(engine, {path});
    ASSERT_EQ(devices.size(), 1u);
    IFileManager* fm = nullptr;
    IScanOperator* op = nullptr;
    EXPECT_EQ(engine->CreateScanOperator(devices[0], ScanKindDeletedFiles, &fm, &op), EngineNoFileSystem);
    // Carving needs no file system.
    EXPECT_EQ(engine->CreateScanOperator(devices[0], ScanKindRaw, &fm, &op), EngineOk);
}

} // namespace
