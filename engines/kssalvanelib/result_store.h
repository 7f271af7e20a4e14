#pragma once

#include "found_file.h"

#include <cstdint>
#include <string>
#include <vector>

class INotifySink;

// Where a scan's files came from, so that a reopened result reads them again.
struct ScanSource {
    std::string sourcePath;
    uint64_t offsetBytes = 0;
    uint64_t sizeBytes = 0;
    std::wstring volumeName;
    int scanKind = 1;
};

// Writes a versioned SQLite file; a stop or failure leaves no file behind.
int saveScanResult(const std::string& path, const ScanSource& source, const std::vector<FoundFile*>& files, INotifySink* sink);

// EngineBadResultFile for anything but an intact result file of this version.
int loadScanResult(const std::string& path, ScanSource* source, std::vector<FoundFileData>* files);
