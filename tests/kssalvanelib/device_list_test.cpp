/*
 * Checks how the engine turns image files into a device list and what it allows on the entries.
 * Each image gives a drive entry (kind 1) directly followed by its partitions (kind 2), and the
 * tests index the list by that order. They compare names, sizes, sector ranges and disk numbers
 * with the images just made, then pass entries on to CreateScanOperator or SearchLostPartitions.
 * The images reach the engine through the SALVANE_DISK_IMAGES variable, which must be set while
 * GetDeviceList runs. Unreadable files, pipes, folders and an overlong list cover the edges.
 */
#include "engine_fixture.h"
#include "fat_image.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

PartitionInfoRecord recordOf(IDevice* d)
{
    PartitionInfoRecord r;
    EXPECT_EQ(d->GetPartitionInfo(&r), 0);
    return r;
}

// Stays 0 if the engine does not fill in a size.
uint64_t sizeOf(IDevice* d)
{
    uint64_t size = 0;
    d->GetDeviceSize(&size);
    return size;
}

TEST(DeviceList, BareFileSystemImageIsADriveWithOnePartitionOfItsTypeAndLabel)
{
    if (!fatToolsPresent())
        GTEST_SKIP();
    QTemporaryDir dir;
    FatImage fat16, fat32;
    ASSERT_TRUE(makeFatImage(dir.path(), 16, &fat16));
    ASSERT_TRUE(makeFatImage(dir.path(), 32, &fat32));
    IRecoveryManagement* engine = loadEngine();
    ASSERT_NE(engine, nullptr);

    const auto devices = devicesOfImages(engine, {fat16.path, fat32.path});
    // Two images with one file system each give drive, partition, drive, partition, so image i has
    // its drive at 2 * i and its partition right after.
    ASSERT_EQ(devices.size(), 4u);
    struct Expected {
        const FatImage& image;
        int32_t type;
    } expected[] = {{fat16, FileSystemFat16}, {fat32, FileSystemFat32}};
    for (size_t i = 0; i < 2; ++i) {
        IDevice* drive = devices[2 * i];
        IDevice* d = devices[2 * i + 1];
        EXPECT_EQ(drive->GetDeviceKind(), 1);
        DiskInfoRecord disk;
        EXPECT_EQ(drive->GetDiskInfo(&disk), 0);
        EXPECT_EQ(fromWide(disk.name), QFileInfo(expected[i].image.path).fileName());
        // Without a partition table the file system covers the whole image, so drive and partition
        // agree in size and disk number.
        EXPECT_EQ(sizeOf(drive), sizeOf(d));
        EXPECT_EQ(recordOf(drive).diskNumber, recordOf(d).diskNumber);
        EXPECT_EQ(d->GetDeviceKind(), 2);
        const PartitionInfoRecord r = recordOf(d);
        EXPECT_EQ(r.fileSystem, expected[i].type);
        EXPECT_EQ(fromWide(r.name), expected[i].image.label);
        // The braces copy the field, so EXPECT_EQ binds to a temporary and not to the record's own
        // field, which a packed record would not allow.
        EXPECT_EQ(uint64_t{r.startSector}, 0u);
        EXPECT_EQ(r.sectorCount * 512, sizeOf(d));
        EXPECT_EQ(static_cast<qint64>(sizeOf(d)), QFileInfo(expected[i].image.path).size());
        EXPECT_EQ(r.mountPoint[0], '\0');
        // The file that is read, by its device and inode numbers.
        struct stat st {};
        // Device and inode numbers identify the file itself, whatever path was used to reach it.
        ASSERT_EQ(::stat(QFile::encodeName(expected[i].image.path).constData(), &st), 0);
        EXPECT_EQ(uint64_t{r.sourceDevice}, uint64_t{st.st_dev});
        EXPECT_EQ(uint64_t{r.sourceInode}, uint64_t{st.st_ino});
    }
    // Two images are two disks, so their partitions must not share a number.
    EXPECT_NE(recordOf(devices[1]).diskNumber, recordOf(devices[3]).diskNumber);
}

