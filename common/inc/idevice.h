#pragma once

#include "common/inc/diskrecords.h"

#include <cstdint>

// A drive, a partition or a found lost partition. Owned by the engine.
class IDevice {
public:
    virtual int GetDeviceKind() = 0;                            // 0: 1 drive, 2 partition
    virtual const char* GetDriveName() = 0;                     // 1: UTF-8
    virtual int GetDeviceSize(uint64_t* sizeBytes) = 0;         // 2
    virtual int GetPartitionInfo(PartitionInfoRecord* out) = 0; // 3: 0 = success
    virtual int GetDiskInfo(DiskInfoRecord* out) = 0;           // 4: 0 = success
    virtual int Reserved5() = 0;                                // 5
    virtual int Reserved6() = 0;                                // 6
    virtual void Release() = 0;                                 // 7: frees a found lost partition

protected:
    ~IDevice() = default;
};
