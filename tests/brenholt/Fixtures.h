// The generated backups the library is tested on, all under one temporary root.
#pragma once

#include <QString>
#include <QTemporaryDir>

// Folder names of the backups under the root.
inline const QString kCompleteBackup = "1111aaaa";   // every record kind, Manifest.db
inline const QString kIncompleteBackup = "2222bbbb"; // snapshot not finished
inline const QString kEncryptedBackup = "3333cccc";  // encrypted, facts only in Manifest.plist
inline const QString kOldBackup = "4444dddd";        // Manifest.mbdb, older stores
inline const QString kBrokenBackup = "5555eeee";     // corrupt, truncated and missing stores

class BackupFixtures {
public:
    BackupFixtures();
    QString root() const { return dir_.path(); }
    QString backup(const QString &name) const { return dir_.path() + "/" + name; }

private:
    QTemporaryDir dir_;
};
