/*
 * Scans small ext4, FAT, NTFS and exFAT images made with command-line tools and checks what the
 * engine reports about them. Each test makes an image, opens its only partition through scanOf and
 * runs the scan into a RecordingSink. Some look for a deleted file by name, path and content;
 * others check that damage or a false size leads to no oversized read or allocation, or that a
 * fresh volume yields no files. Where a hash is compared, it is taken after the last change to the
 * image, so a difference comes from the engine.
 */
#include "engine_fixture.h"
#include "fat_image.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <random>
#include <sys/resource.h>

namespace {

const QString kMkfsExt4 = "/usr/sbin/mkfs.ext4";
const QString kDebugfs = "/usr/sbin/debugfs";

// Opens a deleted-files scan on the only partition of an image. Null means either that the list
// did not hold exactly one partition or that the engine refused it. Only in the second case is
// result written, so a caller sets it beforehand.
IScanOperator* scanOf(IRecoveryManagement* engine, const QString& imagePath, int* result = nullptr)
{
    const auto devices = partitionsOfImages(engine, {imagePath});
    if (devices.size() != 1)
        return nullptr;
    IFileManager* fm = nullptr;
    IScanOperator* op = nullptr;
    const int rc = engine->CreateScanOperator(devices[0], ScanKindDeletedFiles, &fm, &op);
    if (result)
        *result = rc;
    return rc == 0 ? op : nullptr;
}

TEST(OtherFileSystems, Ext4FileRemovedByDebugfsIsFoundAndRead)
{
    if (!toolsPresent({kMkfsExt4, kDebugfs}))
        GTEST_SKIP() << "e2fsprogs missing";
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/src/dir");
    const QByteArray gone = randomBytes(20000, 7);
    writeFile(dir.path() + "/src/dir/gone.bin", gone, 1600000000);
    writeFile(dir.path() + "/src/stay.txt", "stay\n");
    const QString image = dir.path() + "/ext4.img";
    // The size counts blocks, here 4096 of 1024 bytes, or 4 MiB. The -d option copies the folder
    // in while formatting, so nothing has to be mounted.
    ASSERT_TRUE(runTool(kMkfsExt4, {"-q", "-F", "-b", "1024", "-L", "EXTVOL", "-d", dir.path() + "/src", image, "4096"}));
    ASSERT_TRUE(runTool(kDebugfs, {"-w", "-R", "rm dir/gone.bin", image}));
    const QByteArray before = fileSha256(image);

    IRecoveryManagement* engine = loadEngine();
    const auto devices = partitionsOfImages(engine, {image});
    ASSERT_EQ(devices.size(), 1u);
    PartitionInfoRecord r;
    ASSERT_EQ(devices[0]->GetPartitionInfo(&r), 0);
    // An ext volume is listed with the unknown type, yet its label is still read.
    EXPECT_EQ(r.fileSystem, FileSystemUnknown);
    EXPECT_EQ(fromWide(r.name), "EXTVOL");

    IScanOperator* op = scanOf(engine, image);
    ASSERT_NE(op, nullptr);
    RecordingSink sink;
    EXPECT_EQ(op->RunScan(&sink), 0);
    IFileInfo* found = fileNamed(sink.files, "gone.bin");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(fileNamed(sink.files, "stay.txt"), nullptr);
    EXPECT_EQ(fullPathOf(found), "/EXTVOL/dir/gone.bin");
    EXPECT_EQ(found->GetModifyTime(), 1600000000u);
    // 3000 is no multiple of the 1024-byte block, so reads start inside blocks: the second one
    // begins at byte 952 of the third block.
    EXPECT_EQ(readAll(op, found, 3000), gone);
    EXPECT_EQ(fileSha256(image), before);
}

TEST(OtherFileSystems, InlineInodeClaimingGigabytesIsNotLoaded)
{
    if (!toolsPresent({kMkfsExt4, kDebugfs}))
        GTEST_SKIP() << "e2fsprogs missing";
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/src");
    writeFile(dir.path() + "/src/small.txt", "tiny inline\n");
    const QString image = dir.path() + "/inline.img";
    ASSERT_TRUE(runTool(kMkfsExt4, {"-q", "-F", "-b", "1024", "-O", "inline_data", "-d", dir.path() + "/src", image, "1024"}));
    ASSERT_TRUE(runTool(kDebugfs, {"-w", "-R", "rm small.txt", image}));
    // The file's 12 bytes are stored in the inode itself. It has inode 12, the next after
    // lost+found, and now claims 1.8 GB in an image of 1 MiB.
    ASSERT_TRUE(runTool(kDebugfs, {"-w", "-R", "sif <12> size 1860186277", image}));

    struct rusage before {};
    getrusage(RUSAGE_SELF, &before);
    IScanOperator* op = scanOf(loadEngine(), image);
    ASSERT_NE(op, nullptr);
    RecordingSink sink;
    EXPECT_EQ(op->RunScan(&sink), 0);
    struct rusage after {};
    getrusage(RUSAGE_SELF, &after);
    // On Linux ru_maxrss is the peak of the whole process in KiB and never falls, so the
    // difference is how far the scan raised it. Loading the claimed size would add about 1.8
    // million KiB, against a limit of 262144.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 256 * 1024) << "KiB";
    EXPECT_EQ(fileNamed(sink.files, "small.txt"), nullptr);
}

TEST(OtherFileSystems, FatEntriesOfALostFolderGoUnderLostFile)
{
    if (!fatToolsPresent())
        GTEST_SKIP();
    QTemporaryDir dir;
    const QString image = dir.path() + "/orphan.img";
    const QByteArray content = randomBytes(3000, 9);
    writeFile(dir.path() + "/doc", content);
    writeFile(dir.path() + "/empty", QByteArray());
    ASSERT_TRUE(runTool("/usr/sbin/mkfs.fat", {"-F", "16", "-s", "2", "-n", "ORPHANS", "-C", image, "8192"}));
    ASSERT_TRUE(runTool("/usr/bin/mmd", {"-i", image, "::/old"}));
    ASSERT_TRUE(runTool("/usr/bin/mcopy", {"-i", image, dir.path() + "/doc", "::/old/Orphan Document.txt"}));
    ASSERT_TRUE(runTool("/usr/bin/mdeltree", {"-i", image, "::/old"}));
    // An empty file takes the folder's old entry and no cluster: the folder's own cluster
    // is left with nothing pointing at it.
    ASSERT_TRUE(runTool("/usr/bin/mcopy", {"-i", image, dir.path() + "/empty", "::/z"}));

    IScanOperator* op = scanOf(loadEngine(), image);
    ASSERT_NE(op, nullptr);
    RecordingSink sink;
    EXPECT_EQ(op->RunScan(&sink), 0);
    // Only the short entry is left to name it, without its first letter.
    IFileInfo* found = fileNamed(sink.files, "_RPHAN~1.TXT");
    ASSERT_NE(found, nullptr);
    // The folder's own name can no longer be reached, so LostFile takes its place below the volume
    // label.
    EXPECT_EQ(fullPathOf(found), "/ORPHANS/LostFile/_RPHAN~1.TXT");
    EXPECT_EQ(readAll(op, found, 4096), content);
    for (IFileInfo* f : sink.files) {
        // Neither a folder nor an empty file may be reported as a find.
        EXPECT_GT(f->GetFileSize(), 0u);
        EXPECT_FALSE(fromWide(f->GetFileName()).contains('/'));
    }
}

TEST(OtherFileSystems, DamagedFatImagesEndTheScanWithoutHarm)
{
    if (!fatToolsPresent())
        GTEST_SKIP();
    QTemporaryDir dir;
    FatImage clean;
    ASSERT_TRUE(makeFatImage(dir.path(), 16, &clean));
    QFile f(clean.path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    f.close();

    IRecoveryManagement* engine = loadEngine();
    for (unsigned seed = 1; seed <= 25; ++seed) {
        std::mt19937 gen(seed);
        QByteArray damaged = original;
        // Damage falls on the tables, the root folder and the first data clusters.
        const int span = std::min<int>(damaged.size(), 96 * 1024);
        // Offsets run from 512 to 98303. The boot sector stays whole, so the image can still be
        // recognised as FAT and the damage reaches the code behind that check.
        for (int k = 0; k < 400; ++k)
            damaged[static_cast<int>(512 + gen() % (span - 512))] = static_cast<char>(gen() & 0xFF);
        const QString path = dir.path() + QString("/damaged%1.img").arg(seed);
        writeFile(path, damaged);
        const QByteArray before = fileSha256(path);
        int rc = 0;
        // Refusing a damaged volume is a valid outcome, and so is a scan that returns an error.
        // The test asks only for bounded results and an unchanged image.
        IScanOperator* op = scanOf(engine, path, &rc);
        if (!op)
            continue;
        RecordingSink sink;
        op->RunScan(&sink);
        for (IFileInfo* file : sink.files) {
            const QByteArray bytes = readAll(op, file, 65536);
            // A broken cluster chain may give fewer bytes than the file's stated size, but not
            // more.
            EXPECT_LE(static_cast<uint64_t>(bytes.size()), file->GetFileSize()) << seed;
            // fullPathOf offers room for 1024 characters, so a shorter path also leaves space for
            // the closing null.
            EXPECT_LT(fullPathOf(file).size(), 1024) << seed;
        }
        EXPECT_EQ(fileSha256(path), before) << seed;
    }
}

} // namespace

namespace {

// One file system for BareImageOf: the tool and arguments that format it, and the type and label
// that the engine must then report.
struct MadeImage {
    const char* what;
    QString tool;
    QStringList arguments;   // "%1" stands for the image path
    int32_t type;
    QString label;
};

class BareImageOf : public ::testing::TestWithParam<MadeImage> {};

TEST_P(BareImageOf, IsListedWithItsTypeAndLabelAndScansWithoutFindingLiveFiles)
{
    const MadeImage& m = GetParam();
    if (!toolsPresent({m.tool}))
        GTEST_SKIP() << m.tool.toStdString() << " missing";
    QTemporaryDir dir;
    const QString image = dir.path() + "/bare.img";
    writeFile(image, QByteArray());
    // These tools format a file that already exists, unlike mkfs.fat with -C, so the test first
    // makes one of 16 MiB that reads as zeros.
    ASSERT_TRUE(QFile(image).resize(16 * 1024 * 1024));
    QStringList arguments;
    for (const QString& a : m.arguments)
        arguments << QString(a).replace("%1", image);
    ASSERT_TRUE(runTool(m.tool, arguments));
    const QByteArray before = fileSha256(image);

    IRecoveryManagement* engine = loadEngine();
    const auto devices = partitionsOfImages(engine, {image});
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0]->GetDeviceKind(), 2);
    PartitionInfoRecord r;
    ASSERT_EQ(devices[0]->GetPartitionInfo(&r), 0);
    EXPECT_EQ(r.fileSystem, m.type);
    EXPECT_EQ(fromWide(r.name), m.label);

    IScanOperator* op = scanOf(engine, image);
    ASSERT_NE(op, nullptr);
    RecordingSink sink;
    EXPECT_EQ(op->RunScan(&sink), 0);
    // A fresh volume holds only what the formatting tool wrote, and none of that may be reported
    // as a deleted file. Progress must still end at 100.
    EXPECT_TRUE(sink.files.empty());
    EXPECT_EQ(sink.percents.back(), 100);
    EXPECT_EQ(fileSha256(image), before);
}

// The last argument turns what into part of the test's name, where GoogleTest accepts only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tools, BareImageOf,
    ::testing::Values(MadeImage{"NTFS", "/sbin/mkntfs", {"-q", "-F", "-f", "-L", "NTVOL", "%1"}, FileSystemNtfs, "NTVOL"},
                      MadeImage{"exFAT", "/sbin/mkfs.exfat", {"-L", "EXVOL", "%1"}, FileSystemExFat, "EXVOL"}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
