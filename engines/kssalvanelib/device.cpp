#include "device.h"

#include "common/inc/engineresult.h"
#include "wide_text.h"

#include <cstring>
#include <sys/stat.h>

Device::Device(DeviceDescription description) : d(std::move(description))
{
    struct stat st {};
    if (::stat(d.sourcePath.c_str(), &st) == 0) {
        sourceDevice_ = S_ISBLK(st.st_mode) ? st.st_rdev : st.st_dev;
        sourceInode_ = S_ISBLK(st.st_mode) ? 0 : st.st_ino;
    }
}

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
    out->sourceDevice = sourceDevice_;
    out->sourceInode = sourceInode_;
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
