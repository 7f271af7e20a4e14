#pragma once

#include "common/inc/idevice.h"

#include <cstdint>
#include <string>

// What the engine knows of one listed drive or partition.
struct DeviceDescription {
    int kind = 2;                 // 1 drive, 2 partition
    std::string sourcePath;       // file or device node opened read-only
    uint64_t offsetBytes = 0;     // where this device starts inside sourcePath
    uint64_t sizeBytes = 0;
    uint64_t startSector = 0;     // on its drive, 512-byte sectors
    uint64_t sectorCount = 0;
    int32_t fileSystem = 218;
    int32_t diskNumber = 0;
    std::wstring name;            // label of a partition, shown name of a drive
    std::string driveName;        // UTF-8 name of the drive it belongs to
    std::string mountPoint;
    std::wstring diskName;
    uint64_t diskSizeBytes = 0;
};

class Device final : public IDevice {
public:
    explicit Device(DeviceDescription description);

    const DeviceDescription& description() const { return d; }

    int GetDeviceKind() override { return d.kind; }
    const char* GetDriveName() override { return d.driveName.c_str(); }
    int GetDeviceSize(uint64_t* sizeBytes) override;
    int GetPartitionInfo(PartitionInfoRecord* out) override;
    int GetDiskInfo(DiskInfoRecord* out) override;
    int Reserved5() override { return -1; }
    int Reserved6() override { return -1; }
    // Listed devices live as long as the engine; only found lost partitions would be freed.
    void Release() override {}

private:
    const DeviceDescription d;
    // What is read, so that the application can tell where writing would overwrite it: the
    // node's device number, or an image file's device and inode.
    uint64_t sourceDevice_ = 0;
    uint64_t sourceInode_ = 0;
};
