#pragma once

#include <QString>

#include <cstdint>

// One partition that the lost-partition search found.
struct SVLostPartitionNode
{
    QString lostPartitionName;
    QString lostPartitionSize;
    QString lostPartitionType;
    int64_t lostPartitionStartSector = 0;   // 512-byte sectors
    int64_t lostPartitionEndSector = 0;
    int deviceIndex = -1;       // index into the lost-partition list
};
