#include "disk/SVLostDrivesController.h"

#include "common/inc/idevice.h"
#include "disk/SVDeviceSource.h"
#include "disk/SVPartitionRows.h"
#include "platform/Bundle.h"

SVLostDrivesController::SVLostDrivesController(std::shared_ptr<SVDeviceSource> source, QObject *parent)
    : QAbstractTableModel(parent), m_source(source ? std::move(source) : std::make_shared<SVDeviceSource>())
{
}

SVLostDrivesController::~SVLostDrivesController() = default;

const QStringList &SVLostDrivesController::columnIdentifiers()
{
    static const QStringList ids{QStringLiteral("Name"), QStringLiteral("Number"), QStringLiteral("Size")};
    return ids;
}

void SVLostDrivesController::addDrives()
{
    beginResetModel();
    m_rows.clear();
    m_deviceNum = 0;
    int number = 0;
    const int count = m_source->deviceNum();
    for (int i = 0; i < count; ++i) {
        IDevice *device = m_source->GetPDeviceEnt(i);
        if (!device || device->GetDeviceKind() != DeviceKindDrive)
            continue;
        auto node = std::make_shared<SVLostDrivesNode>();
        node->deviceIndex = i;
        node->drivesNumber = QString::number(number++);
        // The first drive is the system's own disk; the others are shown as external.
        node->deviceIcon = Bundle::pixmapNamed(m_deviceNum == 0 ? QStringLiteral("partitionImg")
                                                                : QStringLiteral("externDisk"));
        const char *name = device->GetDriveName();
        node->drivesName = name ? QString::fromUtf8(name) : QString();
        node->drivesSizeString = deviceSizeText(device);
        ++m_deviceNum;
        m_rows.push_back(std::move(node));
    }
    endResetModel();
}

void SVLostDrivesController::addSessionNode()
{
    if (m_sessionNode)
        return;
    m_sessionNode = std::make_shared<SVLostDrivesNode>();
    m_sessionNode->drivesName = QStringLiteral("Continue Last Recovery Session");
    m_sessionNode->deviceIndex = kSessionRowDeviceIndex;
    m_sessionNode->drivesNumber = QStringLiteral("session");
    m_sessionNode->deviceIcon = Bundle::pixmapNamed(QStringLiteral("externDisk"));
}

void SVLostDrivesController::appendRow(std::shared_ptr<SVLostDrivesNode> node)
{
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows.push_back(std::move(node));
    endInsertRows();
}

SVLostDrivesNode *SVLostDrivesController::nodeAt(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)].get() : nullptr;
}

int SVLostDrivesController::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SVLostDrivesController::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columnIdentifiers().size());
}

QVariant SVLostDrivesController::data(const QModelIndex &index, int role) const
{
    const SVLostDrivesNode *node = nodeAt(index.row());
    if (node && role == Qt::TextAlignmentRole)
        return deviceRowTextAlignment();
    if (!node || role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        return node->drivesName;
    case 1:
        return node->drivesNumber;
    case 2:
        return node->drivesSizeString;
    default:
        return {};
    }
}

QVariant SVLostDrivesController::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == kColumnIdentifierRole)
        return columnIdentifiers().value(section);
    static const QStringList titles{QStringLiteral("Name"), QStringLiteral("Number"), QStringLiteral("Size")};
    return role == Qt::DisplayRole ? QVariant(titles.value(section)) : QVariant();
}
