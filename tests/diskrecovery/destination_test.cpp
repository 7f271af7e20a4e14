/*
 * Tests which destinations are turned down for recovered files or a saved result. sourceOf turns
 * the scanned device into a set of partitions and a set of whole disks, with the help of a mount
 * table and a block device directory; refusal then compares these sets with the facts of a
 * destination and returns a reason, or a null string when it is accepted. The parameterised cases
 * give refusal hand-made facts, while the RecoverySource tests run both steps against tables
 * written to a temporary directory. The last tests read the facts of a real folder and check the
 * proposed folder name.
 */
#include "RecoveryHarness.h"

#include "disk/SVDiskRecovery.h"
#include "disk/SVRecoveryDestination.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

namespace D = SVRecoveryDestination;

const dev_t kScanned = makedev(8, 1);       // sda1, the scanned partition
const dev_t kSibling = makedev(8, 2);       // sda2, same drive
const dev_t kScannedDisk = makedev(8, 0);   // sda
const dev_t kOther = makedev(8, 17);        // sdb1
const dev_t kOtherDisk = makedev(8, 16);    // sdb

// device is the number of the file system itself and disk that of the drive below it. A source can
// match on either one, so the cases set them separately.
SVDestinationFacts facts(dev_t device, dev_t disk, uint64_t freeBytes, bool readOnly = false)
{
    SVDestinationFacts f;
    f.known = true;
    f.device = device;
    f.wholeDisk = disk;
    f.freeBytes = freeBytes;
    f.readOnly = readOnly;
    return f;
}

struct DestinationCase {
    const char *what;
    // 1 is a recovery, 2 a saved result and 0 no panel. The value decides both the wording of a
    // refusal and how much free space is asked for.
    int panel;
    bool driveSource;
    SVDestinationFacts facts;
    uint64_t needed;
    const char *refusal;   // nullptr: accepted
};

void PrintTo(const DestinationCase &c, std::ostream *out)
{
    *out << c.what;
}

class DestinationChecks : public ::testing::TestWithParam<DestinationCase> {};

TEST_P(DestinationChecks, RefusesOrAccepts)
{
    const DestinationCase &c = GetParam();
    SVRecoverySource source;
    // Just one of the two sets is filled, so each case shows which number led to the refusal: the
    // drive's or the partition's own.
    if (c.driveSource)
        source.wholeDisks = {kScannedDisk};
    else
        source.partitions = {kScanned};
    // A null string means accepted. The check with isNull is strict: an empty but non-null answer
    // would fail.
    const QString refused = D::refusal(c.panel, c.facts, source, c.needed);
    if (c.refusal)
        EXPECT_EQ(refused, QString::fromLatin1(c.refusal)) << c.what;
    else
        EXPECT_TRUE(refused.isNull()) << c.what << ": " << refused.toStdString();
}

// Most cases have 1 << 30 bytes free, so that space cannot be the reason. The sibling partition
// 8:2 is accepted when the source is partition 8:1 but refused when it is the whole drive 8:0. For
// a recovery, 24,000 bytes free meet a need of 24,000 and 23,999 do not. A saved result passes a
// need of 0 and is held to 52,428,800 bytes, which is 50 * 1024 * 1024. Without a panel even a
// full, read-only, scanned partition is accepted.
INSTANTIATE_TEST_SUITE_P(Recovery, DestinationChecks, ::testing::Values(
    DestinationCase{"read-only", 1, false, facts(kOther, kOtherDisk, 1 << 30, true), 4000, "Recovery Read_only"},
    DestinationCase{"read-only result", 2, false, facts(kOther, kOtherDisk, 1 << 30, true), 0, "Save Read_only"},
    DestinationCase{"same partition", 1, false, facts(kScanned, kScannedDisk, 1 << 30), 4000, "same partition"},
    DestinationCase{"same partition result", 2, false, facts(kScanned, kScannedDisk, 1 << 30), 0, "result same partition"},
    DestinationCase{"other partition of the scanned partition's drive", 1, false, facts(kSibling, kScannedDisk, 1 << 30), 4000, nullptr},
    DestinationCase{"any partition of a scanned drive", 1, true, facts(kSibling, kScannedDisk, 1 << 30), 4000, "same partition"},
    DestinationCase{"result on a scanned drive", 2, true, facts(kScanned, kScannedDisk, 1 << 30), 0, "result same partition"},
    DestinationCase{"another device", 1, true, facts(kOther, kOtherDisk, 1 << 30), 4000, nullptr},
    DestinationCase{"free space equal to the need", 1, false, facts(kOther, kOtherDisk, 24000), 24000, nullptr},
    DestinationCase{"one byte short", 1, false, facts(kOther, kOtherDisk, 23999), 24000, "Not Space"},
    DestinationCase{"result with 52,428,800 free", 2, false, facts(kOther, kOtherDisk, 52428800), 0, nullptr},
    DestinationCase{"result with 52,428,799 free", 2, false, facts(kOther, kOtherDisk, 52428799), 0, "Not Space Result"},
    DestinationCase{"no page panel open", 0, false, facts(kScanned, kScannedDisk, 0, true), 4000, nullptr}));

