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

// Bytes of the source from the file system's start to the source's end.
uint64_t sourceBytesOf(const TSK_FS_INFO* fs);
// Bytes of the file system as far as the source holds them: the smaller of what its own
// records claim and what the source holds. Sizes read from a damaged volume are checked
// against this.
uint64_t volumeBytesOf(const TSK_FS_INFO* fs);
