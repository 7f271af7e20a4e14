#pragma once

#include <cstdint>
#include <string>
#include <vector>

// File-system type code and label of the bytes [offset, offset+size) of an open source.
struct FileSystemProbe {
    int32_t fileSystem = 218;
    bool found = false;          // some file system was recognised
    std::string label;
};
FileSystemProbe probeFileSystem(int fd, uint64_t offset, uint64_t size);

// Partitions of an MBR or GPT table at the start of an open source, in 512-byte sectors.
struct PartitionSlice {
    uint64_t startSector = 0;
    uint64_t sectorCount = 0;
};
std::vector<PartitionSlice> probePartitions(int fd, uint64_t size, bool* hasTable);

// Type code for a file-system name as libblkid gives it.
int32_t fileSystemCode(const std::string& type, const std::string& version, bool hfsxSignature);
