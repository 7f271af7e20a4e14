// Builds a backup with 100,000 messages in 2,000 conversations, 5,000 contacts with photos,
// 20,000 calls and 10,000 photos, then times enumeration and the full scan of the backup
// library (loaded from the bundle, read through its interface by a sink that only counts)
// against the sqlite3 shell reading the same rows. Usage: bench_backup_scan [divisor]
// (every size divided by it, for a quick run).
#include "bench/BenchArgs.h"
#include "BackupBuilder.h"
#include "SqlFile.h"
#include "iPhoneHeaderFile/iPhoneLibInterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <sys/resource.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// The fastest round counts, which keeps a cold cache or a passing load on the machine out of the
// result.
constexpr int kRounds = 3;

struct Sizes {
    int messages = 100000;
    int conversations = 2000;
    int contacts = 5000;
    int calls = 20000;
    int photos = 10000;
};

// The queries are bare pointers, so they must outlive the store; buildBackup passes string
// literals, which do.
struct Store {
    QString path;
    std::vector<const char *> queries;  // what the shell reads of it
};

// Contact 42 gives +15550000042. Contacts, message handles and calls take their numbers from here,
// so equal indexes mean equal phone numbers across the databases.
QString phoneOf(int contact) { return QString("+1555%1").arg(contact, 7, 10, QChar('0')); }

