/*
 * Checks the erase functions on a small FAT16 image made with mtools: the free clusters of a
 * deleted file become zeros and the other bytes stay as they were. The fixture plants a live and a
 * deleted file, notes in goneAt where the deleted data begins and keeps a copy of the image in
 * before. Tests that erase compare the image with that copy, so before must be read again after a
 * step that changes the image on purpose. The last two tests check sourceIsMounted against made-up
 * mount tables instead.
 */
#include "disk_images.h"

#include "common/inc/engineresult.h"
#include "engines/kssalvanelib/erase_file.h"
#include "engines/kssalvanelib/erase_mounts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <tsk/libtsk.h>

#include <gtest/gtest.h>

#include <random>

namespace {

// The fixed seed gives the same bytes on each run, and different seeds keep the files distinct, so
// indexOf finds the right one in the image.
QByteArray randomFile(int size, unsigned seed)
{
    std::mt19937 rng(seed);
    QByteArray b(size, Qt::Uninitialized);
    for (char& c : b)
        c = static_cast<char>(rng() & 0xFF);
    return b;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The metadata address of the root directory's entry of this name, deleted or not; a
// deleted short name has lost its first letter.
uint64_t inodeOf(const QString& image, const char* name, bool deleted)
{
    const std::string path = image.toStdString();
    const TSK_TCHAR* images[] = {reinterpret_cast<const TSK_TCHAR*>(path.c_str())};
    TSK_IMG_INFO* img = tsk_img_open(1, images, TSK_IMG_TYPE_RAW, 0);
    TSK_FS_INFO* fs = img ? tsk_fs_open_img(img, 0, TSK_FS_TYPE_DETECT) : nullptr;
    uint64_t found = 0;
    if (TSK_FS_DIR* dir = fs ? tsk_fs_dir_open(fs, "/") : nullptr) {
        for (size_t i = 0; i < tsk_fs_dir_getsize(dir); ++i) {
            TSK_FS_FILE* f = tsk_fs_dir_get(dir, i);
            // Skipping the first letter turns "gone.bin" into "one.bin", which a deleted entry
            // still contains; case is ignored because FAT short names are stored in capitals. The
            // flag must agree with deleted, and the last match wins. Without a match found stays
            // 0, which the callers test for.
            if (f && f->name && strcasestr(f->name->name, name + 1) && ((f->name->flags & TSK_FS_NAME_FLAG_UNALLOC) != 0) == deleted)
                found = f->name->meta_addr;
            if (f)
                tsk_fs_file_close(f);
        }
        tsk_fs_dir_close(dir);
    }
    // The file system reads through the image handle, so it is closed first.
    if (fs)
        tsk_fs_close(fs);
    if (img)
        tsk_img_close(img);
    return found;
}

class EraseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!toolsPresent({"/usr/sbin/mkfs.fat", "/usr/bin/mcopy", "/usr/bin/mdel", "/usr/bin/mmd"}))
            GTEST_SKIP() << "needs mkfs.fat and mtools";
        image = dir.filePath("fat16.img");
        keep = randomFile(20000, 1);
        gone = randomFile(30000, 2);
        later = randomFile(3000, 3);
        ASSERT_TRUE(writeFile(dir.filePath("keep.bin"), keep) && writeFile(dir.filePath("gone.bin"), gone) && writeFile(dir.filePath("later.bin"), later));
        // -C creates a file of 16384 KiB and -s 4 gives clusters of 4 x 512 = 2048 bytes; kCluster
        // must change along with that option.
        ASSERT_TRUE(runTool("/usr/sbin/mkfs.fat", {"-C", "-F", "16", "-s", "4", image, "16384"}));
        ASSERT_TRUE(runTool("/usr/bin/mcopy", {"-i", image, dir.filePath("keep.bin"), "::/keep.bin"}));
        // A later file goes into a folder of its own so that the deleted entry stays.
        ASSERT_TRUE(runTool("/usr/bin/mmd", {"-i", image, "::/sub"}));
        ASSERT_TRUE(runTool("/usr/bin/mcopy", {"-i", image, dir.filePath("gone.bin"), "::/gone.bin"}));
        // Located while the file is still live; its first sector is enough, and mdel leaves the
        // data in place. indexOf gives -1 when nothing matches, which the next line catches.
        goneAt = readFile(image).indexOf(gone.left(512));
        ASSERT_GT(goneAt, 0);
        ASSERT_TRUE(runTool("/usr/bin/mdel", {"-i", image, "::/gone.bin"}));
        // Read after mdel, so that its changes to the directory and the FAT do not count as
        // changes made by an erase.
        before = readFile(image);
    }

    // A new file takes over the first clusters of the deleted one.
    void reuseFirstClusters()
    {
        ASSERT_TRUE(runTool("/usr/bin/mcopy", {"-i", image, dir.filePath("later.bin"), "::/sub/later.bin"}));
        before = readFile(image);
        // Proves the reuse that the tests rely on: the 3000 bytes of later.bin take two clusters,
        // 4096 bytes, from goneAt on.
        ASSERT_EQ(before.indexOf(later), goneAt);
    }

    // Offset just past the last cluster of a file of this many bytes that starts at goneAt, its
    // clusters taken as consecutive. For 30000 bytes: (30000 + 2047) / 2048 = 15 clusters, so
    // goneAt + 30720.
    qsizetype clusterEnd(qsizetype bytes) const { return goneAt + (bytes + kCluster - 1) / kCluster * kCluster; }

    QTemporaryDir dir;
    QString image;
    QByteArray keep, gone, later, before;
    qsizetype goneAt = -1;
    static constexpr qsizetype kCluster = 4 * 512;
};

