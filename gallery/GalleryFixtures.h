#pragma once

#include "Fixtures.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// What the gallery's program is shown: the test backups (every record kind, an incomplete,
// an encrypted, an old and a broken one), a backup of a few hundred photos, and FAT32,
// exFAT, raw and lost-partition disk images, all in temporary folders of their own.
class GalleryFixtures
{
public:
    GalleryFixtures();

    // Colon-separated folders that hold the backups.
    QString backupRoots() const;
    // A folder without backups, for the first look of the start page.
    QString emptyBackupRoot() const { return m_empty.path(); }
    // Colon-separated disk image paths, in the order the disk page lists them.
    QString diskImages() const { return m_images.join(u':'); }
    // Where the tour saves scan results.
    QString resultFolder() const { return m_results.path(); }
    // Name of each disk image that could not be made.
    QStringList failures() const { return m_failures; }

private:
    void makePhotoBackup();
    void makeImage(const QString &name, bool made);
    bool makeFat32(const QString &image);
    bool makeExFat(const QString &image);

    BackupFixtures m_backups;
    QTemporaryDir m_photos;
    QTemporaryDir m_empty;
    QTemporaryDir m_disks;
    QTemporaryDir m_results;
    QStringList m_images;
    QStringList m_failures;
};