// Stand-ins for /proc/self/mountinfo and /sys/block, written by the test.
struct Tables {
    // Owns the files: its destructor removes the directory, so the paths in tables are good only
    // as long as this object lives.
    QTemporaryDir dir;
    SVSystemTables tables;
    Tables()
    {
        tables.mountinfo = dir.filePath(QStringLiteral("mountinfo"));
        tables.sysBlock = dir.filePath(QStringLiteral("block"));
        // Both tables exist from the start, one without devices and one without mounts, so a test
        // adds just the entries it is about.
        QDir().mkpath(tables.sysBlock);
        mounts({});
    }
    // Each call replaces the whole mount table, because opening the file for writing truncates it.
    void mounts(const QStringList &lines) const { write(tables.mountinfo, lines.join(u'\n').toUtf8() + '\n'); }
    // A loop device of the stand-in /sys/block, with its partitions (number, then minor of each).
    void loop(const QString &name, const QString &backing, const QString &number, const QStringList &partitions = {}) const
    {
        // For loop3 with one partition 259:0 this gives loop3/dev with 7:3,
        // loop3/loop/backing_file with the image path, loop3/loop3p1/dev with 259:0 and
        // loop3/loop3p1/partition with 1.
        const QString base = tables.sysBlock + u'/' + name;
        write(base + QStringLiteral("/dev"), number.toUtf8());
        write(base + QStringLiteral("/loop/backing_file"), backing.toUtf8() + '\n');
        for (int i = 0; i < partitions.size(); ++i) {
            write(base + QStringLiteral("/%1p%2/dev").arg(name).arg(i + 1), partitions[i].toUtf8());
            write(base + QStringLiteral("/%1p%2/partition").arg(name).arg(i + 1), QByteArray::number(i + 1));
        }
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // A failed ASSERT leaves only this function. The test is marked as failed but carries on
        // without the file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

// Panel 1 and ample free space leave the source as the reason under test; a refusal for another
// reason counts as false here. A disk of 0 means the device is its own disk.
bool refused(const SVRecoverySource &source, dev_t device, dev_t disk = 0)
{
    return D::refusal(1, facts(device, disk ? disk : device, 1 << 30), source, 4000) == u"same partition";
}

TEST(RecoverySource, PartitionIsItsOwnDeviceWhereverAndHoweverItIsMounted)
{
    Tables t;
    // Mount points longer than the record's 528 bytes, and a user-space mount with its own number.
    const QString deep = u'/' + QString(600, u'm');
    // The first mount point has 601 characters, a slash and 600 letters. The partition is
    // recognised by its number 8:1, so the length of the path must not matter.
    t.mounts({QStringLiteral("36 25 8:1 / %1 rw - ext4 /dev/sda1 rw").arg(deep),
              QStringLiteral("37 25 8:17 / /media/usb rw - vfat /dev/sdb1 rw")});
    TestDevice part(2, 3, kScanned);
    const SVRecoverySource source = D::sourceOf(&part, false, {&part}, t.tables);
    EXPECT_TRUE(refused(source, kScanned, kScannedDisk));
    EXPECT_FALSE(refused(source, kSibling, kScannedDisk));
    EXPECT_FALSE(refused(source, kOther, kOtherDisk));
    // A partition scan must leave this set empty, or the sibling partition accepted above would be
    // refused through the shared drive.
    EXPECT_TRUE(source.wholeDisks.empty());
}

TEST(RecoverySource, DriveCoversThePartitionsWithItsDiskNumber)
{
    Tables t;
    // The second argument is the disk number that ties partitions to their drive: 0 for drive,
    // root and data, 1 for otherDrive and usb.
    TestDevice drive(1, 0, kScannedDisk);
    TestDevice root(2, 0, kScanned);
    TestDevice data(2, 0, kSibling);
    TestDevice otherDrive(1, 1, kOtherDisk);
    TestDevice usb(2, 1, kOther);
    const std::vector<IDevice *> list{&drive, &root, &data, &otherDrive, &usb};
    const SVRecoverySource source = D::sourceOf(&drive, true, list, t.tables);
    // No disk is passed, so 8:1 also serves as the disk number and cannot equal 8:0. The match has
    // to come from the partitions collected out of the list.
    EXPECT_TRUE(refused(source, kScanned));
    EXPECT_TRUE(refused(source, kSibling));
    // The opposite case: nothing in the list has the number 8:5, so the drive number 8:0 alone
    // leads to the refusal.
    EXPECT_TRUE(refused(source, makedev(8, 5), kScannedDisk)) << "a partition the list left out";
    EXPECT_FALSE(refused(source, kOther, kOtherDisk));
    // A lost partition lies on its drive: the same cover, from a partition of the list.
    TestDevice lost(2, 0, kScannedDisk);
    EXPECT_TRUE(refused(D::sourceOf(&lost, true, list, t.tables), kSibling, kScannedDisk));
}

TEST(RecoverySource, ImageCoversItsLoopDevicesTheirPartitionsAndEveryMountOfThem)
{
    Tables t;
    const QString image = t.dir.filePath(QStringLiteral("my disk.img"));
    const QString other = t.dir.filePath(QStringLiteral("other.img"));
    // The images must really exist, because the scanned device is described below by the device
    // and inode numbers that stat returns for one of them.
    Tables::write(image, QByteArray(4096, '\0'));
    Tables::write(other, QByteArray(4096, '\0'));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(image).constData(), &st), 0);
    t.loop(QStringLiteral("loop3"), image, QStringLiteral("7:3"), {QStringLiteral("259:0")});
    t.loop(QStringLiteral("loop4"), other, QStringLiteral("7:4"));
    // The mount table writes a space inside a field as \040, so the image path has to be unescaped
    // before it can match.
    QString escaped = image;
    escaped.replace(u' ', QStringLiteral("\\040"));
    // The numbers 0:99 and 0:77 belong to user-space mounts and do not point to the image. Those
    // two can be tied to it only by their source field, the image path or /dev/loop3. The mounts
    // 0:55 and 7:4 belong to the other image and must stay out.
    t.mounts({QStringLiteral("40 25 259:0 / /mnt/part rw - vfat /dev/loop3p1 rw"),
              QStringLiteral("41 25 0:99 / /mnt/file rw - fuse %1 rw").arg(escaped),
              QStringLiteral("42 25 0:77 / /mnt/fuseloop rw - fuse.fuse2fs /dev/loop3 rw"),
              QStringLiteral("43 25 7:3 / /mnt/blk rw - fuseblk /dev/loop3 rw"),
              QStringLiteral("44 25 0:55 / /mnt/otherfile rw - fuse %1 rw").arg(other),
              QStringLiteral("45 25 7:4 / /mnt/otherloop rw - ext4 /dev/loop4 rw")});
    TestDevice bare(2, 4, st.st_dev, st.st_ino);
    const SVRecoverySource source = D::sourceOf(&bare, false, {&bare}, t.tables);