// The expected zeros run to the end of the last cluster, so the 720 bytes of slack after the
// file's 30000 must be cleared as well.
TEST_F(EraseTest, OnlyTheDeletedFilesClustersAreOverwritten)
{
    const uint64_t inode = inodeOf(image, "gone.bin", true);
    ASSERT_NE(inode, 0u);
    EXPECT_EQ(eraseDeletedFile(image.toStdString(), 0, inode), EngineOk);
    const QByteArray after = readFile(image);
    ASSERT_EQ(after.size(), before.size());
    const qsizetype goneEnd = clusterEnd(gone.size());
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (i >= goneAt && i < goneEnd)
            ASSERT_EQ(after[i], '\0') << "byte " << i << " of the deleted file's clusters";
        else
            ASSERT_EQ(after[i], before[i]) << "byte " << i << " outside them";
    }
    EXPECT_EQ(after.indexOf(keep), before.indexOf(keep));
}

TEST_F(EraseTest, DeletedFileWhoseStartALiveFileTookIsLeftAlone)
{
    // The file system no longer tells which clusters were the deleted file's: nothing is written.
    reuseFirstClusters();
    const uint64_t inode = inodeOf(image, "gone.bin", true);
    ASSERT_NE(inode, 0u);
    EXPECT_NE(eraseDeletedFile(image.toStdString(), 0, inode), EngineOk);
    EXPECT_TRUE(readFile(image) == before);
}

TEST_F(EraseTest, LiveFileIsRefusedAndNothingWritten)
{
    const uint64_t inode = inodeOf(image, "keep.bin", false);
    ASSERT_NE(inode, 0u);
    EXPECT_NE(eraseDeletedFile(image.toStdString(), 0, inode), EngineOk);
    EXPECT_TRUE(readFile(image) == before);
}

TEST_F(EraseTest, ExtentsOverwriteOnlyUnallocatedBlocks)
{
    // A run found by content that starts in the new file and goes on into free space.
    reuseFirstClusters();
    const std::vector<EraseExtent> extents = {{static_cast<uint64_t>(goneAt), static_cast<uint64_t>(gone.size())}};
    EXPECT_EQ(eraseExtents(image.toStdString(), 0, extents), EngineOk);
    const QByteArray after = readFile(image);
    // later.bin keeps both its clusters, slack included, so zeros start at goneAt + 4096. They run
    // on to goneAt + 30720, past the extent's own end at 30000, because whole clusters are
    // cleared.
    const qsizetype laterEnd = clusterEnd(later.size()), goneEnd = clusterEnd(gone.size());
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (i >= laterEnd && i < goneEnd)
            ASSERT_EQ(after[i], '\0') << "byte " << i << " of the free clusters";
        else
            ASSERT_EQ(after[i], before[i]) << "byte " << i << " outside them";
    }
}

TEST_F(EraseTest, MountedSourceIsRefused)
{
    const QString mountinfo = dir.filePath("mountinfo");
    // After the lone dash come the file system type and the mount source; here the source is the
    // image path itself.
    ASSERT_TRUE(writeFile(mountinfo, QStringLiteral("36 25 0:99 / /mnt/fuse rw,relatime shared:1 - fuseblk %1 rw\n").arg(image).toUtf8()));
    EXPECT_TRUE(sourceIsMounted(image.toStdString(), mountinfo.toStdString()));
    ASSERT_TRUE(writeFile(mountinfo, QByteArray("36 25 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n")));
    EXPECT_FALSE(sourceIsMounted(image.toStdString(), mountinfo.toStdString()));
    // What cannot be checked counts as mounted.
    EXPECT_TRUE(sourceIsMounted(image.toStdString(), dir.filePath("missing").toStdString()));
    EXPECT_TRUE(sourceIsMounted(dir.filePath("no-such.img").toStdString(), mountinfo.toStdString()));
    EXPECT_FALSE(sourceIsMounted(image.toStdString()));
}

TEST(EraseMounts, LoopDeviceBackedByTheImageCountsAsMounted)
{
    QTemporaryDir dir;
    const QString image = dir.filePath("disk.img");
    ASSERT_TRUE(writeFile(image, QByteArray(4096, '\0')));
    // A fake /sys/dev/block with loop 7:3 backed by the image, mounted through its partition 259:0.
    const QString sys = dir.filePath("block");
    ASSERT_TRUE(QDir().mkpath(sys + "/loop3/loop") && QDir().mkpath(sys + "/loop3/loop3p1"));
    ASSERT_TRUE(writeFile(sys + "/loop3/loop/backing_file", image.toUtf8() + "\n"));
    ASSERT_TRUE(writeFile(sys + "/loop3/loop3p1/dev", "259:0\n"));
    // The mount table never names the image. The way to it leads from 259:0 through this link to
    // loop3p1, then up to loop3 and its loop/backing_file.
    ASSERT_TRUE(QFile::link(sys + "/loop3/loop3p1", sys + "/259:0"));
    const QString mountinfo = dir.filePath("mountinfo");
    ASSERT_TRUE(writeFile(mountinfo, QByteArray("40 25 259:0 / /mnt/x rw - vfat /dev/loop3p1 rw\n")));
    EXPECT_TRUE(sourceIsMounted(image.toStdString(), mountinfo.toStdString(), sys.toStdString()));
}

} // namespace
