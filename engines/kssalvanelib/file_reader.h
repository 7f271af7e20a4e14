#pragma once

#include "tsk_volume.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

// Reads found files of one volume by their metadata address, from any thread. It keeps a
// handle of its own, apart from the scan's, so reading goes on while a scan runs or waits.
class FileReader {
public:
    FileReader(std::string sourcePath, uint64_t offsetBytes) : sourcePath_(std::move(sourcePath)), offsetBytes_(offsetBytes) {}
    ~FileReader();

    // EngineOk with *got 0 at the end of the file.
    int read(uint64_t inode, uint64_t fileSize, void* buffer, uint32_t length, uint64_t offset, uint32_t* got);

private:
    const std::string sourcePath_;
    const uint64_t offsetBytes_;
    std::mutex mutex_;
    std::unique_ptr<TskVolume> volume_;
    TSK_FS_FILE* file_ = nullptr;   // the last file read, kept open for the next chunk
    uint64_t fileInode_ = 0;
};
