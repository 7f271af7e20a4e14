/*
 * Presents the flat device list as a two-level tree of disks and their partitions. A rebuild walks
 * the list once, and m_rootNode remembers which disk the next partitions belong to. Each model
 * index carries a raw node pointer, from which parent, child and cell lookups start; the shared
 * pointers in m_topLevel and in the disks' children keep those nodes alive until the next rebuild.
 */
#include "disk/SVDeepDiskInfoController.h"

#include "common/inc/idevice.h"
#include "disk/SVDeviceSource.h"
#include "disk/SVPartitionRows.h"

#include <algorithm>

SVDeepDiskInfoController::SVDeepDiskInfoController(std::shared_ptr<SVDeviceSource> source, QObject *parent)
    : QAbstractItemModel(parent), m_source(source ? std::move(source) : std::make_shared<SVDeviceSource>()),
      m_rootNode(std::make_shared<SVDiskInfoNode>())
{
}

SVDeepDiskInfoController::~SVDeepDiskInfoController() = default;

const QStringList &SVDeepDiskInfoController::columnIdentifiers()
{
    static const QStringList ids{QStringLiteral("name"), QStringLiteral("size"), QStringLiteral("type")};
    return ids;
}

void SVDeepDiskInfoController::addDeepDeviceList(bool admitUnknown)
{
    // The reset has to begin before the rows are cleared, because indexes held by views point
    // straight into the nodes freed here.
    beginResetModel();
    m_topLevel.clear();
    // Partitions before the first disk hang under a fresh placeholder that is never shown.
    m_rootNode = std::make_shared<SVDiskInfoNode>();
    const int count = m_source->deviceNum();
    for (int i = 0; i < count; ++i) {
        IDevice *device = m_source->GetPDeviceEnt(i);
        if (!device)
            continue;
        const int kind = device->GetDeviceKind();
        if (kind == DeviceKindPartition) {
            PartitionRow row = readPartitionRow(device, i, admitUnknown);
            // An unreadable partition ends the whole walk; rows gathered so far stay, and later
            // devices are not listed.
            if (row.unreadable)
                break;
            if (row.node) {
                // The parent link is a plain pointer, set before the node is moved into its disk's
                // children. For a list of partition A, disk B, partitions C and D, A goes under
                // the placeholder and C and D under B.
                row.node->parent = m_rootNode.get();
                m_rootNode->children.push_back(std::move(row.node));
            }
        } else if (kind == DeviceKindDrive) {
            m_rootNode = readDiskRow(device, i);
            m_topLevel.push_back(m_rootNode);
        }
    }
    endResetModel();
}

SVDiskInfoNode *SVDeepDiskInfoController::nodeFor(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<SVDiskInfoNode *>(index.internalPointer()) : nullptr;
}

// A null node stands for the invisible root, so an invalid index leads to the disks.
const SVDeepDiskInfoController::Rows &SVDeepDiskInfoController::childrenOf(const SVDiskInfoNode *node) const
{
    return node ? node->children : m_topLevel;
}

QModelIndex SVDeepDiskInfoController::index(int row, int column, const QModelIndex &parent) const
{
    // Only column 0 has children, the usual Qt tree convention; rowCount() keeps the same rule.
    if (parent.isValid() && parent.column() != 0)
        return {};
    const Rows &rows = childrenOf(nodeFor(parent));
    if (row < 0 || row >= int(rows.size()) || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column, rows[size_t(row)].get());
}

QModelIndex SVDeepDiskInfoController::parent(const QModelIndex &child) const
{
    const SVDiskInfoNode *node = nodeFor(child);
    SVDiskInfoNode *disk = node ? node->parent : nullptr;
    if (!disk)
        return {};
    // Nodes do not store their own row, so the disk's row is found by searching the top level. A
    // disk itself has no parent node and returned above.
    const auto it = std::find_if(m_topLevel.begin(), m_topLevel.end(),
                                 [disk](const std::shared_ptr<SVDiskInfoNode> &row) { return row.get() == disk; });
    if (it == m_topLevel.end())
        return {};
    return createIndex(int(it - m_topLevel.begin()), 0, disk);
}

int SVDeepDiskInfoController::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(childrenOf(nodeFor(parent)).size());
}

int SVDeepDiskInfoController::columnCount(const QModelIndex &) const
{
    return int(columnIdentifiers().size());
}

QVariant SVDeepDiskInfoController::data(const QModelIndex &index, int role) const
{
    const SVDiskInfoNode *node = nodeFor(index);
    if (node && role == Qt::TextAlignmentRole)
        return deviceRowTextAlignment();
    // Room for the 32-point device icon, as in the tables.
    if (node && role == Qt::SizeHintRole)
        return QSize(0, kDeviceRowHeight);
    if (!node || role != Qt::DisplayRole)
        return {};
    return diskInfoCellText(*node, index.column());
}

QVariant SVDeepDiskInfoController::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList titles{QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Type")};
    // Titles pair with the identifiers by position, so both lists must keep the same order and
    // length.
    return deviceListHeaderData(columnIdentifiers(), titles, section, orientation, role);
}
