// Scans a backup of 100,000 messages in 2,000 conversations and 20,000 calls through the
// browser page, as the program does (scan thread, record hand-off, tree, status line), and
// through the backup library alone with a sink that only counts; reports both times, the page's
// share of the total and the longest stall of the main thread. Usage: bench_browser_scan
// [divisor] (every size divided by it, for a quick run). Runs offscreen. Every record is read
// into its node on the scan thread and filed on the main thread while the library waits, one
// record at a time; the library reads its stores ahead meanwhile.
#include "bench/BenchArgs.h"
#include "BackupBuilder.h"
#include "SqlFile.h"

#include "app/SVAppController.h"
#include "app/SVMainWindowController.h"
#include "backup/SVIphoneDeviceNode.h"
#include "backup/SVIphoneScanViewController.h"
#include "backup/SVIphoneTreeController.h"
#include "iPhoneHeaderFile/iPhoneLibInterface.h"
#include "platform/Bundle.h"
#include "tests/common/SVIphoneScanViewControllerTestAccess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Full-size defaults, which main divides by the command-line divisor. The conversation count must
// stay at least 1, because buildBackup takes message numbers modulo it.
struct Sizes {
    int messages = 100000;
    int conversations = 2000;
    int calls = 20000;
};

// Pads n with zeros to seven digits, so 12 gives +15550000012. A handle, its chat and the calls
// agree on a number simply by passing the same n.
QString phoneOf(int n) { return QString("+1555%1").arg(n, 7, 10, QChar('0')); }

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void buildBackup(const QString &folder, const Sizes &n)
{
    BackupBuilder b(folder, BackupBuilder::Index::Database);
    const BackupBuilder::Facts facts{"Bench Phone", "BENCH0002", "iPhone5,2", "6.1.4", "11.0.4",
                                     QDateTime::fromSecsSinceEpoch(1353402900, Qt::UTC)};
    b.writeInfo(facts);
    b.writeManifestPlist(false, facts);
    b.writeStatus("finished");
    b.addDatabase("HomeDomain", "Library/SMS/sms.db", [&](SqlFile &db) {
        // The batch ends by opening a transaction that the COMMIT below closes. Without it SQLite
        // would commit each insert separately, and building the backup would take far longer.
        db.exec("CREATE TABLE handle (ROWID INTEGER PRIMARY KEY, id TEXT, service TEXT);"
                "CREATE TABLE chat (ROWID INTEGER PRIMARY KEY, chat_identifier TEXT, style INTEGER);"
                "CREATE TABLE message (ROWID INTEGER PRIMARY KEY, guid TEXT, text TEXT, handle_id INTEGER,"
                " subject TEXT, date INTEGER, is_from_me INTEGER, service TEXT);"
                "CREATE TABLE chat_message_join (chat_id INTEGER, message_id INTEGER);"
                "CREATE INDEX chat_message_join_message ON chat_message_join (message_id);"
                "CREATE TABLE attachment (ROWID INTEGER PRIMARY KEY, filename TEXT, mime_type TEXT, transfer_name TEXT);"
                "CREATE TABLE message_attachment_join (message_id INTEGER, attachment_id INTEGER);"
                "BEGIN;");
        for (int c = 1; c <= n.conversations; ++c) {
            db.run("INSERT INTO handle VALUES (?, ?, 'SMS')", {c, phoneOf(c)});
            db.run("INSERT INTO chat VALUES (?, ?, 45)", {c, phoneOf(c)});
        }
        for (int i = 1; i <= n.messages; ++i) {
            // Deals messages out in turn: with 2,000 conversations, message 2,000 goes to
            // conversation 2,000 and message 2,001 to conversation 1 again. Neighbouring rows
            // therefore belong to different conversations, and at full size each conversation gets
            // 50 messages.
            const int c = (i - 1) % n.conversations + 1;
            // The handle id equals the chat id, since both tables were filled from the same
            // counter. Dates rise by 60 per row, odd rows have is_from_me set, and every third row
            // is an iMessage.
            db.run("INSERT INTO message VALUES (?, ?, ?, ?, NULL, ?, ?, ?)",
                   {i, QString("g%1").arg(i), QString("Message %1 of conversation %2, a line of text").arg(i).arg(c), c,
                    qint64(360238500) + i * 60, i % 2, i % 3 == 0 ? "iMessage" : "SMS"});
            db.run("INSERT INTO chat_message_join VALUES (?, ?)", {c, i});
        }
        db.exec("COMMIT;");
    });
    b.addDatabase("HomeDomain", "Library/CallHistoryDB/CallHistory.storedata", [&](SqlFile &db) {
        db.exec("CREATE TABLE ZCALLRECORD (Z_PK INTEGER PRIMARY KEY, ZADDRESS TEXT, ZDATE REAL,"
                " ZDURATION REAL, ZORIGINATED INTEGER, ZNAME TEXT, ZANSWERED INTEGER);"
                "BEGIN;");
        // Numbers cycle through phoneOf(1) to phoneOf(4000), so at full size each occurs five
        // times and half of them have no conversation. Every fifth call has ZANSWERED at 0.
        for (int i = 1; i <= n.calls; ++i)
            db.run("INSERT INTO ZCALLRECORD VALUES (?, ?, ?, ?, ?, NULL, ?)",
                   {i, phoneOf(i % 4000 + 1), 360238800.0 + i * 90.0, double(i % 600), i % 2, i % 5 != 0});
        db.exec("COMMIT;");
    });
    b.finish();
}

