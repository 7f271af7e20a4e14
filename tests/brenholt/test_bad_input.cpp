// Broken stores give nothing of their kind and leave the others alone; nothing in a backup is
// ever changed or added.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>

#include <map>

#include "SharedFixtures.h"

namespace {

// Maps each file path to the SHA-256 of its content, so comparing two maps shows changed, added
// and removed files alike. Hidden files are included.
std::map<QString, QByteArray> hashTree(const QString &root)
{
    std::map<QString, QByteArray> hashes;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        hashes[path] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    return hashes;
}

TEST(BrenholtBadInput, BrokenStoresGiveNothingOthersStillArrive)
{
    const auto &records = recordsOf("BRK1");
    EXPECT_TRUE(ofType(records, kRecordMessage).empty()) << "not a database";
    EXPECT_TRUE(ofType(records, kRecordContact).empty()) << "truncated";
    EXPECT_TRUE(ofType(records, kRecordCalendarEvent).empty()) << "stored file missing";
    EXPECT_TRUE(ofType(records, kRecordBookmark).empty()) << "columns missing";
    EXPECT_TRUE(ofType(records, kRecordPhoto).empty()) << "files leading outside the backup";
    // The call store is the intact one: its record shows that the scan went on past the broken
    // stores. ASSERT guards the [0] below.
    ASSERT_EQ(ofType(records, kRecordCall).size(), 1u);
    EXPECT_EQ(textAttribute(ofType(records, kRecordCall)[0], kAttrPhoneNumber, 30, 120), "5551234");

    const auto notes = ofType(records, kRecordNote);
    // Both damaged notes still arrive as records; only the texts that cannot be read are empty.
    ASSERT_EQ(notes.size(), 2u);
    // A row of NULLs and a body that does not decompress give empty texts.
    EXPECT_EQ(textAttribute(notes[0], kAttrNoteTitle, 1024, 1024), "");
    EXPECT_EQ(longText(notes[0], kAttrNoteBody), "");
    EXPECT_EQ(textAttribute(notes[1], kAttrNoteTitle, 1024, 1024), "Bad");
    EXPECT_EQ(longText(notes[1], kAttrNoteBody), "");
}

TEST(BrenholtBadInput, NothingInTheBackupsChanges)
{
    const auto before = hashTree(fixtures().root());
    for (IiPhoneDevice *device : allBackups()) {
        IscanMng *scan = nullptr;
        loadBackupLibrary()->OpenScanMng(device, &scan, 1);
        if (!scan)
            continue;
        RecordingSink sink;
        scan->RunBackupScan(&sink);
        // Reads attributes of every record, whatever its kind, so that the comparison covers
        // reading as well as scanning. The results do not matter here.
        for (IfileInfo *r : sink.records) {
            longText(r, kAttrBody);
            contactList(r, kAttrPhoneNumber);
        }
        // Must follow the reads above, since the records belong to the scan's memory.
        scan->ReleaseScanMemory();
    }
    // This also catches files that SQLite may leave beside a database it opens, such as a -wal or
    // -shm file.
    EXPECT_EQ(hashTree(fixtures().root()), before);
}

}  // namespace
