/*
 * Generates five small device backups and a few stray files under one temporary folder, as input
 * for tests. Each build function drives a BackupBuilder: property lists first, then stored files
 * and databases, then finish() where an index is wanted. The databases get fixed rows whose ids
 * link across tables, and many of their times fall on 1 June 2012, so expected values can be
 * worked out by hand. The constructor runs the builders in turn, then adds the files outside the
 * backups that the broken one refers to.
 */
#include "Fixtures.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>

#include "BackupBuilder.h"
#include "SqlFile.h"

namespace {

constexpr char kOutsideName[] = "outside.jpg";

// Pinned to UTC so the stored dates don't shift with the machine's time zone.
QDateTime utc(int y, int mo, int d, int h, int mi) { return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone::utc()); }

void buildComplete(const QString &folder)
{
    BackupBuilder b(folder, BackupBuilder::Index::Database);
    const BackupBuilder::Facts facts{"Ada's iPhone", "C39ABC123", "iPhone5,2", "6.1.4", "11.0.4", utc(2012, 11, 20, 9, 15)};
    b.writeInfo(facts);
    b.writeManifestPlist(false, facts);
    b.writeStatus("finished");

    b.addFile("CameraRollDomain", "Media/DCIM/100APPLE/IMG_0001.JPG", makeJpeg(64, 48));
    b.addFile("MediaDomain", "Media/PhotoStreamsData/1234/100APPLE/IMG_0100.JPG", makeJpeg(32, 32));
    b.addFile("MediaDomain", "Media/Recordings/20120601 101500.m4a", QByteArray("memo-audio"));
    // Lies beside the memo with other content, so the folder alone doesn't identify a memo;
    // voicemail.db below does the same for voicemail.
    b.addFile("MediaDomain", "Media/Recordings/Recordings.db", QByteArray("not a memo"));
    b.addFile("HomeDomain", "Library/Voicemail/1.amr", QByteArray("#!AMR\n"));
    b.addFile("HomeDomain", "Library/Voicemail/voicemail.db", QByteArray("not a voicemail"));
    // The attachment row in sms.db names this file with a leading ~/, so the rest of that name
    // must match this relative path.
    b.addFile("MediaDomain", "Library/SMS/Attachments/ab/12/IMG_0200.JPG", makeJpeg(20, 10));

    b.addDatabase("HomeDomain", "Library/AddressBook/AddressBook.sqlitedb", [](SqlFile &db) {
        // Labels and entry keys have no id column: other rows refer to them by rowid, which here
        // is insertion order. Mobile is 1, Home 2, iPhone 3, HomePage 4 and Work 5; Street is 1
        // and City 2. Reordering these lists changes what ABMultiValue and ABMultiValueEntry say.
        db.exec("CREATE TABLE ABPerson (ROWID INTEGER PRIMARY KEY, First TEXT, Last TEXT, Middle TEXT, Organization TEXT,"
                " Department TEXT, Note TEXT, Birthday TEXT, JobTitle TEXT, Prefix TEXT, Suffix TEXT);"
                "CREATE TABLE ABMultiValue (UID INTEGER PRIMARY KEY, record_id INTEGER, property INTEGER,"
                " identifier INTEGER, label INTEGER, value TEXT);"
                "CREATE TABLE ABMultiValueLabel (value TEXT);"
                "CREATE TABLE ABMultiValueEntry (parent_id INTEGER, key INTEGER, value TEXT);"
                "CREATE TABLE ABMultiValueEntryKey (value TEXT);"
                "INSERT INTO ABMultiValueLabel (value) VALUES ('_$!<Mobile>!$_'), ('_$!<Home>!$_'), ('iPhone'),"
                " ('_$!<HomePage>!$_'), ('_$!<Work>!$_');"
                "INSERT INTO ABMultiValueEntryKey (value) VALUES ('Street'), ('City');");
        // The birthday is text and negative because it lies before 2001: -498700800 seconds is 14
        // March 1985.
        db.run("INSERT INTO ABPerson VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {"Ada", "Lovelace", "Augusta", "Analytical Engines", "Research", "Met at the lab", "-498700800",
                "Engineer", "Dr.", "PhD"});
        db.run("INSERT INTO ABPerson (ROWID, First, Last) VALUES (2, ?, ?)", {"Charles", "Babbage"});
        // Row 4 is an address: its own value is NULL and its parts point back to it through
        // parent_id 4, giving Street 12 Engine Row and City London under label 5, Work. Rows 1 to
        // 4 belong to person 1, row 5 to person 2.
        db.exec("INSERT INTO ABMultiValue VALUES (1, 1, 3, 0, 1, '+1 (555) 010-0200'),"
                " (2, 1, 4, 0, 2, 'ada@example.org'), (3, 1, 22, 0, 4, 'http://ada.example.org'),"
                " (4, 1, 5, 0, 5, NULL), (5, 2, 3, 0, 3, '555-0300');"
                "INSERT INTO ABMultiValueEntry VALUES (4, 1, '12 Engine Row'), (4, 2, 'London');");
    });
    b.addDatabase("HomeDomain", "Library/AddressBook/AddressBookImages.sqlitedb", [](SqlFile &db) {
        db.exec("CREATE TABLE ABFullSizeImage (record_id INTEGER, crop_x INTEGER, data BLOB);");
        db.run("INSERT INTO ABFullSizeImage VALUES (1, 0, ?)", {makeJpeg(40, 30)});
    });
    b.addDatabase("HomeDomain", "Library/SMS/sms.db", [](SqlFile &db) {
        db.exec("CREATE TABLE handle (ROWID INTEGER PRIMARY KEY, id TEXT, service TEXT);"
                "CREATE TABLE chat (ROWID INTEGER PRIMARY KEY, chat_identifier TEXT, style INTEGER);"
                "CREATE TABLE message (ROWID INTEGER PRIMARY KEY, guid TEXT, text TEXT, handle_id INTEGER,"
                " subject TEXT, date INTEGER, is_from_me INTEGER, service TEXT);"
                "CREATE TABLE chat_message_join (chat_id INTEGER, message_id INTEGER);"
                "CREATE TABLE attachment (ROWID INTEGER PRIMARY KEY, filename TEXT, mime_type TEXT, transfer_name TEXT);"
                "CREATE TABLE message_attachment_join (message_id INTEGER, attachment_id INTEGER);"
                "INSERT INTO handle VALUES (1, '+15550100200', 'SMS'), (2, 'charles@example.org', 'iMessage');"
                "INSERT INTO chat VALUES (1, '+15550100200', 45), (2, 'chat123', 43);"
                "INSERT INTO chat_message_join VALUES (1, 1), (2, 2);"
                "INSERT INTO attachment VALUES (1, '~/Library/SMS/Attachments/ab/12/IMG_0200.JPG', 'image/jpeg', 'IMG_0200.JPG');"
                "INSERT INTO message_attachment_join VALUES (2, 1);");
        // Seconds since 2001: 360238500 + 978307200 = 1338545700, which is 1 June 2012 10:15 UTC.
        db.run("INSERT INTO message VALUES (1, 'g1', ?, 1, NULL, 360238500, 0, 'SMS')", {"Hello Ada"});
        // Newer stores count nanoseconds.
        db.run("INSERT INTO message VALUES (2, 'g2', ?, 2, 'Engines', 360238560000000000, 1, 'iMessage')",
               {QString::fromUtf8("Photo attached \xef\xbf\xbc \xf0\x9f\x98\x80")});
    });
    // The call rows reach the backup only in the -wal file; a reader that opens the main file
    // alone sees an empty ZCALLRECORD. Call 1 has no name, but its number has the same digits as
    // 555-0300 in the address book.
    b.addDatabaseWithLog(
        "HomeDomain", "Library/CallHistoryDB/CallHistory.storedata",
        [](SqlFile &db) {
            db.exec("CREATE TABLE ZCALLRECORD (Z_PK INTEGER PRIMARY KEY, ZADDRESS TEXT, ZDATE REAL, ZDURATION REAL,"
                    " ZORIGINATED INTEGER, ZNAME TEXT, ZANSWERED INTEGER);");
        },
        [](SqlFile &db) {
            db.exec("INSERT INTO ZCALLRECORD VALUES (1, '5550300', 360238800.0, 59.4, 1, NULL, 1),"
                    " (2, '+15559990000', 360239000.0, 0, 0, 'Unknown Caller', 0);");
        });
    b.addDatabase("HomeDomain", "Library/Calendar/Calendar.sqlitedb", [](SqlFile &db) {
        // Item 1, of entity_type 2, runs from 11:00 to 12:00 UTC on 1 June 2012. Items 2 and 3, of
        // entity_type 3, have no start or end: item 2 has a due date, one day after item 1 starts,
        // and item 3 a completion date.
        db.exec("CREATE TABLE Calendar (ROWID INTEGER PRIMARY KEY, title TEXT);"
                "CREATE TABLE Location (ROWID INTEGER PRIMARY KEY, title TEXT);"
                "CREATE TABLE CalendarItem (ROWID INTEGER PRIMARY KEY, summary TEXT, location_id INTEGER, description TEXT,"
                " start_date REAL, end_date REAL, all_day INTEGER, calendar_id INTEGER, entity_type INTEGER,"
                " priority INTEGER, completion_date REAL, due_date REAL);"
                "INSERT INTO Calendar VALUES (1, 'Home'), (2, 'Errands');"
                "INSERT INTO Location VALUES (1, 'Lab');"
                "INSERT INTO CalendarItem VALUES (1, 'Engine review', 1, 'Bring notes', 360241200, 360244800, 0, 1, 2, 0, NULL, NULL),"
                " (2, 'Buy brass', NULL, 'Gears too', NULL, NULL, 0, 2, 3, 5, NULL, 360327600),"
                " (3, 'Oil the crank', NULL, NULL, NULL, NULL, 0, 2, 3, 1, 360300000, NULL);");
    });
    b.addDatabase("HomeDomain", "Library/Notes/notes.sqlite", [](SqlFile &db) {
        db.exec("CREATE TABLE ZNOTE (Z_PK INTEGER PRIMARY KEY, ZTITLE TEXT, ZCREATIONDATE REAL, ZMODIFICATIONDATE REAL);"
                "CREATE TABLE ZNOTEBODY (Z_PK INTEGER PRIMARY KEY, ZOWNER INTEGER, ZCONTENT TEXT);"
                "INSERT INTO ZNOTE VALUES (1, 'Shopping', 360238000, 360238500);"
                "INSERT INTO ZNOTEBODY VALUES (1, 1, '<div>Milk</div><div>Bread</div>');");
    });
    b.addDatabase("AppDomainGroup-group.com.apple.notes", "NoteStore.sqlite", [](SqlFile &db) {
        db.exec("CREATE TABLE ZICCLOUDSYNCINGOBJECT (Z_PK INTEGER PRIMARY KEY, ZTITLE1 TEXT, ZMODIFICATIONDATE1 REAL);"
                "CREATE TABLE ZICNOTEDATA (Z_PK INTEGER PRIMARY KEY, ZNOTE INTEGER, ZDATA BLOB);"
                "INSERT INTO ZICCLOUDSYNCINGOBJECT VALUES (1, 'Ideas', 360238500);");
        // ZNOTE 1 ties the gzipped body to the Ideas row; the title comes again as the first line
        // of the text.
        db.run("INSERT INTO ZICNOTEDATA VALUES (1, 1, ?)", {makeNoteDocument("Ideas\nDifference engine")});
    });
    b.addDatabase("HomeDomain", "Library/Safari/Bookmarks.db", [](SqlFile &db) {
        // The parent column holds the id of the containing folder: Root (0) contains Favorites and
        // the reading list, matching its num_children of 2, and Favorites contains the one page.
        // The reading list is empty.
        db.exec("CREATE TABLE bookmarks (id INTEGER PRIMARY KEY, special_id INTEGER, parent INTEGER, type INTEGER,"
                " title TEXT, url TEXT, num_children INTEGER, order_index INTEGER);"
                "INSERT INTO bookmarks VALUES (0, 0, NULL, 1, 'Root', NULL, 2, 0), (1, 0, 0, 1, 'Favorites', NULL, 1, 0),"
                " (2, 0, 1, 0, 'Example', 'https://example.org/page', 0, 0),"
                " (3, 0, 0, 1, 'com.apple.ReadingList', NULL, 0, 1);");
    });
    b.addDatabase("AppDomain-com.apple.mobilesafari", "Library/Safari/History.db", [](SqlFile &db) {
        // One address with two visits 1000 seconds apart under different titles; the later title
        // is News.
        db.exec("CREATE TABLE history_items (id INTEGER PRIMARY KEY, url TEXT, visit_count INTEGER);"
                "CREATE TABLE history_visits (id INTEGER PRIMARY KEY, history_item INTEGER, visit_time REAL, title TEXT);"
                "INSERT INTO history_items VALUES (1, 'https://news.example.org/', 2);"
                "INSERT INTO history_visits VALUES (1, 1, 360238500, 'Old title'), (2, 1, 360239500, 'News');");
    });
    b.finish();
}

