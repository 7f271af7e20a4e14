// Raw recovery, the lost-partition search and secure erase through the engine's interface,
// loaded from the bundle as the application loads it.
#include "disk_images.h"
#include "planted_files.h"

#include "common/inc/kssalvanelib.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <map>
#include <random>

namespace {

// Loads the library on the first call and keeps the result in a static, so all tests share one
// engine. The handle is not closed, which keeps the engine's code mapped for the whole process.
// The result is null when the library, its init symbol or the init call (0 means success) fails,
// and a failed load is not tried again.
IRecoveryManagement* engine()
{
    static IRecoveryManagement* loaded = [] {
        void* lib = dlopen(SALVANE_BUILD_BUNDLE "/Contents/MacOS/kssalvanelib.dylib", RTLD_NOW | RTLD_LOCAL);
        auto init = lib ? reinterpret_cast<InitKsSalvaneLibFunc>(dlsym(lib, kInitKsSalvaneLibSymbol)) : nullptr;
        IRecoveryManagement* e = nullptr;
        return init && init(&e) == 0 ? e : nullptr;
    }();
    return loaded;
}

// The one partition the engine lists for an image file without a partition table.
IDevice* deviceOf(const QString& image)
{
    // The variable must be set before GetDeviceList, because it is what names the image to the
    // engine. Each call replaces the former value.
    qputenv("SALVANE_DISK_IMAGES", image.toUtf8());
    IDevice* list[kMaxDeviceCount] = {};
    int count = 0;
    engine()->GetDeviceList(list, &count);
    // The name alone is not enough, since the drive and its partition may share it; kind 2 picks
    // the partition, the same kind that found lost partitions report.
    for (int i = 0; i < count; ++i)
        if (list[i]->GetDeviceKind() == 2 && list[i]->GetDriveName() == QFileInfo(image).fileName().toStdString())
            return list[i];
    return nullptr;
}

// Collects the notifications of one scan or search. The type behind p depends on the notification
// code, so each cast must match its code. The stored pointers are not owned: the tests use them
// after RunScan has returned and never free them.
struct Sink final : INotifySink {
    int OnStateChange(Notify n, unsigned long long a, unsigned long long b, void* p) override
    {
        if (n == NotifyFoundFile)
            files.push_back(static_cast<IFileInfo*>(p));
        else if (n == NotifyProgress)
            percents.push_back(static_cast<int>(a));
        else if (n == NotifyScanSector)
            sectors.push_back({a, b});
        else if (n == NotifyFoundPartition)
            partitions.push_back(static_cast<IDevice*>(p));
        return 0;
    }
    std::vector<IFileInfo*> files;
    std::vector<int> percents;
    // The second number of each pair is the total of sectors to scan, which the raw test compares
    // with the image size.
    std::vector<std::pair<unsigned long long, unsigned long long>> sectors;
    std::vector<IDevice*> partitions;
};

QString pathOf(IFileInfo* f)
{
    wchar_t buffer[1024] = {};
    // The capacity is given in characters, not bytes. The buffer starts zeroed because the
    // conversion below reads up to the first null character.
    uint32_t length = 1024;
    f->GetFullPath(buffer, &length);
    return QString::fromWCharArray(buffer);
}

// Reads in chunks of 512 KiB, using the bytes gathered so far as the next offset, until a
// successful read returns nothing. A file of 600 KiB takes three calls: 524,288 bytes, 90,112
// bytes, then 0. A failed open or read gives an empty array, which cannot equal the planted
// contents the tests compare with.
QByteArray readAll(IScanOperator* op, IFileInfo* f)
{
    IFileAccess* access = nullptr;
    if (op->OpenFile(f, &access) != 0)
        return {};
    QByteArray all;
    std::vector<char> chunk(512 * 1024);
    // Starting at 1 only lets the loop in; ReadData sets the real count.
    for (uint32_t got = 1; got > 0;) {
        if (access->ReadData(chunk.data(), static_cast<uint32_t>(chunk.size()), static_cast<uint64_t>(all.size()), &got) != 0)
            return {};
        all.append(chunk.data(), got);
    }
    return all;
}

// Creates a raw scan operator, sets its parameters and runs it, in that order, since the types
// must be in place before RunScan. An empty list adds no type, which leaves the scan unrestricted.
// Null means that creating or running failed. The sink is read as soon as this returns, so RunScan
// must not come back before the scan is over.
IScanOperator* rawScan(IDevice* device, const std::vector<const char*>& types, Sink* sink)
{
    IFileManager* manager = nullptr;
    IScanOperator* op = nullptr;
    if (engine()->CreateScanOperator(device, ScanKindRaw, &manager, &op) != 0)
        return nullptr;
    IScanParam* param = nullptr;
    op->GetScanParameter(&param);
    for (const char* t : types)
        param->AddFileType(t);
    param->SetScanMode(1);
    return op->RunScan(sink) == 0 ? op : nullptr;
}

class EngineRawTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use engine()
    // without a null check.
    void SetUp() override { ASSERT_NE(engine(), nullptr) << "the engine library did not load"; }
    QTemporaryDir dir;
};

