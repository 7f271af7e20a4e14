// Searches a scanned backup of 100,000 messages in 2,000 conversations, 5,000 contacts and
// 20,000 calls as the user types in the browser's search field: the time of one keystroke for a
// 1-, 3- and 8-letter text and for the blank text, the longest stall of the main thread, and
// peak and resident memory over 50 keystrokes (each search frees the previous result's copies).
// Usage: bench_record_search [divisor] (every size divided by it, for a quick run). Runs
// offscreen; the backup is scanned through the real library and the page first.
#include "bench/BenchArgs.h"
#include "RecordStores.h"

#include "app/SVAppController.h"
#include "app/SVMainWindowController.h"
#include "backup/SVIphoneDeviceNode.h"
#include "backup/SVIphoneScanViewController.h"
#include "iPhoneHeaderFile/iPhoneLibInterface.h"
#include "platform/Bundle.h"
#include "ui/SVIphoneSearchField.h"
#include "tests/common/SVIphoneScanViewControllerTestAccess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace {

// The 3-letter and 8-letter searches in main use Ann and Margaret from this list; without them
// those searches would lose their matching contacts.
const char *const kFirstNames[] = {"Ann", "Bob", "Carla", "Dmitri", "Elena", "Farid", "Greta", "Hiro", "Ines", "Jonas",
                                   "Kira", "Liam", "Margaret", "Nadia", "Omar", "Petra", "Quinn", "Rosa", "Sven", "Tariq"};
const char *const kLastNames[] = {"Smith", "Jones", "Okafor", "Novak", "Haddad", "Larsen", "Moreau", "Tanaka", "Silva", "Kowalski"};

RecordStores storesOf(int divisor)
{
    RecordStores stores;
    const int contacts = 5000 / divisor;
    // The first name changes with each contact and the last name after every 20. Contact 45 gets
    // first name 45 % 20 = 5, Farid, and last name 45 / 20 = 2, Okafor, stored as "Okafor 45". The
    // pairs repeat after 200 contacts, and the number keeps them distinct.
    for (int i = 0; i < contacts; ++i)
        stores.contacts.push_back({QString::fromLatin1(kFirstNames[i % std::size(kFirstNames)]),
                                   QStringLiteral("%1 %2").arg(QLatin1String(kLastNames[i / std::size(kFirstNames) % std::size(kLastNames)])).arg(i)});
    // At least one conversation is needed, since the loop below takes the remainder by this count
    // and a divisor above 2,000 would make it 0.
    const int conversations = std::max(1, 2000 / divisor);
    const int messages = 100000 / divisor;
    stores.conversations.resize(size_t(conversations));
    for (int i = 0; i < messages; ++i) {
        // Deals the messages out in turn, so at full size each conversation gets 50 and their
        // lengths differ by one at most.
        const int c = i % conversations;
        stores.conversations[size_t(c)].append(QStringLiteral("Message %1 of conversation %2, a line of text").arg(i + 1).arg(c + 1));
    }
    stores.calls = 20000 / divisor;
    return stores;
}

// Memory resident at this moment, unlike the peak, so it can also fall. The second number in statm
// counts pages, taken here as 4 KiB each; an unreadable file gives 0.
long residentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

