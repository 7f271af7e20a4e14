// Backups made to hurt the reader: property lists nested without end or too large, FIFOs
// where property lists belong, and file indexes that cannot be read. Listing and scanning
// return, list every other backup, and say when a backup cannot be read.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

#include "BackupBuilder.h"
#include "LibraryClient.h"
#include "SqlFile.h"

namespace {

// A failed ASSERT returns from this helper only: the failure is recorded, but the calling test
// goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Writes the lowest `size` bytes of value, highest first: 0x0102 with size 4 becomes 00 00 01 02.
void appendBigEndian(QByteArray &out, uint64_t value, int size)
{
    for (int i = size - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// A binary property list of `levels` arrays, each holding the next.
QByteArray nestedBinaryPlist(int levels)
{
    // The 8-byte header puts the first array at offset 8. Each array but the last takes 5 bytes, a
    // marker and a 4-byte reference, so three levels lie at 8, 13 and 18 and the offset table
    // starts at 19.
    QByteArray out("bplist00");
    QList<uint64_t> offsets;
    for (int i = 0; i < levels; ++i) {
        offsets.append(uint64_t(out.size()));
        if (i + 1 < levels) {
            // The low half of the marker is the element count: 0xA1 is an array of one, whose
            // element is object i + 1, and 0xA0 is the empty array that ends the chain.
            out.append(char(0xA1));
            appendBigEndian(out, uint64_t(i + 1), 4);
        } else {
            out.append(char(0xA0));
        }
    }
    const uint64_t table = uint64_t(out.size());
    for (uint64_t offset : offsets)
        appendBigEndian(out, offset, 4);
    // The trailer must be exactly 32 bytes: six zero bytes, the two sizes, then the object count,
    // the index of the root object and the offset of the table, 8 bytes each. Four-byte references
    // are used because 100,000 objects cannot be numbered in two.
    out.append(QByteArray(6, '\0'));
    out.append(char(4));   // offset size
    out.append(char(4));   // reference size
    appendBigEndian(out, uint64_t(levels), 8);
    appendBigEndian(out, 0, 8);
    appendBigEndian(out, table, 8);
    return out;
}

QByteArray nestedXmlPlist(int levels)
{
    QByteArray out("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">");
    // Opening and closing tags balance, so the list is well formed and only its depth is unusual.
    out += QByteArray("<array>").repeated(levels);
    out += QByteArray("</array>").repeated(levels);
    out += "</plist>\n";
    return out;
}

// A complete backup whose facts come from Manifest.plist alone, so a refused Info.plist
// still leaves it listed.
QString makeBackup(const QString &root, const QString &name, const QString &serial)
{
    const QString folder = root + "/" + name;
    QDir().mkpath(folder);
    BackupBuilder b(folder, BackupBuilder::Index::Database);
    BackupBuilder::Facts facts;
    facts.deviceName = name;
    facts.serial = serial;
    // No Info.plist is written, so a test can put its own in the folder afterwards.
    b.writeManifestPlist(false, facts);
    b.writeStatus("finished");
    b.finish();
    return folder;
}

// Lists the backups under root on a thread of its own; a listing that blocks is unblocked by
// opening every FIFO for writing, so that the test fails instead of hanging.
std::vector<IiPhoneDevice *> listWithin(const QString &root, const QStringList &fifos)
{
    // launch::async forces a real thread. With a deferred task wait_for would return at once
    // without a timeout, and get() would then block the test itself.
    auto listing = std::async(std::launch::async, [root] { return enumerateBackups(root); });
    if (listing.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
        ADD_FAILURE() << "listing backups blocked";
        for (const QString &fifo : fifos) {
            // Opening the write end wakes a reader stuck in open(), and closing it gives that
            // reader end of file. O_NONBLOCK makes the open fail when no reader is there, instead
            // of blocking this thread too.
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    }
    // Waits for the listing to end, also after a timeout, which is why the FIFOs have to be
    // released first.
    return listing.get();
}

TEST(BrenholtHostileFiles, DeeplyNestedOrHugePropertyListsAreRefusedAndTheBackupStillListed)
{
    struct Case {
        const char *what;
        QByteArray info;
    };
    QByteArray huge = nestedXmlPlist(3);
    // Adds 17,825,792 spaces before the first array. White space is allowed there, so this list is
    // valid and shallow, and only its size can be the ground for refusing it.
    huge.insert(huge.indexOf("<array>"), QByteArray(17 << 20, ' '));
    // The two deep lists are far smaller, about 0.9 MB for the binary one and 3 MB for the XML
    // one, so they test the depth and not the size.
    const Case cases[] = {
        {"binary, 100,000 arrays deep", nestedBinaryPlist(100000)},
        {"XML, 200,000 arrays deep", nestedXmlPlist(200000)},
        {"XML of 17 MiB", huge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        const QString folder = makeBackup(root.path(), "Deep Phone", "DEEP1");
        writeFile(folder + "/Info.plist", c.info);
        // A second, sound backup shows that the listing did not end at the first.
        makeBackup(root.path(), "Next Phone", "NEXT1");
        const auto devices = listWithin(root.path(), {});
        ASSERT_EQ(devices.size(), 2u);
        IiPhoneDevice *deep = deviceBySerial(devices, "DEEP1");
        ASSERT_NE(deep, nullptr);
        // The name is also in Manifest.plist, so it survives the refusal of Info.plist.
        EXPECT_EQ(deviceText(deep, &IiPhoneDevice::GetDeviceName), "Deep Phone");
        EXPECT_EQ(deviceText(deep, &IiPhoneDevice::GetiTunesVersion), "") << "Info.plist was not read";
        EXPECT_NE(deviceBySerial(devices, "NEXT1"), nullptr);
    }
}

// The counterpart of the test above: if no Info.plist were ever read, that one would pass as well.
TEST(BrenholtHostileFiles, ShallowListsAreStillRead)
{
    QTemporaryDir root;
    const QString folder = makeBackup(root.path(), "Shallow Phone", "SHAL1");
    // A second builder on the same folder adds Info.plist to the finished backup. These facts set
    // no serial, so SHAL1 still has to come from Manifest.plist.
    BackupBuilder b(folder, BackupBuilder::Index::None);
    BackupBuilder::Facts facts;
    facts.deviceName = "Shallow Phone";
    facts.iTunesVersion = "12.1";
    b.writeInfo(facts);
    const auto devices = listWithin(root.path(), {});
    IiPhoneDevice *d = deviceBySerial(devices, "SHAL1");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(deviceText(d, &IiPhoneDevice::GetiTunesVersion), "12.1");
}

TEST(BrenholtHostileFiles, FifosNamedLikePropertyListsNeverBlockTheListing)
{
    for (const char *name : {"Info.plist", "Status.plist", "Manifest.plist"}) {
        SCOPED_TRACE(name);
        QTemporaryDir root;
        const QString folder = makeBackup(root.path(), "A Fifo Phone", "FIFO1");
        const QString fifo = folder + "/" + name;
        // mkfifo fails when the name is taken, so a file written by makeBackup has to go first.
        // Info.plist does not exist yet, and its failed removal is harmless.
        QFile::remove(fifo);
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Manifest.plist as a FIFO leaves Info.plist to make the folder a backup.
        if (QByteArray(name) == "Manifest.plist") {
            BackupBuilder b(folder, BackupBuilder::Index::None);
            BackupBuilder::Facts facts;
            facts.serial = "FIFO1";
            b.writeInfo(facts);
        }
        makeBackup(root.path(), "B Next Phone", "NEXT1");
        // The FIFO is handed over so that listWithin can release a blocked reader.
        const auto devices = listWithin(root.path(), {fifo});
        EXPECT_EQ(devices.size(), 2u);
        EXPECT_NE(deviceBySerial(devices, "FIFO1"), nullptr);
        EXPECT_NE(deviceBySerial(devices, "NEXT1"), nullptr);
    }
}

// What the scan of the backup with this serial number under root returns; -100 when the
// backup is not listed or cannot be opened for a scan.
int scanResult(const QString &root, const QString &serial, RecordingSink &sink)
{
    IiPhoneDevice *d = deviceBySerial(listWithin(root, {}), serial);
    // Stays null when the device is missing or the open fails, and so leads to -100 in both cases.
    IscanMng *scan = nullptr;
    if (d)
        loadBackupLibrary()->OpenScanMng(d, &scan, 1);
    return scan ? scan->RunBackupScan(&sink) : -100;
}

// A Manifest.db of 3,000 rows, cut to a third of its length.
QByteArray truncatedManifest(const QString &scratch)
{
    {
        // The inner block closes the database before its file is read below.
        SqlFile db(scratch);
        db.exec("CREATE TABLE Files (fileID TEXT PRIMARY KEY, domain TEXT, relativePath TEXT, flags INTEGER, file BLOB);");
        for (int i = 0; i < 3000; ++i)
            db.run("INSERT INTO Files VALUES (?1, 'HomeDomain', ?2, 1, NULL)",
                   {BackupBuilder::fileID("HomeDomain", QString::number(i)), QString("Library/file%1").arg(i)});
    }
    QFile f(scratch);
    // EXPECT instead of ASSERT, which GoogleTest allows only in functions returning void.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    // The part kept begins with the SQLite header, so the file still looks like a database, but
    // pages it refers to are gone.
    return whole.left(whole.size() / 3);
}

QByteArray tablelessManifest(const QString &scratch)
{
    {
        // A valid database without the Files table, so opening it works and only the query for
        // files can fail.
        SqlFile db(scratch);
        db.exec("CREATE TABLE Properties (key TEXT PRIMARY KEY, value BLOB);");
    }
    QFile f(scratch);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// A xorshift generator with a fixed seed: every run gets the same bytes, so a failure can be
// repeated. The seed must not be 0, as the state would then stay 0.
QByteArray randomBytes(int size)
{
    QByteArray bytes(size, '\0');
    uint32_t x = 2463534242u;
    for (char &c : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = char(x);
    }
    return bytes;
}

TEST(BrenholtHostileFiles, UnreadableFileIndexFailsTheScan)
{
    QTemporaryDir scratch;
    struct Case {
        const char *what;
        const char *file;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"zero-length Manifest.db", "Manifest.db", {}},
        {"truncated Manifest.db", "Manifest.db", truncatedManifest(scratch.filePath("cut.db"))},
        {"random Manifest.db", "Manifest.db", randomBytes(8192)},
        {"Manifest.db without its table", "Manifest.db", tablelessManifest(scratch.filePath("bare.db"))},
        {"random Manifest.mbdb", "Manifest.mbdb", randomBytes(8192)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        const QString folder = makeBackup(root.path(), "Broken Index", "IDX1");
        // Without this the Manifest.mbdb case would leave the sound Manifest.db in place, and the
        // scan could succeed through it.
        QFile::remove(folder + "/Manifest.db");
        writeFile(folder + "/" + c.file, c.bytes);
        RecordingSink sink;
        EXPECT_EQ(scanResult(root.path(), "IDX1", sink), kScanUnreadable);
        // A failed scan must not have reported records before it gave up.
        EXPECT_TRUE(sink.records.empty());
    }
}

// An index without files is different from one that cannot be read: the scan completes and
// progress still ends at 100.
TEST(BrenholtHostileFiles, ReadableEmptyIndexScansToTheEnd)
{
    QTemporaryDir root;
    makeBackup(root.path(), "Empty Phone", "EMPTY1");
    RecordingSink sink;
    EXPECT_EQ(scanResult(root.path(), "EMPTY1", sink), kScanComplete);
    // back() on an empty vector is undefined, so the test has to stop here if no progress came.
    ASSERT_FALSE(sink.progress.empty());
    EXPECT_EQ(sink.progress.back(), 100);
}

}  // namespace
