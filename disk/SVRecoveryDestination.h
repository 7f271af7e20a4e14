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
// The device number of what is mounted at mountPoint; 0 when nothing is.
dev_t mountedDevice(const QString &mountPoint);

// The source of a scan, worked out anew for every recovery. A partition is its own mounted
// file system; a drive (or a lost partition, which lies on a drive) covers every partition of
// its drive: the devices of the list that carry the same disk number.
SVRecoverySource sourceOf(IDevice *source, bool driveWide, const std::vector<IDevice *> &deviceList,
                          const std::function<dev_t(const QString &)> &mounted = mountedDevice);

// The alert key that refuses the folder, or a null text when it is accepted.
QString refusal(int savePanelMark, const SVDestinationFacts &facts, const SVRecoverySource &source,
                uint64_t sizeOnDevice);

} // namespace SVRecoveryDestination
