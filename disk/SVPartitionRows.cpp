/*
 * Turns what an IDevice reports into list rows, and answers the header, alignment and cell
 * requests for showing them. The read functions zero a record, let the device fill it and copy the
 * result into an SVDiskInfoNode. Cell texts then come from that node alone, so drawing a cell asks
 * no device.
 */
#include "disk/SVPartitionRows.h"

#include "common/inc/idevice.h"
#include "disk/SVDiskRecordText.h"
#include "platform/Bundle.h"

#include <cstring>
#include <iterator>

QString deviceSizeText(IDevice *device)
{
    // Starts at 0, so a device that leaves it unwritten gives the text for zero bytes.
    uint64_t bytes = 0;
    device->GetDeviceSize(&bytes);
    return sizeText(bytes);
}

QVariant deviceRowTextAlignment()
{
    return int(Qt::AlignLeft | Qt::AlignVCenter);
}

QVariant deviceListHeaderData(const QStringList &identifiers, const QStringList &titles, int section,
                              Qt::Orientation orientation, int role)
{
    if (orientation != Qt::Horizontal)
        return {};
    // QStringList::value gives an empty text for a section outside the list, so neither list needs
    // a range check.
    if (role == kColumnIdentifierRole)
        return identifiers.value(section);
    return role == Qt::DisplayRole ? QVariant(titles.value(section)) : QVariant();
}

QVariant diskInfoCellText(const SVDiskInfoNode &node, int column)
{
    switch (column) {
    case 0:
        return node.partitionName;
    case 1:
        return node.partitionSizeString;
    case 2:
        return node.partitionType;
    default:
        return {};
    }
}

PartitionRow readPartitionRow(IDevice *device, int deviceIndex, bool admitUnknown)
{
    PartitionRow row;
    PartitionInfoRecord record;
    std::memset(&record, 0, sizeof record);
    if (device->GetPartitionInfo(&record) != 0) {
        row.unreadable = true;
        return row;
    }
    // A skipped type returns a row with no node and unreadable still false, so the caller can pass
    // over it and go on.
    if (record.fileSystem == FileSystemNtfs)
        return row;
    if (!admitUnknown && (record.fileSystem == FileSystemUnknown || record.fileSystem == FileSystemUnallocated))
        return row;
    auto node = std::make_shared<SVDiskInfoNode>();
    node->deviceIndex = deviceIndex;
    node->partitionIcon = Bundle::pixmapNamed(QStringLiteral("partitionImg"));
    node->partitionName = recordName(record.name, std::size(record.name));
    node->partitionSizeString = deviceSizeText(device);
    node->partitionType = partitionTypeName(record.fileSystem);
    node->isLeaf = true;
    row.node = std::move(node);
    return row;
}

// Name and size come from the disk record, not from GetDeviceSize as in a partition row; isLeaf is
// false so that partitions can sit below it.
std::shared_ptr<SVDiskInfoNode> readDiskRow(IDevice *device, int deviceIndex)
{
    PartitionInfoRecord partition;
    std::memset(&partition, 0, sizeof partition);
    device->GetPartitionInfo(&partition);
    DiskInfoRecord disk;
    std::memset(&disk, 0, sizeof disk);
    device->GetDiskInfo(&disk);
    auto node = std::make_shared<SVDiskInfoNode>();
    node->deviceIndex = deviceIndex;
    node->partitionIcon = Bundle::pixmapNamed(QStringLiteral("partitionImg"));
    node->partitionName = recordName(disk.name, std::size(disk.name));
    node->partitionSizeString = sizeText(disk.sizeBytes);
    node->isLeaf = false;
    return node;
}
