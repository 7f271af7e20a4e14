#pragma once

#include "tsk_volume.h"

#include <cstdint>
#include <string>

class FileTable;
class INotifySink;

// Walks every folder of the file system, deleted ones and orphans included, and reports
// each deleted regular file that still has data. EngineOk, or EngineStopped on -1.
int runDeletedScan(TSK_FS_INFO* fs, const std::wstring& volumeName, uint64_t totalSectors, FileTable& table, INotifySink* sink);

// "/<volume>/<folder path>" as the results tree expects it; orphans go to "LostFile".
std::wstring folderPathOf(const std::wstring& volumeName, const char* tskPath);
