/*
 * Fills the drive list from the device source and supplies its cell texts. A rebuild walks the
 * whole device list, keeps the entries of kind drive and hands the finished rows over in one step.
 * The session row is held apart from these rows, so it has to be appended again after a rebuild.
 */
#include "disk/SVLostDrivesController.h"

#include "common/inc/idevice.h"
#include "disk/SVPartitionRows.h"
#include "platform/Bundle.h"

SVLostDrivesController::SVLostDrivesController(std::shared_ptr<SVDeviceSource> source, QObject *parent)
    : SVDeviceListModel(std::move(source), columnIdentifiers(),
                        {QStringLiteral("Name"), QStringLiteral("Number"), QStringLiteral("Size")}, parent)
{
}

SVLostDrivesController::~SVLostDrivesController() = default;

const QStringList &SVLostDrivesController::columnIdentifiers()
{
    // These are the keys under the header's identifier role; the constructor passes the shown
    // titles separately.
    static const QStringList ids{QStringLiteral("Name"), QStringLiteral("Number"), QStringLiteral("Size")};
    return ids;
}

void SVLostDrivesController::addDrives()
{
    Rows rows;
    m_deviceNum = 0;
    int number = 0;
    const int count = source().deviceNum();
    for (int i = 0; i < count; ++i) {
        IDevice *device = source().GetPDeviceEnt(i);
        if (!device || device->GetDeviceKind() != DeviceKindDrive)
            continue;
        auto node = std::make_shared<SVLostDrivesNode>();
        // The index counts devices of every kind, the number only drives: for drive, partition,
        // drive the rows get indexes 0 and 2 but numbers "0" and "1".
        node->deviceIndex = i;
        node->drivesNumber = QString::number(number++);
        // The first drive is the system's own disk; the others are shown as external.
        node->deviceIcon = Bundle::pixmapNamed(m_deviceNum == 0 ? QStringLiteral("partitionImg")
                                                                : QStringLiteral("externDisk"));
        const char *name = device->GetDriveName();
        node->drivesName = name ? QString::fromUtf8(name) : QString();
        node->drivesSizeString = deviceSizeText(device);
        // Counted only after the icon is chosen, since that test takes a count of 0 to mean the
        // first drive.
        ++m_deviceNum;
        rows.push_back(std::move(node));
    }
    setRows(std::move(rows));
}

void SVLostDrivesController::addSessionNode()
{
    // Repeated calls keep the same node, so a row already listed and sessionNode() stay one
    // object.
    if (m_sessionNode)
        return;
    m_sessionNode = std::make_shared<SVLostDrivesNode>();
    m_sessionNode->drivesName = QStringLiteral("Continue Last Recovery Session");
    // This marker is no position in the device list; check for it before using deviceIndex to
    // fetch a device.
    m_sessionNode->deviceIndex = kSessionRowDeviceIndex;
    m_sessionNode->drivesNumber = QStringLiteral("session");
    m_sessionNode->deviceIcon = Bundle::pixmapNamed(QStringLiteral("externDisk"));
}

QVariant SVLostDrivesController::cellText(const SVLostDrivesNode &node, int column) const
{
    switch (column) {
    case 0:
        return node.drivesName;
    case 1:
        return node.drivesNumber;
    case 2:
        return node.drivesSizeString;
    default:
        return {};
    }
}
