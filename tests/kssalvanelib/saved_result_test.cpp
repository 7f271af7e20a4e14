/*
 * Scans a small FAT16 image with the engine, saves the scan result to a file and checks what
 * opening, altering or filtering such a result gives. The fixture runs the scan before a test body
 * starts, so tests begin with a finished operator and the files its sink recorded. Opening a saved
 * file yields a second operator, and RunScan on that one reports the saved files through a sink
 * just as a live scan does. Altered results are made by saving a good one and running SQL on it,
 * so they differ from a valid file only in the changed values.
 */
#include "engine_fixture.h"
#include "fat_image.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include <sys/stat.h>

namespace {

// A copy of what the engine tells about a file, so that files of two operators can be compared by
// value and not by pointer. The defaulted comparison covers the content bytes too.
struct Attributes {
    QString name, path;
    uint64_t size;
    uint32_t created, modified;
    int validity, directoryKey;
    QByteArray bytes;
    bool operator==(const Attributes&) const = default;
};

// Content is read through the operator passed in, so the files must have been reported by that
// same operator. The order of the files is kept, which makes comparing two of these lists a check
// of order as well.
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
        // A skip in SetUp keeps the test body from running, but TearDown still runs.
        if (!fatToolsPresent())
            GTEST_SKIP();
        ASSERT_TRUE(makeFatImage(dir.path(), 16, &image));
        engine = loadEngine();
        ASSERT_NE(engine, nullptr);
        // Taken before the scan, so a later comparison covers scanning, saving and loading
        // together.
        hashBefore = fileSha256(image.path);
        const auto devices = partitionsOfImages(engine, {image.path});
        // The image has to give exactly one device, otherwise devices[0] might not be the volume
        // under test.
        ASSERT_EQ(devices.size(), 1u);
        device = devices[0];
        // A result opens only from a source the engine lists when it is opened.
        qputenv("SALVANE_DISK_IMAGES", image.path.toUtf8());
        ASSERT_EQ(engine->CreateScanOperator(devices[0], ScanKindDeletedFiles, &fm, &op), 0);
        ASSERT_EQ(op->RunScan(&scanSink), 0);
        ASSERT_GE(scanSink.files.size(), 4u);
    }

    // The variable belongs to the whole process and would otherwise still list this test's image
    // when the next test starts.
    void TearDown() override { qunsetenv("SALVANE_DISK_IMAGES"); }

    // A saved result changed with the sqlite3 tool, as someone forging one would.
    QString forgedResult(const QString& name, const QString& sql)
    {
        // Checks here are EXPECT because ASSERT can't be used in a function that returns a value.
        // The path therefore comes back even after a failed step, and the caller's own checks go
        // on with it.
        const QString path = dir.path() + "/" + name;
        RecordingSink saveSink;
        EXPECT_EQ(op->SaveScanResult(wide(path).c_str(), &saveSink), 0);
        EXPECT_TRUE(runTool("/usr/bin/sqlite3", {path, sql}));
        return path;
    }
    // Drops the file manager, for tests that need only the result code and the operator.
    int open(const QString& path, IScanOperator** loaded)
    {
        IFileManager* lfm = nullptr;
        return engine->OpenScanResult(wide(path).c_str(), &lfm, loaded);
    }

    // Holds the image and the saved results, and deletes them with the fixture.
    QTemporaryDir dir;
    FatImage image;
    IRecoveryManagement* engine = nullptr;
    IDevice* device = nullptr;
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
    // Has to stop the test, since back() on an empty list is undefined.
    ASSERT_FALSE(saveSink.percents.empty());
    EXPECT_EQ(saveSink.percents.back(), 100);

    IFileManager* loadedFm = nullptr;
    IScanOperator* loaded = nullptr;
    ASSERT_EQ(engine->OpenScanResult(path.c_str(), &loadedFm, &loaded), 0);
    // Opening must give a new operator and not hand back the one that did the scan.
    ASSERT_NE(loaded, op);
    EXPECT_EQ(loaded->GetFileManager(), loadedFm);
    EXPECT_EQ(loaded->GetScanKind(), ScanKindDeletedFiles);
    ASSERT_NE(loaded->GetSourceDevice(), nullptr);
    // Compared by name, so the loaded result may have a device object of its own.
    EXPECT_STREQ(loaded->GetSourceDevice()->GetDriveName(), device->GetDriveName());
    RecordingSink loadSink;
    EXPECT_EQ(loaded->RunScan(&loadSink), 0);
    // Includes bytes read through the loaded operator, so this also shows that it reaches the
    // source again.
    EXPECT_EQ(attributesOf(loaded, loadSink.files), original);
    EXPECT_EQ(loadSink.percents.back(), 100);

    // The scan that was replaced stays readable.
    EXPECT_EQ(attributesOf(op, scanSink.files), original);
    EXPECT_EQ(fileSha256(image.path), hashBefore);
}

