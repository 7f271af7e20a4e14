/*
 * Decides whether a chosen folder may take recovered files or a saved scan result, by device
 * numbers. sourceOf expands the scanned device into the partitions and whole disks it covers,
 * following loop devices and mounts; factsOf looks up the volume that holds the folder; refusal
 * compares the two and picks the alert key. A device number of 0 means none throughout: it is not
 * put on a list and matches nothing.
 */
#include "disk/SVRecoveryDestination.h"

#include "common/inc/diskrecords.h"
#include "common/inc/idevice.h"
#include "platform/FileNames.h"
#include "platform/Volume.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

bool contains(const std::vector<dev_t> &list, dev_t device)
{
    return device != 0 && std::find(list.begin(), list.end(), device) != list.end();
}

void addOnce(std::vector<dev_t> &list, dev_t device)
{
    if (device != 0 && !contains(list, device))
        list.push_back(device);
}

// What the engine reads for a device: a device node (inode 0) or an image file.
struct SourceIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
};

// A null device or a failed read gives zeros, which sourceOf skips.
SourceIdentity identityOf(IDevice *device)
{
    PartitionInfoRecord record = {};
    if (!device || device->GetPartitionInfo(&record) != 0)
        return {};
    return {dev_t(record.sourceDevice), ino_t(record.sourceInode)};
}

QByteArray firstLine(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray();
}

// Compares device and inode, so a symbolic link or another path to the same file still matches.
// Only absolute paths count: mount sources such as "tmpfs" are plain words and would be looked up
// in the working directory.
bool isImageFile(const QString &path, const SourceIdentity &image)
{
    struct stat st;
    return path.startsWith(u'/') && ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode)
           && st.st_dev == image.device && st.st_ino == image.inode;
}

dev_t blockDeviceAt(const QString &path)
{
    struct stat st;
    // st_rdev is the device the node stands for; st_dev would be the file system that holds the
    // node.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISBLK(st.st_mode) ? st.st_rdev : 0;
}

