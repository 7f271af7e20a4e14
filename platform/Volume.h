#pragma once

#include <QList>
#include <QString>

#include <sys/types.h>

// Facts about mounted volumes, in place of the disk tool.
struct VolumeInfo
{
    bool valid = false;
    QString name;             // volume label, else the last component of the mount point
    QString mountPoint;
    QString device;           // e.g. /dev/sdb1
    QString wholeDisk;        // e.g. sdb (the "Part Of Whole" disk), empty when unknown
    QString fileSystemType;
    qint64 freeBytes = 0;
    qint64 totalBytes = 0;
    bool readOnly = false;
    dev_t deviceNumber = 0;   // st_dev of the mount point
};

// One line of a mountinfo table.
struct MountEntry
{
    dev_t device = 0;         // the mounted file system's st_dev ("major:minor")
    QString mountPoint;
    QString fileSystemType;
    QString source;           // e.g. /dev/sdb1, or the image file of a user-space mount
};

namespace Volume {
// "8:1" as the device number it names; 0 when it names none.
dev_t deviceNumberFromText(const QByteArray &text);
QList<MountEntry> mountTable(const QString &mountinfoPath = QStringLiteral("/proc/self/mountinfo"));
VolumeInfo forPath(const QString &path);         // the volume holding path (nearest existing parent)
QList<VolumeInfo> mounted();                     // real volumes, in mount order
dev_t deviceNumberOf(const QString &path);       // st_dev, 0 when path does not exist
QString wholeDiskOf(const QString &blockDevice); // "sda" for /dev/sda1 via /sys/class/block
}