TEST_F(EngineRawTest, RawScanReportsEveryPlantedFileUnderItsTypeFolderWithItsBytes)
{
    const QString image = dir.filePath("raw.img");
    std::vector<Placement> placements;
    ASSERT_TRUE(writePlantedImage(image, 24ull << 20, plantedSet(3), 5, &placements));
    IDevice* device = deviceOf(image);
    ASSERT_NE(device, nullptr);
    Sink sink;
    IScanOperator* op = rawScan(device, {}, &sink);
    ASSERT_NE(op, nullptr);
    // This must be fatal, because the loop pairs the files with the placements by index. That
    // pairing also requires the files to be reported in order of offset.
    ASSERT_EQ(sink.files.size(), placements.size());
    std::map<QByteArray, QString> bySha;
    for (size_t i = 0; i < sink.files.size(); ++i) {
        IFileInfo* f = sink.files[i];
        const QString suffix = placements[i].file.suffix.toLower();
        // The number counts all files from 1, not per type, padded to eight digits: a PNG reported
        // third becomes 00000003.png in the folder png.
        const QString name = QStringLiteral("%1.%2").arg(i + 1, 8, 10, QChar('0')).arg(suffix);
        EXPECT_EQ(pathOf(f), "/" + suffix + "/" + name);
        EXPECT_EQ(QString::fromWCharArray(f->GetFileName()), name);
        EXPECT_EQ(f->GetFileSize(), static_cast<uint64_t>(placements[i].file.bytes.size()));
        EXPECT_EQ(f->GetValidity(), 100);
        EXPECT_EQ(f->IsExistingFile(), 0);
        EXPECT_TRUE(readAll(op, f) == placements[i].file.bytes) << name.toStdString();
    }
    // The first two planted files differ in type, so they lie in different type folders and need
    // different keys.
    EXPECT_EQ(sink.files[0]->GetDirectoryKey() == sink.files[1]->GetDirectoryKey(), false);
    ASSERT_FALSE(sink.percents.empty());
    EXPECT_EQ(sink.percents.back(), 100);
    ASSERT_FALSE(sink.sectors.empty());
    // 24 MiB in sectors of 512 bytes makes 49,152.
    EXPECT_EQ(sink.sectors.back().second, (24ull << 20) / 512);

    // Saved and reopened, the files read the same.
    const std::wstring saved = (dir.filePath("raw.res")).toStdWString();
    ASSERT_EQ(op->SaveScanResult(saved.c_str(), nullptr), 0);
    IFileManager* manager = nullptr;
    IScanOperator* reopened = nullptr;
    ASSERT_EQ(engine()->OpenScanResult(saved.c_str(), &manager, &reopened), 0);
    Sink again;
    // Running the reopened operator hands out the saved files through the sink again. Their order
    // must be kept, since they are compared by index, and their contents are read through the new
    // operator.
    ASSERT_EQ(reopened->RunScan(&again), 0);
    ASSERT_EQ(again.files.size(), placements.size());
    for (size_t i = 0; i < again.files.size(); ++i) {
        EXPECT_EQ(pathOf(again.files[i]), pathOf(sink.files[i]));
        EXPECT_TRUE(readAll(reopened, again.files[i]) == placements[i].file.bytes);
    }
}

