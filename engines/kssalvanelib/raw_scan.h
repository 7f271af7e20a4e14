#pragma once

#include "file_table.h"
#include "scan_param.h"
#include "scan_source.h"

class INotifySink;

// Raw recovery of a device (kind 512): carves the bytes of the settings' range for files of
// the types asked and reports each through code 5 as "/<suffix>/<8-digit number>.<suffix>"
// (suffix in lower case), progress through codes 4 and 8. EngineStopped when the sink answers -1.
int runRawScan(const ScanSource& source, const RawScanSettings& settings, FileTable& table, INotifySink* sink);

// Bytes of a file found by content, read from the runs of the source it occupies.
int readExtents(const ScanSource& source, const std::vector<FileExtent>& extents, uint64_t fileSize, void* buffer, uint32_t length,
                uint64_t offset, uint32_t* got);
