#pragma once

#include "disk/SVDeviceListModel.h"
#include "disk/SVLostDrivesNode.h"

#include <QStringList>

#include <memory>

class SVDeviceSource;

constexpr int kSessionRowDeviceIndex = 99999;

// Model of the drive list (lost-partition mode): columns "Name", "Number", "Size"; after a
// search that listed partitions the page ends it with the session row.
class SVLostDrivesController : public SVDeviceListModel<SVLostDrivesNode>
{
    Q_OBJECT
public:
    explicit SVLostDrivesController(std::shared_ptr<SVDeviceSource> source = nullptr, QObject *parent = nullptr);
    ~SVLostDrivesController() override;

    static const QStringList &columnIdentifiers();

    // Rebuilds the list with the physical drives of the device list.
    void addDrives();
    // Makes the row "Continue Last Recovery Session" once; it does not list it.
    void addSessionNode();
    const std::shared_ptr<SVLostDrivesNode> &sessionNode() const { return m_sessionNode; }
    using SVDeviceListModel::appendRow;
    int deviceNum() const { return m_deviceNum; }

protected:
    QVariant cellText(const SVLostDrivesNode &node, int column) const override;

private:
    int m_deviceNum = 0;
    std::shared_ptr<SVLostDrivesNode> m_sessionNode;
};
