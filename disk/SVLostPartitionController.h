#pragma once

#include "disk/SVDeviceListModel.h"
#include "disk/SVLostPartitionNode.h"
#include "platform/CustomParam.h"

#include <QStringList>

#include <cstdint>
#include <memory>

class SVDeviceSource;

constexpr int kLostPartitionCapacity = 512;

// Model of the partitions a lost-partition search found: columns "Name", "Size", "Type",
// "SSector", "ESector". Row k refers to entry k of the lost-partition list.
class SVLostPartitionController : public SVDeviceListModel<SVLostPartitionNode>
{
    Q_OBJECT
public:
    explicit SVLostPartitionController(std::shared_ptr<SVDeviceSource> source = nullptr, QObject *parent = nullptr);
    ~SVLostPartitionController() override;

    static QString GetPartitionType(int code);
    static const QStringList &columnIdentifiers();

    // One found partition (param: its IDevice). Partitions that are not listed are released.
    void addLostPartition(const CustomParamPtr &found);
    using SVDeviceListModel::removeAll;
    int partitionIndex() const { return m_partitionIndex; }
    void setPartitionIndex(int index) { m_partitionIndex = index; }
    int64_t startSector() const { return m_startSector; }
    int64_t lengthSectors() const { return m_lengthSectors; }
    using SVDeviceListModel::setRows;

protected:
    QVariant cellText(const SVLostPartitionNode &node, int column) const override;

private:
    int m_partitionIndex = 0;
    int64_t m_startSector = 0;
    int64_t m_lengthSectors = 0;
};