TEST(DeviceList, ImageWithAWipedTableIsADriveOfItsOwnForTheLostPartitionSearch)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/wiped.img";
    writeFile(path, QByteArray(4 << 20, '\0'));
    IRecoveryManagement* engine = loadEngine();
    IDevice* list[kMaxDeviceCount] = {};
    int count = 0;
    // Set only around the call, because the environment belongs to the whole process and would
    // carry over into later tests.
    qputenv("SALVANE_DISK_IMAGES", path.toUtf8());
    engine->GetDeviceList(list, &count);
    qunsetenv("SALVANE_DISK_IMAGES");
    // The list may hold other devices before the image, so its drive is looked up by kind and name
    // rather than by a fixed index.
    int imageDrive = -1;
    for (int i = 0; i < count; ++i)
        if (list[i]->GetDeviceKind() == 1 && QString::fromUtf8(list[i]->GetDriveName()) == u"wiped.img")
            imageDrive = i;
    ASSERT_GE(imageDrive, 0);
    // Guards the access to the entry after the drive.
    ASSERT_LT(imageDrive + 1, count);
    // Its partition follows it, with its own disk number, not that of a drive before it.
    IDevice* part = list[imageDrive + 1];
    EXPECT_EQ(part->GetDeviceKind(), 2);
    EXPECT_EQ(QString::fromUtf8(part->GetDriveName()), u"wiped.img");
    for (int i = 0; i < imageDrive; ++i)
        EXPECT_NE(recordOf(list[i]).diskNumber, recordOf(part).diskNumber) << i;
    RecordingSink sink;
    // An image full of zeros is searched to its end, and that counts as success; the test does not
    // look at what was found.
    EXPECT_EQ(engine->SearchLostPartitions(list[imageDrive], &sink), EngineOk);
}

TEST(DeviceList, MbrImageIsADriveWithItsPartitionsAndTheFreeTail)
{
    if (!fatToolsPresent())
        GTEST_SKIP();
    QTemporaryDir dir;
    FatImage mbr;
    ASSERT_TRUE(makeMbrImage(dir.path(), &mbr));
    IRecoveryManagement* engine = loadEngine();
    ASSERT_NE(engine, nullptr);

    const auto devices = devicesOfImages(engine, {mbr.path});
    // The drive, two partitions and the free space after them.
    ASSERT_EQ(devices.size(), 4u);
    EXPECT_EQ(devices[0]->GetDeviceKind(), 1);
    DiskInfoRecord disk;
    EXPECT_EQ(devices[0]->GetDiskInfo(&disk), 0);
    EXPECT_EQ(uint64_t{disk.sizeBytes}, 20u * 1024 * 1024);
    EXPECT_EQ(fromWide(disk.name), "mbr.img");

    // The ranges join without gaps: 2048 + 16384 = 18432, and 18432 + 16384 = 34816. The image has
    // 20 MiB / 512 = 40960 sectors, so 6144 are left for the tail. The space before sector 2048
    // gets no entry.
    struct Row {
        uint64_t start, count;
        int32_t type;
        QString name;
    } rows[] = {
        {2048, 16384, FileSystemFat16, "PARTONE"},
        {18432, 16384, FileSystemFat32, "PARTTWO"},
        {34816, 40960 - 34816, FileSystemUnallocated, "Unallocated"},
    };
    const int32_t diskNumber = recordOf(devices[0]).diskNumber;
    for (size_t i = 0; i < std::size(rows); ++i) {
        IDevice* d = devices[i + 1];
        EXPECT_EQ(d->GetDeviceKind(), 2) << i;
        const PartitionInfoRecord r = recordOf(d);
        EXPECT_EQ(uint64_t{r.startSector}, rows[i].start) << i;
        EXPECT_EQ(uint64_t{r.sectorCount}, rows[i].count) << i;
        EXPECT_EQ(r.fileSystem, rows[i].type) << i;
        EXPECT_EQ(fromWide(r.name), rows[i].name) << i;
        // Every row has to carry the drive's own number, which is what ties partitions to their
        // disk.
        EXPECT_EQ(r.diskNumber, diskNumber) << i;
        EXPECT_EQ(sizeOf(d), rows[i].count * 512) << i;
    }
}

