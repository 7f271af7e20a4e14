#include "engine_fixture.h"
#include "fat_image.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

struct Attributes {
    QString name, path;
    uint64_t size;
    uint32_t created, modified;
    int validity, directoryKey;
    QByteArray bytes;
    bool operator==(const Attributes&) const = default;
};

std::vector<Attributes> attributesOf(IScanOperator* op, const std::vector<IFileInfo*>& files)
{
    std::vector<Attributes> out;
    for (IFileInfo* f : files)
        out.push_back({fromWide(f->GetFileName()), fullPathOf(f), f->GetFileSize(), f->GetCreateTime(), f->GetModifyTime(),
                       f->GetValidity(), f->GetDirectoryKey(), readAll(op, f, 4096)});
    return out;
}

class SavedResult : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fatToolsPresent())
            GTEST_SKIP();
        ASSERT_TRUE(makeFatImage(dir.path(), 16, &image));
        engine = loadEngine();
        ASSERT_NE(engine, nullptr);
        hashBefore = fileSha256(image.path);
        const auto devices = partitionsOfImages(engine, {image.path});
        ASSERT_EQ(devices.size(), 1u);
        ASSERT_EQ(engine->CreateScanOperator(devices[0], ScanKindDeletedFiles, &fm, &op), 0);
        ASSERT_EQ(op->RunScan(&scanSink), 0);
        ASSERT_GE(scanSink.files.size(), 4u);
    }

    QTemporaryDir dir;
    FatImage image;
    IRecoveryManagement* engine = nullptr;
    QByteArray hashBefore;
    IFileManager* fm = nullptr;
    IScanOperator* op = nullptr;
    RecordingSink scanSink;
};

TEST_F(SavedResult, SaveThenOpenGivesTheSameFilesAndBytes)
{
    const std::vector<Attributes> original = attributesOf(op, scanSink.files);
    const std::wstring path = wide(dir.path() + "/Salvane result.res");
    RecordingSink saveSink;
    ASSERT_EQ(op->SaveScanResult(path.c_str(), &saveSink), 0);
    ASSERT_FALSE(saveSink.percents.empty());
    EXPECT_EQ(saveSink.percents.back(), 100);

    IFileManager* loadedFm = nullptr;
    IScanOperator* loaded = nullptr;
    ASSERT_EQ(engine->OpenScanResult(path.c_str(), &loadedFm, &loaded), 0);
    ASSERT_NE(loaded, op);
    EXPECT_EQ(loaded->GetFileManager(), loadedFm);
    RecordingSink loadSink;
    EXPECT_EQ(loaded->RunScan(&loadSink), 0);
    EXPECT_EQ(attributesOf(loaded, loadSink.files), original);
    EXPECT_EQ(loadSink.percents.back(), 100);

    // The scan that was replaced stays readable.
    EXPECT_EQ(attributesOf(op, scanSink.files), original);
    EXPECT_EQ(fileSha256(image.path), hashBefore);
}

TEST_F(SavedResult, FilesAreNotReadFromAnotherVolumeAtTheSamePath)
{
    const std::wstring path = wide(dir.path() + "/moved.res");
    RecordingSink saveSink;
    ASSERT_EQ(op->SaveScanResult(path.c_str(), &saveSink), 0);
    ASSERT_TRUE(QFile::remove(image.path));
    ASSERT_TRUE(runTool("/usr/sbin/mkfs.fat", {"-F", "16", "-s", "2", "-i", "DEADBEEF", "-n", image.label, "-C", image.path, "8192"}));

    IFileManager* lfm = nullptr;
    IScanOperator* loaded = nullptr;
    ASSERT_EQ(engine->OpenScanResult(path.c_str(), &lfm, &loaded), 0);
    RecordingSink loadSink;
    EXPECT_EQ(loaded->RunScan(&loadSink), 0);
    ASSERT_EQ(loadSink.files.size(), scanSink.files.size());
    IFileAccess* access = nullptr;
    ASSERT_EQ(loaded->OpenFile(loadSink.files[0], &access), 0);
    char buf[512];
    uint32_t got = 0;
    EXPECT_NE(access->ReadData(buf, sizeof buf, 0, &got), 0);
    EXPECT_EQ(got, 0u);
}

