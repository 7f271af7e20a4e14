// Recovering 1 GB of deleted files from a FAT32 image: the recovery run (through the disk
// engine loaded from the bundle) against `tsk_recover` on the same image, best of three runs
// each, the image read once beforehand so both start from the page cache. The run must reach
// at least 70% of tsk_recover's throughput. Usage: bench_disk_recover [divisor] (sizes divided
// by it, for a quick run).
#include "common/inc/inotifysink.h"
#include "common/inc/irecoverymanagement.h"
#include "common/inc/kssalvanelib.h"
#include "disk/SVDiskRecoveryRun.h"
#include "disk/SVScanInfoListNode.h"
#include "disk/SVScanInfoTreeNode.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kRounds = 3;

// Runs a program to its end, with no time limit, and returns true just when it exits normally with
// code 0. Its output goes to the null device; its error text is kept and printed on failure, so
// callers need not report again.
bool tool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Tells mcopy and mdel to accept an image whose geometry mtools would otherwise question.
    env.insert(QStringLiteral("MTOOLS_SKIP_CHECK"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    // The exit code means something only after a normal exit, so a crash is ruled out before the
    // code is read.
    if (process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
    return false;
}

// Loads the engine from the app bundle next to the benchmark's own folder. A library that does not
// load and a missing entry symbol both leave init null, and an init result other than 0 counts as
// failure too, so the caller has one null to test. The library stays open because the returned
// engine's code lives in it.
IRecoveryManagement *loadEngine()
{
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/../Salvane.app/Contents/MacOS/kssalvanelib.dylib");
    void *lib = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    auto init = lib ? reinterpret_cast<InitKsSalvaneLibFunc>(dlsym(lib, kInitKsSalvaneLibSymbol)) : nullptr;
    IRecoveryManagement *engine = nullptr;
    return init && init(&engine) == 0 ? engine : nullptr;
}

// Receives the scan's notifications and keeps the pointer of each found file in order of arrival.
// It does not own them: they go into the recovery items later and are not deleted here.
struct Collector final : INotifySink
{
    std::vector<IFileInfo *> files;
    int OnStateChange(Notify n, unsigned long long, unsigned long long, void *p) override
    {
        // The meaning of p depends on the notification, so it is cast to a file for this one kind.
        if (n == NotifyFoundFile)
            files.push_back(static_cast<IFileInfo *>(p));
        return 0;
    }
};

qint64 bytesUnder(const QString &folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

int run(int divisor)
{
    const qint64 fileBytes = 32ll * 1024 * 1024 / divisor;
    const int fileCount = 32;
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/bench_disk_recover-XXXXXX"));
    const QString image = work.path() + QStringLiteral("/fat32.img");
    // Leaves an eighth of the data plus 64 MiB for file system structures and slack. At full size
    // that is 1,048,576 + 131,072 + 65,536 = 1,245,184 KiB, or 1,216 MiB.
    const qint64 imageKiB = (fileBytes * fileCount + fileBytes * fileCount / 8) / 1024 + 65536;
    std::printf("making a %lld MiB FAT32 image with %d deleted files of %lld KiB\n", imageKiB / 1024, fileCount,
                fileBytes / 1024);
    // FAT32 wants at least 65,525 clusters: the largest power-of-two cluster that keeps them.
    int sectorsPerCluster = 1;
    // imageKiB * 2 is the number of 512-byte sectors. At full size, 2,490,368 / 32 = 77,824
    // clusters still pass while 2,490,368 / 64 = 38,912 do not, so the loop stops at 32 sectors.
    // The limit of 70,000 leaves room for the sectors that the FATs and reserved area take from
    // the data clusters.
    while (sectorsPerCluster < 64 && imageKiB * 2 / (sectorsPerCluster * 2) >= 70000)
        sectorsPerCluster *= 2;
    if (!tool(QStringLiteral("/usr/sbin/mkfs.fat"),
              {"-F", "32", "-s", QString::number(sectorsPerCluster), "-C", image, QString::number(imageKiB)}))
        return 1;
    // The fixed seed gives the same contents on each run. The generator carries on from file to
    // file, so the files differ from one another.
    std::mt19937_64 generator(7);
    for (int i = 0; i < fileCount; ++i) {
        QByteArray bytes(fileBytes, '\0');
        // Fills whole 8-byte words; a tail shorter than 8 bytes, possible with some divisors,
        // stays zero.
        for (qsizetype k = 0; k + 8 <= bytes.size(); k += 8) {
            const uint64_t v = generator();
            std::memcpy(bytes.data() + k, &v, 8);
        }
        const QString local = work.path() + QStringLiteral("/src");
        QFile file(local);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 1;
        file.close();
        if (!tool(QStringLiteral("/usr/bin/mcopy"), {"-i", image, local, QStringLiteral("::/Bench File %1.bin").arg(i)}))
            return 1;
    }
    // Deleting starts after the last copy. Deleting in between would free clusters that a later
    // copy could overwrite, and those files could no longer be recovered whole.
    for (int i = 0; i < fileCount; ++i)
        if (!tool(QStringLiteral("/usr/bin/mdel"), {"-i", image, QStringLiteral("::/Bench File %1.bin").arg(i)}))
            return 1;
    QFile::remove(work.path() + QStringLiteral("/src"));

    IRecoveryManagement *engine = loadEngine();
    if (!engine) {
        std::fprintf(stderr, "the disk engine could not be loaded\n");
        return 1;
    }
    // Names the image to the engine, so it has to be set before the device list is asked for.
    qputenv("SALVANE_DISK_IMAGES", image.toUtf8());
    IDevice *list[kMaxDeviceCount] = {};
    int count = 0;
    engine->GetDeviceList(list, &count);
    IDevice *partition = nullptr;
    for (int i = 0; i < count; ++i)
        if (QString::fromUtf8(list[i]->GetDriveName()) == u"fat32.img" && list[i]->GetDeviceKind() == 2)
            partition = list[i];
    IFileManager *fileManager = nullptr;
    IScanOperator *scan = nullptr;
    Collector found;
    // The order of the tests matters: no operator is created without a partition, and no scan runs
    // unless the operator was created. RunScan fills found.files through the sink.
    if (!partition || engine->CreateScanOperator(partition, ScanKindDeletedFiles, &fileManager, &scan) != 0
        || scan->RunScan(&found) != 0) {
        std::fprintf(stderr, "the scan failed\n");
        return 1;
    }
    // One folder holding every found file, all checked.
    auto folder = std::make_shared<SVScanInfoTreeNode>();
    folder->setNodeName(QStringLiteral("VOL"));
    folder->setIsSelected(1);
    for (IFileInfo *file : found.files) {
        auto entry = std::make_shared<SVScanInfoListNode>();
        entry->setNodeName(QString::fromUcs4(reinterpret_cast<const char32_t *>(file->GetFileName())));
        // The entry holds a plain pointer to its parent, which folder keeps alive until this
        // function returns.
        entry->setParent(folder.get());
        entry->setPHandle(file);
        entry->setIsSelected(1);
        folder->fileChildren().push_back(entry);
    }
    // Built once and shared by the rounds, so that preparing the list is not part of the timing.
    const std::vector<SVRecoveryItem> items = checkedItems({folder.get()});

    tool(QStringLiteral("/usr/bin/cat"), {image});   // into the page cache
    // Larger than any real time, so the first round replaces it.
    double ours = 1e30;
    double theirs = 1e30;
    qint64 ourBytes = 0;
    qint64 theirBytes = 0;
    for (int round = 0; round < kRounds; ++round) {
        const QString mine = work.path() + QStringLiteral("/ours%1").arg(round);
        QDir().mkpath(mine);
        // A new control and run for each round carry no state over; the finished scan is shared.
        SVDiskRecoveryControl control;
        SVDiskRecoveryRun recovery(scan, control);
        QElapsedTimer clock;
        clock.start();
        const SVDiskRecoveryResult result = recovery.run(mine, items);
        // The clock is read before the output is measured and removed, which keeps that work out
        // of the time.
        ours = std::min(ours, clock.nsecsElapsed() / 1e9);
        ourBytes = bytesUnder(mine);
        if (!result.failures.empty() || result.end != SVDiskRecoveryResult::Finished)
            std::fprintf(stderr, "the recovery reported %zu failures\n", result.failures.size());
        QDir(mine).removeRecursively();

        const QString tsk = work.path() + QStringLiteral("/tsk%1").arg(round);
        clock.restart();
        // Without options tsk_recover writes unallocated files only, which matches the scan for
        // deleted files. Its time includes starting the process.
        if (!tool(QStringLiteral("/usr/bin/tsk_recover"), {image, tsk}))
            return 1;
        theirs = std::min(theirs, clock.nsecsElapsed() / 1e9);
        theirBytes = bytesUnder(tsk);
        QDir(tsk).removeRecursively();
    }
    const double ourRate = double(ourBytes) / ours / 1e6;
    const double theirRate = double(theirBytes) / theirs / 1e6;
    std::printf("best of %d runs each          recovery run   tsk_recover\n", kRounds);
    std::printf("files found / written         %12zu\n", items.size());
    std::printf("bytes written                 %11.1fM  %11.1fM\n", ourBytes / 1e6, theirBytes / 1e6);
    std::printf("seconds                       %12.3f  %12.3f\n", ours, theirs);
    std::printf("throughput                    %10.1fMB/s %10.1fMB/s\n", ourRate, theirRate);
    // With 300 MB/s against 400 MB/s the ratio is 0.75 and the target is met. The exit code is
    // then 0; a miss gives 2, and a failed setup or scan gives 1.
    const bool met = ourRate >= 0.7 * theirRate;
    std::printf("at least 70%% of tsk_recover: %s (%.0f%%)\n", met ? "met" : "MISSED", 100.0 * ourRate / theirRate);
    return met ? 0 : 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number converts to 0, which becomes 1 and so means full size, as do
    // negative values.
    const int divisor = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 1;
    return run(divisor);
}
