#include "disk/SVRecoveryDestination.h"

#include "common/inc/diskrecords.h"
#include "common/inc/idevice.h"
#include "platform/Volume.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

QString mountPointOf(IDevice *device)
{
    PartitionInfoRecord record = {};
    if (!device || device->GetPartitionInfo(&record) != 0)
        return {};
    record.mountPoint[sizeof record.mountPoint - 1] = '\0';
    return QString::fromUtf8(record.mountPoint);
}

int diskNumberOf(IDevice *device)
{
    PartitionInfoRecord record = {};
    return device && device->GetPartitionInfo(&record) == 0 ? record.diskNumber : -1;
}

QString existingParent(const QString &path)
{
    QString existing = QDir::cleanPath(QDir(path).absolutePath());
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            return {};
        existing = parent;
    }
    return existing;
}

} // namespace

namespace SVRecoveryDestination {

dev_t wholeDiskOf(dev_t device)
{
    if (device == 0)
        return 0;
    const QString sys = QStringLiteral("/sys/dev/block/%1:%2").arg(major(device)).arg(minor(device));
    const QString target = QFileInfo(sys).canonicalFilePath();
    if (target.isEmpty() || !QFileInfo::exists(target + QStringLiteral("/partition")))
        return device;
    QFile parentDev(QFileInfo(target).path() + QStringLiteral("/dev"));
    if (!parentDev.open(QIODevice::ReadOnly))
        return device;
    const QList<QByteArray> numbers = parentDev.readAll().trimmed().split(':');
    bool okMajor = false;
    bool okMinor = false;
    const unsigned maj = numbers.value(0).toUInt(&okMajor);
    const unsigned min = numbers.value(1).toUInt(&okMinor);
    return okMajor && okMinor && numbers.size() == 2 ? makedev(maj, min) : device;
}

dev_t mountedDevice(const QString &mountPoint)
{
    if (mountPoint.isEmpty())
        return 0;
    const QString clean = QDir::cleanPath(mountPoint);
    for (const VolumeInfo &volume : Volume::mounted())
        if (QDir::cleanPath(volume.mountPoint) == clean)
            return volume.deviceNumber;
    return 0;
}

SVDestinationFacts factsOf(const QString &folder)
{
    SVDestinationFacts facts;
    const QString existing = existingParent(folder);
    const VolumeInfo volume = existing.isEmpty() ? VolumeInfo() : Volume::forPath(existing);
    if (!volume.valid)
        return facts;
    facts.known = true;
    facts.readOnly = volume.readOnly;
    facts.freeBytes = volume.freeBytes > 0 ? uint64_t(volume.freeBytes) : 0;
    facts.device = Volume::deviceNumberOf(existing);
    facts.wholeDisk = wholeDiskOf(facts.device);
    return facts;
}

SVRecoverySource sourceOf(IDevice *source, bool driveWide, const std::vector<IDevice *> &deviceList,
                          const std::function<dev_t(const QString &)> &mounted)
{
    SVRecoverySource out;
    if (!source)
        return out;
    if (!driveWide && source->GetDeviceKind() == 2) {
        addOnce(out.partitions, mounted(mountPointOf(source)));
        return out;
    }
    const int disk = diskNumberOf(source);
    std::vector<IDevice *> onDisk{source};
    for (IDevice *device : deviceList)
        if (device && device != source && disk >= 0 && diskNumberOf(device) == disk)
            onDisk.push_back(device);
    for (IDevice *device : onDisk) {
        const dev_t number = mounted(mountPointOf(device));
        addOnce(out.partitions, number);
        addOnce(out.wholeDisks, wholeDiskOf(number));
    }
    return out;
}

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
    if (recovery && facts.freeBytes < sizeOnDevice)
        return QStringLiteral("Not Space");
    if (!recovery && facts.freeBytes <= kScanResultSpace)
        return QStringLiteral("Not Space Result");
    return {};
}

} // namespace SVRecoveryDestination
