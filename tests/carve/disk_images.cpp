/*
 * Builds drive images in ordinary files, with partitions formatted by the system's own tools. Each
 * file system is first made in a piece file of its own, where the tool can work from offset 0, and
 * is then copied to its start sector in the image; the plan tells the caller where each one lies.
 * A failing step makes the builder return false and leaves the files made so far in place.
 * Positions and sizes count sectors of 512 bytes.
 */
#include "disk_images.h"

#include "common/inc/diskrecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

// A tool that cannot be started, or that runs longer than two minutes, gives false without a
// warning; one still running is killed when p is destroyed. The channels are merged so that the
// warning includes the tool's error output.
bool runTool(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(120000))
        return false;
    const bool ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok)
        qWarning("%s failed: %s", qPrintable(program), p.readAll().constData());
    return ok;
}

bool toolsPresent(const QStringList& programs)
{
    for (const QString& p : programs)
        if (!QFileInfo(p).isExecutable())
            return false;
    return true;
}

QStringList lostPartitionTools()
{
    return {"/usr/sbin/mkfs.fat", "/usr/sbin/mkntfs", "/usr/sbin/mkfs.exfat", "/usr/sbin/mkfs.ext4", "/usr/bin/mcopy", "/usr/sbin/ntfscp"};
}

namespace {

bool copyInto(const QString& imagePath, const QString& piecePath, uint64_t startSector)
{
    // The image is opened for reading and writing because WriteOnly alone would truncate it and
    // lose the pieces copied earlier.
    QFile image(imagePath), piece(piecePath);
    if (!image.open(QIODevice::ReadWrite) || !piece.open(QIODevice::ReadOnly) || !image.seek(static_cast<qint64>(startSector * 512)))
        return false;
    while (!piece.atEnd()) {
        const QByteArray chunk = piece.read(4 << 20);
        if (image.write(chunk) != chunk.size())
            return false;
    }
    return true;
}

bool makeFileSystem(const PlannedPartition& p, const QString& piece, const QString& filePath, const QString& fileDir)
{
    // The piece starts at 0, so mkfs.fat and mkntfs are told the later start sector to record in
    // the boot sector. A kind that matches no branch is made as ext4.
    const QString start = QString::number(p.startSector);
    if (p.kind == "fat32")
        return runTool("/usr/sbin/mkfs.fat", {"-F", "32", "-s", "1", "-n", "LOSTFAT", "-h", start, piece})
            && (!p.holdsFile || runTool("/usr/bin/mcopy", {"-i", piece, filePath, "::/photo.png"}));
    if (p.kind == "ntfs")
        return runTool("/usr/sbin/mkntfs", {"-F", "-Q", "-q", "-L", "LOSTNTFS", "-p", start, "-H", "255", "-S", "63", piece})
            && runTool("/usr/sbin/ntfscp", {"-f", piece, filePath, "photo.png"});
    if (p.kind == "exfat")
        return runTool("/usr/sbin/mkfs.exfat", {"-L", "LOSTEX", piece});
    if (p.kind == "ext2")
        return runTool("/usr/sbin/mkfs.ext4", {"-F", "-q", "-t", "ext2", "-b", "1024", "-L", "oldext", piece});
    return runTool("/usr/sbin/mkfs.ext4", {"-F", "-q", "-L", "lostext", "-d", fileDir, piece});
}

bool makeSizedFile(const QString& path, uint64_t sectors)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.resize(static_cast<qint64>(sectors * 512));
}

} // namespace

bool makeLostPartitionImage(const QString& workDir, const QString& imagePath, uint64_t partitionMiB, const QByteArray& file,
                            std::vector<PlannedPartition>* plan)
{
    // 1 MiB is 2048 sectors, hence the shift by 11. With 64 MiB each, the partitions start at
    // sectors 2048, 133120, 264192 and 395264, with no gap between them.
    const uint64_t sectors = partitionMiB << 11;
    plan->clear();
    uint64_t at = 2048;
    for (const auto& [kind, type, holds] : {std::tuple{"fat32", FileSystemFat32, true}, std::tuple{"ntfs", FileSystemNtfs, true},
                                           std::tuple{"exfat", FileSystemExFat, false}, std::tuple{"ext4", FileSystemUnknown, true}}) {
        plan->push_back({kind, at, sectors, type, holds});
        at += sectors;
    }
    const QString fileDir = workDir + "/content";
    QDir().mkpath(fileDir);
    const QString filePath = fileDir + "/photo.png";
    QFile f(filePath);
    if (!f.open(QIODevice::WriteOnly) || f.write(file) != file.size())
        return false;
    // Closing flushes the data before the tools open the file by its path.
    f.close();
    if (!makeSizedFile(imagePath, at + 2048))
        return false;
    for (const PlannedPartition& p : *plan) {
        const QString piece = workDir + "/" + p.kind + ".fs";
        if (!makeSizedFile(piece, p.sectorCount) || !makeFileSystem(p, piece, filePath, fileDir) || !copyInto(imagePath, piece, p.startSector))
            return false;
        QFile::remove(piece);
    }
    return true;
}

bool makeNestedPartitionImage(const QString& workDir, const QString& imagePath, std::vector<PlannedPartition>* plan)
{
    // A cylinder is 16065 sectors here. The FAT32 runs from 32130 up to 112450 and the ext2 from
    // 112518 up to 176710, so they do not overlap and both end before the outer partition does, at
    // 182272.
    constexpr uint64_t kCylinder = 255 * 63;
    // FAT32 at cylinder 2, ext2 at the second track of cylinder 7 (where an old tool put a
    // logical partition); both clear of the outer one's superblock backup in its group 1.
    // Their sizes are whole 4 KiB, which the tools keep.
    *plan = {{"fat32", 2 * kCylinder, 80320, FileSystemFat32, false}, {"ext2", 7 * kCylinder + 63, 64192, FileSystemUnknown, false}};
    const uint64_t outerStart = 2048, outerSectors = 88 << 11;
    const QString outer = workDir + "/outer.fs";
    if (!makeSizedFile(imagePath, outerStart + outerSectors + 2048) || !makeSizedFile(outer, outerSectors)
        || !runTool("/usr/sbin/mkfs.ext4", {"-F", "-q", "-b", "1024", "-L", "newext", outer}) || !copyInto(imagePath, outer, outerStart))
        return false;
    // The outer file system is in the image by now; copied after the two inner ones, it would
    // overwrite them.
    QFile::remove(outer);
    for (const PlannedPartition& p : *plan) {
        const QString piece = workDir + "/" + p.kind + ".fs";
        if (!makeSizedFile(piece, p.sectorCount) || !makeFileSystem(p, piece, {}, {}) || !copyInto(imagePath, piece, p.startSector))
            return false;
        QFile::remove(piece);
    }
    return true;
}

bool zeroSector(const QString& imagePath, uint64_t sector)
{
    QFile image(imagePath);
    return image.open(QIODevice::ReadWrite) && image.seek(static_cast<qint64>(sector * 512)) && image.write(QByteArray(512, '\0')) == 512;
}
