#pragma once

#include "disk/SVLostPartitionNode.h"
#include "platform/CustomParam.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class SVDeviceSource;

constexpr int kLostPartitionCapacity = 512;

// Model of the partitions a lost-partition search found: columns "Name", "Size", "Type",
// "SSector", "ESector". Row k refers to entry k of the lost-partition list.
class SVLostPartitionController : public QAbstractTableModel
{
    Q_OBJECT
public:
    using Rows = std::vector<std::shared_ptr<SVLostPartitionNode>>;

    explicit SVLostPartitionController(std::shared_ptr<SVDeviceSource> source = nullptr, QObject *parent = nullptr);
    ~SVLostPartitionController() override;

    static QString GetPartitionType(int code);
    static const QStringList &columnIdentifiers();

    // One found partition (param: its IDevice). Partitions that are not listed are released.
    void addLostPartition(const CustomParamPtr &found);
    void removeAll();
    int partitionIndex() const { return m_partitionIndex; }
    void setPartitionIndex(int index) { m_partitionIndex = index; }
    int64_t startSector() const { return m_startSector; }
    int64_t lengthSectors() const { return m_lengthSectors; }
    const Rows &rows() const { return m_rows; }
    SVLostPartitionNode *nodeAt(int row) const;
    void setRows(Rows rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<SVDeviceSource> m_source;
    Rows m_rows;
    int m_partitionIndex = 0;
    int64_t m_startSector = 0;
    int64_t m_lengthSectors = 0;
};
