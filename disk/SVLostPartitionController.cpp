/*
 * Receives found partitions one at a time and either lists each or releases its device. An
 * accepted device goes into the source's lost-partition list at m_partitionIndex, and its row
 * carries the same index, which is how a row leads back to its device. The index therefore moves
 * on only for accepted partitions.
 */
#include "disk/SVLostPartitionController.h"

#include "common/inc/idevice.h"
#include "disk/SVDiskRecordText.h"
#include "disk/SVPartitionRows.h"

#include <cstring>

SVLostPartitionController::SVLostPartitionController(std::shared_ptr<SVDeviceSource> source, QObject *parent)
    : SVDeviceListModel(std::move(source), columnIdentifiers(),
                        {QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Type"),
                         QStringLiteral("Start Sector"), QStringLiteral("End Sector")},
                        parent)
{
}

SVLostPartitionController::~SVLostPartitionController() = default;

QString SVLostPartitionController::GetPartitionType(int code)
{
    return partitionTypeName(code);
}

const QStringList &SVLostPartitionController::columnIdentifiers()
{
    static const QStringList ids{QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Type"),
                                 QStringLiteral("SSector"), QStringLiteral("ESector")};
    return ids;
}

// A null param is ignored. Otherwise each path must either release the device or store it with
// SetLostDeviceList; an exit added without one of these would leave it with no holder.
void SVLostPartitionController::addLostPartition(const CustomParamPtr &found)
{
    auto *device = static_cast<IDevice *>(found ? found->param : nullptr);
    if (!device)
        return;
    // Nothing keeps a partition that is not listed, so it is handed back to the engine.
    if (m_partitionIndex >= kLostPartitionCapacity) {
        device->Release();
        return;
    }
    PartitionInfoRecord record;
    std::memset(&record, 0, sizeof record);
    if (device->GetPartitionInfo(&record) != 0) {
        device->Release();
        return;
    }
    const auto sectors = static_cast<int64_t>(record.sectorCount);
    // NTFS and FAT16 areas are not listed, nor is a record with no sectors; rejected finds leave
    // no gap in the numbering.
    if (record.fileSystem == FileSystemNtfs || record.fileSystem == FileSystemFat16 || sectors <= 0) {
        device->Release();
        return;
    }
    // The device is stored before its row appears, so a view reacting to the new row finds the
    // entry filled.
    source().SetLostDeviceList(device, m_partitionIndex);
    auto node = std::make_shared<SVLostPartitionNode>();
    node->deviceIndex = m_partitionIndex;
    ++m_partitionIndex;
    // The name uses the index after counting up: list entry 0 is shown as "Partition1".
    node->lostPartitionName = QStringLiteral("Partition%1").arg(m_partitionIndex);
    node->lostPartitionSize = deviceSizeText(device);
    node->lostPartitionType = partitionTypeName(record.fileSystem);
    const auto start = static_cast<int64_t>(record.startSector);
    node->lostPartitionStartSector = start;
    node->lostPartitionEndSector = start + sectors;
    // These two fields describe the partition accepted last; a rejected one leaves them as they
    // were.
    m_startSector = start;
    m_lengthSectors = sectors;
    appendRow(std::move(node));
}

QVariant SVLostPartitionController::cellText(const SVLostPartitionNode &node, int column) const
{
    switch (column) {
    case 0:
        return node.lostPartitionName;
    case 1:
        return node.lostPartitionSize;
    case 2:
        return node.lostPartitionType;
    case 3:
        return QString::number(node.lostPartitionStartSector);
    case 4:
        return QString::number(node.lostPartitionEndSector);
    default:
        return {};
    }
}