TEST_F(EngineRawTest, RangeAndTypesComeFromTheScanParameters)
{
    const QString image = dir.filePath("range.img");
    std::vector<Placement> placements;
    ASSERT_TRUE(writePlantedImage(image, 24ull << 20, plantedSet(4), 6, &placements));
    IFileManager* manager = nullptr;
    IScanOperator* op = nullptr;
    ASSERT_EQ(engine()->CreateScanOperator(deviceOf(image), ScanKindRaw, &manager, &op), 0);
    IScanParam* param = nullptr;
    op->GetScanParameter(&param);
    for (const char* t : {"PNG", "JPG", "BMP", "TIF/TIFF", "PDF", "HTM/HTML", "MP3"})
        param->AddFileType(t);
    // The range is in bytes and its end is exclusive: it stops where file 10 starts, so files 1 to
    // 9 are inside, as in the loop below.
    param->SetScanRange(placements[1].offset, placements[10].offset);
    Sink sink;
    ASSERT_EQ(op->RunScan(&sink), 0);
    std::vector<QString> found, expected;
    // The path starts with a slash, so section 0 is empty and section 1 is the type folder:
    // "/png/00000001.png" gives "png".
    for (IFileInfo* f : sink.files)
        found.push_back(pathOf(f).section('/', 1, 1));
    // The expected list follows the placement order, so the comparison checks the order of the
    // reports as well as the types. It uses the reported suffixes, such as TIF, not the combined
    // labels given to the scan.
    for (size_t i = 1; i < 10; ++i)
        if (QStringList{"PNG", "JPG", "BMP", "TIF", "PDF", "HTM", "MP3"}.contains(placements[i].file.suffix))
            expected.push_back(placements[i].file.suffix.toLower());
    EXPECT_EQ(found, expected);
}

TEST_F(EngineRawTest, LostPartitionsAreReportedAsDevicesThatARawScanOpens)
{
    if (!toolsPresent(lostPartitionTools()))
        GTEST_SKIP() << "needs mkfs.fat, mkntfs, mkfs.exfat, mkfs.ext4, mcopy and ntfscp";
    const QString image = dir.filePath("lost.img");
    const QByteArray png = makePng(9);
    std::vector<PlannedPartition> plan;
    ASSERT_TRUE(makeLostPartitionImage(dir.path(), image, 40, png, &plan));
    IDevice* drive = deviceOf(image);
    ASSERT_NE(drive, nullptr);
    Sink search;
    ASSERT_EQ(engine()->SearchLostPartitions(drive, &search), 0);
    ASSERT_FALSE(search.percents.empty());
    EXPECT_EQ(search.percents.back(), 100);
    // Fatal because the loop below indexes both lists; partitions must be reported in the order of
    // the plan.
    ASSERT_EQ(search.partitions.size(), plan.size());
    for (size_t i = 0; i < plan.size(); ++i) {
        SCOPED_TRACE(plan[i].kind.toStdString());
        IDevice* found = search.partitions[i];
        PartitionInfoRecord record{};
        ASSERT_EQ(found->GetPartitionInfo(&record), 0);
        EXPECT_EQ(found->GetDeviceKind(), 2);
        EXPECT_EQ(uint64_t{record.startSector}, plan[i].startSector);
        EXPECT_EQ(uint64_t{record.sectorCount}, plan[i].sectorCount);
        EXPECT_EQ(record.fileSystem, plan[i].fileSystem);
        uint64_t size = 0;
        found->GetDeviceSize(&size);
        EXPECT_EQ(size, plan[i].sectorCount * 512);
        Sink scan;
        // The found device goes straight into a raw scan, without being listed first. File numbers
        // start anew with each scan, so the PNG is 00000001 in every partition that holds it.
        IScanOperator* op = rawScan(found, {"PNG"}, &scan);
        ASSERT_NE(op, nullptr);
        ASSERT_EQ(scan.files.size(), plan[i].holdsFile ? 1u : 0u);
        if (!scan.files.empty()) {
            EXPECT_EQ(pathOf(scan.files[0]), "/png/00000001.png");
            EXPECT_TRUE(readAll(op, scan.files[0]) == png);
        }
    }
}