// The steady clock does not jump when the system time is set, so a difference is a true duration.
double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The backup's databases with the queries the library runs on each, so the shell reads the same rows.
std::vector<Store> buildBackup(const QString &folder, const Sizes &n)
{
    BackupBuilder b(folder, BackupBuilder::Index::Database);
    const BackupBuilder::Facts facts{"Bench Phone", "BENCH0001", "iPhone5,2", "6.1.4", "11.0.4",
                                     QDateTime::fromSecsSinceEpoch(1353402900, Qt::UTC)};
    b.writeInfo(facts);
    b.writeManifestPlist(false, facts);
    b.writeStatus("finished");

    // One image serves every camera roll file and every contact photo, so it is encoded only once.
    const QByteArray photo = makeJpeg(64, 48);
    // A folder holds 1,000 photos: photo 1234 goes to Media/DCIM/101APPLE/IMG_01234.JPG.
    for (int i = 0; i < n.photos; ++i)
        b.addFile("CameraRollDomain", QString("Media/DCIM/%1APPLE/IMG_%2.JPG").arg(100 + i / 1000).arg(i, 5, 10, QChar('0')),
                  photo);

    std::vector<Store> stores;
    // The lambda fills the database, and the path that addDatabase returns becomes the store's
    // path. The braces after the lambda hold the queries for the shell.
    stores.push_back({b.addDatabase("HomeDomain", "Library/AddressBook/AddressBook.sqlitedb", [&](SqlFile &db) {
                          // The BEGIN at the end of the schema is closed by the COMMIT after the
                          // loop. Without this one transaction SQLite would commit each insert
                          // separately, which would make the build far slower. The other databases
                          // are filled the same way.
                          db.exec("CREATE TABLE ABPerson (ROWID INTEGER PRIMARY KEY, First TEXT, Last TEXT, Middle TEXT,"
                                  " Organization TEXT, Department TEXT, Note TEXT, Birthday TEXT, JobTitle TEXT, Prefix TEXT,"
                                  " Suffix TEXT);"
                                  "CREATE TABLE ABMultiValue (UID INTEGER PRIMARY KEY, record_id INTEGER, property INTEGER,"
                                  " identifier INTEGER, label INTEGER, value TEXT);"
                                  "CREATE TABLE ABMultiValueLabel (value TEXT);"
                                  "CREATE TABLE ABMultiValueEntry (parent_id INTEGER, key INTEGER, value TEXT);"
                                  "CREATE TABLE ABMultiValueEntryKey (value TEXT);"
                                  "INSERT INTO ABMultiValueLabel (value) VALUES ('_$!<Mobile>!$_'), ('_$!<Home>!$_');"
                                  "BEGIN;");
                          for (int i = 1; i <= n.contacts; ++i) {
                              db.run("INSERT INTO ABPerson (ROWID, First, Last, Organization, Note) VALUES (?, ?, ?, ?, ?)",
                                     {i, QString("First%1").arg(i), QString("Last%1").arg(i), "Bench Works",
                                      "A contact of the benchmark"});
                              // The fifth value is the label's ROWID: 1 is the Mobile label and 2,
                              // used for the mail address below, the Home label, in the order the
                              // schema inserted them. The second query joins on it, so that order
                              // matters.
                              db.run("INSERT INTO ABMultiValue VALUES (NULL, ?, 3, 0, 1, ?)", {i, phoneOf(i)});
                              db.run("INSERT INTO ABMultiValue VALUES (NULL, ?, 4, 0, 2, ?)",
                                     {i, QString("person%1@example.org").arg(i)});
                          }
                          db.exec("COMMIT;");
                      }),
                      {"SELECT ROWID, First, Last, Middle, Organization, Department, JobTitle, Note, Prefix, Suffix, Birthday"
                       " FROM ABPerson ORDER BY ROWID",
                       "SELECT mv.UID, mv.record_id, mv.property, l.value, mv.value FROM ABMultiValue mv"
                       " LEFT JOIN ABMultiValueLabel l ON l.ROWID = mv.label"}});
    stores.push_back({b.addDatabase("HomeDomain", "Library/AddressBook/AddressBookImages.sqlitedb", [&](SqlFile &db) {
                          db.exec("CREATE TABLE ABFullSizeImage (record_id INTEGER, crop_x INTEGER, data BLOB);"
                                  "CREATE INDEX ABFullSizeImage_record ON ABFullSizeImage (record_id);"
                                  "BEGIN;");
                          // record_id is the ABPerson ROWID from the address book, so each contact
                          // has exactly one image.
                          for (int i = 1; i <= n.contacts; ++i)
                              db.run("INSERT INTO ABFullSizeImage VALUES (?, 0, ?)", {i, photo});
                          db.exec("COMMIT;");
                      }),
                      {"SELECT record_id, data FROM ABFullSizeImage"}});
    stores.push_back({b.addDatabase("HomeDomain", "Library/SMS/sms.db", [&](SqlFile &db) {
                          db.exec("CREATE TABLE handle (ROWID INTEGER PRIMARY KEY, id TEXT, service TEXT);"
                                  "CREATE TABLE chat (ROWID INTEGER PRIMARY KEY, chat_identifier TEXT, style INTEGER);"
                                  "CREATE TABLE message (ROWID INTEGER PRIMARY KEY, guid TEXT, text TEXT, handle_id INTEGER,"
                                  " subject TEXT, date INTEGER, is_from_me INTEGER, service TEXT);"
                                  "CREATE TABLE chat_message_join (chat_id INTEGER, message_id INTEGER);"
                                  "CREATE INDEX chat_message_join_message ON chat_message_join (message_id);"
                                  "CREATE TABLE attachment (ROWID INTEGER PRIMARY KEY, filename TEXT, mime_type TEXT,"
                                  " transfer_name TEXT);"
                                  "CREATE TABLE message_attachment_join (message_id INTEGER, attachment_id INTEGER);"
                                  "BEGIN;");
                          for (int c = 1; c <= n.conversations; ++c) {
                              // ROWIDs start at 1, so the index is shifted down for the modulo and
                              // back up after it. Where there are more conversations than
                              // contacts, the numbers start over: with 5 contacts, conversation 6
                              // takes contact 1's number.
                              const QString phone = phoneOf((c - 1) % n.contacts + 1);
                              db.run("INSERT INTO handle VALUES (?, ?, 'SMS')", {c, phone});
                              db.run("INSERT INTO chat VALUES (?, ?, 45)", {c, phone});
                          }
                          for (int i = 1; i <= n.messages; ++i) {
                              // Messages are dealt out in turn: with 2,000 conversations, message
                              // 2001 is the second one of conversation 1. At full size each
                              // conversation gets 50, spread over the whole table instead of lying
                              // in one run.
                              const int c = (i - 1) % n.conversations + 1;
                              // c serves as handle_id because handle and chat rows were given the
                              // same ROWIDs above. The date grows by 60 with each message, and
                              // each third message is an iMessage.
                              db.run("INSERT INTO message VALUES (?, ?, ?, ?, NULL, ?, ?, ?)",
                                     {i, QString("g%1").arg(i), QString("Message %1 of conversation %2, a line of text").arg(i).arg(c),
                                      c, qint64(360238500) + i * 60, i % 2, i % 3 == 0 ? "iMessage" : "SMS"});
                              db.run("INSERT INTO chat_message_join VALUES (?, ?)", {c, i});
                          }
                          db.exec("COMMIT;");
                      }),
                      {"SELECT m.ROWID, m.text, m.date, m.is_from_me, m.service, m.subject, h.id, j.chat_id, c.style,"
                       " c.chat_identifier FROM message m LEFT JOIN handle h ON h.ROWID = m.handle_id"
                       " LEFT JOIN chat_message_join j ON j.message_id = m.ROWID LEFT JOIN chat c ON c.ROWID = j.chat_id"
                       " ORDER BY m.ROWID",
                       "SELECT j.message_id, a.ROWID, a.filename, a.mime_type, a.transfer_name FROM message_attachment_join j"
                       " JOIN attachment a ON a.ROWID = j.attachment_id"}});
    stores.push_back({b.addDatabase("HomeDomain", "Library/CallHistoryDB/CallHistory.storedata", [&](SqlFile &db) {
                          db.exec("CREATE TABLE ZCALLRECORD (Z_PK INTEGER PRIMARY KEY, ZADDRESS TEXT, ZDATE REAL,"
                                  " ZDURATION REAL, ZORIGINATED INTEGER, ZNAME TEXT, ZANSWERED INTEGER);"
                                  "BEGIN;");
                          // The numbers run over twice as many indexes as there are contacts, so
                          // half of them belong to nobody in the address book. At full size call
                          // 5001 is from such a number, and call 10001 is from contact 1 again.
                          for (int i = 1; i <= n.calls; ++i)
                              db.run("INSERT INTO ZCALLRECORD VALUES (?, ?, ?, ?, ?, NULL, ?)",
                                     {i, phoneOf((i - 1) % (n.contacts * 2) + 1), 360238800.0 + i * 90.0, double(i % 600),
                                      i % 2, i % 5 != 0});
                          db.exec("COMMIT;");
                      }),
                      {"SELECT ZADDRESS, ZDATE, ZDURATION, ZORIGINATED, ZNAME FROM ZCALLRECORD ORDER BY Z_PK"}});
    b.finish();
    // The backup's own index is read by the shell too, and its size counts towards the database
    // total that sets the memory target.
    stores.push_back({folder + "/Manifest.db", {"SELECT fileID, domain, relativePath FROM Files ORDER BY rowid"}});
    return stores;
}

