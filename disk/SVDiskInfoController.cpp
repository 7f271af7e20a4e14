#include "disk/SVDiskInfoController.h"

#include "common/inc/idevice.h"
#include "disk/SVDeviceSource.h"
#include "disk/SVDiskRecordText.h"
#include "disk/SVPartitionRows.h"

SVDiskInfoController::SVDiskInfoController(std::shared_ptr<SVDeviceSource> source, QObject *parent)
    : QAbstractTableModel(parent), m_source(source ? std::move(source) : std::make_shared<SVDeviceSource>())
{
}

SVDiskInfoController::~SVDiskInfoController() = default;

QString SVDiskInfoController::GetPartitionType(int code)
{
    return partitionTypeName(code);
}

const QStringList &SVDiskInfoController::columnIdentifiers()
{
    static const QStringList ids{QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Type")};
    return ids;
}

void SVDiskInfoController::addDeviceList(bool admitUnknown)
{
    beginResetModel();
    m_rows.clear();
    const int count = m_source->deviceNum();
    for (int i = 0; i < count; ++i) {
        IDevice *device = m_source->GetPDeviceEnt(i);
        if (!device || device->GetDeviceKind() != DeviceKindPartition)
            continue;
        const PartitionRow row = readPartitionRow(device, i, admitUnknown);
        if (row.unreadable)
            break;
        if (row.node)
            m_rows.push_back(row.node);
    }
    endResetModel();
}

SVDiskInfoNode *SVDiskInfoController::nodeAt(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)].get() : nullptr;
}

void SVDiskInfoController::setRows(Rows rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int SVDiskInfoController::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SVDiskInfoController::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columnIdentifiers().size());
}

QVariant SVDiskInfoController::data(const QModelIndex &index, int role) const
{
    const SVDiskInfoNode *node = nodeAt(index.row());
    if (node && role == Qt::TextAlignmentRole)
        return deviceRowTextAlignment();
    if (!node || role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        return node->partitionName;
    case 1:
        return node->partitionSizeString;
    case 2:
        return node->partitionType;
    default:
        return {};
    }
}

QVariant SVDiskInfoController::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == kColumnIdentifierRole)
        return columnIdentifiers().value(section);
    static const QStringList titles{QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Type")};
    return role == Qt::DisplayRole ? QVariant(titles.value(section)) : QVariant();
}
