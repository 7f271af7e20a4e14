#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

#include <sys/types.h>

class IDevice;

// What the destination checks need to know of the volume that holds a chosen folder.
struct SVDestinationFacts
{
    bool known = false;        // the volume could be identified
    bool readOnly = false;
    uint64_t freeBytes = 0;
    dev_t device = 0;          // st_dev of the folder: the partition that holds it
    dev_t wholeDisk = 0;       // the disk that partition belongs to (its sysfs parent)
};

// The scanned source as device numbers: a destination on one of partitions, or on any
// partition of one of wholeDisks, is refused. Names are never compared.
struct SVRecoverySource
{
    std::vector<dev_t> partitions;
    std::vector<dev_t> wholeDisks;
};

// Where the mount table and the block devices (loop devices with their backing files) are
// read: the system's own, or files that stand in for them.
struct SVSystemTables
{
    QString mountinfo = QStringLiteral("/proc/self/mountinfo");
    QString sysBlock = QStringLiteral("/sys/block");
};

// The checks a save panel of the results page applies to the chosen folder before it closes.
namespace SVRecoveryDestination {

enum Panel { OtherPanel = 0, RecoveryPanel = 1, ScanResultPanel = 2 };

// A saved result needs more than this many free bytes.
constexpr uint64_t kScanResultSpace = 52428799;

using FactsProvider = std::function<SVDestinationFacts(const QString &folder)>;

// Facts of the volume holding folder (its nearest existing parent).
SVDestinationFacts factsOf(const QString &folder);
// The whole disk that a block device number belongs to: its sysfs parent; itself for a disk.
dev_t wholeDiskOf(dev_t device);

// The source of a scan, worked out anew for every recovery from the device numbers the engine
// reports. A partition is its own device; a drive (or a lost partition, which lies on a drive)
// covers every partition of its drive: the devices of the list that carry the same disk number.
// An image file covers the loop devices it backs, their partitions, and every mount of them or
// of the file itself (user-space mounts). Every mount of a covered device counts as well.
SVRecoverySource sourceOf(IDevice *source, bool driveWide, const std::vector<IDevice *> &deviceList,
                          const SVSystemTables &tables = {});

// The alert key that refuses the folder, or a null text when it is accepted.
QString refusal(int savePanelMark, const SVDestinationFacts &facts, const SVRecoverySource &source,
                uint64_t sizeOnDevice);

} // namespace SVRecoveryDestination
