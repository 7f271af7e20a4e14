#pragma once

#include "scan_source.h"
#include "tsk_volume.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

// Reads found files of one volume by their metadata address, from any thread. It keeps a
// handle of its own, apart from the scan's, so reading goes on while a scan runs or waits,
// and reads only from the volume the files were found on.
class FileReader {
public:
    explicit FileReader(const ScanSource& source) : source_(source) {}
    ~FileReader();

    const ScanSource& source() const { return source_; }

    // EngineOk with *got 0 at the end of the file.
    int read(uint64_t inode, uint64_t fileSize, void* buffer, uint32_t length, uint64_t offset, uint32_t* got);

private:
    const ScanSource source_;
    std::mutex mutex_;
    std::unique_ptr<TskVolume> volume_;
    TSK_FS_FILE* file_ = nullptr;   // the last file read, kept open for the next chunk
    uint64_t fileInode_ = 0;
};