// Leaves a folder with just Info.plist and Status.plist. Index::None has no index to write, so
// finish() is not called.
void buildIncomplete(const QString &folder)
{
    BackupBuilder b(folder, BackupBuilder::Index::None);
    b.writeInfo({"Half Phone", "HALF7", "iPhone4,1", "6.1", "11.0", utc(2012, 11, 19, 8, 0)});
    b.writeStatus("uploading");
}

void buildEncrypted(const QString &folder)
{
    BackupBuilder b(folder, BackupBuilder::Index::None);
    b.writeManifestPlist(true, {"Locked iPad", "ENC42", "iPad3,4", "6.0", {}, {}});
    b.writeStatus("finished");
    // Index::None keeps the builder from making Manifest.db, so the name is free for these bytes.
    // The folder already exists because the builder's constructor made it.
    QFile manifest(folder + "/Manifest.db");
    manifest.open(QIODevice::WriteOnly);
    manifest.write(QByteArray(4096, '\x5a'));  // what an encrypted index looks like: no SQLite header
}

// Has neither Manifest.plist nor Status.plist, so the device facts are in Info.plist alone.
void buildOld(const QString &folder)
{
    BackupBuilder b(folder, BackupBuilder::Index::Mbdb);
    b.writeInfo({"Old iPod", "OLD123", "iPod4,1", "5.1.1", "10.6", utc(2012, 6, 1, 10, 0)});
    b.addFile("CameraRollDomain", "Media/DCIM/100APPLE/IMG_0002.JPG", makeJpeg(16, 16));
    b.addDatabase("HomeDomain", "Library/SMS/sms.db", [](SqlFile &db) {
        // One date column with two epochs: message 1 counts from 1970, giving 10:15:00 UTC on 1
        // June 2012, while message 2, with is_madrid 1, counts from 2001, giving 10:16:40 the same
        // day. Message 2 also has a NULL address and keeps the other party in madrid_handle.
        db.exec("CREATE TABLE message (ROWID INTEGER PRIMARY KEY, address TEXT, date INTEGER, text TEXT, flags INTEGER,"
                " group_id INTEGER, subject TEXT, is_madrid INTEGER, madrid_handle TEXT, madrid_flags INTEGER);"
                "CREATE TABLE msg_pieces (ROWID INTEGER PRIMARY KEY, message_id INTEGER, data BLOB, part_id INTEGER,"
                " content_type TEXT, content_loc TEXT);"
                "INSERT INTO message VALUES (1, '5550300', 1338545700, 'Old hello', 2, 1, NULL, 0, NULL, 0),"
                " (2, NULL, 360238600, 'Madrid hi', 0, 1, NULL, 1, 'bob@example.org', 36869);");
        db.run("INSERT INTO msg_pieces VALUES (1, 1, ?, 2, 'text/plain', 'text_0.txt')", {QByteArray("Old hello")});
    });
    b.addDatabase("WirelessDomain", "Library/CallHistory/call_history.db", [](SqlFile &db) {
        db.exec("CREATE TABLE call (ROWID INTEGER PRIMARY KEY, address TEXT, date INTEGER, duration INTEGER, flags INTEGER);"
                "INSERT INTO call VALUES (1, '5550300', 1338545800, 30, 5);");
    });
    b.addDatabase("HomeDomain", "Library/Safari/Bookmarks.db", [](SqlFile &db) {
        // Has fewer columns than the table in buildComplete(): no special_id, num_children or
        // order_index.
        db.exec("CREATE TABLE bookmarks (id INTEGER PRIMARY KEY, parent INTEGER, type INTEGER, title TEXT, url TEXT);"
                "INSERT INTO bookmarks VALUES (1, 0, 1, 'Favorites', NULL);");
    });
    b.finish();
}

