#pragma once

#include "disk/SVDiskInfoNode.h"

#include <QStringList>
#include <QVariant>

#include <memory>

class IDevice;

// Kinds GetDeviceKind answers.
enum DeviceKind : int {
    DeviceKindDrive = 1,
    DeviceKindPartition = 2,
};

// A partition row of the partition list and of the outline, read from its device.
struct PartitionRow
{
    bool unreadable = false;                // GetPartitionInfo failed: the build ends here
    std::shared_ptr<SVDiskInfoNode> node;   // none when the type is not listed
};

// NTFS is never listed; the engine's "UnKnown" and "UnAllocate" areas only with admitUnknown.
PartitionRow readPartitionRow(IDevice *device, int deviceIndex, bool admitUnknown);
// A disk row of the outline.
std::shared_ptr<SVDiskInfoNode> readDiskRow(IDevice *device, int deviceIndex);
// The size text of GetDeviceSize.
QString deviceSizeText(IDevice *device);
// Header role of the identifier ("Name", "SSector", ...) that sorting and drawing go by.
constexpr int kColumnIdentifierRole = Qt::UserRole;
// Height of a list row, with room for the device icon.
constexpr int kDeviceRowHeight = 36;
// The lists' texts sit in the middle of their rows, level with the name the device-row cell
// centres on its icon.
QVariant deviceRowTextAlignment();
// A list's header: the title shown, the identifier under kColumnIdentifierRole; vertical none.
QVariant deviceListHeaderData(const QStringList &identifiers, const QStringList &titles, int section,
                              Qt::Orientation orientation, int role);
// The "Name", "Size" and "Type" texts of a partition or disk row.
QVariant diskInfoCellText(const SVDiskInfoNode &node, int column);