// Receives the library's notifications for both enumeration and scan. It only collects devices and
// counts records by type, so its own cost in the timed scan stays small.
class CountingSink final : public InotifyObj {
public:
    int callBack(int type, int, int, void *p) override
    {
        // p is cast according to type, so the type must be tested before p is touched; other
        // notifications are passed over.
        if (type == kNotifyBackupFound)
            devices.push_back(static_cast<IiPhoneDevice *>(p));
        else if (type == kNotifyRecordFound)
            ++records[static_cast<IfileInfo *>(p)->GetRecordType()];
        return kNotifyGoOn;
    }

    // Not owned: the pointers come from the library, and main() hands the first one back to
    // OpenScanMng after enumeration has ended.
    std::vector<IiPhoneDevice *> devices;
    std::map<int, long> records;
};

// Gives nullptr when the library does not load. The handle is deliberately left open, since the
// returned interface runs code inside the library and closing it could unmap that code.
iPhoneLibInterface *loadLibrary()
{
    const QString path = QCoreApplication::applicationDirPath() + "/../Salvane.app/Contents/MacOS/Brenholt.dylib";
    // RTLD_NOW resolves the symbols at once, so an unresolved one fails here with a message and
    // binding does not fall into the timed scan.
    void *handle = dlopen(path.toUtf8().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "cannot load %s: %s\n", qPrintable(path), dlerror());
        return nullptr;
    }
    auto entry = reinterpret_cast<GetiPhoneLibInterfaceFunc>(dlsym(handle, "GetiPhoneLibInterface"));
    iPhoneLibInterface *lib = nullptr;
    if (!entry || entry(&lib) != 0 || !lib)
        std::fprintf(stderr, "no interface in %s\n", qPrintable(path));
    return lib;
}

// Runs the sqlite3 shell on every store with its output thrown away; seconds, or -1 on failure.
double shellSeconds(const std::vector<Store> &stores)
{
    // The time includes starting one sqlite3 process per query, seven in all for the stores of
    // buildBackup.
    const Clock::time_point start = Clock::now();
    for (const Store &s : stores)
        for (const char *query : s.queries) {
            QProcess p;
            // The rows are still read and formatted, but no terminal or disk slows the shell down.
            p.setStandardOutputFile(QProcess::nullDevice());
            p.start("/usr/bin/sqlite3", {"-readonly", s.path, query});
            // Also false when the shell could not be started, so a missing sqlite3 ends in -1 and
            // not in a very short time.
            if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
                std::fprintf(stderr, "sqlite3 failed on %s: %s\n", qPrintable(s.path), p.readAllStandardError().constData());
                return -1;
            }
        }
    return secondsSince(start);
}

// The second number of statm is the resident size in pages: 250 pages of 4096 bytes give 1000 KiB.
// It gives 0 if the file can't be read.
long residentKiB()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}



}  // namespace