TEST(DeviceList, PartitionOfAnMbrImageIsScannedAtItsOffset)
{
    if (!fatToolsPresent())
        GTEST_SKIP();
    QTemporaryDir dir;
    FatImage mbr;
    ASSERT_TRUE(makeMbrImage(dir.path(), &mbr));
    const QByteArray before = fileSha256(mbr.path);
    IRecoveryManagement* engine = loadEngine();
    const auto devices = devicesOfImages(engine, {mbr.path});
    ASSERT_GE(devices.size(), 2u);
    IFileManager* fm = nullptr;
    IScanOperator* op = nullptr;
    // This partition starts at sector 2048, so the engine has to add 2048 * 512 = 1048576 bytes to
    // each position inside the file system. With no offset it would look for the file system at
    // the partition table.
    ASSERT_EQ(engine->CreateScanOperator(devices[1], ScanKindDeletedFiles, &fm, &op), 0);
    RecordingSink sink;
    EXPECT_EQ(op->RunScan(&sink), 0);
    IFileInfo* photo = fileNamed(sink.files, "Long Name Photo.jpg");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(fullPathOf(photo), "/PARTONE/sub/Long Name Photo.jpg");
    // Uses the same fixture order as the deleted-file tests: entry 1 holds the photo's content.
    EXPECT_EQ(readAll(op, photo, 65536), mbr.files[1].bytes);
    // The free tail holds no file system to walk.
    EXPECT_EQ(engine->CreateScanOperator(devices[3], ScanKindDeletedFiles, &fm, &op), EngineNoFileSystem);
    EXPECT_EQ(fileSha256(mbr.path), before);
}

TEST(DeviceList, UnreadableImageIsListedAndItsScanFailsWithNoPermission)
{
    // File permissions do not stop root from reading, so the refusal could not be produced.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    QTemporaryDir dir;
    const QString path = dir.path() + "/locked.img";
    writeFile(path, QByteArray(1 << 20, '\0'));
    // Write permission alone remains, so the owner cannot open the file for reading.
    QFile(path).setPermissions(QFileDevice::WriteOwner);
    IRecoveryManagement* engine = loadEngine();
    const auto devices = devicesOfImages(engine, {path});
    // The image is still listed as drive and partition; the missing permission shows only when a
    // scan is created.
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0]->GetDeviceKind(), 1);
    IFileManager* fm = nullptr;
    IScanOperator* op = nullptr;
    EXPECT_EQ(engine->CreateScanOperator(devices[1], ScanKindDeletedFiles, &fm, &op), EngineNoPermission);
}

TEST(DeviceList, ListHoldsAtMostOneHundredDevices)
{
    QTemporaryDir dir;
    QStringList images;
    // At a drive and a partition per image, 120 images would make 240 entries, well over the
    // limit.
    for (int i = 0; i < 120; ++i) {
        images << dir.path() + QString("/img%1.img").arg(i);
        writeFile(images.back(), QByteArray(4096, '\0'));
    }
    qputenv("SALVANE_DISK_IMAGES", images.join(':').toUtf8());
    // The extra last element is a guard: it must still be null afterwards, or the engine wrote
    // past the limit.
    IDevice* list[kMaxDeviceCount + 1] = {};
    int count = -1;
    loadEngine()->GetDeviceList(list, &count);
    qunsetenv("SALVANE_DISK_IMAGES");
    EXPECT_EQ(count, kMaxDeviceCount);
    EXPECT_EQ(list[kMaxDeviceCount], nullptr);
}

TEST(DeviceList, SearchForLostPartitionsNeedsAListedDevice)
{
    IRecoveryManagement* engine = loadEngine();
    RecordingSink sink;
    // A null drive is refused with an error code and must not crash the engine.
    EXPECT_EQ(engine->SearchLostPartitions(nullptr, &sink), EngineFailed);
}

} // namespace

namespace {

TEST(DeviceList, PipesAndFoldersAreListedButNeitherBlockNorScan)
{
    QTemporaryDir dir;
    const QString pipe = dir.path() + "/pipe.img";
    // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
    // here, so an engine that opened it that way would hang the test.
    ASSERT_EQ(mkfifo(pipe.toUtf8().constData(), 0600), 0);
    IRecoveryManagement* engine = loadEngine();
    const auto devices = devicesOfImages(engine, {pipe, dir.path()});
    ASSERT_EQ(devices.size(), 4u);
    // Partitions sit at the odd indexes, 1 for the pipe and 3 for the folder, each with its drive
    // just before it.
    for (size_t i = 1; i < devices.size(); i += 2) {
        IDevice* d = devices[i];
        EXPECT_EQ(devices[i - 1]->GetDeviceKind(), 1);
        EXPECT_EQ(d->GetDeviceKind(), 2);
        IFileManager* fm = nullptr;
        IScanOperator* op = nullptr;
        // The answer is the general failure and not EngineNoFileSystem, which is for images that
        // can be read but hold no file system.
        EXPECT_EQ(engine->CreateScanOperator(d, ScanKindDeletedFiles, &fm, &op), EngineFailed);
    }
}

} // namespace
