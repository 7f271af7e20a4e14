#pragma once

#include "found_file.h"
#include "scan_source.h"

#include <cstdint>
#include <string>
#include <vector>

class INotifySink;


// Writes a versioned SQLite file; a stop or failure leaves no file behind.
int saveScanResult(const std::string& path, const ScanSource& source, const std::vector<FoundFile*>& files, INotifySink* sink);

// EngineBadResultFile for anything but an intact result file of this version.
int loadScanResult(const std::string& path, ScanSource* source, std::vector<FoundFileData>* files);
