/*
 * Fills a three-column model with the partition devices that the source lists. addDeviceList
 * collects the rows first and hands them over in a single setRows call, and cellText later answers
 * a cell's text from the node of its row.
 */
#include "disk/SVDiskInfoController.h"

#include "common/inc/idevice.h"
#include "disk/SVDiskRecordText.h"
#include "disk/SVPartitionRows.h"

SVDiskInfoController::SVDiskInfoController(std::shared_ptr<SVDeviceSource> source, QObject *parent)
    : SVDeviceListModel(std::move(source), columnIdentifiers(),
                        {QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Type")}, parent)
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
    Rows rows;
    const int count = source().deviceNum();
    for (int i = 0; i < count; ++i) {
        IDevice *device = source().GetPDeviceEnt(i);
        if (!device || device->GetDeviceKind() != DeviceKindPartition)
            continue;
        const PartitionRow row = readPartitionRow(device, i, admitUnknown);
        // An unreadable partition ends the walk: rows found before it are still shown, devices
        // after it are not looked at. A readable one without a node is just skipped.
        if (row.unreadable)
            break;
        if (row.node)
            rows.push_back(row.node);
    }
    setRows(std::move(rows));
}

QVariant SVDiskInfoController::cellText(const SVDiskInfoNode &node, int column) const
{
    return diskInfoCellText(node, column);
}
