#pragma once

#include <cstdint>
#include <string>

// Where a scan's files came from, so that a reopened result reads them again, and only
// from the same volume.
struct ScanSource {
    std::string sourcePath;
    uint64_t offsetBytes = 0;
    uint64_t sizeBytes = 0;
    std::wstring volumeName;
    int scanKind = 1;
    std::string volumeId;     // the file system's own serial number, in hex
};