// The loop devices backed by the image, with their partitions, by kernel name.
void addLoopsOf(const SourceIdentity &image, const QString &sysBlock, QHash<QString, dev_t> &names,
                SVRecoverySource &out)
{
    const QDir block(sysBlock);
    for (const QString &loop : block.entryList({QStringLiteral("loop*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString dir = block.filePath(loop);
        if (!isImageFile(QString::fromUtf8(firstLine(dir + QStringLiteral("/loop/backing_file"))), image))
            continue;
        const dev_t whole = Volume::deviceNumberFromText(firstLine(dir + QStringLiteral("/dev")));
        names.insert(loop, whole);
        addOnce(out.wholeDisks, whole);
        // Partitions of a loop device are subfolders of it, such as loop0/loop0p1, and the
        // "partition" file inside marks them as such.
        for (const QString &part : QDir(dir).entryList({loop + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot))
            if (QFileInfo::exists(dir + u'/' + part + QStringLiteral("/partition")))
                names.insert(part, Volume::deviceNumberFromText(firstLine(dir + u'/' + part + QStringLiteral("/dev"))));
    }
}

int diskNumberOf(IDevice *device)
{
    PartitionInfoRecord record = {};
    return device && device->GetPartitionInfo(&record) == 0 ? record.diskNumber : -1;
}

} // namespace

namespace SVRecoveryDestination {

dev_t wholeDiskOf(dev_t device)
{
    if (device == 0)
        return 0;
    // For device 8:3, /sys/dev/block/8:3 resolves to a folder like .../sda/sda3. It holds a
    // "partition" file, so the answer is the number in .../sda/dev, here 8:0. Without that file
    // the device is its own whole disk.
    const QString sys = QStringLiteral("/sys/dev/block/%1:%2").arg(major(device)).arg(minor(device));
    const QString target = QFileInfo(sys).canonicalFilePath();
    if (target.isEmpty() || !QFileInfo::exists(target + QStringLiteral("/partition")))
        return device;
    const dev_t parent = Volume::deviceNumberFromText(firstLine(QFileInfo(target).path() + QStringLiteral("/dev")));
    return parent != 0 ? parent : device;
}

SVDestinationFacts factsOf(const QString &folder)
{
    SVDestinationFacts facts;
    const QString existing = FileNames::existingParent(folder);
    const VolumeInfo volume = existing.isEmpty() ? VolumeInfo() : Volume::forPath(existing);
    if (!volume.valid)
        return facts;
    facts.known = true;
    facts.readOnly = volume.readOnly;
    // A negative count would become a huge number in the unsigned type, so it counts as no space.
    facts.freeBytes = volume.freeBytes > 0 ? uint64_t(volume.freeBytes) : 0;
    facts.device = Volume::deviceNumberOf(existing);
    facts.wholeDisk = wholeDiskOf(facts.device);
    return facts;
}

SVRecoverySource sourceOf(IDevice *source, bool driveWide, const std::vector<IDevice *> &deviceList,
                          const SVSystemTables &tables)
{
    SVRecoverySource out;
    if (!source)
        return out;
    std::vector<IDevice *> covered{source};
    // Anything but a partition (kind 2) is widened to its whole drive.
    const bool driveSource = driveWide || source->GetDeviceKind() != 2;
    if (driveSource) {
        const int disk = diskNumberOf(source);
        // diskNumberOf gives -1 for a device it can't read; without disk >= 0, all unreadable
        // devices would pass as one drive.
        for (IDevice *device : deviceList)
            if (device && device != source && disk >= 0 && diskNumberOf(device) == disk)
                covered.push_back(device);
    }
    QHash<QString, dev_t> loopNames;
    std::vector<SourceIdentity> images;
    for (IDevice *device : covered) {
        const SourceIdentity identity = identityOf(device);
        if (identity.device == 0)
            continue;
        // For an image file, identity.device is the file system the file lies on. It is not added,
        // as that would refuse every folder beside the image; its loop devices and mounts are
        // covered instead.
        if (identity.inode != 0) {
            images.push_back(identity);
            addLoopsOf(identity, tables.sysBlock, loopNames, out);
            continue;
        }
        addOnce(out.partitions, identity.device);
        // With a single partition as source the disk is left out, so another partition of the same
        // disk remains a valid destination.
        if (driveSource)
            addOnce(out.wholeDisks, wholeDiskOf(identity.device));
    }
    for (const dev_t device : std::as_const(loopNames))
        addOnce(out.partitions, device);
    // The mounts of what is covered, whatever their kind: kernel mounts carry the device's
    // number, user-space mounts an anonymous one and the device or image file as their source.
    const std::vector<dev_t> devices = out.partitions;
    // Matching uses the copy in devices because the loop itself appends to out.partitions.
    for (const MountEntry &mount : Volume::mountTable(tables.mountinfo)) {
        const bool node = mount.source.startsWith(QStringLiteral("/dev/"));
        bool ofSource = contains(devices, mount.device)
                        || (node && (loopNames.contains(QFileInfo(mount.source).fileName())
                                     || contains(devices, blockDeviceAt(mount.source))));
        for (const SourceIdentity &image : images)
            ofSource = ofSource || isImageFile(mount.source, image);
        if (ofSource)
            addOnce(out.partitions, mount.device);
    }
    return out;
}

// The first check that fails gives the key: read-only, then the source's own device, then space.
// Other panels are not checked.
QString refusal(int savePanelMark, const SVDestinationFacts &facts, const SVRecoverySource &source,
                uint64_t sizeOnDevice)
{
    if (savePanelMark != RecoveryPanel && savePanelMark != ScanResultPanel)
        return {};
    const bool recovery = savePanelMark == RecoveryPanel;
    if (!facts.known)
        return {};
    if (facts.readOnly)
        return recovery ? QStringLiteral("Recovery Read_only") : QStringLiteral("Save Read_only");
    if (contains(source.partitions, facts.device) || contains(source.wholeDisks, facts.wholeDisk))
        return recovery ? QStringLiteral("same partition") : QStringLiteral("result same partition");
    // An exact fit is enough for a recovery: 1000 bytes free for 1000 bytes passes.
    if (recovery && facts.freeBytes < sizeOnDevice)
        return QStringLiteral("Not Space");
    // Here the limit itself is refused: 52428799 free bytes fail and 52428800, which is 50 MiB,
    // pass.
    if (!recovery && facts.freeBytes <= kScanResultSpace)
        return QStringLiteral("Not Space Result");
    return {};
}

} // namespace SVRecoveryDestination