// One edit of the field by the user: its text replaced by text.
double keystroke(SVIphoneSearchField *field, const QString &text)
{
    QElapsedTimer timer;
    timer.start();
    // With everything selected, the one key event replaces the whole text: "Ann" arrives in a
    // single edit, not in three. Empty text is sent as Backspace, which deletes the selection.
    field->selectAll();
    QKeyEvent key(QEvent::KeyPress, text.isEmpty() ? Qt::Key_Backspace : Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(field, &key);
    // Work that the edit posts to the event loop is run here, inside the measured time.
    QCoreApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    const int divisor = benchargs::divisorOf(argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qapp(argc, argv);
    Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE));

    QTemporaryDir root;
    buildRecordStores(root.filePath("SRCHBENCH"), QStringLiteral("SRCHBENCH"), storesOf(divisor));
    setenv("SALVANE_BACKUP_ROOTS", root.path().toUtf8().constData(), 1);

    SVAppController app;
    SVMainWindowController window;
    app.setM_mainWindowController(&window);
    window.awakeFromNib();
    window.window()->show();
    iPhoneLibInterface *lib = app.GetPiPhoneLibInterface();
    if (!lib) {
        std::fprintf(stderr, "the backup library did not load from %s\n", SALVANE_BUILD_BUNDLE);
        return 1;
    }
    struct Found final : InotifyObj {
        int callBack(int type, int, int, void *p) override
        {
            if (type == kNotifyBackupFound)
                backups.push_back(static_cast<IiPhoneDevice *>(p));
            return kNotifyGoOn;
        }
        std::vector<IiPhoneDevice *> backups;
    } found;
    lib->EnumerateBackups(&found);
    if (found.backups.empty()) {
        std::fprintf(stderr, "no backup found under %s\n", qPrintable(root.path()));
        return 1;
    }
    auto node = std::make_shared<SVIphoneDeviceNode>();
    node->setStrDeviceName(QStringLiteral("Record Phone"));
    node->setNDeviceType(1);
    node->setPiPhoneDev(found.backups.front());
    window.showIPhoneScanView();
    app.scaniPhoneDev(node);
    SVIphoneScanViewController *page = window.GetiPhoneScanViewController();
    while (!page->bScanFinish() || app.hasRunningWorker())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    const long scannedKiB = residentKiB();
    const qint64 scanned = page->findFilesNum();

    qint64 longestStall = 0;
    QElapsedTimer sinceTick;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] { longestStall = std::max(longestStall, sinceTick.restart()); });
    sinceTick.start();
    tick.start();

    struct Text {
        const char *what;
        QString text;
        double slowest = 0;
        double total = 0;
        int runs = 0;
        qint64 found = 0;
    };
    Text texts[] = {{"1 letter", QStringLiteral("e")}, {"3 letters", QStringLiteral("Ann")},
                    {"8 letters", QStringLiteral("Margaret")}, {"blank", QString()}};
    long warmPeak = 0;
    for (int i = 0; i < 50; ++i) {
        Text &t = texts[i % std::size(texts)];
        const double ms = keystroke(PageAccess::searchBtn(*page), t.text);
        t.slowest = std::max(t.slowest, ms);
        t.total += ms;
        ++t.runs;
        t.found = page->findFilesNum();
        if (i == 2 * int(std::size(texts)) - 1)
            warmPeak = benchargs::peakKiB();
    }
    QCoreApplication::processEvents();
    tick.stop();
    const long endPeak = benchargs::peakKiB();

    std::printf("bench_record_search: %d messages in %zu conversations, %zu contacts, %d calls (%lld records found)\n",
                100000 / divisor, storesOf(divisor).conversations.size(), storesOf(divisor).contacts.size(),
                20000 / divisor, static_cast<long long>(scanned));
    for (const Text &t : texts)
        std::printf("  %-9s %-10s mean %7.1f ms, slowest %7.1f ms, %lld items (target every keystroke under 150 ms)\n",
                    t.what, qPrintable(QStringLiteral("\"%1\"").arg(t.text)), t.total / t.runs, t.slowest,
                    static_cast<long long>(t.found));
    std::printf("  longest main-thread stall: %lld ms\n", static_cast<long long>(longestStall));
    std::printf("  peak memory after the first 8 keystrokes %ld KiB, after 50 %ld KiB: growth %ld KiB (target 0)\n",
                warmPeak, endPeak, endPeak - warmPeak);
    std::printf("  resident after the scan %ld KiB, after 50 keystrokes %ld KiB\n", scannedKiB, residentKiB());
    app.setM_mainWindowController(nullptr);
    return 0;
}
