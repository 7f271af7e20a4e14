/*
 * Serves a byte range of one file through The Sleuth Kit, clipped to the size the caller gives.
 * The volume is opened by the first read that needs it and kept, as is the last file, so further
 * chunks of the same inode skip both steps. One mutex is held across opening and reading, so calls
 * from several threads take turns.
 */
#include "file_reader.h"

#include "common/inc/engineresult.h"
#include "ext_inode_guard.h"

#include <algorithm>

// The open file belongs to the file system that volume_ holds, so it is closed here, before the
// members are destroyed.
FileReader::~FileReader()
{
    if (file_)
        tsk_fs_file_close(file_);
}

int FileReader::read(uint64_t inode, uint64_t fileSize, void* buffer, uint32_t length, uint64_t offset, uint32_t* got)
{
    if (!got || (!buffer && length > 0))
        return EngineFailed;
    *got = 0;
    if (offset >= fileSize || length == 0)
        return EngineOk;
    // With fileSize 10000, offset 8192 and length 4096 this gives 1808; the test above keeps the
    // subtraction from wrapping.
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(length, fileSize - offset));

    std::lock_guard lock(mutex_);
    if (!volume_) {
        std::unique_ptr<TskVolume> volume;
        const int opened = TskVolume::open(source_.sourcePath, source_.offsetBytes, &volume);
        if (opened != EngineOk)
            return opened;
        // A volume with another id is not stored, so the next call opens and checks again.
        if (volume->volumeId() != source_.volumeId)
            return EngineNoFileSystem;
        volume_ = std::move(volume);
    }
    if (!file_ || fileInode_ != inode) {
        if (file_)
            tsk_fs_file_close(file_);
        file_ = inodeIsSafeToLoad(volume_->fs(), static_cast<TSK_INUM_T>(inode))
            ? tsk_fs_file_open_meta(volume_->fs(), nullptr, static_cast<TSK_INUM_T>(inode)) : nullptr;
        fileInode_ = inode;
        if (!file_) {
            tsk_error_reset();
            return EngineFailed;
        }
    }
    const ssize_t n = tsk_fs_file_read(file_, static_cast<TSK_OFF_T>(offset), static_cast<char*>(buffer), wanted, TSK_FS_FILE_READ_FLAG_NONE);
    if (n < 0) {
        tsk_error_reset();
        return EngineFailed;
    }
    *got = static_cast<uint32_t>(n);
    return EngineOk;
}
