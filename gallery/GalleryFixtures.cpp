/*
 * Fills temporary folders with test data when the object is constructed: a backup of generated
 * JPEGs, then FAT32, exFAT, raw and lost-partition images. Each image's builder runs first and
 * hands its success to makeImage, which files the image under usable paths or failures, so one
 * that cannot be built doesn't stop the rest. The getters then join those stored paths with
 * colons.
 */
#include "GalleryFixtures.h"

#include "BackupBuilder.h"
#include "disk_images.h"
#include "planted_files.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>

#include <vector>

namespace {

constexpr int kPhotos = 300;

// The match is case-sensitive, so suffixes must arrive in capitals; "jpg" would land in Documents.
// The names returned must match the folders that makeFat32 creates with mmd.
QString folderFor(const QString &suffix)
{
    static const QStringList pictures{"JPG", "PNG", "GIF", "BMP", "TIF"};
    static const QStringList music{"MP3", "WAV", "AIF", "MID", "OGG"};
    if (pictures.contains(suffix))
        return QStringLiteral("Pictures");
    return music.contains(suffix) ? QStringLiteral("Music") : QStringLiteral("Documents");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

GalleryFixtures::GalleryFixtures()
{
    makePhotoBackup();
    makeImage(QStringLiteral("fat32.img"), makeFat32(m_disks.filePath(QStringLiteral("fat32.img"))));
    makeImage(QStringLiteral("exfat.img"), makeExFat(m_disks.filePath(QStringLiteral("exfat.img"))));
    const QString raw = m_disks.filePath(QStringLiteral("raw.img"));
    std::vector<Placement> placements;
    makeImage(QStringLiteral("raw.img"), writePlantedImage(raw, 192ull << 20, plantedSet(3), 5, &placements));
    const QString lost = m_disks.filePath(QStringLiteral("lost.img"));
    std::vector<PlannedPartition> plan;
    // Checking the tools first means that the builder isn't started when one is absent, and the
    // image counts as failed.
    makeImage(QStringLiteral("lost.img"), toolsPresent(lostPartitionTools())
                                              && makeLostPartitionImage(m_disks.path(), lost, 40, makePng(5), &plan));
}

QString GalleryFixtures::backupRoots() const
{
    return m_backups.root() + u':' + m_photos.path();
}

void GalleryFixtures::makePhotoBackup()
{
    BackupBuilder b(m_photos.filePath(QStringLiteral("6666ffff")), BackupBuilder::Index::Database);
    const BackupBuilder::Facts facts{"Gallery iPad", "GALLERY0001", "iPad3,4", "7.0.4", "11.1.3",
                                     QDateTime(QDate(2013, 12, 2), QTime(18, 40), QTimeZone::utc())};
    b.writeInfo(facts);
    b.writeManifestPlist(false, facts);
    b.writeStatus("finished");
    // Each hundred photos gets its own folder: number 299 becomes 102APPLE/IMG_0299.JPG. Widths
    // cycle through 160 to 224 pixels in steps of 16.
    for (int i = 0; i < kPhotos; ++i)
        b.addFile("CameraRollDomain", QStringLiteral("Media/DCIM/%1APPLE/IMG_%2.JPG").arg(100 + i / 100).arg(i, 4, 10, QLatin1Char('0')),
                  makeJpeg(160 + (i % 5) * 16, 120));
    b.finish();
}

void GalleryFixtures::makeImage(const QString &name, bool made)
{
    if (made)
        m_images << m_disks.filePath(name);
    else
        m_failures << name;
}

// Folders, kept files and deleted ones of several kinds.
bool GalleryFixtures::makeFat32(const QString &image)
{
    // A file name prefix, not a folder: pieces become fat-pieces-file00 and so on, beside the
    // images.
    const QString pieces = m_disks.filePath(QStringLiteral("fat-pieces"));
    // The size is in KiB, giving 80000 sectors. At one sector per cluster that stays above the
    // 65525 clusters FAT32 needs; two per cluster would fall below.
    if (!toolsPresent({"/usr/sbin/mkfs.fat", "/usr/bin/mcopy", "/usr/bin/mdel", "/usr/bin/mmd"})
        || !runTool(QStringLiteral("/usr/sbin/mkfs.fat"), {"-F", "32", "-s", "1", "-n", "GALFAT", "-C", image, "40000"})
        || !runTool(QStringLiteral("/usr/bin/mmd"), {"-i", image, "::/Documents", "::/Pictures", "::/Music"}))
        return false;
    const std::vector<PlantedFile> files = plantedSet(9);
    for (size_t i = 0; i < files.size(); ++i) {
        const QString name = QStringLiteral("file%1.%2").arg(i, 2, 10, QLatin1Char('0')).arg(files[i].suffix.toLower());
        const QString target = QStringLiteral("::/%1/%2").arg(folderFor(files[i].suffix), name);
        const QString piece = pieces + u'-' + name;
        if (!writeFile(piece, files[i].bytes) || !runTool(QStringLiteral("/usr/bin/mcopy"), {"-i", image, piece, target}))
            return false;
        // Even-numbered files are deleted once copied, odd ones stay.
        if (i % 2 == 0 && !runTool(QStringLiteral("/usr/bin/mdel"), {"-i", image, target}))
            return false;
    }
    return true;
}

bool GalleryFixtures::makeExFat(const QString &image)
{
    // Unlike mkfs.fat with -C, mkfs.exfat doesn't create its target, so 16 MiB of zeros are
    // written first.
    if (!toolsPresent({"/usr/sbin/mkfs.exfat"}) || !writeFile(image, QByteArray(16 << 20, '\0')))
        return false;
    return runTool(QStringLiteral("/usr/sbin/mkfs.exfat"), {"-L", "GALEXFAT", image});
}
