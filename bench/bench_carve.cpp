// Raw recovery by content: a random image with planted files, carved by the engine's
// carver and by PhotoRec (Debian package testdisk) in the same run.
// Usage: bench_carve [--size-mib N] [--files N] [--buffer-kib N] [--dir DIR] [--keep]
#include "engines/kssalvanelib/carve_scan.h"
#include "engines/kssalvanelib/carve_source.h"
#include "tests/carve/planted_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <set>

namespace {

// Planted and recovered contents both go through this hash, so files can be compared by a 32-byte
// key instead of being kept in memory side by side.
QByteArray sha(const QByteArray& b) { return QCryptographicHash::hash(b, QCryptographicHash::Sha256); }

// Measures wall time, not processor time, so waiting for the disk or for a child process counts.
double secondsOf(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return static_cast<double>(t.nsecsElapsed()) / 1e9;
}

// The value is the argument right after the name. An absent option, or one standing last with
// nothing after it, gives the fallback.
QString option(const QStringList& args, const QString& name, const QString& fallback)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
}

// Planted files whose exact bytes are among the recovered ones.
int identicalCount(const std::multimap<QByteArray, int>& planted, const std::vector<QByteArray>& recoveredHashes)
{
    // Holds the planted indices already claimed. Each recovered copy claims at most one: if two
    // planted files have equal bytes, one recovered copy counts 1, two count 2 and a third adds
    // nothing.
    std::set<int> matched;
    for (const QByteArray& h : recoveredHashes) {
        auto [from, to] = planted.equal_range(h);
        for (auto it = from; it != to; ++it)
            if (matched.insert(it->second).second)
                break;
    }
    return static_cast<int>(matched.size());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The shift by 20 turns MiB into bytes: 1024 becomes 1,073,741,824.
    const uint64_t sizeBytes = option(args, "--size-mib", "1024").toULongLong() << 20;
    const int fileCount = option(args, "--files", "200").toInt();
    QTemporaryDir dir(option(args, "--dir", QDir::tempPath()) + "/bench_carve-XXXXXX");
    // With --keep the image and the recovered files remain after the run for inspection.
    dir.setAutoRemove(!args.contains("--keep"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a work folder\n");
        return 1;
    }
    const QString image = dir.filePath("carve.img");

    std::vector<PlantedFile> files;
    // Takes whole sets under rising seeds until there are enough files. The inner test cuts the
    // last set short, so exactly fileCount files are planted.
    for (unsigned seed = 1; static_cast<int>(files.size()) < fileCount; ++seed)
        for (PlantedFile& f : plantedSet(seed))
            if (static_cast<int>(files.size()) < fileCount)
                files.push_back(std::move(f));
    std::vector<Placement> placements;
    if (!writePlantedImage(image, sizeBytes, files, 99, &placements)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(image));
        return 1;
    }
    // A multimap, because different placements may have the same content; the value is the index
    // in placements.
    std::multimap<QByteArray, int> planted;
    for (size_t i = 0; i < placements.size(); ++i)
        planted.emplace(sha(placements[i].file.bytes), static_cast<int>(i));
    std::printf("image %s: %.0f MiB, %d planted files\n", qPrintable(image), double(sizeBytes) / (1 << 20), fileCount);

    // Page cache first, then the read rate every tool is measured against.
    QProcess cat;
    cat.setStandardOutputFile(QProcess::nullDevice());
    // The -1 removes the default 30-second limit of waitForFinished, which a large image on a slow
    // disk could exceed.
    const auto runCat = [&] { cat.start("/bin/cat", {image}); cat.waitForFinished(-1); };
    // This untimed run fills the page cache, so the timed one after it reads from memory.
    runCat();
    const double catSeconds = secondsOf(runCat);

    // Ours: the scan, then every found file read back out, as a recovery would.
    std::vector<CarvedFile> found;
    ReadOnlyFile source(image.toStdString());
    // Covers the whole image from offset 0. source is declared first, so it outlives this view of
    // its descriptor.
    const ByteSource bytes(source.fd(), 0, source.size());
    CarveRequest request;
    // Converts KiB to bytes: the default 8192 gives a buffer of 8 MiB.
    request.bufferBytes = option(args, "--buffer-kib", "8192").toULongLong() << 10;
    const double scanSeconds = secondsOf([&] {
        carveSource(bytes, request, [&](const CarvedFile& f) { found.push_back(f); return true; }, [](uint64_t, uint64_t) { return true; });
    });
    // A folder of its own keeps these files apart from the other tool's, which are searched for by
    // path further down.
    const QString ourOut = dir.filePath("ours");
    QDir().mkpath(ourOut);
    std::vector<QByteArray> ourHashes;
    // The time covers reading each range again, writing it out and hashing it. It is added to the
    // scan time in the second row of the table.
    const double writeSeconds = secondsOf([&] {
        int n = 0;
        for (const CarvedFile& f : found) {
            QByteArray data(static_cast<qsizetype>(f.size), '\0');
            bytes.read(f.offset, data.data(), data.size());
            // The running number makes names unique: the third file, with suffix JPG, becomes
            // 00000003.jpg.
            QFile out(QStringLiteral("%1/%2.%3").arg(ourOut).arg(++n, 8, 10, QChar('0')).arg(QString::fromStdString(f.suffix).toLower()));
            out.open(QIODevice::WriteOnly);
            out.write(data);
            ourHashes.push_back(sha(data));
        }
    });

    // PhotoRec on the same image, everything enabled, paranoid checks.
    double peerSeconds = -1;
    std::vector<QByteArray> peerHashes;
    int peerFiles = 0;
    // If the tool is not installed, peerSeconds keeps its -1, and the report prints a note instead
    // of a row.
    if (QFileInfo("/usr/bin/photorec").isExecutable()) {
        QProcess photorec;
        // The tool writes its log to the current folder, so it is run inside the temporary one.
        photorec.setWorkingDirectory(dir.path());
        photorec.setProcessChannelMode(QProcess::MergedChannels);
        photorec.setStandardOutputFile(QProcess::nullDevice());
        peerSeconds = secondsOf([&] {
            photorec.start("/usr/bin/photorec", {"/log", "/d", dir.filePath("photorec"), "/cmd", image,
                                                 "partition_none,options,paranoid,fileopt,everything,enable,search"});
            photorec.waitForFinished(-1);
        });
        // PhotoRec appends a number to the folder name it is given, so its output is found by path
        // prefix across the work folder. The prefix also leaves out the image and the files in
        // ours.
        for (QDirIterator it(dir.path(), {"*"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString path = it.next();
            if (!path.startsWith(dir.filePath("photorec")))
                continue;
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            peerHashes.push_back(sha(f.readAll()));
            ++peerFiles;
        }
    }

    const double mib = double(sizeBytes) / (1 << 20);
    std::printf("\n%-28s %12s %12s %14s %12s\n", "", "seconds", "files found", "identical", "MiB/s");
    std::printf("%-28s %12.2f %12s %14s %12.0f\n", "cat (page cache)", catSeconds, "-", "-", mib / catSeconds);
    // The rate uses the scan time alone. The identical column is the number of planted files
    // matched byte for byte, out of those planted.
    std::printf("%-28s %12.2f %12zu %10d/%-3d %12.0f\n", "Salvane carver: scan", scanSeconds, found.size(), identicalCount(planted, ourHashes), fileCount, mib / scanSeconds);
    std::printf("%-28s %12.2f %12s %14s %12s\n", "Salvane carver: scan+write", scanSeconds + writeSeconds, "", "", "");
    if (peerSeconds >= 0)
        std::printf("%-28s %12.2f %12d %10d/%-3d %12.0f\n", "PhotoRec (paranoid)", peerSeconds, peerFiles, identicalCount(planted, peerHashes), fileCount, mib / peerSeconds);
    else
        std::printf("PhotoRec not installed (Debian package testdisk): no comparison\n");
    // Both passes cover the same image, so the ratio of times equals the ratio of rates: 0.4 s for
    // cat and 0.8 s for the scan give 0.50.
    std::printf("\nread rate against cat: %.2f (target at least 0.5)\n", catSeconds / scanSeconds);
    return 0;
}