TEST_F(EngineRawTest, EraseOverwritesTheDeletedFileAndNothingElse)
{
    if (!toolsPresent({"/usr/sbin/mkfs.fat", "/usr/bin/mcopy", "/usr/bin/mdel"}))
        GTEST_SKIP() << "needs mkfs.fat and mtools";
    const QString image = dir.filePath("erase.img");
    // Random contents make each file's bytes unique in the image, so a search for them can only
    // find that file's own data.
    std::mt19937 rng(4);
    QByteArray keep(40000, '\0'), gone(50000, '\0');
    for (char& c : keep)
        c = static_cast<char>(rng());
    for (char& c : gone)
        c = static_cast<char>(rng());
    for (const auto& [name, bytes] : {std::pair{"keep.bin", keep}, std::pair{"gone.bin", gone}}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The size is counted in blocks of 1 KiB, so 16384 makes an image of 16 MiB.
    ASSERT_TRUE(runTool("/usr/sbin/mkfs.fat", {"-C", "-F", "16", "-n", "ERASE", image, "16384"}));
    ASSERT_TRUE(runTool("/usr/bin/mcopy", {"-i", image, dir.filePath("keep.bin"), "::/keep.bin"}));
    ASSERT_TRUE(runTool("/usr/bin/mcopy", {"-i", image, dir.filePath("gone.bin"), "::/gone.bin"}));
    // Deleting on FAT marks the directory entry and frees the clusters but leaves the data in
    // place, which is why the bytes can be located afterwards.
    ASSERT_TRUE(runTool("/usr/bin/mdel", {"-i", image, "::/gone.bin"}));
    QFile copy(image);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    const QByteArray before = copy.readAll();
    copy.close();
    // The first 4096 bytes are enough to find where the deleted file starts. The checks below take
    // the rest to follow without gaps, as expected on a freshly made volume.
    const qsizetype at = before.indexOf(gone.left(4096));
    ASSERT_GT(at, 0);

    IFileManager* manager = nullptr;
    IScanOperator* op = nullptr;
    ASSERT_EQ(engine()->CreateScanOperator(deviceOf(image), ScanKindDeletedFiles, &manager, &op), 0);
    Sink sink;
    ASSERT_EQ(op->RunScan(&sink), 0);
    IFileInfo* deleted = nullptr;
    QStringList names;
    for (IFileInfo* f : sink.files) {
        names << QString::fromWCharArray(f->GetFileName());
        // FAT deletion overwrites the first character of the short name, so only the rest is
        // compared. "keep.bin" does not end in "one.bin" and cannot be picked by mistake.
        if (names.back().endsWith("one.bin", Qt::CaseInsensitive))
            deleted = f;
    }
    ASSERT_NE(deleted, nullptr) << names.join(',').toStdString();
    IFileAccess* access = nullptr;
    ASSERT_EQ(op->OpenFile(deleted, &access), 0);
    EXPECT_EQ(access->EraseFile(deleted, 1), 0);

    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    const QByteArray after = copy.readAll();
    ASSERT_EQ(after.size(), before.size());
    qsizetype changed = 0;
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (after[i] == before[i])
            continue;
        ++changed;
        // Every changed byte must now be zero and lie in the deleted file's area. The extra 2048
        // bytes allow the erase to run on into the unused end of the last cluster; a change to the
        // FAT, the directory or the kept file would fail here.
        ASSERT_TRUE(i >= at && i < at + gone.size() + 2048 && after[i] == '\0') << "byte " << i;
    }
    // Random data already holds some zeros, about 1 in 256 or some 195 of the 50,000 bytes, and
    // these do not count as changed. The allowance of 1000 covers them.
    EXPECT_GT(changed, gone.size() - 1000);
    EXPECT_EQ(after.indexOf(gone.mid(1000, 64)), -1);
    EXPECT_EQ(after.indexOf(keep), before.indexOf(keep));
}

TEST_F(EngineRawTest, EraseRefusesAFileFoundWhereNoFileSystemIs)
{
    const QString image = dir.filePath("bare.img");
    std::vector<Placement> placements;
    ASSERT_TRUE(writePlantedImage(image, 4ull << 20, {{"PNG", makePng(2)}}, 8, &placements));
    Sink sink;
    IScanOperator* op = rawScan(deviceOf(image), {"PNG"}, &sink);
    ASSERT_NE(op, nullptr);
    ASSERT_EQ(sink.files.size(), 1u);
    IFileAccess* access = nullptr;
    ASSERT_EQ(op->OpenFile(sink.files[0], &access), 0);
    // The image holds random bytes and one PNG but no file system. EraseFile must report an error,
    // and the read after it shows that the refusal came before anything was overwritten.
    EXPECT_NE(access->EraseFile(sink.files[0], 1), 0);
    EXPECT_TRUE(readAll(op, sink.files[0]) == placements[0].file.bytes);
}

} // namespace
