#include "RecoveryHarness.h"

#include "disk/SVDiskRecovery.h"
#include "disk/SVRecoveryDestination.h"

#include <QDateTime>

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
    if (c.driveSource)
        source.wholeDisks = {kScannedDisk};
    else
        source.partitions = {kScanned};
    const QString refused = D::refusal(c.panel, c.facts, source, c.needed);
    if (c.refusal)
        EXPECT_EQ(refused, QString::fromLatin1(c.refusal)) << c.what;
    else
        EXPECT_TRUE(refused.isNull()) << c.what << ": " << refused.toStdString();
}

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

TEST(RecoverySource, PartitionIsItsOwnMountedDevice)
{
    TestDevice part(2, 3, QStringLiteral("/media/usb"));
    const auto mounted = [](const QString &mountPoint) { return mountPoint == u"/media/usb" ? kScanned : dev_t(0); };
    const SVRecoverySource source = D::sourceOf(&part, false, {&part}, mounted);
    EXPECT_EQ(source.partitions, std::vector<dev_t>{kScanned});
    EXPECT_TRUE(source.wholeDisks.empty());

    TestDevice unmounted(2, 3);
    EXPECT_TRUE(D::sourceOf(&unmounted, false, {&unmounted}, mounted).partitions.empty());
}

TEST(RecoverySource, DriveCoversThePartitionsWithItsDiskNumber)
{
    // The device list: drive 0 with its partitions, then drive 1 with one mounted partition.
    TestDevice drive(1, 0);
    TestDevice root(2, 0, QStringLiteral("/"));
    TestDevice data(2, 0);
    TestDevice otherDrive(1, 1);
    TestDevice usb(2, 1, QStringLiteral("/media/usb"));
    const std::vector<IDevice *> list{&drive, &root, &data, &otherDrive, &usb};
    // The mounted device numbers are looked up by mount point; "/" is the real root's.
    std::vector<QString> asked;
    const auto mounted = [&](const QString &mountPoint) {
        asked.push_back(mountPoint);
        return mountPoint == u"/media/usb" ? kOther : mountPoint == u"/" ? kSibling : dev_t(0);
    };
    const SVRecoverySource source = D::sourceOf(&drive, true, list, mounted);
    EXPECT_EQ(source.partitions, std::vector<dev_t>{kSibling});
    EXPECT_EQ(std::count(asked.begin(), asked.end(), QStringLiteral("/media/usb")), 0);
    ASSERT_EQ(source.wholeDisks.size(), 1u);
    EXPECT_EQ(source.wholeDisks.front(), D::wholeDiskOf(kSibling));
}

TEST(RecoverySource, NoSourceRefusesNothing)
{
    const SVRecoverySource source = D::sourceOf(nullptr, false, {});
    EXPECT_TRUE(D::refusal(1, facts(kScanned, kScannedDisk, 1 << 30), source, 4000).isNull());
}

TEST(RecoveryDestination, FactsOfARealFolderCarryItsDeviceNumber)
{
    const SVDestinationFacts f = D::factsOf(QStringLiteral(SALVANE_TEST_SOURCE_DIR "/not/yet/made"));
    ASSERT_TRUE(f.known);
    struct stat st;
    ASSERT_EQ(::stat(SALVANE_TEST_SOURCE_DIR, &st), 0);
    EXPECT_EQ(f.device, st.st_dev);
    EXPECT_NE(f.wholeDisk, dev_t(0));
}

TEST(RecoveryDestination, ProposedFolderName)
{
    const QDateTime when(QDate(2012, 5, 6), QTime(14, 3, 7));
    EXPECT_EQ(SVDiskRecovery::proposedName(when), QStringLiteral("Salvane 2012-05-06 at 14.03.07"));
}

} // namespace