TEST_F(SavedResult, AResultOfAnotherVolumeAtTheSamePathOrOfAMissingSourceIsRefused)
{
    const QString path = dir.path() + "/moved.res";
    RecordingSink saveSink;
    ASSERT_EQ(op->SaveScanResult(wide(path).c_str(), &saveSink), 0);
    // Remembered before the image is removed, because the replacement must have the same size.
    const qint64 size = QFileInfo(image.path).size();
    ASSERT_TRUE(QFile::remove(image.path));
    IScanOperator* loaded = nullptr;
    EXPECT_EQ(open(path, &loaded), EngineSourceChanged);

    // The same size and label, another serial number.
    ASSERT_TRUE(runTool("/usr/sbin/mkfs.fat", {"-F", "16", "-s", "2", "-i", "DEADBEEF", "-n", image.label, "-C", image.path,
                                               QString::number(size / 1024)}));
    // mkfs.fat counts in blocks of 1024 bytes, so the division above would drop a remainder. Equal
    // sizes here mean that the refusal below can't come from the size.
    ASSERT_EQ(QFileInfo(image.path).size(), size);
    EXPECT_EQ(open(path, &loaded), EngineSourceChanged);
}

TEST_F(SavedResult, AForgedSourceIsRefused)
{
    const QString secret = dir.path() + "/secret.txt";
    // Exactly the 4096 bytes that the altered source row claims, so the size fits and the refusal
    // has to come from the path.
    writeFile(secret, QByteArray(4096, 's'));
    struct Case {
        const char* what;
        QString sql;
    } cases[] = {
        {"a file that is not listed", QStringLiteral("UPDATE source SET path='%1', offset=0, size=4096;").arg(secret)},
        {"another size", QStringLiteral("UPDATE source SET size=size+512;")},
        {"another offset", QStringLiteral("UPDATE source SET offset=512;")},
        {"another serial", QStringLiteral("UPDATE source SET volume_id='00112233';")},
        {"raw kind, other serial", QStringLiteral("UPDATE source SET kind=512, volume_id='00112233';")},
    };
    for (const Case& c : cases) {
        IScanOperator* loaded = nullptr;
        EXPECT_EQ(open(forgedResult(QStringLiteral("forged.res"), c.sql), &loaded), EngineSourceChanged) << c.what;
        // The next round saves under the same name and should start without the old file.
        QFile::remove(dir.path() + "/forged.res");
    }
    // Kind 7 is expected to count as a bad file, while kind 512 in the table gets as far as the
    // comparison with the source.
    IScanOperator* loaded = nullptr;
    EXPECT_EQ(open(forgedResult(QStringLiteral("kind.res"), QStringLiteral("UPDATE source SET kind=7;")), &loaded),
              EngineBadResultFile);
}

TEST_F(SavedResult, ForgedPathsAreReportedCleaned)
{
    // The statements run in order, so the last one puts a further slash before the path that the
    // first gave row 1. Row 1 ends with climbing ".." parts and ".." as its name, row 2 has a "."
    // part and a line feed inside a folder name, and row 3 has ".." and empty parts.
    const QString path = forgedResult(QStringLiteral("dots.res"),
        QStringLiteral("UPDATE files SET name='..', path=(SELECT volume FROM source)||'/../../../etc/..' WHERE rowid=1;"
                       "UPDATE files SET path='/'||(SELECT volume FROM source)||'/./a'||char(10)||'b/'||name WHERE rowid=2;"
                       "UPDATE files SET path='/..//..//'||name WHERE rowid=3;"
                       "UPDATE files SET path='/'||path WHERE rowid=1;"));
    IScanOperator* loaded = nullptr;
    ASSERT_EQ(open(path, &loaded), 0);
    RecordingSink loadSink;
    ASSERT_EQ(loaded->RunScan(&loadSink), 0);
    // Altered entries must be cleaned and still reported, not dropped.
    ASSERT_EQ(loadSink.files.size(), scanSink.files.size());
    for (IFileInfo* f : loadSink.files) {
        const QString full = fullPathOf(f);
        ASSERT_TRUE(full.startsWith('/')) << full.toStdString();
        // The leading slash is cut off first, since splitting "/a/b" whole would give an empty
        // first part. After the cut, "a//b" still gives an empty part and fails.
        for (const QString& part : full.mid(1).split('/')) {
            EXPECT_FALSE(part.isEmpty()) << full.toStdString();
            EXPECT_NE(part, ".") << full.toStdString();
            EXPECT_NE(part, "..") << full.toStdString();
            EXPECT_FALSE(part.contains('\n')) << full.toStdString();
        }
    }
    // Each dot of the name ".." is expected to become an underscore.
    EXPECT_EQ(fromWide(loadSink.files[0]->GetFileName()), QStringLiteral("__"));
}

