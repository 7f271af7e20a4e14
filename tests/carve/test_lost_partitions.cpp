/*
 * Runs the lost-partition search over generated drive images and compares start sector, sector
 * count and file system with the plan that the image maker filled in. The fixture builds one image
 * for the whole suite and shares it through static members, so tests that damage sectors work on a
 * copy. One test passes the partitions found on to the file carver, to show that their bounds are
 * good enough to recover a planted PNG. The last two tests stand apart: one has a nested image of
 * its own, the other feeds handmade guesses to reconcileGuesses.
 */
#include "disk_images.h"
#include "planted_files.h"

#include "engines/kssalvanelib/carve_scan.h"
#include "engines/kssalvanelib/lostpart_filesystems.h"
#include "engines/kssalvanelib/lostpart_search.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

class LostPartitionTest : public ::testing::Test {
protected:
    // Without the tools the pointers stay null, and SetUp skips each test before it can use them.
    // A failed build is remembered in ready, which SetUp turns into a failure of each test.
    static void SetUpTestSuite()
    {
        if (!toolsPresent(lostPartitionTools()))
            return;
        dir = new QTemporaryDir;
        png = new QByteArray(makePng(21));
        plan = new std::vector<PlannedPartition>;
        imagePath = dir->filePath("drive.img");
        ready = makeLostPartitionImage(dir->path(), imagePath, 40, *png, plan);
    }
    static void TearDownTestSuite()
    {
        // Deleting null does nothing, so this also holds when the tools were missing. Deleting dir
        // removes the images from disk.
        delete plan;
        delete png;
        delete dir;
    }
    void SetUp() override
    {
        if (!toolsPresent(lostPartitionTools()))
            GTEST_SKIP() << "needs mkfs.fat, mkntfs, mkfs.exfat, mkfs.ext4, mcopy and ntfscp";
        ASSERT_TRUE(ready);
    }

    // An empty progress is replaced by one that returns true, so the search is not stopped early;
    // result may be null when the caller does not need the outcome.
    static std::vector<LostPartition> search(const QString& path, LostSearchResult* result = nullptr, const std::function<bool(int)>& progress = {})
    {
        ReadOnlyFile file(path.toStdString());
        EXPECT_TRUE(file.isOpen());
        std::vector<LostPartition> found;
        const LostSearchResult r = searchLostPartitions(ByteSource(file.fd(), 0, file.size()), progress ? progress : [](int) { return true; }, &found);
        if (result)
            *result = r;
        return found;
    }

    static void expectPlan(const std::vector<LostPartition>& found)
    {
        // The partitions must come in the plan's order. A wrong count ends the function here,
        // before an index can run past the end of the plan.
        ASSERT_EQ(found.size(), plan->size());
        for (size_t i = 0; i < found.size(); ++i) {
            SCOPED_TRACE((*plan)[i].kind.toStdString());
            EXPECT_EQ(found[i].startSector, (*plan)[i].startSector);
            EXPECT_EQ(found[i].sectorCount, (*plan)[i].sectorCount);
            EXPECT_EQ(found[i].fileSystem, (*plan)[i].fileSystem);
        }
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline QByteArray* png = nullptr;
    static inline std::vector<PlannedPartition>* plan = nullptr;
    static inline QString imagePath;
    static inline bool ready = false;
};

TEST_F(LostPartitionTest, FourPartitionsFoundWithExactStartAndSize)
{
    LostSearchResult result{};
    std::vector<int> percents;
    expectPlan(search(imagePath, &result, [&](int p) { percents.push_back(p); return true; }));
    EXPECT_EQ(result, LostSearchResult::Finished);
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.back(), 100);
    // Repeated values pass, a step back does not.
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
}

TEST_F(LostPartitionTest, RawScanOfEachFoundPartitionFindsItsFile)
{
    ReadOnlyFile file(imagePath.toStdString());
    const std::vector<LostPartition> found = search(imagePath);
    ASSERT_EQ(found.size(), plan->size());
    for (size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE((*plan)[i].kind.toStdString());
        // Sectors are 512 bytes. The source begins at the partition, so a carved file's offset
        // counts from there and is read back through the same source.
        const ByteSource partition(file.fd(), found[i].startSector * 512, found[i].sectorCount * 512);
        std::vector<CarvedFile> files;
        CarveRequest request;
        request.suffixes = {"PNG"};
        EXPECT_EQ(carveSource(partition, request, [&](const CarvedFile& f) { files.push_back(f); return true; }, [](uint64_t, uint64_t) { return true; }),
                  CarveResult::Finished);
        // A partition without a planted file must give no PNG at all.
        ASSERT_EQ(files.size(), (*plan)[i].holdsFile ? 1u : 0u);
        if (files.empty())
            continue;
        QByteArray bytes(static_cast<qsizetype>(files[0].size), '\0');
        ASSERT_EQ(partition.read(files[0].offset, bytes.data(), bytes.size()), bytes.size());
        EXPECT_TRUE(bytes == *png);
        EXPECT_EQ(files[0].validity, 100);
    }
}

TEST_F(LostPartitionTest, BackupsFindPartitionsWhosePrimaryStructureIsGone)
{
    const QString damaged = dir->filePath("damaged.img");
    // QFile::copy does not overwrite an existing file.
    QFile::remove(damaged);
    ASSERT_TRUE(QFile::copy(imagePath, damaged));
    for (const PlannedPartition& p : *plan) {
        // Boot sector, or the sectors of the ext superblock 1024 bytes in.
        ASSERT_TRUE(zeroSector(damaged, p.startSector + (p.kind == "ext4" ? 2 : 0)));
        // The superblock is 1024 bytes long and so fills sectors 2 and 3; the second one has to go
        // too.
        if (p.kind == "ext4") {
            ASSERT_TRUE(zeroSector(damaged, p.startSector + 3));
        }
    }
    expectPlan(search(damaged));
}

