#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// One file of a generated NTFS image: in the root or in one folder below it.
struct NtfsImageFile
{
    QString folder;      // empty: the root
    QString name;
    QByteArray bytes;
    bool deleted = true;
};

// Formats path as NTFS (mkntfs) and writes the files into it with the ntfs-3g library, all
// before any is deleted so that no deleted file's record or clusters are reused.
bool makeNtfsImage(const QString &path, qint64 sizeBytes, const std::vector<NtfsImageFile> &files);
