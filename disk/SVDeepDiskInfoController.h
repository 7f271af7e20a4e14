#pragma once

#include "disk/SVDiskInfoNode.h"

#include <QAbstractItemModel>
#include <QStringList>

#include <memory>
#include <vector>

class SVDeviceSource;

// Model of the disk/partition outline (raw mode): physical disks at the top level, each with
// the partitions that follow it in the device list. Columns "name", "size", "type".
class SVDeepDiskInfoController : public QAbstractItemModel
{
    Q_OBJECT
public:
    using Rows = std::vector<std::shared_ptr<SVDiskInfoNode>>;

    explicit SVDeepDiskInfoController(std::shared_ptr<SVDeviceSource> source = nullptr, QObject *parent = nullptr);
    ~SVDeepDiskInfoController() override;

    static const QStringList &columnIdentifiers();

    // Rebuilds the outline from the device list; admitUnknown also lists types 218 and 219.
    void addDeepDeviceList(bool admitUnknown);
    const Rows &topLevel() const { return m_topLevel; }
    // The disk row that receives the next partition rows; a hidden placeholder before any disk.
    SVDiskInfoNode *rootNode() const { return m_rootNode.get(); }
    SVDiskInfoNode *nodeFor(const QModelIndex &index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const Rows &childrenOf(const SVDiskInfoNode *node) const;

    std::shared_ptr<SVDeviceSource> m_source;
    Rows m_topLevel;
    std::shared_ptr<SVDiskInfoNode> m_rootNode;
};
