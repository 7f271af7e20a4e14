// The four list models built from devices the test makes: rows, indexes, names, sizes,
// types and icons.
#include "DiskPageHarness.h"

#include "disk/SVDeepDiskInfoController.h"
#include "disk/SVDiskInfoController.h"
#include "disk/SVDiskRecordText.h"
#include "disk/SVLostDrivesController.h"
#include "disk/SVLostPartitionController.h"
#include "platform/Bundle.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// Three models over one shared device source. Member order matters: the images set the bundle root
// before any model exists, and the source must be constructed before the models that receive it.
struct Lists {
    // The built bundle's images, for the icons.
    struct Images {
        Images() { Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE)); }
        ~Images() { Bundle::setRootPath({}); }
    } images;
    std::shared_ptr<TestSource> source = std::make_shared<TestSource>();
    // The source keeps plain pointers to these devices. A deque does not move its elements when it
    // grows at the end, while a vector could leave those pointers dangling.
    std::deque<TestDevice> devices;
    SVDiskInfoController partitions{source};
    SVDeepDiskInfoController outline{source};
    SVLostDrivesController drives{source};

    // The position in the source's list is the deviceIndex that the rows report. The returned
    // reference is the stored device, so changes made through it are seen by a later build.
    TestDevice &add(TestDevice device)
    {
        devices.push_back(std::move(device));
        source->devices.push_back(&devices.back());
        return devices.back();
    }
};

std::vector<QString> names(const SVDiskInfoController &model)
{
    std::vector<QString> out;
    for (const auto &row : model.rows())
        out.push_back(row->partitionName);
    return out;
}

std::vector<QString> names(const SVDiskInfoNode &disk)
{
    std::vector<QString> out;
    for (const auto &row : disk.children)
        out.push_back(row->partitionName);
    return out;
}

} // namespace

