#pragma once

#include <cstddef>
#include <cstdint>

// Records the disk engine fills for the application, laid out for x86_64 with 4-byte packing.
static_assert(sizeof(wchar_t) == 4, "engine texts are 4-byte characters");

// File-system type codes at PartitionInfoRecord::fileSystem.
enum PartitionFileSystem : int32_t {
    FileSystemFat16 = 6,
    FileSystemNtfs = 7,
    FileSystemFat32 = 11,
    FileSystemHfsPlus = 175,
    FileSystemExFat = 176,
    FileSystemHfsx = 191,
    FileSystemUnknown = 218,
    FileSystemUnallocated = 219,
};

#pragma pack(push, 4)

struct PartitionInfoRecord {
    uint64_t startSector;     // +0, 512-byte sectors
    uint64_t sectorCount;     // +8
    uint8_t reserved16[8];    // +16
    int32_t fileSystem;       // +24, PartitionFileSystem
    uint8_t reserved28[4];    // +28
    int32_t diskNumber;       // +32, engine's number of the drive
    uint64_t sourceDevice;    // +36, st_rdev of the device node read, or st_dev of the image file read
    uint64_t sourceInode;     // +44, st_ino of the image file read; 0 for a device node
    uint8_t reserved52[8];    // +52
    wchar_t name[264];        // +60, NUL-terminated UTF-32LE
    char mountPoint[528];     // +1116, NUL-terminated UTF-8, empty when not mounted
};

struct DiskInfoRecord {
    uint8_t reserved0[20];    // +0
    uint64_t sizeBytes;       // +20
    uint8_t reserved28[4];    // +28
    wchar_t name[264];        // +32, NUL-terminated UTF-32LE
    uint8_t reserved1088[556]; // +1088
};

#pragma pack(pop)

static_assert(sizeof(PartitionInfoRecord) == 1644);
static_assert(offsetof(PartitionInfoRecord, startSector) == 0);
static_assert(offsetof(PartitionInfoRecord, sectorCount) == 8);
static_assert(offsetof(PartitionInfoRecord, fileSystem) == 24);
static_assert(offsetof(PartitionInfoRecord, diskNumber) == 32);
static_assert(offsetof(PartitionInfoRecord, sourceDevice) == 36);
static_assert(offsetof(PartitionInfoRecord, sourceInode) == 44);
static_assert(offsetof(PartitionInfoRecord, name) == 60);
static_assert(offsetof(PartitionInfoRecord, mountPoint) == 1116);

static_assert(sizeof(DiskInfoRecord) == 1644);
static_assert(offsetof(DiskInfoRecord, sizeBytes) == 20);
static_assert(offsetof(DiskInfoRecord, name) == 32);