int main(int argc, char **argv)
{
    const int divisor = benchargs::divisorOf(argc, argv);
    // Must come before the application object, which picks its platform plugin while it is
    // constructed; this way no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Sizes n;
    n.messages /= divisor;
    // Conversations and contacts are used as divisors of a modulo in buildBackup, so they may not
    // fall to 0: a divisor of 3000 would make 2000 / 3000 = 0. The other sizes only bound loops
    // and may be 0.
    n.conversations = std::max(1, n.conversations / divisor);
    n.contacts = std::max(1, n.contacts / divisor);
    n.calls /= divisor;
    n.photos /= divisor;

    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    // The backup lies one level below the temporary folder, because the variable set further down
    // names the folder that contains backups, not a backup itself.
    const QString folder = root.path() + "/bench0001";
    std::printf("building a backup: %d messages in %d conversations, %d contacts with photos, %d calls, %d photos\n",
                n.messages, n.conversations, n.contacts, n.calls, n.photos);
    const Clock::time_point buildStart = Clock::now();
    const std::vector<Store> stores = buildBackup(folder, n);
    qint64 databaseBytes = 0;
    for (const Store &s : stores)
        databaseBytes += QFileInfo(s.path).size();
    std::printf("built in %.1f s; databases %.1f MiB\n", secondsSince(buildStart), databaseBytes / 1048576.0);

    iPhoneLibInterface *lib = loadLibrary();
    if (!lib)
        return 1;
    // Set before EnumerateBackups, so that the search finds the built backup; the check after it
    // insists on exactly one.
    setenv("SALVANE_BACKUP_ROOTS", root.path().toUtf8().constData(), 1);

    // Taken after the build and the loading of the library, so that memory already resident by
    // then is subtracted from the peak.
    const long residentBefore = residentKiB();
    CountingSink found;
    const Clock::time_point enumerateStart = Clock::now();
    lib->EnumerateBackups(&found);
    const double enumerateSeconds = secondsSince(enumerateStart);
    if (found.devices.size() != 1) {
        std::fprintf(stderr, "enumeration found %zu backups, expected 1\n", found.devices.size());
        return 1;
    }

    // The scan and the shell run kRounds times each, alternating, and the best time counts.
    double scanSeconds = 1e9, shell = 1e9;
    // Kept outside the loop so that the counts of the last round can be printed, and cleared in
    // each round so that they don't add up over three scans.
    CountingSink sink;
    for (int round = 0; round < kRounds; ++round) {
        IscanMng *scan = nullptr;
        // Each round opens a new scan manager. Opening it and releasing its memory both stay
        // outside the timed span.
        if (lib->OpenScanMng(found.devices.front(), &scan, 1) != 0 || !scan) {
            std::fprintf(stderr, "the scan manager did not open\n");
            return 1;
        }
        sink.records.clear();
        const Clock::time_point scanStart = Clock::now();
        const int scanResult = scan->RunBackupScan(&sink);
        scanSeconds = std::min(scanSeconds, secondsSince(scanStart));
        scan->ReleaseScanMemory();
        if (scanResult != 0)
            std::fprintf(stderr, "the scan returned %d\n", scanResult);
        // The shell runs right after the scan in the same round, so both meet similar conditions
        // on the machine.
        const double shellRound = shellSeconds(stores);
        if (shellRound < 0)
            return 1;
        shell = std::min(shell, shellRound);
    }
    // This is the peak of the whole process so far, build included. The sqlite3 shells are
    // processes of their own and don't count in it.
    const long peak = benchargs::peakKiB();

    long records = 0;
    std::printf("records by type:");
    for (const auto &[type, count] : sink.records) {
        std::printf(" %d:%ld", type, count);
        records += count;
    }
    std::printf("  (%ld in all)\n", records);
    // Only a shortfall is reported, so record types beyond these four kinds may raise the total
    // without a remark.
    const long expected = long(n.messages) + n.contacts + n.calls + n.photos;
    if (records < expected)
        std::printf("FEWER RECORDS than made (%ld)\n", expected);

    // Above 1 means the library is faster. A scan of 2 s against 1 s for the shell gives 0.5,
    // which meets the target of a third.
    const double speed = shell / scanSeconds;  // our speed relative to the shell's
    std::printf("best of %d runs each\n%-34s %10s %10s\n", kRounds, "", "library", "sqlite3");
    std::printf("%-34s %8.2fms %10s\n", "enumeration", enumerateSeconds * 1000, "-");
    std::printf("%-34s %9.3fs %9.3fs\n", "full scan / reading the same rows", scanSeconds, shell);
    std::printf("speed against the shell: %.2f (target at least 0.33): %s\n", speed, speed >= 1.0 / 3 ? "met" : "MISSED");
    // 40 MiB of databases allow 120 MiB. The limit is compared with the growth over
    // residentBefore, not with the peak itself.
    const double limitMiB = 3.0 * databaseBytes / 1048576.0;
    const double peakMiB = peak / 1024.0, grownMiB = (peak - residentBefore) / 1024.0;
    std::printf("peak memory %.1f MiB, of which the scan added %.1f MiB; target under %.1f MiB (3x the databases): %s\n",
                peakMiB, grownMiB, limitMiB, grownMiB < limitMiB ? "met" : "MISSED");
    // A missed target is only printed and still ends with 0; status 1 is for a setup, library or
    // shell failure that stops the run.
    return 0;
}
