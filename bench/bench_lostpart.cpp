// Lost-partition search: a drive image with FAT32, NTFS, exFAT and ext4 partitions and a
// zeroed table, searched by the engine and by TestDisk (Debian package testdisk).
// Usage: bench_lostpart [--partition-mib N] [--dir DIR] [--keep]
#include "engines/kssalvanelib/carve_source.h"
#include "engines/kssalvanelib/lostpart_search.h"
#include "tests/carve/disk_images.h"
#include "tests/carve/planted_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <set>
#include <tuple>
#include <unistd.h>

namespace {

// Returns the word after the first occurrence of name, or the fallback when name is absent or is
// the last argument.
QString option(const QStringList& args, const QString& name, const QString& fallback)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
}

using Span = std::pair<uint64_t, uint64_t>;   // start sector, sector count

// Partitions of TestDisk's log from its first search: lines with start and end CHS and a size
// in sectors, the CHS turned into sectors with the geometry the log names.
std::set<Span> testdiskPartitions(const QString& log)
{
    std::set<Span> found;
    // Captures cylinders, heads and sectors per track; the conversion below needs just the last
    // two. A log without a geometry gives an empty set.
    const QRegularExpression geometry(R"(CHS (\d+)[ /](\d+)[ /](\d+))");
    const auto g = geometry.match(log);
    if (!g.hasMatch())
        return found;
    const uint64_t heads = g.captured(2).toULongLong(), sectors = g.captured(3).toULongLong();
    // Cuts the log down to the part between the start of the search and the first result screen
    // after it, so that partition lines printed elsewhere are not counted. If either mark is
    // absent, the set stays empty.
    const qsizetype results = log.indexOf("search_part()");
    const qsizetype end = log.indexOf("interface_write()", results);
    if (results < 0 || end < 0)
        return found;
    // An optional flag character and the type name come first, then seven numbers: start cylinder,
    // head and sector, the same three for the end, and the size in sectors.
    const QRegularExpression line(R"(^\s*[*PLDE]?\s*\S.*?\s+(\d+)\s+(\d+)\s+(\d+)\s+(\d+)\s+(\d+)\s+(\d+)\s+(\d+))", QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(log.mid(results, end - results)); it.hasNext();) {
        const auto m = it.next();
        // Cylinders and heads count from 0 but sectors from 1, hence the final minus one. With 255
        // heads and 63 sectors, a start of 0 32 33 gives (0 * 255 + 32) * 63 + 33 - 1 = 2048.
        const uint64_t start = (m.captured(1).toULongLong() * heads + m.captured(2).toULongLong()) * sectors + m.captured(3).toULongLong() - 1;
        found.insert({start, m.captured(7).toULongLong()});
    }
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    // Set before the application object is made, because Qt picks its platform plugin there; no
    // display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const uint64_t partitionMiB = option(args, "--partition-mib", "256").toULongLong();
    QTemporaryDir dir(option(args, "--dir", QDir::tempPath()) + "/bench_lostpart-XXXXXX");
    // With --keep the image and TestDisk's log remain in the work folder after the run.
    dir.setAutoRemove(!args.contains("--keep"));
    if (!dir.isValid() || !toolsPresent(lostPartitionTools())) {
        std::fprintf(stderr, "needs a work folder and mkfs.fat, mkntfs, mkfs.exfat, mkfs.ext4, mcopy, ntfscp\n");
        return 1;
    }
    const QString image = dir.filePath("drive.img");
    std::vector<PlannedPartition> plan;
    if (!makeLostPartitionImage(dir.path(), image, partitionMiB, makePng(5), &plan)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(image));
        return 1;
    }
    // Written back before either side is timed, so that neither waits for the other's writes.
    {
        const ReadOnlyFile written(image.toStdString());
        ::fdatasync(written.fd());
    }
    std::set<Span> planned;
    for (const PlannedPartition& p : plan)
        planned.insert({p.startSector, p.sectorCount});

    std::vector<LostPartition> ours;
    // Has to stay open during the search, since ByteSource is given its descriptor.
    ReadOnlyFile source(image.toStdString());
    QElapsedTimer timer;
    timer.start();
    searchLostPartitions(ByteSource(source.fd(), 0, source.size()), [](int) { return true; }, &ours);
    const double ourSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    // Partitions are compared by start sector and length alone, so a differing file system name
    // does not count as a miss.
    std::set<Span> ourSpans;
    for (const LostPartition& p : ours)
        ourSpans.insert({p.startSector, p.sectorCount});

    // A negative time marks that TestDisk was not run; the table and the summary both test for it.
    double peerSeconds = -1;
    std::set<Span> peerSpans;
    if (QFileInfo("/usr/bin/testdisk").isExecutable()) {
        QProcess testdisk;
        // TestDisk writes testdisk.log into its working directory, which is where the log is read
        // from below.
        testdisk.setWorkingDirectory(dir.path());
        testdisk.setStandardOutputFile(QProcess::nullDevice());
        timer.restart();
        // /cmd takes the menu choices from the argument, so nobody has to press keys. The time
        // covers the whole process, start-up and logging included.
        testdisk.start("/usr/bin/testdisk", {"/log", "/cmd", image, "partition_i386,analyze,search"});
        testdisk.waitForFinished(-1);
        peerSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        QFile log(dir.filePath("testdisk.log"));
        log.open(QIODevice::ReadOnly);
        peerSpans = testdiskPartitions(QString::fromUtf8(log.readAll()));
    }

    std::printf("image %s: 4 partitions of %llu MiB, table zeroed\n\n", qPrintable(image), static_cast<unsigned long long>(partitionMiB));
    std::printf("%-10s %14s %14s   %-10s %-10s\n", "planned", "start", "sectors", "Salvane", "TestDisk");
    for (const PlannedPartition& p : plan) {
        const Span s{p.startSector, p.sectorCount};
        std::printf("%-10s %14llu %14llu   %-10s %-10s\n", qPrintable(p.kind), static_cast<unsigned long long>(s.first), static_cast<unsigned long long>(s.second),
                    ourSpans.count(s) ? "found" : "missed", peerSeconds < 0 ? "-" : peerSpans.count(s) ? "found" : "missed");
    }
    // The counts are unsigned, so the difference is held at zero: 5 spans against 4 planned gives
    // 1, and 3 against 4 gives 0 instead of wrapping round.
    std::printf("\nSalvane: %zu partitions in %.3f s; extra: %zu\n", ours.size(), ourSeconds, ourSpans.size() - std::min(ourSpans.size(), planned.size()));
    if (peerSeconds >= 0) {
        std::printf("TestDisk: %zu partitions in %.3f s; same partitions as Salvane: %s\n", peerSpans.size(), peerSeconds, peerSpans == ourSpans ? "yes" : "no");
        // A ratio below 1 means the engine was faster. The target is printed for the reader and
        // does not affect the exit code.
        std::printf("search time against TestDisk: %.2fx (target at most 1.5x)\n", ourSeconds / peerSeconds);
    } else
        std::printf("TestDisk not installed (Debian package testdisk): no comparison\n");
    return 0;
}