TEST_F(SavedResult, OpeningAWalResultWritesNothingBesideIt)
{
    // SQLite stores WAL mode in the database file, so the result still has it after the tool has
    // closed.
    const QString path = forgedResult(QStringLiteral("wal.res"), QStringLiteral("PRAGMA journal_mode=WAL;"));
    ASSERT_FALSE(QFile::exists(path + "-wal"));
    const QByteArray before = fileSha256(path);
    // Lists every plain file in the folder, so a -wal or -shm file made while opening or scanning
    // would show up as a difference.
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files);
    IScanOperator* loaded = nullptr;
    ASSERT_EQ(open(path, &loaded), 0);
    RecordingSink loadSink;
    EXPECT_EQ(loaded->RunScan(&loadSink), 0);
    EXPECT_EQ(loadSink.files.size(), scanSink.files.size());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), filesBefore);
    EXPECT_EQ(fileSha256(path), before);
}

TEST_F(SavedResult, AFifoOrAFolderIsRefusedAtOnce)
{
    const QString fifo = dir.path() + "/fifo.res";
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // Opening a FIFO for reading normally blocks until a writer appears, so the call runs on its
    // own thread. The future's destructor waits for that thread, which is why a blocked call must
    // be released before the test can return.
    auto opened = std::async(std::launch::async, [&] {
        IScanOperator* loaded = nullptr;
        return open(fifo, &loaded);
    });
    const bool answered = opened.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!answered) {
        // Lets a blocked open go so that the test ends.
        QFile writer(fifo);
        writer.open(QIODevice::WriteOnly);
    }
    // Comes after the release above, because a failed ASSERT leaves the test at once.
    ASSERT_TRUE(answered);
    EXPECT_EQ(opened.get(), EngineBadResultFile);
    IScanOperator* loaded = nullptr;
    EXPECT_EQ(open(dir.path(), &loaded), EngineBadResultFile);
}

TEST_F(SavedResult, StoppedSaveLeavesNoFileAndFails)
{
    const QString path = dir.path() + "/stopped.res";
    RecordingSink saveSink;
    saveSink.stopAtPercent = 0;
    EXPECT_NE(op->SaveScanResult(wide(path).c_str(), &saveSink), 0);
    EXPECT_FALSE(QFile::exists(path));
    // Neither the final name nor the one with ".partial" may remain after a stopped save.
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
    // Bytes of a valid result, from which the damaged variants are cut.
    const QByteArray bytes = g.readAll();

    // The first 100 bytes are the SQLite file header alone. The garbled case keeps 1024 bytes and
    // overwrites the rest with one value, so its length is still right.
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
        // Any error code will do, as the kinds of damage may be noticed at different points.
        EXPECT_NE(engine->OpenScanResult(wide(path).c_str(), &lfm, &lop), 0) << c.what;
    }
    IFileManager* lfm = nullptr;
    IScanOperator* lop = nullptr;
    EXPECT_NE(engine->OpenScanResult(wide(dir.path() + "/missing.res").c_str(), &lfm, &lop), 0);
}

TEST_F(SavedResult, FilterReportsTheMatchingFiles)
{
    // An empty FN matches every name, and text in it matches without regard to case. Size bounds
    // are exclusive: "Victim File.bin" is missing from 6000~1099511627777 and from 0~6000 but
    // present in 0~6001, so it has exactly 6000 bytes. Date bounds are inclusive, as a range of
    // one single day finds a file. A reversed date range or a bar inside the name gives no files,
    // yet no error.
    struct Case {
        const wchar_t* filter;
        // Deleting a file on FAT overwrites the first character of its short name, hence the
        // underscores. Long names survive whole.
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
        // Both lists are sorted, so the order of reporting doesn't matter here.
        names.sort();
        expected.sort();
        EXPECT_EQ(names, expected) << QString::fromWCharArray(c.filter).toStdString();
        // Compares pointers: a filter must report the very objects of the scan, not new ones.
        for (IFileInfo* f : sink.files)
            EXPECT_NE(std::find(scanSink.files.begin(), scanSink.files.end(), f), scanSink.files.end());
    }
}

TEST_F(SavedResult, MalformedFilterTextIsRefused)
{
    // In turn: no leading bar, an unknown key, a size that is no number, a month 13, and a size
    // without a range.
    for (const wchar_t* text : {L"FN:x|", L"|XX:1|FN:|", L"|FS:abc~5|FN:|", L"|MD:2020-13-01~2020-01-01|FN:|", L"|FS:5|FN:|"}) {
        RecordingSink sink;
        EXPECT_NE(op->FilterScanResult(text, &sink), 0) << QString::fromWCharArray(text).toStdString();
        // Nothing may be reported before the text is refused, so a bad part can't follow files
        // already handed out.
        EXPECT_TRUE(sink.files.empty());
    }
}

TEST_F(SavedResult, FilterStopsOnMinusOne)
{
    RecordingSink sink;
    // The filter below matches all files, so a count of one can only come from the sink's stop.
    sink.stopAfterFiles = 1;
    EXPECT_NE(op->FilterScanResult(L"|FN:|", &sink), 0);
    EXPECT_EQ(sink.files.size(), 1u);
}

} // namespace
