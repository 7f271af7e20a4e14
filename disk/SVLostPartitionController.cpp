#include "disk/SVLostPartitionController.h"

#include "common/inc/idevice.h"
#include "disk/SVDeviceSource.h"
#include "disk/SVDiskRecordText.h"
#include "disk/SVPartitionRows.h"

#include <cstring>

SVLostPartitionController::SVLostPartitionController(std::shared_ptr<SVDeviceSource> source, QObject *parent)
    : QAbstractTableModel(parent), m_source(source ? std::move(source) : std::make_shared<SVDeviceSource>())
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
    if (record.fileSystem == FileSystemNtfs || record.fileSystem == FileSystemFat16 || sectors <= 0) {
        device->Release();
        return;
    }
    m_source->SetLostDeviceList(device, m_partitionIndex);
    auto node = std::make_shared<SVLostPartitionNode>();
    node->deviceIndex = m_partitionIndex;
    ++m_partitionIndex;
    node->lostPartitionName = QStringLiteral("Partition%1").arg(m_partitionIndex);
    node->lostPartitionSize = deviceSizeText(device);
    node->lostPartitionType = partitionTypeName(record.fileSystem);
    const auto start = static_cast<int64_t>(record.startSector);
    node->lostPartitionStartSector = start;
    node->lostPartitionEndSector = start + sectors;
    m_startSector = start;
    m_lengthSectors = sectors;
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows.push_back(std::move(node));
    endInsertRows();
}

void SVLostPartitionController::removeAll()
{
    if (m_rows.empty())
        return;
    beginRemoveRows({}, 0, int(m_rows.size()) - 1);
    m_rows.clear();
    endRemoveRows();
}

SVLostPartitionNode *SVLostPartitionController::nodeAt(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)].get() : nullptr;
}

void SVLostPartitionController::setRows(Rows rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int SVLostPartitionController::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SVLostPartitionController::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columnIdentifiers().size());
}

QVariant SVLostPartitionController::data(const QModelIndex &index, int role) const
{
    const SVLostPartitionNode *node = nodeAt(index.row());
    if (node && role == Qt::TextAlignmentRole)
        return deviceRowTextAlignment();
    if (!node || role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        return node->lostPartitionName;
    case 1:
        return node->lostPartitionSize;
    case 2:
        return node->lostPartitionType;
    case 3:
        return QString::number(node->lostPartitionStartSector);
    case 4:
        return QString::number(node->lostPartitionEndSector);
    default:
        return {};
    }
}

QVariant SVLostPartitionController::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == kColumnIdentifierRole)
        return columnIdentifiers().value(section);
    static const QStringList titles{QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Type"),
                                    QStringLiteral("Start Sector"), QStringLiteral("End Sector")};
    return role == Qt::DisplayRole ? QVariant(titles.value(section)) : QVariant();
}