class CountingSink final : public InotifyObj {
public:
    // The type decides how p may be read: it is cast to a device only for type 1, while types 2
    // and 3 are counted without touching it. Other types are ignored.
    int callBack(int type, int, int, void *p) override
    {
        if (type == 1)
            backups.push_back(static_cast<IiPhoneDevice *>(p));
        else if (type == 2)
            ++records;
        else if (type == 3)
            ++progress;
        return 0;
    }
    // Borrowed pointers, not freed here. main hands the first one to both measured runs.
    std::vector<IiPhoneDevice *> backups;
    long records = 0;
    long progress = 0;
};


} // namespace

int main(int argc, char **argv)
{
    const int divisor = benchargs::divisorOf(argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qapp(argc, argv);
    Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE));

    Sizes n;
    n.messages /= divisor;
    n.conversations = std::max(1, n.conversations / divisor);
    n.calls /= divisor;
    QTemporaryDir root;
    buildBackup(root.filePath("BENCH0002"), n);
    setenv("SALVANE_BACKUP_ROOTS", root.path().toUtf8().constData(), 1);

    SVAppController app;
    SVMainWindowController window;
    app.setM_mainWindowController(&window);
    window.awakeFromNib();
    iPhoneLibInterface *lib = app.GetPiPhoneLibInterface();
    if (!lib) {
        std::fprintf(stderr, "the backup library did not load from %s\n", SALVANE_BUILD_BUNDLE);
        return 1;
    }
    CountingSink found;
    lib->EnumerateBackups(&found);
    if (found.backups.empty()) {
        std::fprintf(stderr, "no backup found under %s\n", qPrintable(root.path()));
        return 1;
    }

    // The library alone.
    IscanMng *alone = nullptr;
    lib->OpenScanMng(found.backups.front(), &alone, 1);
    if (!alone)
        return 1;
    CountingSink counter;
    const Clock::time_point libraryStart = Clock::now();
    alone->RunBackupScan(&counter);
    const double librarySeconds = secondsSince(libraryStart);
    alone->ReleaseScanMemory();

    // Through the page, with a main-thread tick that measures the gaps between event rounds.
    auto node = std::make_shared<SVIphoneDeviceNode>();
    node->setStrDeviceName(QStringLiteral("Bench Phone"));
    node->setNDeviceType(1);
    node->setPiPhoneDev(found.backups.front());
    qint64 longestStall = 0;
    QElapsedTimer sinceTick;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestStall = std::max(longestStall, sinceTick.restart());
    });
    // As the backup list does it: the page shows first, then the scan starts.
    const Clock::time_point pageStart = Clock::now();
    window.showIPhoneScanView();
    app.scaniPhoneDev(node);
    SVIphoneScanViewController *page = window.GetiPhoneScanViewController();
    sinceTick.start();
    tick.start();
    while (!page->bScanFinish() || app.hasRunningWorker())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    tick.stop();
    const double pageSeconds = secondsSince(pageStart);

    const double share = pageSeconds > 0 ? (pageSeconds - librarySeconds) / pageSeconds : 0;
    std::printf("bench_browser_scan: %d messages in %d conversations, %d calls\n", n.messages, n.conversations, n.calls);
    std::printf("  library alone: %ld records, %ld progress in %.3f s\n", counter.records, counter.progress, librarySeconds);
    std::printf("  through the page: %lld records filed (%lld found) in %.3f s\n",
                static_cast<long long>(PageAccess::saveFindFileInfos(*page).size()), static_cast<long long>(page->findFilesNum()), pageSeconds);
    std::printf("  page's share of the total: %.2f (target under 0.50)\n", share);
    std::printf("  longest main-thread stall: %lld ms (target under 100 ms)\n", static_cast<long long>(longestStall));
    app.setM_mainWindowController(nullptr);
    return 0;
}
