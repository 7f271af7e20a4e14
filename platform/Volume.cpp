#include "Volume.h"

#include "FileNames.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// mountinfo escapes space, tab, newline and backslash as three octal digits.
QString unescapeMountField(const QByteArray &field)
{
    // Collected as bytes and decoded once at the end, since a non-ASCII character spans several
    // bytes. "My\040Disk" becomes "My Disk"; a backslash without a valid number after it is kept
    // as it is.
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(char(code));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return QString::fromUtf8(out);
}

bool isRealVolume(const MountEntry &entry)
{
    const QString &type = entry.fileSystemType;
    // User-space mounts are accepted by type because their source may be an image file or another
    // name outside /dev/.
    const bool fuse = type == u"fuse" || type == u"fuseblk" || type.startsWith(QStringLiteral("fuse."));
    // Bind mounts of single files (common in containers) carry a /dev/ source too.
    return (entry.source.startsWith(QStringLiteral("/dev/")) || fuse) && QFileInfo(entry.mountPoint).isDir();
}

// udev writes labels with \xNN escapes for unsafe characters.
QString unescapeLabel(const QString &name)
{
    QByteArray out;
    const QByteArray raw = name.toUtf8();
    for (qsizetype i = 0; i < raw.size(); ++i) {
        // Needs the backslash, the "x" and two hex digits: "MY\x20DISK" becomes "MY DISK". Adding
        // 3 to i, plus the loop's own step, passes all four characters.
        if (raw[i] == '\\' && i + 3 < raw.size() && raw[i + 1] == 'x') {
            bool ok = false;
            const int code = raw.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                out.append(char(code));
                i += 3;
                continue;
            }
        }
        out.append(raw[i]);
    }
    return QString::fromUtf8(out);
}

QString labelOf(const QString &device)
{
    if (!device.startsWith(QStringLiteral("/dev/")))
        return {};
    // Both sides are resolved to their final path, so a device given through a link such as
    // /dev/mapper/x still matches its label link.
    const QString target = QFileInfo(device).canonicalFilePath();
    // The links lead to device nodes, which Qt lists only with the System filter.
    QDirIterator it(QStringLiteral("/dev/disk/by-label"), QDir::Files | QDir::System);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().canonicalFilePath() == target)
            return unescapeLabel(it.fileName());
    }
    return {};
}

VolumeInfo infoForStorage(const QStorageInfo &storage)
{
    VolumeInfo info;
    if (!storage.isValid())
        return info;
    info.valid = true;
    info.mountPoint = storage.rootPath();
    info.device = QString::fromUtf8(storage.device());
    info.fileSystemType = QString::fromUtf8(storage.fileSystemType());
    // Space available to the current user, which can be less than the free space when the file
    // system reserves blocks.
    info.freeBytes = storage.bytesAvailable();
    info.totalBytes = storage.bytesTotal();
    info.readOnly = storage.isReadOnly();
    info.deviceNumber = Volume::deviceNumberOf(info.mountPoint);
    if (info.device.startsWith(QStringLiteral("/dev/")))
        info.wholeDisk = Volume::wholeDiskOf(info.device);

    info.name = labelOf(info.device);
    if (info.name.isEmpty()) {
        // The root path has no last component to serve as a name, so the device's name stands in,
        // such as "sda2" for /dev/sda2, or "/" when the source is no device path.
        if (info.mountPoint == u"/")
            info.name = info.device.startsWith(QStringLiteral("/dev/")) ? QFileInfo(info.device).fileName()
                                                                       : QStringLiteral("/");
        else
            info.name = QFileInfo(info.mountPoint).fileName();
    }
    return info;
}

} // namespace

namespace Volume {

dev_t deviceNumberFromText(const QByteArray &text)
{
    const QList<QByteArray> numbers = text.trimmed().split(':');
    bool okMajor = false;
    bool okMinor = false;
    // value() gives an empty array for a missing part, which then fails to parse, so text without
    // a colon ends as 0 instead of reading out of range.
    const unsigned maj = numbers.value(0).toUInt(&okMajor);
    const unsigned min = numbers.value(1).toUInt(&okMinor);
    return numbers.size() == 2 && okMajor && okMinor ? makedev(maj, min) : 0;
}

QList<MountEntry> mountTable(const QString &mountinfoPath)
{
    QList<MountEntry> entries;
    QFile file(mountinfoPath);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    // id parent major:minor root mountpoint options [optional...] - fstype source superoptions
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // The number of optional fields varies, so type and source are found relative to the lone
        // dash. In "36 35 8:1 / /mnt rw shared:1 - ext4 /dev/sda1 rw" the dash is field 7, the
        // type field 8 and the source field 9.
        const qsizetype dash = fields.indexOf("-");
        // A missing dash gives -1 and is dropped by the same test, as is the empty piece after the
        // last newline.
        if (fields.size() < 5 || dash < 5 || dash + 2 >= fields.size())
            continue;
        entries.append({Volume::deviceNumberFromText(fields[2]), unescapeMountField(fields[4]), QString::fromUtf8(fields[dash + 1]),
                        unescapeMountField(fields[dash + 2])});
    }
    return entries;
}

VolumeInfo forPath(const QString &path)
{
    const QString existing = FileNames::existingParent(path);
    return existing.isEmpty() ? VolumeInfo() : infoForStorage(QStorageInfo(existing));
}

QList<VolumeInfo> mounted()
{
    QList<VolumeInfo> volumes;
    QSet<QString> seen;
    for (const MountEntry &entry : mountTable()) {
        // Several mounts can be stacked on one mount point, and a lookup by path would describe
        // the same volume for each, so a path is taken once.
        if (!isRealVolume(entry) || seen.contains(entry.mountPoint))
            continue;
        seen.insert(entry.mountPoint);
        const VolumeInfo info = infoForStorage(QStorageInfo(entry.mountPoint));
        if (info.valid)
            volumes.append(info);
    }
    return volumes;
}

dev_t deviceNumberOf(const QString &path)
{
    struct stat st;
    // stat() follows symbolic links, so a link reports the device of its target.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_dev;
}

QString wholeDiskOf(const QString &blockDevice)
{
    // /dev/mapper/x and /dev/disk/by-* are links to the kernel's name (dm-0, sda1).
    QString name = QFileInfo(blockDevice).fileName();
    // A bare kernel name such as "sda1" is used directly. A path is resolved first, and keeps its
    // last component if it cannot be resolved.
    if (blockDevice.startsWith(u'/')) {
        const QString canonical = QFileInfo(blockDevice).canonicalFilePath();
        if (!canonical.isEmpty())
            name = QFileInfo(canonical).fileName();
    }
    const QString sysPath = QStringLiteral("/sys/class/block/") + name;
    // For sda1 this resolves to a folder ending in block/sda/sda1, whose parent folder names the
    // disk, "sda".
    const QString target = QFileInfo(sysPath).canonicalFilePath();
    // The name is checked too, because an empty one would leave sysPath pointing at the class
    // folder itself, which does resolve.
    if (name.isEmpty() || target.isEmpty())
        return {};
    // A partition's sysfs folder sits inside its disk's folder; a whole disk has no "partition" file.
    if (QFileInfo::exists(sysPath + QStringLiteral("/partition")))
        return QFileInfo(QFileInfo(target).path()).fileName();
    return name;
}

} // namespace Volume