TEST_F(SavedResult, StoppedSaveLeavesNoFileAndFails)
{
    const QString path = dir.path() + "/stopped.res";
    RecordingSink saveSink;
    saveSink.stopAtPercent = 0;
    EXPECT_NE(op->SaveScanResult(wide(path).c_str(), &saveSink), 0);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(path + ".partial"));
}

TEST_F(SavedResult, SaveIntoAMissingFolderFails)
{
    RecordingSink saveSink;
    EXPECT_NE(op->SaveScanResult(wide(dir.path() + "/no/such/folder.res").c_str(), &saveSink), 0);
}

TEST_F(SavedResult, ForeignOrDamagedFilesAreRefused)
{
    const QString good = dir.path() + "/good.res";
    RecordingSink saveSink;
    ASSERT_EQ(op->SaveScanResult(wide(good).c_str(), &saveSink), 0);
    QFile g(good);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QByteArray bytes = g.readAll();

    struct Case {
        const char* what;
        QByteArray content;
    } cases[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("not a result file at all\n")},
        {"truncated", bytes.left(bytes.size() / 2)},
        {"header only", bytes.left(100)},
        {"garbled pages", bytes.left(1024) + QByteArray(bytes.size() - 1024, '\x5a')},
    };
    for (const Case& c : cases) {
        const QString path = dir.path() + "/bad.res";
        QFile::remove(path);
        writeFile(path, c.content);
        IFileManager* lfm = nullptr;
        IScanOperator* lop = nullptr;
        EXPECT_NE(engine->OpenScanResult(wide(path).c_str(), &lfm, &lop), 0) << c.what;
    }
    IFileManager* lfm = nullptr;
    IScanOperator* lop = nullptr;
    EXPECT_NE(engine->OpenScanResult(wide(dir.path() + "/missing.res").c_str(), &lfm, &lop), 0);
}

TEST_F(SavedResult, FilterReportsTheMatchingFiles)
{
    struct Case {
        const wchar_t* filter;
        QStringList names;
    } cases[] = {
        {L"|FN:|", {"_iny.dat", "Long Name Photo.jpg", "_otes.txt", "Victim File.bin"}},
        {L"|FN:photo|", {"Long Name Photo.jpg"}},
        {L"|FN:OTES|", {"_otes.txt"}},
        {L"|FT:.JPG.TXT.|FN:|", {"Long Name Photo.jpg", "_otes.txt"}},
        {L"|FS:6000~1099511627777|FN:|", {"Long Name Photo.jpg"}},
        {L"|FS:0~6000|FN:|", {"_iny.dat", "_otes.txt"}},
        {L"|FS:0~6001|FT:.BIN.DAT.|FN:|", {"_iny.dat", "Victim File.bin"}},
        {L"|MD:2020-05-01~2020-05-01|FN:|", {"Long Name Photo.jpg"}},
        {L"|MD:2015-01-01~2021-03-04|FN:|", {"_iny.dat", "Long Name Photo.jpg", "_otes.txt", "Victim File.bin"}},
        {L"|MD:2021-03-05~2015-01-01|FN:|", {}},
        {L"|FN:a|b|", {}},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        EXPECT_EQ(op->FilterScanResult(c.filter, &sink), 0);
        QStringList names;
        for (IFileInfo* f : sink.files)
            names << fromWide(f->GetFileName());
        QStringList expected = c.names;
        names.sort();
        expected.sort();
        EXPECT_EQ(names, expected) << QString::fromWCharArray(c.filter).toStdString();
        for (IFileInfo* f : sink.files)
            EXPECT_NE(std::find(scanSink.files.begin(), scanSink.files.end(), f), scanSink.files.end());
    }
}

TEST_F(SavedResult, MalformedFilterTextIsRefused)
{
    for (const wchar_t* text : {L"FN:x|", L"|XX:1|FN:|", L"|FS:abc~5|FN:|", L"|MD:2020-13-01~2020-01-01|FN:|", L"|FS:5|FN:|"}) {
        RecordingSink sink;
        EXPECT_NE(op->FilterScanResult(text, &sink), 0) << QString::fromWCharArray(text).toStdString();
        EXPECT_TRUE(sink.files.empty());
    }
}

TEST_F(SavedResult, FilterStopsOnMinusOne)
{
    RecordingSink sink;
    sink.stopAfterFiles = 1;
    EXPECT_NE(op->FilterScanResult(L"|FN:|", &sink), 0);
    EXPECT_EQ(sink.files.size(), 1u);
}

} // namespace