// The inside of a partition found is not searched sector by sector: a stale boot sector that
// claims the whole drive must not hide the partitions made over it at 1 MiB boundaries.
TEST_F(LostPartitionTest, PartitionsInsideAStaleOneThatClaimsTheDriveAreFound)
{
    const QString stale = dir->filePath("stale.img");
    QFile::remove(stale);
    ASSERT_TRUE(QFile::copy(imagePath, stale));
    const PlannedPartition& fat = plan->front();
    ASSERT_EQ(fat.kind, "fat32");
    QFile image(stale);
    ASSERT_TRUE(image.open(QIODevice::ReadWrite));
    // Sectors from the partition's start to the end of the drive.
    const uint32_t claimed = static_cast<uint32_t>(image.size() / 512 - fat.startSector);
    // Byte 32 of a FAT boot sector starts its 32-bit sector count, stored lowest byte first:
    // 0x00012345 is written as 45 23 01 00.
    ASSERT_TRUE(image.seek(static_cast<qint64>(fat.startSector * 512 + 32)));
    const char total[4] = {char(claimed), char(claimed >> 8), char(claimed >> 16), char(claimed >> 24)};
    ASSERT_EQ(image.write(total, 4), 4);
    image.close();
    // Its FAT agrees with the stale boot sector, its untouched backup with the real size.
    expectPlan(search(stale));
}

TEST_F(LostPartitionTest, StopEndsTheSearchWithWhatWasFound)
{
    LostSearchResult result{};
    int calls = 0;
    // The first two calls return true and the third false. A count of exactly 3 shows that
    // progress is not called again once it has asked to stop.
    search(imagePath, &result, [&](int) { return ++calls < 3; });
    EXPECT_EQ(result, LostSearchResult::Stopped);
    EXPECT_EQ(calls, 3);
}

// Partitions an older tool made at track boundaries, inside a newer partition found first,
// also with the ext2 primary superblock gone (its group 1 backup then gives it).
TEST(LostPartitionNested, TrackAlignedPartitionsInsideAFoundOneAreFound)
{
    if (!toolsPresent(lostPartitionTools()))
        GTEST_SKIP() << "needs mkfs.fat and mkfs.ext4";
    QTemporaryDir dir;
    const QString image = dir.filePath("nested.img");
    std::vector<PlannedPartition> plan;
    ASSERT_TRUE(makeNestedPartitionImage(dir.path(), image, &plan));
    for (const PlannedPartition& p : plan) {
        // A start such as 33 x 63 = 2079 lies on a track boundary but not on a 1 MiB one (2048
        // sectors), so a search in 1 MiB steps alone would miss it.
        ASSERT_EQ(p.startSector % 63, 0u);
        ASSERT_NE(p.startSector % 2048, 0u);
    }
    // The cases share one image and zeroed sectors are not restored, so the intact case has to run
    // first. The second relies on plan[1] being the ext2 partition, whose primary superblock fills
    // sectors 2 and 3 from its start.
    const struct {
        const char* name;
        std::vector<uint64_t> zeroed;   // sectors overwritten before the search
    } cases[] = {
        {"intact", {}},
        {"ext2 primary superblock gone", {plan[1].startSector + 2, plan[1].startSector + 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const uint64_t sector : c.zeroed)
            ASSERT_TRUE(zeroSector(image, sector));
        ReadOnlyFile file(image.toStdString());
        std::vector<LostPartition> found;
        EXPECT_EQ(searchLostPartitions(ByteSource(file.fd(), 0, file.size()), [](int) { return true; }, &found), LostSearchResult::Finished);
        for (const PlannedPartition& p : plan) {
            SCOPED_TRACE(p.kind.toStdString());
            // The list may hold other entries, such as the enclosing partition, so each planned
            // one is looked for by itself instead of comparing the lists as a whole.
            EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const LostPartition& f) {
                return f.startSector == p.startSector && f.sectorCount == p.sectorCount && f.fileSystem == p.fileSystem;
            }));
        }
    }
}

TEST(LostPartitionReconcile, EqualGuessesCountOnceAndTheBestOfOverlappingOnesIsKept)
{
    // Each guess gives start sector, sector count, file system code and how well it is confirmed.
    const std::vector<PartitionGuess> guesses = {
        {100, 1000, 11, 3}, {100, 1000, 11, 3},   // a boot sector and its backup say the same
        {106, 1000, 11, 2},                        // the backup read as a primary
        {5000, 800, 7, 1},                         // nothing agrees with it
        {3000, 400, 176, 2}, {3100, 50, 218, 2},   // overlapping, equally confirmed: the first in order stays
    };
    // Two survive, in order of start sector. 100 and 106 overlap, and 3 beats 2. 5000 overlaps
    // nothing but is dropped for its 1. 3000 to 3399 covers 3100 to 3149 and both have 2, so the
    // earlier entry stays.
    const std::vector<LostPartition> kept = reconcileGuesses(guesses);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].startSector, 100u);
    EXPECT_EQ(kept[0].sectorCount, 1000u);
    EXPECT_EQ(kept[1].startSector, 3000u);
    EXPECT_EQ(kept[1].fileSystem, 176);
}

} // namespace
