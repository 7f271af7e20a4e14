#pragma once

#include "disk/SVDeviceListModel.h"
#include "disk/SVDiskInfoNode.h"

#include <QStringList>

#include <memory>

class SVDeviceSource;

// Model of the partition list (deleted-file mode): columns "Name", "Size", "Type".
class SVDiskInfoController : public SVDeviceListModel<SVDiskInfoNode>
{
    Q_OBJECT
public:
    explicit SVDiskInfoController(std::shared_ptr<SVDeviceSource> source = nullptr, QObject *parent = nullptr);
    ~SVDiskInfoController() override;

    static QString GetPartitionType(int code);
    static const QStringList &columnIdentifiers();

    // Rebuilds the list from the device list; admitUnknown also lists types 218 and 219.
    void addDeviceList(bool admitUnknown);
    // Replaces the rows, as a sort does.
    using SVDeviceListModel::setRows;

protected:
    QVariant cellText(const SVDiskInfoNode &node, int column) const override;
};
