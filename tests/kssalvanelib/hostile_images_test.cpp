// Images made to hurt the engine: ext superblocks claiming more than the image holds, folder
// names that would climb out of a destination, and a drive image cut short in a partition.
#include "engine_fixture.h"
#include "fat_image.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString kMke2fs = "/usr/sbin/mke2fs";
const QString kDebugfs = "/usr/sbin/debugfs";

bool debugfs(const QString& image, const QString& request)
{
    return runTool(kDebugfs, {"-w", "-R", request, image});
}

// Replaces the one occurrence of from in the image by to (of the same length).
bool patchOnce(const QString& image, const QByteArray& from, const QByteArray& to)
{
    QFile f(image);
    if (from.size() != to.size() || !f.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = f.readAll();
    // No match or a second one is refused before anything is written, so a name that also turns up
    // elsewhere in the image is not patched in the wrong place. Searching again from at + 1
    // catches overlapping matches as well.
    const qsizetype at = bytes.indexOf(from);
    if (at < 0 || bytes.indexOf(from, at + 1) >= 0)
        return false;
    bytes.replace(at, to.size(), to);
    return f.seek(0) && f.write(bytes) == bytes.size();
}

// Little-endian fields of the superblock, which starts 1024 bytes into the image.
bool patchSuperblock(const QString& image, const std::vector<std::pair<int, QByteArray>>& fields)
{
    QFile f(image);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    // Offsets count from the superblock, so field 0x60 is byte 1120 of the image. An empty list
    // changes nothing and succeeds. After a failure the fields already written stay written.
    for (const auto& [offset, bytes] : fields)
        if (!f.seek(1024 + offset) || f.write(bytes) != bytes.size())
            return false;
    return true;
}

// Gives the lowest size bytes of value, low byte first: le(64, 2) is 40 00 and le(5, 4) is 05 00
// 00 00.
QByteArray le(uint64_t value, int size)
{
    QByteArray out;
    for (int i = 0; i < size; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}

// One false claim and the way to make it. The options go to mke2fs before the image path, the
// requests run in debugfs in their order, and the superblock fields are patched in last, so
// debugfs still opens the file system with the block count it was made with.
struct ExtClaim {
    const char* what;
    QStringList options;
    QString size;
    QStringList requests;
    std::vector<std::pair<int, QByteArray>> superblock;
};

// The scan of such an image used to walk a root folder of gigabytes for a minute, or to
// allocate gigabytes for it; the engine refuses the file system at once.
TEST(HostileImages, ExtClaimingMoreBlocksThanTheImageHoldsIsRefused)
{
    if (!toolsPresent({kMke2fs, kDebugfs}))
        GTEST_SKIP() << "e2fsprogs missing";
    constexpr uint32_t kIncompat = 0x0002 /* filetype */ | 0x0080 /* 64bit */;
    // The first claim sets the high half of the block count to 5, which makes 5 * 2^32 + 256
    // blocks of 1 KiB. The second sets the low half to 4000000000. Each root folder size, set on
    // inode 2, fits into the claimed volume, so it is the real size of the image that contradicts
    // it.
    const ExtClaim claims[] = {
        // One block group: its 32-byte descriptor reads the same as a 64-byte one.
        {"256 KiB, 64-bit block count, root folder of 3.4 GB", {}, "256k", {"sif <2> size 3400000000"},
         {{0x60, le(kIncompat, 4)}, {0xFE, le(64, 2)}, {0x150, le(5, 4)}}},
        {"74 KiB, 32-bit block count of 4 TB, root folder of 3 GB", {"-N", "16"}, "74k",
         {"sif <2> size 3000000000", "ssv blocks_count 4000000000"}, {}},
    };
    for (const ExtClaim& claim : claims) {
        SCOPED_TRACE(claim.what);
        QTemporaryDir dir;
        QDir().mkpath(dir.path() + "/src");
        writeFile(dir.path() + "/src/gone.bin", randomBytes(3000, 5));
        const QString image = dir.path() + "/claim.img";
        ASSERT_TRUE(runTool(kMke2fs, QStringList{"-q", "-F", "-t", "ext2", "-b", "1024", "-d", dir.path() + "/src"} + claim.options
                                         + QStringList{image, claim.size}));
        ASSERT_TRUE(debugfs(image, "rm gone.bin"));
        for (const QString& request : claim.requests)
            ASSERT_TRUE(debugfs(image, request)) << request.toStdString();
        ASSERT_TRUE(patchSuperblock(image, claim.superblock));
        // The hash is taken after the last patch, so a difference later can come only from listing
        // the image or opening it.
        const QByteArray before = fileSha256(image);

        IRecoveryManagement* engine = loadEngine();
        // The damaged volume is still expected in the device list. The refusal comes from
        // CreateScanOperator.
        const auto devices = partitionsOfImages(engine, {image});
        ASSERT_EQ(devices.size(), 1u);
        IFileManager* fm = nullptr;
        IScanOperator* op = nullptr;
        EXPECT_EQ(engine->CreateScanOperator(devices[0], ScanKindDeletedFiles, &fm, &op), EngineNoFileSystem);
        EXPECT_EQ(fileSha256(image), before);
    }
}

// A file system as it stands, with a deleted file in each of two folders whose names are then
// changed in the image to names no file system writes.
TEST(HostileImages, FolderNamesThatClimbOrHoldControlCharactersAreCleaned)
{
    if (!toolsPresent({kMke2fs, kDebugfs}))
        GTEST_SKIP() << "e2fsprogs missing";
    QTemporaryDir dir;
    // Each folder name is as long as the name that replaces it, since patchOnce keeps lengths, and
    // is unusual enough to occur once in the image. The files have one-letter names so that they
    // do not add a match.
    QDir().mkpath(dir.path() + "/src/dddddddddddd");
    QDir().mkpath(dir.path() + "/src/cccc/..ee");
    const QByteArray g = randomBytes(1500, 8);
    const QByteArray h = randomBytes(1700, 9);
    writeFile(dir.path() + "/src/dddddddddddd/G", g);
    writeFile(dir.path() + "/src/cccc/..ee/H", h);
    const QString image = dir.path() + "/names.img";
    ASSERT_TRUE(runTool(kMke2fs, {"-q", "-F", "-t", "ext2", "-b", "1024", "-d", dir.path() + "/src", image, "512k"}));
    // The files are removed while the folders still have their plain names. After the patch, a
    // path with the new names could not be given to debugfs, as one of them holds slashes.
    ASSERT_TRUE(debugfs(image, "rm dddddddddddd/G"));
    ASSERT_TRUE(debugfs(image, "rm cccc/..ee/H"));
    ASSERT_TRUE(patchOnce(image, "dddddddddddd", "..//..//..//"));
    // The three replacements bring in slashes with double dots, control characters below 0x20, and
    // the delete character 0x7f.
    ASSERT_TRUE(patchOnce(image, "cccc", QByteArray("c\nc\x01", 4)));
    ASSERT_TRUE(patchOnce(image, "..ee", ".." "\x7f" "."));

    IRecoveryManagement* engine = loadEngine();
    const auto devices = partitionsOfImages(engine, {image});
    ASSERT_EQ(devices.size(), 1u);
    IFileManager* fm = nullptr;
    IScanOperator* op = nullptr;
    ASSERT_EQ(engine->CreateScanOperator(devices[0], ScanKindDeletedFiles, &fm, &op), 0);
    RecordingSink sink;
    EXPECT_EQ(op->RunScan(&sink), 0);

    struct Expected {
        const char* name;
        QString path;
        QByteArray bytes;
    };
    // Each slash or control character becomes one underscore and the rest stays: twelve characters
    // "..//..//..//" turn into "..__..__..__". The image has no label, so the paths begin with
    // "Untitled".
    const Expected expected[] = {
        {"G", "/Untitled/..__..__..__/G", g},
        {"H", "/Untitled/c_c_/.._./H", h},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        IFileInfo* found = fileNamed(sink.files, e.name);
        ASSERT_NE(found, nullptr);
        const QString path = fullPathOf(found);
        EXPECT_EQ(path, e.path);
        // The path starts with a slash, so the first part of the split is empty and is skipped. An
        // empty part after it would mean two slashes in a row.
        for (const QString& component : path.split('/').mid(1)) {
            EXPECT_FALSE(component.isEmpty() || component == "." || component == "..") << path.toStdString();
            // This catches control characters below 0x20. The delete character is covered by the
            // comparison of the whole path above.
            for (const QChar c : component)
                EXPECT_GE(c.unicode(), 0x20) << path.toStdString();
        }
        EXPECT_EQ(readAll(op, found, 4096), e.bytes);
    }
}

// Copies the start, length and type of each partition reported by a lost-partition search while
// the callback runs. It answers 0 each time, so the search goes on to its end. A partition whose
// information cannot be read is left out.
class LostPartitionSink final : public INotifySink {
public:
    int OnStateChange(Notify n, unsigned long long, unsigned long long, void* p) override
    {
        if (n == NotifyFoundPartition) {
            PartitionInfoRecord r;
            if (static_cast<IDevice*>(p)->GetPartitionInfo(&r) == 0)
                found.push_back({uint64_t{r.startSector}, uint64_t{r.sectorCount}, int32_t{r.fileSystem}});
        }
        return 0;
    }
    struct Found {
        uint64_t start, count;
        int32_t type;
    };
    std::vector<Found> found;
};

// The image ends 10,000 sectors into its first partition; the second lies wholly past its end.
TEST(HostileImages, PartitionRunningPastTheEndOfATruncatedDriveIsListedCutAndScanned)
{
    if (!fatToolsPresent())
        GTEST_SKIP();
    QTemporaryDir dir;
    FatImage mbr;
    ASSERT_TRUE(makeMbrImage(dir.path(), &mbr));
    constexpr uint64_t kStart = 2048;
    constexpr uint64_t kKept = 10000;
    // The drive keeps 2048 + 10000 = 12048 sectors, while its table still promises 16384 sectors
    // for the first partition and starts the second at 18432.
    ASSERT_TRUE(QFile::resize(mbr.path, qint64((kStart + kKept) * 512)));
    const QByteArray before = fileSha256(mbr.path);

    IRecoveryManagement* engine = loadEngine();
    const auto devices = devicesOfImages(engine, {mbr.path});
    // The list holds the drive and then its first partition. The second partition starts past the
    // cut and must not appear.
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0]->GetDeviceKind(), 1);
    PartitionInfoRecord r;
    ASSERT_EQ(devices[1]->GetPartitionInfo(&r), 0);
    EXPECT_EQ(uint64_t{r.startSector}, kStart);
    EXPECT_EQ(uint64_t{r.sectorCount}, kKept);
    EXPECT_EQ(r.fileSystem, FileSystemFat16);
    EXPECT_EQ(fromWide(r.name), "PARTONE");

    IFileManager* fm = nullptr;
    IScanOperator* op = nullptr;
    ASSERT_EQ(engine->CreateScanOperator(devices[1], ScanKindDeletedFiles, &fm, &op), 0);
    RecordingSink sink;
    EXPECT_EQ(op->RunScan(&sink), 0);
    // The test files come to some 20 KB and were written from the start of the volume, far before
    // the cut, so each deleted one must still read back in full.
    for (const FatFixtureFile& f : mbr.files) {
        if (!f.deleted)
            continue;
        SCOPED_TRACE(f.foundName.toStdString());
        IFileInfo* found = fileNamed(sink.files, f.foundName);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(readAll(op, found, 4096), f.bytes);
    }

    LostPartitionSink lost;
    // The search runs on the drive, not on the partition. It must report the first partition with
    // the shortened length, although the table lists it already, and nothing for the second, whose
    // boot sector was cut off.
    EXPECT_EQ(engine->SearchLostPartitions(devices[0], &lost), 0);
    ASSERT_EQ(lost.found.size(), 1u);
    EXPECT_EQ(lost.found[0].start, kStart);
    EXPECT_EQ(lost.found[0].count, kKept);
    EXPECT_EQ(lost.found[0].type, FileSystemFat16);
    EXPECT_EQ(fileSha256(mbr.path), before);
}

} // namespace