// Mixes damaged stores with readable ones that lack columns or rows. Order matters: files are
// damaged after being stored, and the extra index row needs the table that finish() creates.
void buildBroken(const QString &folder)
{
    BackupBuilder b(folder, BackupBuilder::Index::Database);
    b.writeInfo({"Broken Phone", "BRK1", "iPhone4,1", "6.1", "11.0", utc(2012, 10, 1, 12, 0)});
    b.writeStatus("finished");
    // Written by hand because writePlist() serialises whole trees and can't leave one cut off.
    QFile plist(folder + "/Manifest.plist");
    plist.open(QIODevice::WriteOnly);
    plist.write("<?xml version=\"1.0\"?><plist><dict><key>IsEncrypted</key>");  // cut short

    b.addFile("HomeDomain", "Library/SMS/sms.db", QByteArray("this is not a database, only text"));
    const QString book = b.addDatabase("HomeDomain", "Library/AddressBook/AddressBook.sqlitedb", [](SqlFile &db) {
        db.exec("CREATE TABLE ABPerson (ROWID INTEGER PRIMARY KEY, First TEXT, Last TEXT);"
                "INSERT INTO ABPerson VALUES (1, 'Cut', 'Short');");
    });
    // 1000 bytes keep the 100-byte SQLite header but not the whole first page, so the start of the
    // file still looks like a database.
    QFile::resize(book, 1000);
    // Deletes the stored file but not its entry, so the index lists a calendar that isn't on disk.
    QFile::remove(b.addDatabase("HomeDomain", "Library/Calendar/Calendar.sqlitedb", [](SqlFile &db) {
        db.exec("CREATE TABLE CalendarItem (ROWID INTEGER PRIMARY KEY, summary TEXT);"
                "INSERT INTO CalendarItem VALUES (1, 'Gone');");
    }));
    b.addDatabase("HomeDomain", "Library/CallHistoryDB/CallHistory.storedata", [](SqlFile &db) {
        db.exec("CREATE TABLE ZCALLRECORD (Z_PK INTEGER PRIMARY KEY, ZADDRESS TEXT, ZDATE REAL, ZDURATION REAL, ZORIGINATED INTEGER);"
                "INSERT INTO ZCALLRECORD VALUES (1, '5551234', 360238800.0, 12, 0);");
    });
    b.addDatabase("HomeDomain", "Library/Notes/notes.sqlite", [](SqlFile &db) {
        // The one note has a NULL title, a NULL date and no row in ZNOTEBODY.
        db.exec("CREATE TABLE ZNOTE (Z_PK INTEGER PRIMARY KEY, ZTITLE TEXT, ZMODIFICATIONDATE REAL);"
                "CREATE TABLE ZNOTEBODY (Z_PK INTEGER PRIMARY KEY, ZOWNER INTEGER, ZCONTENT TEXT);"
                "INSERT INTO ZNOTE VALUES (1, NULL, NULL);");
    });
    b.addDatabase("AppDomainGroup-group.com.apple.notes", "NoteStore.sqlite", [](SqlFile &db) {
        db.exec("CREATE TABLE ZICCLOUDSYNCINGOBJECT (Z_PK INTEGER PRIMARY KEY, ZTITLE1 TEXT, ZMODIFICATIONDATE1 REAL);"
                "CREATE TABLE ZICNOTEDATA (Z_PK INTEGER PRIMARY KEY, ZNOTE INTEGER, ZDATA BLOB);"
                "INSERT INTO ZICCLOUDSYNCINGOBJECT VALUES (1, 'Bad', 360238500);");
        // Begins with the gzip signature but holds no valid compressed data. The length is
        // explicit because the fourth byte is zero; 12 also takes in the literal's closing zero.
        db.run("INSERT INTO ZICNOTEDATA VALUES (1, 1, ?)", {QByteArray("\x1f\x8b\x08\x00garbage", 12)});
    });
    b.addDatabase("HomeDomain", "Library/Safari/Bookmarks.db", [](SqlFile &db) {
        db.exec("CREATE TABLE bookmarks (id INTEGER PRIMARY KEY, other TEXT);");
    });
    // A stored file that leads outside the backup folder.
    const QString escape = b.addFile("CameraRollDomain", "Media/DCIM/100APPLE/IMG_0003.JPG", QByteArray());
    // QFile::link() fails if the name is taken, so the empty file goes first; it was added to get
    // an entry into the index. The constructor creates the link's target later.
    QFile::remove(escape);
    QFile::link(folder + "/../not-a-backup/readme.txt", escape);
    // Creates the Files table, so it has to come before the extra row. That row is inserted by
    // hand because addFile() derives its ids from SHA-1 and can't produce such a name.
    b.finish();
    // An index row whose file name climbs out of the folder.
    SqlFile manifest(folder + "/Manifest.db");
    manifest.run("INSERT INTO Files VALUES (?, 'CameraRollDomain', 'Media/DCIM/100APPLE/IMG_0004.JPG', 1, NULL)",
                 {QString("../") + kOutsideName});
}

}  // namespace

BackupFixtures::BackupFixtures()
{
    // The builders must run one after another: those that add databases put their scratch files
    // directly under root, and each starts again from scratch-0.db.
    const QString root = dir_.path();
    buildComplete(root + "/" + kCompleteBackup);
    buildIncomplete(root + "/" + kIncompleteBackup);
    buildEncrypted(root + "/" + kEncryptedBackup);
    buildOld(root + "/" + kOldBackup);
    buildBroken(root + "/" + kBrokenBackup);
    QFile outside(root + "/" + kOutsideName);
    outside.open(QIODevice::WriteOnly);
    outside.write(makeJpeg(8, 8));
    // Serves both as a folder with no backup in it and as the target of the link made in
    // buildBroken().
    QDir().mkpath(root + "/not-a-backup");
    QFile readme(root + "/not-a-backup/readme.txt");
    readme.open(QIODevice::WriteOnly);
    readme.write("no property lists here");
}