// Four devices take indexes 0 to 3: the drive, then HFS+, NTFS and type 218. The same source is
// then read by all three models, each with its own selection of rows.
TEST(DiskLists, DriveThenPartitionsOfTypes175And7And218)
{
    Lists lists;
    lists.add(drive(U"Macintosh HD", 500'000'000'000));
    lists.add(partition(175, U"Boot", 250'000'000'000));
    lists.add(partition(7, U"Windows", 100'000'000'000));
    lists.add(partition(218, U"Free", 1'500'000'000));

    lists.partitions.addDeviceList(false);
    ASSERT_EQ(lists.partitions.rowCount(), 1);
    const SVDiskInfoNode *row = lists.partitions.nodeAt(0);
    EXPECT_EQ(row->deviceIndex, 1);
    EXPECT_EQ(row->partitionName, QStringLiteral("Boot"));
    EXPECT_EQ(row->partitionType, QStringLiteral("HFS+"));
    EXPECT_EQ(row->partitionSizeString, QStringLiteral("250.00G"));
    EXPECT_TRUE(sameImage(row->partitionIcon, QStringLiteral("partitionImg")));
    EXPECT_EQ(lists.partitions.data(lists.partitions.index(0, 0)).toString(), QStringLiteral("Boot"));
    EXPECT_EQ(lists.partitions.data(lists.partitions.index(0, 1)).toString(), QStringLiteral("250.00G"));
    EXPECT_EQ(lists.partitions.data(lists.partitions.index(0, 2)).toString(), QStringLiteral("HFS+"));

    // A second build replaces the rows of the first, or Boot would be listed twice.
    lists.partitions.addDeviceList(true);
    EXPECT_EQ(names(lists.partitions), (std::vector<QString>{QStringLiteral("Boot"), QStringLiteral("Free")}))
        << "types 218 and 219 only when admitted, NTFS never";

    lists.outline.addDeepDeviceList(true);
    ASSERT_EQ(lists.outline.rowCount(), 1);
    const QModelIndex disk = lists.outline.index(0, 0);
    const SVDiskInfoNode *diskRow = lists.outline.nodeFor(disk);
    EXPECT_EQ(diskRow->partitionName, QStringLiteral("Macintosh HD"));
    // Sizes are divided by 1000, not 1024, so 500'000'000'000 bytes read as 500.00G.
    EXPECT_EQ(diskRow->partitionSizeString, QStringLiteral("500.00G"));
    EXPECT_EQ(diskRow->partitionType, QStringLiteral("NO Type"));
    EXPECT_EQ(diskRow->deviceIndex, 0);
    EXPECT_FALSE(diskRow->isLeaf);
    ASSERT_EQ(lists.outline.rowCount(disk), 2);
    const SVDiskInfoNode *first = lists.outline.nodeFor(lists.outline.index(0, 0, disk));
    const SVDiskInfoNode *second = lists.outline.nodeFor(lists.outline.index(1, 0, disk));
    EXPECT_EQ(first->partitionType, QStringLiteral("HFS+"));
    EXPECT_EQ(second->partitionType, QStringLiteral("UnKnown"));
    // Row 1 under the disk is device 3, because the NTFS partition at index 2 was passed over. A
    // row number must not be used as a device index.
    EXPECT_EQ(second->deviceIndex, 3);
    EXPECT_TRUE(second->isLeaf);
    // The parent of a cell in column 2 is still the disk's index in column 0.
    EXPECT_EQ(lists.outline.parent(lists.outline.index(1, 2, disk)), disk);
    EXPECT_EQ(lists.outline.data(lists.outline.index(1, 1, disk)).toString(), QStringLiteral("1.50G"));

    lists.drives.addDrives();
    ASSERT_EQ(lists.drives.rowCount(), 1);
    const SVLostDrivesNode *driveRow = lists.drives.nodeAt(0);
    EXPECT_EQ(driveRow->drivesNumber, QStringLiteral("0"));
    EXPECT_EQ(driveRow->deviceIndex, 0);
    EXPECT_EQ(driveRow->drivesSizeString, QStringLiteral("500.00G"));
    EXPECT_TRUE(sameImage(driveRow->deviceIcon, QStringLiteral("partitionImg")));
    EXPECT_EQ(lists.drives.deviceNum(), 1);
}

TEST(DiskLists, SecondDriveIsNumberedOneAndShownAsExternal)
{
    Lists lists;
    // The record name is left empty to show that this list takes its text from GetDriveName. The
    // blanks in it must survive, unlike those in partition names.
    lists.add(drive(U"", 1000, "  Internél  "));
    lists.add(partition(11, U"A", 10));
    lists.add(drive(U"", 999'000'000, "USB"));
    lists.drives.addDrives();
    ASSERT_EQ(lists.drives.rowCount(), 2);
    EXPECT_EQ(lists.drives.nodeAt(0)->drivesName, QStringLiteral("  Internél  ")) << "UTF-8, untrimmed";
    EXPECT_EQ(lists.drives.nodeAt(1)->drivesName, QStringLiteral("USB"));
    EXPECT_EQ(lists.drives.nodeAt(1)->drivesNumber, QStringLiteral("1"));
    // The number counts drives only, while the device index also counts the partition between
    // them: the second drive is number 1 at index 2.
    EXPECT_EQ(lists.drives.nodeAt(1)->deviceIndex, 2);
    // 999'000'000 stays just below the step to G.
    EXPECT_EQ(lists.drives.nodeAt(1)->drivesSizeString, QStringLiteral("999.00M"));
    EXPECT_TRUE(sameImage(lists.drives.nodeAt(1)->deviceIcon, QStringLiteral("externDisk")));
    EXPECT_EQ(lists.drives.deviceNum(), 2);
}

TEST(DiskLists, NamesAreTrimmedAndBoundedAndEmptyIsUntitled)
{
    struct Case {
        const char *what;
        std::u32string name;
        bool whole;
        QString shown;
    };
    // An empty name becomes Untitled, but one made only of blanks ends up empty, so the test for
    // emptiness applies to the name before trimming. The camera character is one unit in the wide
    // name and two in the QString.
    const Case cases[] = {
        {"empty", U"", false, QStringLiteral("Untitled")},
        {"two blanks around Data", U"  Data  ", false, QStringLiteral("Data")},
        {"tabs", U"\tData\t", false, QStringLiteral("Data")},
        {"blanks only", U"   ", false, QString()},
        {"inner blanks kept", U" My Disk ", false, QStringLiteral("My Disk")},
        {"beyond the plane", U"Ph\U0001F4F7to", false, QString::fromUtf8("Ph\xF0\x9F\x93\xB7to")},
        {"no NUL in 264 characters", U"", true, QString()},
    };
    for (const Case &c : cases) {
        Lists lists;
        TestDevice &device = lists.add(partition(11, c.name, 512));
        // Set after the device was added and before the model reads it, which works because add()
        // returns the stored object.
        device.fillWholeName = c.whole;
        lists.partitions.addDeviceList(false);
        ASSERT_EQ(lists.partitions.rowCount(), 1) << c.what;
        const QString name = lists.partitions.nodeAt(0)->partitionName;
        if (c.whole) {
            // The reader must stop at the 264 characters of the record when no NUL ends the name.
            EXPECT_EQ(name.size(), 264) << c.what;
            EXPECT_TRUE(name.startsWith(QStringLiteral("abc"))) << c.what;
        } else {
            EXPECT_EQ(name, c.shown) << c.what;
        }
    }
}

TEST(DiskLists, UnreadablePartitionEndsTheBuild)
{
    Lists lists;
    lists.add(drive(U"Disk", 10'000'000));
    for (int i = 0; i < 5; ++i)
        lists.add(partition(11, std::u32string(U"P") + char32_t(U'1' + i), 1000));
    // Entry 0 is the drive, so entry 3 is P3. P4 and P5 are readable, yet neither list shows them:
    // a failed read stops the build instead of skipping one entry.
    lists.devices[3].partitionInfoResult = -1;

    lists.partitions.addDeviceList(false);
    EXPECT_EQ(names(lists.partitions), (std::vector<QString>{QStringLiteral("P1"), QStringLiteral("P2")}));
    lists.outline.addDeepDeviceList(true);
    ASSERT_EQ(lists.outline.rowCount(), 1);
    EXPECT_EQ(names(*lists.outline.topLevel().front()),
              (std::vector<QString>{QStringLiteral("P1"), QStringLiteral("P2")}));
}

// The outline hangs a partition under the drive that precedes it. Early comes at index 0 with no
// drive before it, so it has no parent there, while the flat list needs none.
TEST(DiskLists, PartitionBeforeAnyDiskIsListedButNotInTheOutline)
{
    Lists lists;
    lists.add(partition(11, U"Early", 1000));
    lists.add(drive(U"Disk", 10'000'000));
    lists.add(partition(176, U"Late", 2000));

    lists.partitions.addDeviceList(false);
    EXPECT_EQ(names(lists.partitions), (std::vector<QString>{QStringLiteral("Early"), QStringLiteral("Late")}));
    EXPECT_EQ(lists.partitions.nodeAt(1)->partitionType, QStringLiteral("EXFAT"));

    lists.outline.addDeepDeviceList(true);
    ASSERT_EQ(lists.outline.rowCount(), 1);
    EXPECT_EQ(names(*lists.outline.topLevel().front()), (std::vector<QString>{QStringLiteral("Late")}));
    EXPECT_EQ(lists.outline.rowCount(lists.outline.index(0, 0)), 1);
}

TEST(DiskLists, EmptyEntriesAndOtherKindsAreSkipped)
{
    Lists lists;
    lists.add(drive(U"Disk", 1000));
    // The null entry goes straight into the source and still takes index 1. With the odd kind at
    // index 2, the one accepted partition must report index 3.
    lists.source->devices.push_back(nullptr);
    TestDevice &odd = lists.add(partition(11, U"Odd", 1000));
    odd.kind = 5;
    lists.add(partition(191, U"X", 0));
    lists.partitions.addDeviceList(false);
    ASSERT_EQ(lists.partitions.rowCount(), 1);
    EXPECT_EQ(lists.partitions.nodeAt(0)->deviceIndex, 3);
    EXPECT_EQ(lists.partitions.nodeAt(0)->partitionType, QStringLiteral("HFSX"));
    // A size of zero is no reason to drop a partition from this list.
    EXPECT_EQ(lists.partitions.nodeAt(0)->partitionSizeString, QStringLiteral("0.00B"));
    lists.outline.addDeepDeviceList(true);
    EXPECT_EQ(lists.outline.topLevel().front()->children.size(), 1u);
    lists.drives.addDrives();
    EXPECT_EQ(lists.drives.rowCount(), 1);
}

TEST(DiskLists, EmptyDeviceListGivesEmptyLists)
{
    Lists lists;
    lists.add(partition(11, U"Gone", 1000));
    // The first build puts a row in the model, so the later one has to clear it even though the
    // source has nothing to offer.
    lists.partitions.addDeviceList(false);
    lists.source->devices.clear();
    lists.partitions.addDeviceList(false);
    lists.outline.addDeepDeviceList(true);
    lists.drives.addDrives();
    EXPECT_EQ(lists.partitions.rowCount(), 0);
    EXPECT_EQ(lists.outline.rowCount(), 0);
    EXPECT_EQ(lists.drives.rowCount(), 0);
}

TEST(DiskLists, SessionRowIsMadeOnceAndNotListedByItself)
{
    Lists lists;
    lists.drives.addSessionNode();
    const auto session = lists.drives.sessionNode();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->drivesName, QStringLiteral("Continue Last Recovery Session"));
    // 99999 marks the row as something other than a position in the device list.
    EXPECT_EQ(session->deviceIndex, 99999);
    EXPECT_EQ(session->drivesNumber, QStringLiteral("session"));
    EXPECT_TRUE(sameImage(session->deviceIcon, QStringLiteral("externDisk")));
    // The row is reached only through sessionNode() and does not add to the row count.
    EXPECT_EQ(lists.drives.rowCount(), 0);
    lists.drives.addSessionNode();
    // The second call must keep the existing object, so a pointer obtained earlier stays the
    // current one.
    EXPECT_EQ(lists.drives.sessionNode(), session);
}

TEST(DiskLists, TypeNamesAndSizeTexts)
{
    // Codes 0 and 12 stand for those without a name and must give an empty text. Both models are
    // checked against one table, so their names cannot drift apart.
    const std::pair<int, const char *> types[] = {{6, "FAT16"},    {7, "NTFS"},        {11, "FAT32"}, {175, "HFS+"},
                                                  {176, "EXFAT"},  {191, "HFSX"},      {218, "UnKnown"},
                                                  {219, "UnAllocate"}, {0, ""},        {12, ""}};
    for (const auto &[code, name] : types) {
        EXPECT_EQ(SVDiskInfoController::GetPartitionType(code), QString::fromLatin1(name)) << code;
        EXPECT_EQ(SVLostPartitionController::GetPartitionType(code), QString::fromLatin1(name)) << code;
    }
    EXPECT_EQ(sizeText(0), QStringLiteral("0.00B"));
    // The unit changes at exactly 1000: 999 is still shown in B, and 1000 becomes 1.00K.
    EXPECT_EQ(sizeText(999), QStringLiteral("999.00B"));
    EXPECT_EQ(sizeText(1000), QStringLiteral("1.00K"));
    EXPECT_EQ(sizeText(1'500'000'000), QStringLiteral("1.50G"));
}

namespace {

// Feeds the lost-partition model one report at a time, as a scan would. The source precedes the
// model because the model is constructed from it, and the deque keeps the reported pointers valid.
struct Found {
    std::shared_ptr<TestSource> source = std::make_shared<TestSource>();
    SVLostPartitionController model{source};
    std::deque<TestDevice> devices;

    TestDevice &report(int fileSystem, uint64_t start, uint64_t count)
    {
        TestDevice &d = devices.emplace_back(partition(fileSystem, U"", count * 512));
        d.startSector = start;
        // Assigned again because the count that partition() derives can differ. For a count of -5
        // the product with 512 wraps around, and dividing by 512 gives 2^55 - 5 instead of the
        // wanted value.
        d.sectorCount = count;
        model.addLostPartition(std::make_shared<CustomParam>(&d));
        return d;
    }
};

} // namespace

// The FAT16 report in the middle is refused. Names and indexes must close up over it, so the HFS+
// partition becomes Partition2 at index 1.
TEST(DiskLists, FoundPartitionsOfTypes11And6And175)
{
    Found found;
    TestDevice &fat32 = found.report(11, 2048, 4096);
    TestDevice &fat16 = found.report(6, 10000, 100);
    TestDevice &hfs = found.report(175, 20000, 2'000'000);

    ASSERT_EQ(found.model.rowCount(), 2);
    const SVLostPartitionNode *first = found.model.nodeAt(0);
    const SVLostPartitionNode *second = found.model.nodeAt(1);
    EXPECT_EQ(first->lostPartitionName, QStringLiteral("Partition1"));
    EXPECT_EQ(first->lostPartitionType, QStringLiteral("FAT32"));
    EXPECT_EQ(first->deviceIndex, 0);
    EXPECT_EQ(first->lostPartitionStartSector, 2048);
    // The end is start plus count, one past the last sector: 2048 + 4096 = 6144.
    EXPECT_EQ(first->lostPartitionEndSector, 2048 + 4096);
    // 4096 sectors of 512 bytes are 2'097'152 bytes, shown as 2.10M with steps of 1000.
    EXPECT_EQ(first->lostPartitionSize, QStringLiteral("2.10M"));
    EXPECT_EQ(second->lostPartitionName, QStringLiteral("Partition2"));
    EXPECT_EQ(second->lostPartitionType, QStringLiteral("HFS+"));
    EXPECT_EQ(second->deviceIndex, 1);
    EXPECT_EQ(found.model.data(found.model.index(1, 3)).toString(), QStringLiteral("20000"));
    EXPECT_EQ(found.model.data(found.model.index(1, 4)).toString(), QStringLiteral("2020000"));
    // The index already points at the next free place, while the start and length are those of the
    // last partition reported.
    EXPECT_EQ(found.model.partitionIndex(), 2);
    EXPECT_EQ(found.model.startSector(), 20000);
    EXPECT_EQ(found.model.lengthSectors(), 2'000'000);

    // Ownership follows the listing. A refused device is released exactly once by the model, and a
    // listed one is handed to the source unreleased.
    EXPECT_EQ(fat16.releases, 1);
    EXPECT_EQ(fat32.releases, 0);
    EXPECT_EQ(hfs.releases, 0);
    EXPECT_EQ(found.source->stored,
              (std::vector<std::pair<IDevice *, int>>{{&fat32, 0}, {&hfs, 1}}));
}

// Each report is refused for another reason: its type, a count of zero, a count that is negative
// when read as signed, and a failed read. All four devices must still be released once, and none
// may reach the source.
TEST(DiskLists, DroppedFoundPartitionsAreReleased)
{
    Found found;
    TestDevice &ntfs = found.report(7, 0, 100);
    TestDevice &empty = found.report(11, 0, 0);
    TestDevice &negative = found.report(11, 0, uint64_t(-5));
    TestDevice unreadable = partition(11, U"", 512);
    unreadable.partitionInfoResult = -1;
    found.model.addLostPartition(std::make_shared<CustomParam>(&unreadable));
    // A parameter without a device, and then no parameter at all, must be ignored without adding a
    // row.
    found.model.addLostPartition(std::make_shared<CustomParam>(nullptr));
    found.model.addLostPartition(nullptr);
    EXPECT_EQ(found.model.rowCount(), 0);
    EXPECT_EQ(ntfs.releases, 1);
    EXPECT_EQ(empty.releases, 1);
    EXPECT_EQ(negative.releases, 1);
    EXPECT_EQ(unreadable.releases, 1);
    EXPECT_TRUE(found.source->stored.empty());
}

TEST(DiskLists, ReportsPast512AreReleasedAndNotListed)
{
    Found found;
    // Fills the list to its limit of 512, which ends at index 511 and the name Partition512. One
    // more report is then released like any other refused device.
    for (int i = 0; i < 512; ++i)
        found.report(11, uint64_t(i), 10);
    TestDevice &late = found.report(11, 9999, 10);
    EXPECT_EQ(found.model.rowCount(), 512);
    EXPECT_EQ(found.model.nodeAt(511)->lostPartitionName, QStringLiteral("Partition512"));
    EXPECT_EQ(found.source->stored.size(), 512u);
    EXPECT_EQ(found.source->stored.back().second, 511);
    EXPECT_EQ(late.releases, 1);

    found.model.removeAll();
    // The test clears the rows and sets the running index back in two calls. After both, the model
    // accepts reports again and names start from Partition1.
    found.model.setPartitionIndex(0);
    found.report(11, 1, 10);
    EXPECT_EQ(found.model.rowCount(), 1);
    EXPECT_EQ(found.model.nodeAt(0)->lostPartitionName, QStringLiteral("Partition1"));
}
