#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// A FAT image made at test time with mtools: some files kept, some deleted, one deleted
// file overwritten by a newer one.
struct FatFixtureFile {
    QString imagePath;   // "::/sub/x.jpg"
    QString foundName;   // a deleted short name loses its first letter
    QByteArray bytes;
    qint64 modified;     // seconds since 1970, UTC
    bool deleted;
};

struct FatImage {
    QString path;
    QString label;
    std::vector<FatFixtureFile> files;
    QByteArray victimBytes;   // "victim.bin", deleted, then its clusters taken by "sub/newer.bin"
};

// fatBits 16 or 32; the image goes into folder; false when a tool failed.
bool makeFatImage(const QString& folder, int fatBits, FatImage* out);
// Same files in the first partition of an MBR image; a second FAT32 partition and free tail.
bool makeMbrImage(const QString& folder, FatImage* out);

bool fatToolsPresent();
