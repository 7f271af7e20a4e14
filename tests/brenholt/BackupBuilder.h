// Writes a device backup folder the way the desktop media manager lays it out: the three
// property lists, stored files named by SHA-1 of "domain-relativePath", and the file index
// (Manifest.db with files at <id[0:2]>/<id>, or the older flat Manifest.mbdb).
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

class SqlFile;

class BackupBuilder {
public:
    enum class Index { Database, Mbdb, None };

    BackupBuilder(const QString &folder, Index index);

    struct Facts {
        QString deviceName, serial, productType, version, iTunesVersion;
        QDateTime lastBackup;
    };
    void writeInfo(const Facts &facts);
    // Manifest.plist (binary) with IsEncrypted and the Lockdown facts.
    void writeManifestPlist(bool encrypted, const Facts &lockdown);
    void writeStatus(const QString &snapshotState);

    // Stores a file; returns its absolute path in the backup.
    QString addFile(const QString &domain, const QString &relativePath, const QByteArray &bytes);
    // Builds a database with fill() and stores it.
    QString addDatabase(const QString &domain, const QString &relativePath, const std::function<void(SqlFile &)> &fill);
    // Builds a database in write-ahead-log mode whose rows written by fill() are only in the log,
    // and stores the database and its log as two files.
    void addDatabaseWithLog(const QString &domain, const QString &relativePath, const std::function<void(SqlFile &)> &schema,
                            const std::function<void(SqlFile &)> &rows);
    void finish();

    static QString fileID(const QString &domain, const QString &relativePath);
    QString folder() const { return folder_; }

private:
    struct Entry {
        QString domain, relativePath, id;
        qint64 size;
    };
    QString storedPath(const QString &id) const;
    void writeMbdb();

    QString folder_;
    Index index_;
    std::vector<Entry> entries_;
    int scratch_ = 0;
};

// A small JPEG made with QImage.
QByteArray makeJpeg(int width, int height);
// A note body of the newer notes store: gzip of document{2: note{3: {2: text}}}.
QByteArray makeNoteDocument(const QString &text);
