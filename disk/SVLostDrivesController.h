#pragma once

#include "disk/SVLostDrivesNode.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <memory>
#include <vector>

class SVDeviceSource;

constexpr int kSessionRowDeviceIndex = 99999;

// Model of the drive list (lost-partition mode): columns "Name", "Number", "Size"; after a
// search that listed partitions the page ends it with the session row.
class SVLostDrivesController : public QAbstractTableModel
{
    Q_OBJECT
public:
    using Rows = std::vector<std::shared_ptr<SVLostDrivesNode>>;

    explicit SVLostDrivesController(std::shared_ptr<SVDeviceSource> source = nullptr, QObject *parent = nullptr);
    ~SVLostDrivesController() override;

    static const QStringList &columnIdentifiers();

    // Rebuilds the list with the physical drives of the device list.
    void addDrives();
    // Makes the row "Continue Last Recovery Session" once; it does not list it.
    void addSessionNode();
    const std::shared_ptr<SVLostDrivesNode> &sessionNode() const { return m_sessionNode; }
    void appendRow(std::shared_ptr<SVLostDrivesNode> node);
    int deviceNum() const { return m_deviceNum; }
    const Rows &rows() const { return m_rows; }
    SVLostDrivesNode *nodeAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<SVDeviceSource> m_source;
    Rows m_rows;
    int m_deviceNum = 0;
    std::shared_ptr<SVLostDrivesNode> m_sessionNode;
};
