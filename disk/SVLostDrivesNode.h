#pragma once

#include <QPixmap>
#include <QString>

// One row of the drive list of the lost-partition search.
struct SVLostDrivesNode
{
    QString drivesName;
    QString drivesNumber;
    QString drivesSizeString;
    int deviceIndex = -1;       // index into the device list; 99999 for the session row
    QPixmap deviceIcon;
};
