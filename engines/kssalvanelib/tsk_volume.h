#pragma once

#include <tsk/libtsk.h>

#include <cstdint>
#include <memory>
#include <string>

// One read-only handle on a file system at an offset of an image or device. A handle is
// used by one thread at a time.
class TskVolume {
public:
    // EngineOk, EngineNoPermission or EngineNoFileSystem.
    static int open(const std::string& sourcePath, uint64_t offsetBytes, std::unique_ptr<TskVolume>* out);
    ~TskVolume();

    TskVolume(const TskVolume&) = delete;
    TskVolume& operator=(const TskVolume&) = delete;

    TSK_FS_INFO* fs() const { return fs_; }
    // The file system's serial number in hex; empty when it has none.
    std::string volumeId() const;

private:
    TskVolume(TSK_IMG_INFO* img, TSK_FS_INFO* fs) : img_(img), fs_(fs) {}

    TSK_IMG_INFO* img_;
    TSK_FS_INFO* fs_;
};