    // Partition 259:8 is in neither table and is caught by its disk 7:3. The last case carries the
    // same device number as bare, yet it is accepted: for an image file that number tells where
    // the file lies, not what was scanned.
    struct Case {
        const char *what;
        dev_t device;
        dev_t disk;
        bool refused;
    } cases[] = {
        {"the loop device's partition, mounted by the kernel", makedev(259, 0), makedev(7, 3), true},
        {"a user-space mount of the image file", makedev(0, 99), 0, true},
        {"a user-space mount of the loop device", makedev(0, 77), 0, true},
        {"the loop device itself", makedev(7, 3), 0, true},
        {"another partition of the image's loop device", makedev(259, 8), makedev(7, 3), true},
        {"a user-space mount of another image", makedev(0, 55), 0, false},
        {"the loop device of another image", makedev(7, 4), 0, false},
        {"the file system that holds the image", st.st_dev, 0, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(refused(source, c.device, c.disk), c.refused) << c.what;
}

TEST(RecoverySource, NoSourceRefusesNothing)
{
    // Without a scanned device nothing is there to match, so 8:1 on 8:0, refused in the cases
    // above, is accepted.
    const SVRecoverySource source = D::sourceOf(nullptr, false, {});
    EXPECT_TRUE(D::refusal(1, facts(kScanned, kScannedDisk, 1 << 30), source, 4000).isNull());
}

TEST(RecoveryDestination, FactsOfARealFolderCarryItsDeviceNumber)
{
    // The last three folders are not there, so the facts have to come from the nearest parent that
    // exists, which is the source directory.
    const SVDestinationFacts f = D::factsOf(QStringLiteral(SALVANE_TEST_SOURCE_DIR "/not/yet/made"));
    ASSERT_TRUE(f.known);
    struct stat st;
    ASSERT_EQ(::stat(SALVANE_TEST_SOURCE_DIR, &st), 0);
    EXPECT_EQ(f.device, st.st_dev);
    // The number of the drive depends on the machine, so the test asks only that one was found.
    EXPECT_NE(f.wholeDisk, dev_t(0));
}

TEST(RecoveryDestination, ProposedFolderName)
{
    const QDateTime when(QDate(2012, 5, 6), QTime(14, 3, 7));
    // Single digits are padded, so 14:03:07 keeps its width, and the time is written with dots,
    // not colons.
    EXPECT_EQ(SVDiskRecovery::proposedName(when), QStringLiteral("Salvane 2012-05-06 at 14.03.07"));
}

} // namespace
