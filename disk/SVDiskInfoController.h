#pragma once

#include "disk/SVDiskInfoNode.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <memory>
#include <vector>

class SVDeviceSource;

// Model of the partition list (deleted-file mode): columns "Name", "Size", "Type".
class SVDiskInfoController : public QAbstractTableModel
{
    Q_OBJECT
public:
    using Rows = std::vector<std::shared_ptr<SVDiskInfoNode>>;

    explicit SVDiskInfoController(std::shared_ptr<SVDeviceSource> source = nullptr, QObject *parent = nullptr);
    ~SVDiskInfoController() override;

    static QString GetPartitionType(int code);
    static const QStringList &columnIdentifiers();

    // Rebuilds the list from the device list; admitUnknown also lists types 218 and 219.
    void addDeviceList(bool admitUnknown);
    const Rows &rows() const { return m_rows; }
    SVDiskInfoNode *nodeAt(int row) const;
    // Replaces the rows, as a sort does.
    void setRows(Rows rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<SVDeviceSource> m_source;
    Rows m_rows;
};
