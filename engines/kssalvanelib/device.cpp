#include "device.h"

#include "common/inc/engineresult.h"
#include "wide_text.h"

#include <cstring>

int Device::GetDeviceSize(uint64_t* sizeBytes)
try {
    if (!sizeBytes)
        return -1;
    *sizeBytes = d.sizeBytes;
    return 0;
} catch (...) {
    return EngineFailed;
}

int Device::GetPartitionInfo(PartitionInfoRecord* out)
try {
    if (!out)
        return -1;
    std::memset(out, 0, sizeof *out);
    out->startSector = d.startSector;
    out->sectorCount = d.sectorCount;
    out->fileSystem = d.fileSystem;
    out->diskNumber = d.diskNumber;
    copyWide(out->name, std::size(out->name), d.name);
    const size_t n = std::min(d.mountPoint.size(), sizeof out->mountPoint - 1);
    std::memcpy(out->mountPoint, d.mountPoint.data(), n);
    return 0;
} catch (...) {
    return EngineFailed;
}

int Device::GetDiskInfo(DiskInfoRecord* out)
try {
    if (!out)
        return -1;
    std::memset(out, 0, sizeof *out);
    out->sizeBytes = d.diskSizeBytes;
    copyWide(out->name, std::size(out->name), d.diskName);
    return 0;
} catch (...) {
    return EngineFailed;
}
